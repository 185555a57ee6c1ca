#pragma once

#include <qcoro/qcorotask.h>

#include "apiservice/repository.h"
#include "widgets/form.h"
#include "widgets/scaffold.h"

class QPushButton;

// Adds many products at once from a filled-in copy of the import template: the
// template's download, the category every imported product gets, and the
// workbook sent to the backend. A refusal lists the refused rows in an alert.
class BarangimportPage : public Scaffold {
    Q_OBJECT
public:
    explicit BarangimportPage(QWidget* parent = nullptr);

    DropdownField* kategori() const { return m_kategori; }

    // The alert's text for a refusal's message in its text form: the importer's
    // key names in Indonesian, one entry per line, the brackets dropped.
    static QString refusalText(QString textForm);

private:
    QCoro::Task<void> getKategori();
    QCoro::Task<void> downloadTemplate();
    void submit();
    QCoro::Task<void> importFile();

    Repository m_repository;
    Form m_form;
    DropdownField* m_kategori = nullptr;
    QPushButton* m_download = nullptr;
    QPushButton* m_tambahKategori = nullptr;
    QPushButton* m_import = nullptr;
    bool m_importing = false;
};
