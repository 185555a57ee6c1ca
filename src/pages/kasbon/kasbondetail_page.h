#pragma once

#include "apiservice/repository.h"
#include "widgets/scaffold.h"

class PagedListView;

// The store-credit entries of one customer: searched by date, note or amount,
// edited, deleted, and, for an entry a sale on credit made, its receipt.
class KasbondetailPage : public Scaffold {
    Q_OBJECT
public:
    explicit KasbondetailPage(QString idPelanggan, QWidget* parent = nullptr);

    QString idPelanggan() const { return m_idPelanggan; }
    PagedListView* list() const { return m_list; }

private:
    void deleteKasbon();

    QString m_idPelanggan;
    Repository m_repository;
    PagedListView* m_list = nullptr;
    QString m_idKasbon;  // the entry chosen for deletion
};
