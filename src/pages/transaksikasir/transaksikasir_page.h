#pragma once

#include "apiservice/repository.h"
#include "widgets/scaffold.h"

class PagedListView;

// A cashier's own sales, newest first, searchable by id or day; a row opens its
// receipt.
class TransaksikasirPage : public Scaffold {
    Q_OBJECT
public:
    explicit TransaksikasirPage(QWidget* parent = nullptr);

    PagedListView* list() const { return m_list; }

private:
    Repository m_repository;
    PagedListView* m_list = nullptr;
};
