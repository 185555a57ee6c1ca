#pragma once

#include <QCache>
#include <QFont>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QStyledItemDelegate>
#include <memory>
#include <optional>

#include "models/transaksippobdaftarharga_model.h"
#include "widgets/paged_list.h"

// The prepaid price list of one category, grouped by brand: brands in reverse
// order of their UTF-16 code units (so a brand starting with a small letter
// comes first), and within a brand by base price as a whole number, equal prices
// in the order received. The order is found once per read; a search keeps it
// and only drops rows, so a keystroke costs little more than the comparison of
// the names.
class PriceList {
public:
    struct Item {
        TransaksippobdaftarhargaModel product;
        std::optional<qint64> base;  // the price as a whole number; none when unreadable
        QString lowerName;
    };
    // A row shown: the brand header before a brand's first item, or an item.
    struct Row {
        int item = 0;  // index into items()
        bool header = false;
    };

    void setProducts(QList<TransaksippobdaftarhargaModel> products);
    const QList<Item>& items() const { return m_items; }
    // The rows of the items whose product name holds `search` in lower case
    // (all items for an empty search).
    QList<Row> rows(const QString& search) const;

private:
    QList<Item> m_items;  // in shown order
};

// The rows for the view: brand headers and items with their prices.
class PriceListModel final : public PagedListModel {
    Q_OBJECT
public:
    struct Prices {
        qint64 beli = 0;  // base price + the platform's margin
        qint64 jual = 0;  // buy price + the store's margin
    };

    using PagedListModel::PagedListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    RowCard card(int row) const override;
    // No row has a radio button: the view asks for every row's flags at every
    // paint, and building the row's card for that would cost each frame.
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return QAbstractListModel::flags(index);
    }

    // Shows `rows` of `list`, priced with these margins.
    void show(std::shared_ptr<const PriceList> list, QList<PriceList::Row> rows,
              qint64 platformMargin, qint64 storeMargin);
    std::shared_ptr<const PriceList> list() const { return m_list; }

    bool isHeader(int row) const { return m_rows.at(row).header; }
    const PriceList::Item& item(int row) const { return m_list->items().at(m_rows.at(row).item); }
    // The item's prices; none when its base price is unreadable or a price
    // does not fit 64 bits: such an item shows no price and cannot be sold.
    std::optional<Prices> prices(int row) const;

private:
    std::shared_ptr<const PriceList> m_list;
    QList<PriceList::Row> m_rows;
    qint64 m_platformMargin = 0;
    qint64 m_storeMargin = 0;
};

// Paints the rows: a brand header centred in bold, an item as a card with a
// check-mark badge, its name and its buy and sell prices. Every row of a kind
// has one height, so nothing is measured.
class PriceListDelegate final : public QStyledItemDelegate {
public:
    static constexpr int kHeaderHeight = 44;
    static constexpr int kItemHeight = 96;
    static constexpr int kBadge = 32;

    explicit PriceListDelegate(PriceListModel* model, QObject* parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    const QPixmap& cardPicture(const QSize& size, qreal ratio) const;
    QPixmap rowPicture(int row, const QSize& size, qreal ratio) const;

    PriceListModel* m_model;
    mutable QPixmap m_card;
    // The cards in view as drawn, by row, for one width: a scroll step copies
    // them rather than eliding and formatting their texts again. Emptied when
    // the model's rows change.
    mutable QCache<int, QPixmap> m_rows;
    mutable QSize m_rowsSize;
    mutable qreal m_rowsRatio = 0;
    QFont m_header;
    QFont m_name;
    QFont m_price;
    QPixmap m_badge;
};
