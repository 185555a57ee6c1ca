#pragma once

#include "apiservice/repository.h"
#include "widgets/scaffold.h"

class PagedListView;

// The store's categories: search, paging, an edit and a delete button on each
// row, and "+" for a new category.
class KategoriPage : public Scaffold {
    Q_OBJECT
public:
    explicit KategoriPage(QWidget* parent = nullptr);

    PagedListView* list() const { return m_list; }
    QString idKategori() const { return m_idKategori; }

private:
    void deleteKategori();

    Repository m_repository;
    PagedListView* m_list = nullptr;
    QString m_idKategori;  // the category chosen for deletion
};
