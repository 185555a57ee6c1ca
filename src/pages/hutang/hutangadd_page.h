/*
 * Declares the add page. The accessors expose the fields that DueForm builds, and m_saving marks a
 * save in progress so that submit ignores repeated presses.
 */
#pragma once

#include <memory>

#include <qcoro/qcorotask.h>

#include "apiservice/repository.h"
#include "pages/hutang/due_form.h"
#include "widgets/scaffold.h"

class QPushButton;

// Records a new debt of the shop to a lender, stored as not paid.
class HutangaddPage : public Scaffold {
    Q_OBJECT
public:
    explicit HutangaddPage(QWidget* parent = nullptr);

    TextField* nominal() const { return m_nominal; }
    TextField* pemberiPinjaman() const { return m_pemberiPinjaman; }
    TextField* alamat() const { return m_alamat; }
    TextField* phone() const { return m_phone; }
    TextField* keterangan() const { return m_keterangan; }
    const DueForm& form() const { return m_body; }
    QPushButton* simpan() const { return m_simpan; }

private:
    void submit();
    QCoro::Task<void> addHutang();

    Repository m_repository;
    DueForm m_body;
    // These have no initializer; the constructor sets each of them before anything uses them.
    TextField* m_nominal;
    TextField* m_pemberiPinjaman;
    TextField* m_alamat;
    TextField* m_phone;
    TextField* m_keterangan;
    QPushButton* m_simpan;
    bool m_saving = false;
};
