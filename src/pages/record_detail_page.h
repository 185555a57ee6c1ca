#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "apiservice/repository.h"
#include "widgets/record_form_body.h"
#include "widgets/scaffold.h"

class QPushButton;
class TextField;

// One stored record, read only: a labelled field per value, selectable for
// copying, and "Kembali", which closes the screen as the back arrow does. A
// record that cannot be read leaves the fields empty without a word.
class RecordDetailPage : public Scaffold {
    Q_OBJECT
public:
    TextField* field(const QString& label) const;
    QList<TextField*> fields() const { return m_fields; }
    QPushButton* kembali() const { return m_kembali; }

protected:
    RecordDetailPage(const QString& title, const QStringList& labels, QWidget* parent = nullptr);

    // The record's texts, in the order of the labels; a missing one shows empty.
    void showRecord(const QList<std::optional<QString>>& texts);

    Repository m_repository;

private:
    RecordFormBody m_body;
    QList<TextField*> m_fields;
    QPushButton* m_kembali = nullptr;
};
