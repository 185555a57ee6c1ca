#pragma once

#include "apiservice/repository.h"
#include "widgets/scaffold.h"

class PagedListView;

// The store credit the server reports as due; a row opens its entry's form.
class KasbonjatuhtempoPage : public Scaffold {
    Q_OBJECT
public:
    explicit KasbonjatuhtempoPage(QWidget* parent = nullptr);

    PagedListView* list() const { return m_list; }

private:
    Repository m_repository;
    PagedListView* m_list = nullptr;
};
