#pragma once

#include <qcoro/qcorotask.h>

#include "apiservice/repository.h"
#include "pages/kategori/kategori_form.h"
#include "widgets/scaffold.h"

// Renames a category. The form shows at once; the stored name fills the field
// when it arrives, replacing anything typed meanwhile.
class KategorieditPage : public Scaffold {
    Q_OBJECT
public:
    explicit KategorieditPage(QString idKategori, QWidget* parent = nullptr);

    QString idKategori() const { return m_idKategori; }
    TextField* nama() const { return m_body.nama(); }
    QPushButton* simpan() const { return m_body.simpan(); }

private:
    QCoro::Task<void> getKategori();
    void submit();
    QCoro::Task<void> editKategori();

    QString m_idKategori;
    Repository m_repository;
    KategoriForm m_body;
    bool m_saving = false;
};
