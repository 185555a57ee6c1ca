/*
 * Prepares and paints the prepaid price list of one category. PriceList reads the products once in
 * setProducts, parsing each price and lower-casing each name, and sorts them. rows() then only
 * filters that order and inserts brand headers. PriceListModel holds a shared PriceList, the
 * chosen rows and the two margins, and derives each item's buy and sell prices on request.
 * PriceListDelegate paints headers directly and item cards from cached pixmaps: one card
 * background per size, and one picture per row, dropped whenever the model's rows or the card size
 * change.
 */
#include "pages/ppob/price_list.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <numeric>

#include "models/catalogue_numbers.h"
#include "models/format_rupiah.h"
#include "models/money.h"
#include "widgets/icons.h"
#include "widgets/theme.h"

void PriceList::setProducts(QList<TransaksippobdaftarhargaModel> products) {
    QList<Item> read;
    read.reserve(products.size());
    for (TransaksippobdaftarhargaModel& p : products) {
        Item item;
        // The price is parsed once here, so sorting and pricing never parse it again.
        item.base = CatalogueNumbers::wholeNumber(p.price);
        item.lowerName = p.product_name.toLower();
        item.product = std::move(p);
        read.append(std::move(item));
    }
    // Sorting indices with stable_sort keeps items with equal keys in the order they were
    // received, and moves each item only once, below.
    QList<int> order(read.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&read](int a, int b) {
        const Item& x = read[a];
        const Item& y = read[b];
        if (x.product.brand != y.product.brand) {
            // QString compares UTF-16 code units. Example: "axis" comes before "XL" because 'a'
            // (0x61) is greater than 'X' (0x58).
            return y.product.brand < x.product.brand;  // code units, reversed
        }
        // Unreadable prices after the readable ones.
        if (x.base.has_value() != y.base.has_value()) {
            return x.base.has_value();
        }
        // Two unreadable prices compare equal, so those items keep their received order.
        return x.base.has_value() && *x.base < *y.base;
    });
    m_items.clear();
    m_items.reserve(read.size());
    for (const int i : order) {
        // Each item is moved out of `read` into its sorted place; `read` is discarded afterwards.
        m_items.append(std::move(read[i]));
    }
}

QList<PriceList::Row> PriceList::rows(const QString& search) const {
    // The item names were lowered in setProducts, so only the needle is lowered per search.
    const QString needle = search.toLower();
    QList<Row> rows;
    // Room for the items plus some brand headers; the list grows past this if needed.
    rows.reserve(m_items.size() + 16);
    // Points at the last brand given a header. Items are grouped by brand, so comparing with the
    // previous kept item is enough, and a brand with no match gets no header.
    const QString* brand = nullptr;
    for (int i = 0; i < int(m_items.size()); ++i) {
        const Item& item = m_items[i];
        if (!needle.isEmpty() && !item.lowerName.contains(needle)) {
            continue;
        }
        if (!brand || *brand != item.product.brand) {
            brand = &item.product.brand;
            // A header row keeps the index of its brand's first matching item, which card() and
            // paint() read the brand from.
            rows.append({i, true});
        }
        rows.append({i, false});
    }
    return rows;
}

void PriceListModel::show(std::shared_ptr<const PriceList> list, QList<PriceList::Row> rows,
                          qint64 platformMargin, qint64 storeMargin) {
    // A full reset, because both the rows and the prices derived from the margins change at once.
    beginResetModel();
    m_list = std::move(list);
    m_rows = std::move(rows);
    m_platformMargin = platformMargin;
    m_storeMargin = storeMargin;
    endResetModel();
}

// Example: base 1000, platform margin 50, store margin 200 gives beli 1050 and jual 1250.
std::optional<PriceListModel::Prices> PriceListModel::prices(int row) const {
    const PriceList::Item& it = item(row);
    const std::optional<qint64> beli =
        it.base ? Money::add(*it.base, m_platformMargin) : std::nullopt;
    const std::optional<qint64> jual = beli ? Money::add(*beli, m_storeMargin) : std::nullopt;
    if (!jual) {
        return std::nullopt;
    }
    return Prices{*beli, *jual};
}

