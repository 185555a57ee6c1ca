#pragma once

#include <qcoro/qcorotask.h>

#include "apiservice/repository.h"
#include "models/transaksiisisaldoppob_model.h"
#include "widgets/row_card.h"
#include "widgets/scaffold.h"

class PagedListView;
class QStackedWidget;
class QTabBar;

// The store's balance top-ups in two tabs, each a list of its own with its own
// search and pages: "Manual" (bank transfers) and "Otomatis" (the payment
// gateway). A row opens its top-up; the floating button starts a new one, for
// the store owner only.
class IsisaldoppobtransaksiPage : public Scaffold {
    Q_OBJECT
public:
    explicit IsisaldoppobtransaksiPage(QWidget* parent = nullptr);

    QTabBar* tabBar() const { return m_tabs; }
    PagedListView* manualList() const { return m_manual; }
    PagedListView* otomatisList() const { return m_otomatis; }
    bool checkingGateway() const { return m_checking; }

    // The row as both tabs show it.
    static RowCard card(const ResultTransaksiisisaldoppobModel& row);

private:
    void startTopup(bool manual);
    QCoro::Task<void> checkGateway();

    Repository m_repository;
    QTabBar* m_tabs = nullptr;
    QStackedWidget* m_stack = nullptr;
    PagedListView* m_manual = nullptr;
    PagedListView* m_otomatis = nullptr;
    bool m_checking = false;
};
