#pragma once

#include <qcoro/qcorotask.h>

#include <QList>

#include "apiservice/repository.h"
#include "pages/hutang/due_form.h"
#include "widgets/scaffold.h"

class QPushButton;

// Changes one store-credit entry: its amount, customer, note, due date and
// paid state.
class KasboneditPage : public Scaffold {
    Q_OBJECT
public:
    // One paid state the drop-down offers; its value is `id` as decimal text,
    // as the record's `status` carries it.
    struct Status {
        int id = 0;
        QString status;
    };
    static QList<Status> statuses();

    explicit KasboneditPage(QString idKasbon, QWidget* parent = nullptr);

    QString idKasbon() const { return m_idKasbon; }
    TextField* nominal() const { return m_nominal; }
    DropdownField* pelanggan() const { return m_pelanggan; }
    TextField* keterangan() const { return m_keterangan; }
    DropdownField* status() const { return m_status; }
    const DueForm& form() const { return m_body; }
    QPushButton* simpan() const { return m_simpan; }
    // Both reads are done: the entry's reply taken, or the choices failed.
    bool loaded() const { return m_loaded; }

private:
    QCoro::Task<void> getPelanggan();
    QCoro::Task<void> getKasbon();
    void submit();
    QCoro::Task<void> editKasbon();

    QString m_idKasbon;
    Repository m_repository;
    DueForm m_body;
    TextField* m_nominal;
    DropdownField* m_pelanggan;
    TextField* m_keterangan;
    DropdownField* m_status;
    QPushButton* m_simpan;
    bool m_saving = false;
    bool m_loaded = false;
};