RowCard PriceListModel::card(int row) const {
    RowCard c;
    c.numbered = false;
    const PriceList::Item& it = item(row);
    // A header card is only the brand title.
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
    : QStyledItemDelegate(parent), m_model(model), m_rows(8 * 1024) {
    // Any change to the model's rows clears the row pictures, because a row number may now point
    // at another item.
    const auto forget = [this] { m_rows.clear(); };
    connect(model, &QAbstractItemModel::modelReset, this, forget);
    connect(model, &QAbstractItemModel::dataChanged, this, forget);
    connect(model, &QAbstractItemModel::layoutChanged, this, forget);
    connect(model, &QAbstractItemModel::rowsInserted, this, forget);
    connect(model, &QAbstractItemModel::rowsRemoved, this, forget);
    m_header.setPixelSize(17);
    m_header.setBold(true);
    m_name.setPixelSize(16);
    m_name.setWeight(QFont::Medium);
    m_price.setPixelSize(14);
    // The badge is the same on every row: drawn once, copied after.
    m_badge = QPixmap(kBadge, kBadge);
    m_badge.fill(Qt::transparent);
    QPainter p(&m_badge);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Theme::success());
    p.drawEllipse(QRect(0, 0, kBadge, kBadge));
    const QPixmap check = Icons::pixmap(Icons::Icon::Check, Qt::white, 18);
    // The check mark is centred in the badge and shifted one pixel right and down.
    p.drawPixmap((kBadge - check.width()) / 2 + 1, (kBadge - check.height()) / 2 + 1, check);
}

QSize PriceListDelegate::sizeHint(const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    return {option.rect.width(), m_model->isHeader(index.row()) ? kHeaderHeight : kItemHeight};
}

const QPixmap& PriceListDelegate::cardPicture(const QSize& size, qreal ratio) const {
    // Every card of one width looks alike under its texts: drawn once per width.
    if (m_card.size() != size * ratio) {
        m_card = QPixmap(size * ratio);
        m_card.setDevicePixelRatio(ratio);
        m_card.fill(Qt::transparent);
        QPainter p(&m_card);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRect(QPoint(0, 0), size), 10, 10);
        p.drawPixmap(14, (size.height() - kBadge) / 2, m_badge);
    }
    return m_card;
}

QPixmap PriceListDelegate::rowPicture(int row, const QSize& size, qreal ratio) const {
    // The row cache is keyed by row alone, so it is valid for only one size and ratio and is
    // cleared on either change.
    if (size != m_rowsSize || ratio != m_rowsRatio) {
        m_rows.clear();
        m_rowsSize = size;
        m_rowsRatio = ratio;
    }
    if (const QPixmap* kept = m_rows.object(row)) {
        // Copying a QPixmap shares its data, so a cache hit does not repaint.
        return *kept;
    }
    QPixmap picture(size * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painting(&picture);
    QPainter* painter = &painting;
    const QRect card(QPoint(0, 0), size);
    const PriceList::Item& it = m_model->item(row);
    painter->drawPixmap(card.topLeft(), cardPicture(card.size(), ratio));

    // Baselines rather than aligned boxes: no text layout per line.
    const int left = card.left() + 14 + kBadge + 14;
    const int width = card.right() - 14 - left;
    const QFontMetrics nameMetrics(m_name);
    painter->setPen(Qt::black);
    painter->setFont(m_name);
    painter->drawText(QPoint(left, card.top() + 10 + 11 + nameMetrics.ascent() / 2 - 1),
                      nameMetrics.elidedText(it.product.product_name, Qt::ElideRight, width));
    if (const auto p = m_model->prices(row)) {
        const QFontMetrics priceMetrics(m_price);
        const int shift = priceMetrics.ascent() / 2 - 1;
        const FormatRupiah rupiah;
        painter->setFont(m_price);
        painter->setPen(QColor(0x42, 0x42, 0x42));
        painter->drawText(QPoint(left, card.top() + 36 + 10 + shift),
                          QStringLiteral("Harga Beli: ") + rupiah.convertIDR(p->beli));
        painter->drawText(QPoint(left, card.top() + 58 + 10 + shift),
                          QStringLiteral("Harga Jual: ") + rupiah.convertIDR(p->jual));
    }
    painting.end();
    // Cost is the picture's bytes at 4 per pixel, in KiB, at least 1. Example: 400×86 at ratio 1
    // gives 134.
    m_rows.insert(row, new QPixmap(picture),
                  qMax<qsizetype>(1, qsizetype(picture.width()) * picture.height() * 4 / 1024));
    return picture;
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
    // The card is inset 16 pixels each side and 5 above and below, so a 96-pixel row holds an
    // 86-pixel card.
    const QRect card = r.adjusted(16, 5, -16, -5);
    // Without a device, one device pixel per logical pixel is assumed.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    painter->drawPixmap(card.topLeft(), rowPicture(row, card.size(), ratio));
    // The focus ring is drawn on each paint, outside the cached picture, so a focus change needs
    // no new picture.
    if (option.state & QStyle::State_HasFocus) {
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(Theme::focusRing(), 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(card).adjusted(-1, -1, 1, 1), 11, 11);
    }
    painter->restore();
}
