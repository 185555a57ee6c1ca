#pragma once

#include <qcoro/qcorotask.h>

#include "apiservice/repository.h"
#include "widgets/scaffold.h"

class PagedListView;

// The store owner's list of the store's cashier accounts: search, paging, an
// edit and a delete button on each row, and "+" for a new account.
class AkunkasirPage : public Scaffold {
    Q_OBJECT
public:
    explicit AkunkasirPage(QWidget* parent = nullptr);

    PagedListView* list() const { return m_list; }
    QString idKasir() const { return m_idKasir; }

private:
    void deleteAkunkasir();

    Repository m_repository;
    PagedListView* m_list = nullptr;
    QString m_idKasir;  // the account chosen for deletion
};
