/*
 * Paints each product cell of the cashier grid itself, and builds that grid. grid() joins a
 * CellGridView to the paged rows, with a RowPhotos loader and this delegate, whose photo-address
 * function captures the store id. paint reads the row straight from the model. It draws the white
 * rounded card and focus ring, then the photo fitted into photoBox (or a pink box in its place),
 * then four single-line texts in the lower two thirds. Laid-out lines and photo addresses are
 * cached in mutable hashes, and each hash is emptied whole once it reaches 4096 entries.
 */
#include "pages/kasir/kasir_grid_delegate.h"

#include <QApplication>
#include <QPainter>
#include <algorithm>

#include "pages/kasir/kasir_product.h"
#include "widgets/cell_grid.h"
#include "widgets/display_text.h"
#include "widgets/responsive.h"
#include "widgets/row_photos.h"
#include "widgets/theme.h"

namespace {

constexpr int kPadding = 16;
constexpr int kPhotoHeight = 100;
constexpr int kRadius = 10;
constexpr int kLineGap = 2;
const QColor kDarkGrey(0x61, 0x61, 0x61);
const QColor kPinkTint(0xFC, 0xE4, 0xEC);  // pink 50

QFont sized(int pixels, bool bold) {
    QFont f = QApplication::font();
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

}  // namespace

KasirGridDelegate::KasirGridDelegate(const PagedRowsModel<ResultBarangModel>* rows,
                                     RowPhotos* photos, PhotoUrl photoUrl, QObject* parent)
    : QStyledItemDelegate(parent),
      m_rows(rows),
      m_photos(photos),
      m_photoUrl(std::move(photoUrl)),
      m_bold(sized(14, true)),
      m_plain(sized(14, false)) {}

const QStaticText& KasirGridDelegate::line(const QFont& font, int width,
                                           const QString& text) const {
    // Width and weight join the text in the key, so the same text at another width or weight is a
    // separate entry. For example, width 150, bold, "Kopi" gives "150bKopi".
    const QString key =
        QString::number(width) + (font.bold() ? QLatin1Char('b') : QLatin1Char('p')) + text;
    auto it = m_lines.constFind(key);
    if (it != m_lines.cend()) {
        return *it;
    }
    // Emptied whole rather than evicting one entry, which bounds memory across many products and
    // widths. The reference returned is used for a single draw, before any later insert.
    if (m_lines.size() >= 4096) {
        m_lines.clear();
    }
    // One line, cut with "…" when wider than the cell.
    const QFontMetrics fm(font);
    QString shown = DisplayText::bounded(text);
    // Newlines become spaces so the text stays on one line before its width is measured.
    shown.replace(u'\n', u' ');
    if (fm.horizontalAdvance(shown) > width) {
        shown = fm.elidedText(shown, Qt::ElideRight, width);
    }
    QStaticText laidOut(shown);
    laidOut.setTextFormat(Qt::PlainText);
    laidOut.setPerformanceHint(QStaticText::AggressiveCaching);
    // Laid out once for this font, so each repaint only draws the prepared text.
    laidOut.prepare(QTransform(), font);
    return *m_lines.insert(key, laidOut);
}

QUrl KasirGridDelegate::photoUrl(const ResultBarangModel& row) const {
    // A row without a photo, or a delegate with no address function, gets an empty URL.
    if (!row.photo || !m_photoUrl) {
        return {};
    }
    auto it = m_urls.constFind(*row.photo);
    if (it == m_urls.cend()) {
        if (m_urls.size() >= 4096) {
            m_urls.clear();
        }
        // Keyed by file name alone, so rows sharing a photo file share one address, computed once.
        it = m_urls.insert(*row.photo, m_photoUrl(row));
    }
    return *it;
}

CellGridView* KasirGridDelegate::grid(PagedRowsModel<ResultBarangModel>* rows,
                                      const QString& idToko) {
    auto* grid = new CellGridView;
    grid->setModel(rows);
    grid->setSpacing(12);
    grid->setAspectRatio(0.75);
    // A rule rather than a fixed number: the column count follows Responsive::isDesktop each time
    // the grid asks.
    grid->setColumnsRule([grid] { return Responsive::isDesktop(grid) ? 4 : 2; });
    auto* photos = new RowPhotos(grid);
    grid->setItemDelegate(new KasirGridDelegate(
        rows, photos,
        [idToko](const ResultBarangModel& row) { return KasirProduct::photoUrl(idToko, row.photo); },
        grid));
    return grid;
}

RowCard KasirGridDelegate::card(const ResultBarangModel& row) {
    RowCard card;
    card.lines = {{row.nama.value_or(QString()), RowCard::Style::Title},
                  {row.barcode},
                  {KasirProduct::price(row.harga_jual)},
                  {QStringLiteral("Stok ") + row.stok}};
    return card;
}

QRect KasirGridDelegate::photoBox(const QRect& cell) {
    const QRect inner = cell.adjusted(kPadding, kPadding, -kPadding, -kPadding);
    // The photo is centred in the upper third and capped at 100 px. An inner height of 360 gives
    // third 120, height 100 and a top offset of 10; an inner height of 240 gives third 80 and
    // height 80 with no offset.
    const int third = inner.height() / 3;
    const int height = std::min(kPhotoHeight, third);
    return QRect(inner.left(), inner.top() + (third - height) / 2, inner.width(), height);
}

QSize KasirGridDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return option.rect.size();  // the grid gives every cell its size
}

