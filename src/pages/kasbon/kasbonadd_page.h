#pragma once

#include <memory>

#include <qcoro/qcorotask.h>

#include "apiservice/repository.h"
#include "pages/hutang/due_form.h"
#include "widgets/scaffold.h"

class QPushButton;

// Records by hand a customer's store credit (no sale made it), stored as not paid.
class KasbonaddPage : public Scaffold {
    Q_OBJECT
public:
    explicit KasbonaddPage(QWidget* parent = nullptr);

    TextField* nominal() const { return m_nominal; }
    DropdownField* pelanggan() const { return m_pelanggan; }
    QPushButton* tambahPelanggan() const { return m_tambahPelanggan; }
    TextField* keterangan() const { return m_keterangan; }
    const DueForm& form() const { return m_body; }
    QPushButton* simpan() const { return m_simpan; }
    // The customer choices' reply has been taken, read or not.
    bool loaded() const { return m_loaded; }

private:
    QCoro::Task<void> getPelanggan();
    void submit();
    QCoro::Task<void> addKasbon();

    Repository m_repository;
    DueForm m_body;
    TextField* m_nominal;
    DropdownField* m_pelanggan;
    QPushButton* m_tambahPelanggan;
    TextField* m_keterangan;
    QPushButton* m_simpan;
    bool m_saving = false;
    bool m_loaded = false;
};
