#pragma once

#include <qcoro/qcorotask.h>
#include <memory>
#include <optional>

#include "apiservice/repository.h"
#include "pages/ppob/price_list.h"
#include "widgets/scaffold.h"

class PagedListView;

// The prepaid price list of one category ("Games", "Pulsa", "Data", "PLN",
// "E-Money"): the products grouped by brand with their buy and sell prices,
// searchable by name; a tap opens the top-up form when the balance covers the
// buy price. No price shows, and no item can be chosen, until the price list,
// the platform's margins and the store record have all been read as whole
// numbers: a sale at a price without a margin would lose money.
class DaftarhargaprepaidPage : public Scaffold {
    Q_OBJECT
public:
    explicit DaftarhargaprepaidPage(QString category, QWidget* parent = nullptr);

    PagedListView* listView() const { return m_view; }
    PriceListModel* model() const { return m_model; }

private:
    struct Store {
        QString statusAkun;
        qint64 saldo = 0;
        qint64 margin = 0;
    };

    // The list for the search text: reads what is missing (the price list on
    // every empty search and pull), then filters in memory.
    QCoro::Task<std::optional<FetchedPage>> fetch();
    void tap(int row);

    Repository m_repository;
    QString m_category;
    PagedListView* m_view = nullptr;
    PriceListModel* m_model = nullptr;
    std::shared_ptr<const PriceList> m_list;  // the last price list read
    std::optional<qint64> m_platformMargin;
    std::optional<Store> m_store;
    bool m_reread = false;  // a pull asks for the price list again, also during a search
};
