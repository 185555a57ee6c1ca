#pragma once

#include <qcoro/qcorotask.h>

#include <QList>

#include "apiservice/repository.h"
#include "pages/hutang/due_form.h"
#include "widgets/scaffold.h"

class QPushButton;

// Changes one debt of the shop, its paid state included.
class HutangeditPage : public Scaffold {
    Q_OBJECT
public:
    // One paid state the drop-down offers; its value is `id` as decimal text,
    // as the record's `status` carries it.
    struct Status {
        int id = 0;
        QString status;
    };
    static QList<Status> statuses();

    explicit HutangeditPage(QString idHutang, QWidget* parent = nullptr);

    QString idHutang() const { return m_idHutang; }
    TextField* nominal() const { return m_nominal; }
    TextField* pemberiPinjaman() const { return m_pemberiPinjaman; }
    TextField* alamat() const { return m_alamat; }
    TextField* phone() const { return m_phone; }
    TextField* keterangan() const { return m_keterangan; }
    DropdownField* status() const { return m_status; }
    const DueForm& form() const { return m_body; }
    QPushButton* simpan() const { return m_simpan; }
    // The record's reply has been taken, read or not.
    bool loaded() const { return m_loaded; }

private:
    QCoro::Task<void> getHutang();
    void submit();
    QCoro::Task<void> editHutang();

    QString m_idHutang;
    Repository m_repository;
    DueForm m_body;
    TextField* m_nominal;
    TextField* m_pemberiPinjaman;
    TextField* m_alamat;
    TextField* m_phone;
    TextField* m_keterangan;
    DropdownField* m_status;
    QPushButton* m_simpan;
    bool m_saving = false;
    bool m_loaded = false;
};
