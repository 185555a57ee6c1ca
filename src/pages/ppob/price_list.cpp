#include "pages/ppob/price_list.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <numeric>

#include "models/catalogue_numbers.h"
#include "widgets/formatrupiah_page.h"
#include "widgets/icons.h"
#include "widgets/theme.h"

void PriceList::setProducts(QList<TransaksippobdaftarhargaModel> products) {
    QList<Item> read;
    read.reserve(products.size());
    for (TransaksippobdaftarhargaModel& p : products) {
        Item item;
        item.base = CatalogueNumbers::wholeNumber(p.price);
        item.lowerName = p.product_name.toLower();
        item.product = std::move(p);
        read.append(std::move(item));
    }
    QList<int> order(read.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&read](int a, int b) {
        const Item& x = read[a];
        const Item& y = read[b];
        if (x.product.brand != y.product.brand) {
            return y.product.brand < x.product.brand;  // code units, reversed
        }
        // Unreadable prices after the readable ones.
        if (x.base.has_value() != y.base.has_value()) {
            return x.base.has_value();
        }
        return x.base.has_value() && *x.base < *y.base;
    });
    m_items.clear();
    m_items.reserve(read.size());
    for (const int i : order) {
        m_items.append(std::move(read[i]));
    }
}

QList<PriceList::Row> PriceList::rows(const QString& search) const {
    const QString needle = search.toLower();
    QList<Row> rows;
    rows.reserve(m_items.size() + 16);
    const QString* brand = nullptr;
    for (int i = 0; i < int(m_items.size()); ++i) {
        const Item& item = m_items[i];
        if (!needle.isEmpty() && !item.lowerName.contains(needle)) {
            continue;
        }
        if (!brand || *brand != item.product.brand) {
            brand = &item.product.brand;
            rows.append({i, true});
        }
        rows.append({i, false});
    }
    return rows;
}

void PriceListModel::show(std::shared_ptr<const PriceList> list, QList<PriceList::Row> rows,
                          qint64 platformMargin, qint64 storeMargin) {
    beginResetModel();
    m_list = std::move(list);
    m_rows = std::move(rows);
    m_platformMargin = platformMargin;
    m_storeMargin = storeMargin;
    endResetModel();
}

std::optional<PriceListModel::Prices> PriceListModel::prices(int row) const {
    const PriceList::Item& it = item(row);
    if (!it.base) {
        return std::nullopt;
    }
    const qint64 beli = *it.base + m_platformMargin;
    return Prices{beli, beli + m_storeMargin};
}

RowCard PriceListModel::card(int row) const {
    RowCard c;
    c.numbered = false;
    const PriceList::Item& it = item(row);
    if (isHeader(row)) {
        c.lines = {{it.product.brand, RowCard::Style::Title}};
        return c;
    }
    c.lines = {{it.product.product_name, RowCard::Style::Title}};
    if (const auto p = prices(row)) {
        const FormatRupiah rupiah;
        c.lines.append({QStringLiteral("Harga Beli: ") + rupiah.convertIDR(p->beli)});
        c.lines.append({QStringLiteral("Harga Jual: ") + rupiah.convertIDR(p->jual)});
    }
    return c;
}

PriceListDelegate::PriceListDelegate(PriceListModel* model, QObject* parent)
    : QStyledItemDelegate(parent), m_model(model) {
    m_header.setPixelSize(17);
    m_header.setBold(true);
    m_name.setPixelSize(16);
    m_name.setWeight(QFont::Medium);
    m_price.setPixelSize(14);
    m_badge = Icons::pixmap(Icons::Icon::Check, Qt::white, 18);
}

QSize PriceListDelegate::sizeHint(const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    return {option.rect.width(), m_model->isHeader(index.row()) ? kHeaderHeight : kItemHeight};
}

void PriceListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    const int row = index.row();
    const QRect r = option.rect;
    const PriceList::Item& it = m_model->item(row);
    painter->save();
    if (m_model->isHeader(row)) {
        painter->setFont(m_header);
        painter->setPen(Qt::black);
        const QFontMetrics fm(m_header);
        painter->drawText(r.adjusted(20, 0, -20, 0), Qt::AlignCenter,
                          fm.elidedText(it.product.brand, Qt::ElideRight, r.width() - 40));
        painter->restore();
        return;
    }
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect card = r.adjusted(16, 5, -16, -5);
    QPainterPath path;
    path.addRoundedRect(card, 10, 10);
    painter->fillPath(path, Qt::white);

    const int badge = 32;
    const QRect badgeRect(card.left() + 14, card.center().y() - badge / 2, badge, badge);
    painter->setPen(Qt::NoPen);
    painter->setBrush(Theme::success());
    painter->drawEllipse(badgeRect);
    painter->drawPixmap(
        badgeRect.center() - QPoint(m_badge.width(), m_badge.height()) / 2 + QPoint(1, 1), m_badge);

    const int left = badgeRect.right() + 14;
    const int width = card.right() - 14 - left;
    painter->setPen(Qt::black);
    painter->setFont(m_name);
    const QFontMetrics nameMetrics(m_name);
    painter->drawText(QRect(left, card.top() + 10, width, 22), Qt::AlignLeft | Qt::AlignVCenter,
                      nameMetrics.elidedText(it.product.product_name, Qt::ElideRight, width));
    painter->setFont(m_price);
    painter->setPen(QColor(0x42, 0x42, 0x42));
    if (const auto p = m_model->prices(row)) {
        const FormatRupiah rupiah;
        painter->drawText(QRect(left, card.top() + 36, width, 20), Qt::AlignLeft | Qt::AlignVCenter,
                          QStringLiteral("Harga Beli: ") + rupiah.convertIDR(p->beli));
        painter->drawText(QRect(left, card.top() + 58, width, 20), Qt::AlignLeft | Qt::AlignVCenter,
                          QStringLiteral("Harga Jual: ") + rupiah.convertIDR(p->jual));
    }
    painter->restore();
}
