#pragma once

#include <qcoro/qcorotask.h>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "apiservice/repository.h"
#include "pages/record_write.h"
#include "widgets/record_form_body.h"
#include "widgets/scaffold.h"

class QPushButton;
class TextField;

// The forms of customers and suppliers: a column of required text fields and
// "Simpan", which checks them, then sends the texts as typed (untrimmed) under
// the loading dialog and ends on a fresh list of the kind; a refused save keeps
// the form as it was. An edit form first reads its record: its texts replace
// whatever was typed meanwhile, and a record that cannot be read leaves the
// fields empty without a word, so "Simpan" stops at their messages. An add
// form names how its record is found (setLookup): a save whose answer was lost
// then looks for it before anything is posted again (RecordWrite).
class RecordFormPage : public Scaffold {
    Q_OBJECT
public:
    TextField* field(const QString& label) const;
    QList<TextField*> fields() const { return m_fields; }
    QPushButton* simpan() const { return m_simpan; }

protected:
    struct Field {
        QString label;
        RecordFormBody::Keyboard keyboard = RecordFormBody::Keyboard::Text;
    };
    // Sends the fields' texts, in the order of the fields.
    using Save = std::function<QCoro::Task<WriteResult>(Repository&, QStringList texts)>;

    // Add forms have the back arrow; edit forms the side menu as their drawer.
    RecordFormPage(const QString& title, Menu menu, const QList<Field>& fields, Save save,
                   QString listScreen, QWidget* parent = nullptr);

    // The record's texts, in the order of the fields; a missing one empties its field.
    void fill(const QList<std::optional<QString>>& texts);

    // Finds the records holding the texts (in the order of the fields).
    using Lookup = std::function<SettledWrite::Find(QStringList texts)>;
    // A create: `what` names its kind in the messages ("Pelanggan"), and the
    // first field its own name; `keys` name the fields sent, in order.
    void setLookup(const QString& what, const QStringList& keys, Lookup lookup);

    Repository m_repository;

private:
    void submit();
    QCoro::Task<void> save();

    RecordFormBody m_body;
    QList<TextField*> m_fields;
    QPushButton* m_simpan = nullptr;
    Save m_save;
    QString m_listScreen;
    bool m_saving = false;
    Lookup m_lookup;
    QString m_what;
    QStringList m_keys;
};