void KasirGridDelegate::paint(QPainter* p, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    // The delegate reads rows directly from the model, so indexes outside its rows are skipped.
    if (!m_rows || index.row() < 0 || index.row() >= m_rows->rowCount()) {
        return;
    }
    const ResultBarangModel& row = m_rows->at(index.row());
    const QRect cell = option.rect;
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(Qt::NoPen);
    p->setBrush(Qt::white);
    // The half-pixel inset keeps the antialiased edge inside the cell.
    p->drawRoundedRect(QRectF(cell).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    if (option.state & QStyle::State_HasFocus) {
        p->setPen(QPen(Theme::focusRing(), 2));
        p->setBrush(Qt::NoBrush);
        p->drawRoundedRect(QRectF(cell).adjusted(1, 1, -1, -1), kRadius, kRadius);
        p->setPen(Qt::NoPen);
    }

    const QRect box = photoBox(cell);
    const QUrl url = photoUrl(row);
    const bool painted = row.photo && m_photos && m_photos->paintFitted(p, box, url, index.row());
    if (!painted) {
        // No photo, or not here yet: the pink-tinted box of the same height.
        p->setBrush(kPinkTint);
        p->drawRect(box);
    }

    // The lower two thirds: four lines, left-aligned, centred as a block.
    const QRect inner = cell.adjusted(kPadding, kPadding, -kPadding, -kPadding);
    const QRect texts(inner.left(), inner.top() + inner.height() / 3, inner.width(),
                      inner.height() - inner.height() / 3);
    const int lineHeight = QFontMetrics(m_bold).height();
    // All four lines use the bold font's height. A line height of 17 gives a 74-pixel block,
    // centred in the text area, or pinned to its top when it is taller than the area.
    const int block = 4 * lineHeight + 3 * kLineGap;
    int y = texts.top() + std::max(0, (texts.height() - block) / 2);
    // The clip keeps an over-tall block from painting past the text area, onto the photo or beyond
    // the card.
    p->setClipRect(texts);
    const auto draw = [&](const QFont& font, const QColor& color, const QString& text) {
        p->setFont(font);
        p->setPen(color);
        p->drawStaticText(texts.left(), y, line(font, texts.width(), text));
        y += lineHeight + kLineGap;
    };
    draw(m_bold, Qt::black, row.nama.value_or(QString()));
    draw(m_bold, Qt::black, row.barcode);
    draw(m_plain, kDarkGrey, KasirProduct::price(row.harga_jual));
    draw(m_plain, kDarkGrey, QStringLiteral("Stok ") + row.stok);
    p->restore();
}
