#pragma once

#include "apiservice/repository.h"
#include "widgets/scaffold.h"

class PagedListView;

// The debts the server reports as due: opened, edited or deleted from here.
class HutangjatuhtempoPage : public Scaffold {
    Q_OBJECT
public:
    explicit HutangjatuhtempoPage(QWidget* parent = nullptr);

    PagedListView* list() const { return m_list; }

private:
    void deleteHutang();

    Repository m_repository;
    PagedListView* m_list = nullptr;
    QString m_idHutang;  // the debt chosen for deletion
};
