/*
 * Declares the page for a new category: the shared KategoriForm body, a repository for the write,
 * and a flag that keeps submit from starting a second save.
 */
#pragma once

#include <memory>

#include <qcoro/qcorotask.h>

#include "apiservice/repository.h"
#include "pages/kategori/kategori_form.h"
#include "widgets/scaffold.h"

// A new category: its name, saved as typed.
class KategoriaddPage : public Scaffold {
    Q_OBJECT
public:
    explicit KategoriaddPage(QWidget* parent = nullptr);

    TextField* nama() const { return m_body.nama(); }
    QPushButton* simpan() const { return m_body.simpan(); }

private:
    void submit();
    QCoro::Task<void> addKategori();

    Repository m_repository;
    KategoriForm m_body;
    bool m_saving = false;
};
