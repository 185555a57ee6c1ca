#include "widgets/row_card_delegate.h"

#include <QListView>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyle>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/page_memory.h"
#include "widgets/display_text.h"
#include "widgets/paged_list.h"
#include "widgets/row_card_view.h"
#include "widgets/row_number.h"
#include "widgets/row_photos.h"
#include "widgets/theme.h"

namespace {

constexpr int kSide = 20;      // card margin at the sides
constexpr int kVertical = 10;  // card margin above and below
constexpr int kRadius = 13;
constexpr int kPadH = 16;  // inside the card
constexpr int kPadV = 12;
constexpr int kCircle = 40;
constexpr int kRadio = 40;  // the radio button's target; its ring is smaller
constexpr int kRadioRing = 20;
constexpr int kRadioGap = 8;
constexpr int kGap = 16;      // between circle, texts and actions
constexpr int kInkReach = 4;  // how far a glyph may stand out of its line's box
constexpr int kAction = 40;
constexpr int kActionIcon = 24;
constexpr int kMinCard = 72;
constexpr int kBadgeSide = 20;  // outside the badge box
constexpr int kBadgeAround = 5;
constexpr int kBadgeInsideV = 16;
constexpr int kBadgeInsideH = 8;
constexpr int kMinText = 40;
constexpr int kTitleLines = 3;
constexpr qreal kUnbounded = 1e6;  // the width of a line that never wraps

QFont sized(const QFont& base, int pixels, QFont::Weight weight) {
    QFont f = base;
    f.setPixelSize(pixels);
    f.setWeight(weight);
    return f;
}

QColor lineColor(RowCard::Style style) {
    switch (style) {
        case RowCard::Style::Title:
            return QColor(0x21, 0x21, 0x21);
        case RowCard::Style::Subtitle:
            return QColor(0x61, 0x61, 0x61);
        case RowCard::Style::Caption:
            break;
    }
    return QColor(0x75, 0x75, 0x75);
}

// Words wrap; a word longer than the line (an e-mail address, a transfer
// reference) breaks where it must rather than running out of the card.
QTextOption wrapping(Qt::Alignment alignment) {
    QTextOption option(alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

// The text as laid out: at most DisplayText::kMaxChars of it, its line breaks
// the ones QTextLayout breaks at.
QString laidOut(const QString& text) {
    QString t = DisplayText::bounded(text);
    t.replace(u'\n', QChar::LineSeparator);
    return t;
}

// Draws the text wrapped within `rect`; past `maxLines` (0: no limit) the last
// line shown ends in "…".
void drawLines(QPainter* p, const QRect& rect, const QString& text, const QFont& font,
               int maxLines) {
    if (maxLines == 0) {
        p->drawText(QRectF(rect), text, wrapping(Qt::AlignLeft | Qt::AlignTop));
        return;
    }
    QTextLayout layout(text, font);
    layout.setTextOption(wrapping(Qt::AlignLeft));
    layout.beginLayout();
    qreal y = 0;
    int shown = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(rect.width());
        line.setPosition(QPointF(0, y));
        y += line.height();
        if (++shown == maxLines) {
            break;
        }
    }
    layout.endLayout();
    const int lines = layout.lineCount();
    const QTextLine last = layout.lineAt(lines - 1);
    const bool cut = last.textStart() + last.textLength() < text.size();
    for (int i = 0; i < lines - (cut ? 1 : 0); ++i) {
        layout.lineAt(i).draw(p, rect.topLeft());
    }
    if (cut) {
        const QFontMetrics fm(font);
        QString rest = text.mid(last.textStart());
        rest.replace(QChar::LineSeparator, u' ');
        p->drawText(QPointF(rect.left(), rect.top() + last.y() + last.ascent()),
                    fm.elidedText(rest, Qt::ElideRight, rect.width()));
    }
}

// The card's height around content of this height.
int cardHeightFor(int content) {
    return std::max({kMinCard, content + 2 * kPadV, kCircle + 2 * kPadV});
}

// The card's face with a light shadow (two soft outlines under it).
void drawCardBack(QPainter* p, const QRectF& card) {
    p->setPen(Qt::NoPen);
    p->setBrush(QColor(0, 0, 0, 10));
    p->drawRoundedRect(card.adjusted(-1, 0, 1, 3), kRadius + 1, kRadius + 1);
    p->setBrush(QColor(0, 0, 0, 14));
    p->drawRoundedRect(card.adjusted(-0.5, 0, 0.5, 1.5), kRadius, kRadius);
    p->setBrush(Qt::white);
    p->drawRoundedRect(card, kRadius, kRadius);
}

// How far in from the card's edges its corners differ from its straight edges.
constexpr int kCorner = kRadius + 3;
constexpr int kSample = 2 * kCorner + 1;  // the small card drawn once

// The device pixels of a painter map whole logical pixels to whole device pixels.
bool wholePixels(const QPainter* p) {
    const QTransform t = p->deviceTransform();
    const auto whole = [](qreal v) { return v == std::round(v); };
    return t.type() <= QTransform::TxScale && t.m11() == t.m22() && whole(t.m11()) &&
           whole(t.dx()) && whole(t.dy());
}

}  // namespace

// Measures texts in one font and remembers what it measured: lists repeat their
// texts (dates, titles, templates of messages), and shaping text is most of the
// cost of laying out a row.
class RowCardDelegate::Measure {
public:
    // `maxLines` 0: as many lines as the text needs.
    explicit Measure(const QFont& font, int maxLines = 0)
        : m_font(font), m_lineHeight(QFontMetrics(font).height()), m_maxLines(maxLines) {
        // The mean advance of a character of ordinary text, for estimates.
        const QString sample = QStringLiteral(
            "Saldo PPOB sudah masuk ke akun toko Anda, 0812-3456-7890 Jl. Merdeka No. 17");
        m_charWidth = QFontMetricsF(font).horizontalAdvance(sample) / qreal(sample.size());
    }

    const QFont& font() const { return m_font; }
    int maxLines() const { return m_maxLines; }

    // The widest line of the text when nothing wraps.
    int natural(const QString& text) {
        const auto it = m_natural.constFind(text);
        if (it != m_natural.cend()) {
            return *it;
        }
        const QFontMetrics fm(m_font);
        int widest = 0;
        const QString bounded = DisplayText::bounded(text);
        for (const QStringView line : QStringView(bounded).split(u'\n')) {
            widest = std::max(widest, fm.horizontalAdvance(line.toString()));
        }
        remember(m_natural, text, widest);
        return widest;
    }

    int lineHeight() const { return m_lineHeight; }

    // What it remembers, handed to the releasing thread (PageMemory): a list
    // scrolled far remembers thousands of texts, which the closing event would
    // otherwise free one by one. Left empty.
    void releaseRemembered() {
        PageMemory::release(
            std::make_pair(std::exchange(m_natural, {}), std::exchange(m_wrapped, {})));
    }

    // Lines the text keeps where nothing wraps.
    int unwrappedLines(const QString& text) const {
        const QStringView shown = QStringView(text).left(DisplayText::kMaxChars);
        const int lines = int(shown.count(u'\n')) + 1;
        return m_maxLines == 0 ? lines : std::min(lines, m_maxLines);
    }

    // natural(), height() and unwrappedLines() from the length of the text
    // alone, in one pass: no shaping, no copies, no look-ups. Rows far from the
    // view are estimated by the thousand as pages arrive.
    struct Estimate {
        int natural = 0;
        int height = 0;
        int unwrappedLines = 0;
    };
    Estimate estimate(const QString& text, int width) const {
        qsizetype longest = 0;
        int lines = 0;
        int breaks = 0;
        forEachLine(text, [&](qsizetype length) {
            longest = std::max(longest, length);
            lines += std::max(1, int(std::ceil(qreal(length) * m_charWidth / width)));
            ++breaks;
        });
        if (m_maxLines > 0) {
            lines = std::min(lines, m_maxLines);
            breaks = std::min(breaks, m_maxLines);
        }
        return {int(std::ceil(qreal(longest) * m_charWidth)), lines * m_lineHeight, breaks};
    }

    // estimate() of a text of `length` characters without line breaks.
    Estimate estimate(qsizetype length, int width) const {
        length = std::min(length, qsizetype(DisplayText::kMaxChars));
        int lines = std::max(1, int(std::ceil(qreal(length) * m_charWidth / width)));
        if (m_maxLines > 0) {
            lines = std::min(lines, m_maxLines);
        }
        return {int(std::ceil(qreal(length) * m_charWidth)), lines * m_lineHeight, 1};
    }

    int height(const QString& text, int width) {
        // Advances are rounded: a text as wide as the line may still need a second one.
        if (!text.contains(u'\n') && natural(text) < width) {
            return m_lineHeight;
        }
        const QString key = QString::number(width) + QLatin1Char('|') + text;
        const auto it = m_wrapped.constFind(key);
        if (it != m_wrapped.cend()) {
            return *it;
        }
        QTextLayout layout(laidOut(text), m_font);
        layout.setTextOption(wrapping(Qt::AlignLeft));
        layout.beginLayout();
        qreal h = 0;
        int lines = 0;
        for (QTextLine line = layout.createLine();
             line.isValid() && (m_maxLines == 0 || lines < m_maxLines);
             line = layout.createLine()) {
            line.setLineWidth(width);
            h += line.height();
            ++lines;
        }
        layout.endLayout();
        const int result = std::max(m_lineHeight, int(std::ceil(h)));
        remember(m_wrapped, key, result);
        return result;
    }

private:
    // The length of each line of the shown part of the text.
    template <typename F>
    static void forEachLine(const QString& text, F f) {
        const QStringView shown = QStringView(text).left(DisplayText::kMaxChars);
        qsizetype start = 0;
        for (qsizetype end = shown.indexOf(u'\n'); end >= 0; end = shown.indexOf(u'\n', start)) {
            f(end - start);
            start = end + 1;
        }
        f(shown.size() - start);
    }

    // Bounded: a long list of unique texts must not grow it without end. The
    // key is a copy of its own: a row's text shares its page's text block,
    // which would otherwise stay as long as this remembers it.
    static void remember(QHash<QString, int>& cache, const QString& key, int value) {
        if (cache.size() >= 8192) {
            cache.clear();
        }
        cache.insert(QString(key.constData(), key.size()), value);
    }

    QFont m_font;
    int m_lineHeight;
    int m_maxLines;
    qreal m_charWidth = 8;
    QHash<QString, int> m_natural;
    QHash<QString, int> m_wrapped;  // by width and text
};

RowCardDelegate::RowCardDelegate(QListView* view, PagedListModel* model)
    : QStyledItemDelegate(view), m_view(view), m_model(model) {
    const QFont base = view->font();
    m_measures.emplace_back(sized(base, 16, QFont::Medium), kTitleLines);  // RowCard::Style::Title
    m_measures.emplace_back(sized(base, 14, QFont::Normal));               // Subtitle
    m_measures.emplace_back(sized(base, 12, QFont::Normal));               // Caption
    m_measures.emplace_back(sized(base, 14, QFont::Medium));               // badges
    m_numberFont = sized(base, 14, QFont::Bold);

    // The list only grows at its end or starts anew; anything else forgets
    // every height (their blocks go back on the releasing thread).
    const auto forget = [this] {
        m_heights.clear();
        forgetPictures();
    };
    connect(model, &QAbstractItemModel::modelReset, this, forget);
    connect(model, &QAbstractItemModel::rowsRemoved, this, forget);
    connect(model, &QAbstractItemModel::rowsMoved, this, forget);
    connect(model, &QAbstractItemModel::layoutChanged, this, forget);
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
                if (!PagedListModel::onlyChoiceChanged(roles)) {
                    m_heights.clear();
                }
            });
    connect(model, &QAbstractItemModel::rowsInserted, this,
            [this, model](const QModelIndex&, int first, int last) {
                if (first < model->rowCount() - (last - first + 1)) {
                    m_heights.clear();  // not at the end
                    forgetPictures();
                }
            });
}

RowCardDelegate::~RowCardDelegate() {
    for (Measure& measure : m_measures) {
        measure.releaseRemembered();
    }
}

int RowCardDelegate::layoutWidth() const {
    if (m_fixedWidth > 0) {
        return m_fixedWidth;
    }
    const QScrollBar* bar = m_view->verticalScrollBar();
    int width = m_view->viewport()->width();
    if (!bar->isVisible()) {
        if (m_scrollBarExtent < 0) {
            // Asked once: a style sheet makes the question slow, and it is asked per row.
            m_scrollBarExtent = bar->sizeHint().width();
        }
        width -= m_scrollBarExtent;
    }
    return std::max(width, 2 * kSide + 2 * kPadH + kMinText);
}

RowCard RowCardDelegate::cardOf(const QModelIndex& index) const {
    const auto* model = static_cast<const PagedListModel*>(index.model());
    return model->card(index.row());
}

int RowCardDelegate::textWidth(const RowCard& card, int width) const {
    return textWidth(card.numbered, card.radio.has_value(), card.actions.size(), width);
}

int RowCardDelegate::textWidth(bool numbered, bool radio, qsizetype actions, int width) const {
    int fixed = 2 * kSide + 2 * kPadH;
    if (radio) {
        fixed += kRadio + kRadioGap - kPadH / 2;
    }
    if (numbered) {
        fixed += kCircle + kGap;
    }
    if (actions > 0) {
        fixed += kGap + int(actions) * kAction - kPadH / 2;
    }
    return std::max(kMinText, width - fixed);
}

RowCardGeometry RowCardDelegate::geometry(const RowCard& card, int width) const {
    RowCardGeometry g;
    const int tw = textWidth(card, width);
    const QRect cardRect(kSide, kVertical, width - 2 * kSide, 0);
    int left = cardRect.left() + kPadH;
    // The button's target reaches into the card's padding, its ring does not.
    const int radioLeft = left - kPadH / 2;
    if (card.radio) {
        left = radioLeft + kRadio + kRadioGap;
    }
    const int circleLeft = left;
    if (card.numbered) {
        left += kCircle + kGap;
    }

    int y = cardRect.top() + kPadV;
    int unwrapped = 0;  // the content's height were nothing to wrap
    for (const RowCard::Line& line : card.lines) {
        Measure& measure = m_measures[size_t(line.style)];
        const int h = measure.height(line.text, tw);
        g.lines.append(QRect(left, y, tw, h));
        g.naturalTextWidth = std::max(g.naturalTextWidth, measure.natural(line.text));
        y += h + line.gapAfter;
        unwrapped += measure.unwrappedLines(line.text) * measure.lineHeight() + line.gapAfter;
    }
    Measure& badges = m_measures[kBadgeMeasure];
    const int badgeTextWidth = std::max(kMinText, tw - 2 * kBadgeSide - 2 * kBadgeInsideH);
    for (const QString& badge : card.badges) {
        y += kBadgeAround;
        const int natural = badges.natural(badge);
        const int h = badges.height(badge, badgeTextWidth) + 2 * kBadgeInsideV;
        g.badges.append(QRect(left + kBadgeSide, y, badgeTextWidth + 2 * kBadgeInsideH, h));
        g.naturalTextWidth =
            std::max(g.naturalTextWidth, natural + 2 * kBadgeSide + 2 * kBadgeInsideH);
        y += h + kBadgeAround;
        unwrapped += 2 * kBadgeAround + 2 * kBadgeInsideV +
                     badges.unwrappedLines(badge) * badges.lineHeight();
    }
    g.unwrappedHeight = cardHeightFor(unwrapped) + 2 * kVertical;

    const int content = y - (cardRect.top() + kPadV);
    const int cardHeight = cardHeightFor(content);
    g.card = QRect(cardRect.left(), cardRect.top(), cardRect.width(), cardHeight);
    g.height = cardHeight + 2 * kVertical;
    // A short card centres its texts.
    const int shift = (cardHeight - 2 * kPadV - content) / 2;
    if (shift > 0) {
        for (QRect& r : g.lines) {
            r.translate(0, shift);
        }
        for (QRect& r : g.badges) {
            r.translate(0, shift);
        }
    }
    if (card.radio) {
        g.radio = QRect(radioLeft, g.card.center().y() - kRadio / 2 + 1, kRadio, kRadio);
    }
    if (card.numbered) {
        g.circle = QRect(circleLeft, g.card.center().y() - kCircle / 2 + 1, kCircle, kCircle);
    }
    int x = g.card.right() + 1 - kPadH / 2 - int(card.actions.size()) * kAction;
    for (qsizetype i = 0; i < card.actions.size(); ++i) {
        g.actions.append(QRect(x, g.card.center().y() - kAction / 2 + 1, kAction, kAction));
        x += kAction;
    }
    return g;
}

void RowCardDelegate::holdLayoutWidth(bool hold) {
    m_fixedWidth = 0;
    if (hold) {
        m_fixedWidth = layoutWidth();
    }
}

QSize RowCardDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
    return QSize(layoutWidth(), rowHeight(index.row()));
}

std::vector<int> RowCardDelegate::rowHeights() const {
    const int rows = m_model->rowCount();
    std::vector<int> heights(size_t(std::max(rows, 0)));
    if (rows > 0) {
        cached(rows - 1);  // every row has its entry
    }
    const int width = layoutWidth();
    for (int r = 0; r < rows; ++r) {
        // Most rows were laid out at this width already: their height is read.
        const Cached& c = m_heights[size_t(r)];
        heights[size_t(r)] = c.height >= 0 && c.width == width ? c.height : cardHeight(r);
    }
    return heights;
}

int RowCardDelegate::rowHeight(int row) const {
    return cardHeight(row);
}

RowCardDelegate::Cached& RowCardDelegate::cached(const QModelIndex& index) const {
    return cached(index.row());
}

RowCardDelegate::Cached& RowCardDelegate::cached(int row) const {
    const size_t at = size_t(row);
    if (m_heights.size() <= at) {
        m_heights.resize(std::max(at + 1, size_t(m_model->rowCount())));
    }
    return m_heights[at];
}

int RowCardDelegate::cardHeight(int row) const {
    const int width = layoutWidth();
    Cached& c = cached(row);
    if (c.height >= 0 && c.width != width) {
        const int oldText = c.width - c.fixed;
        const int newText = width - c.fixed;
        if (c.natural < oldText && c.natural < newText) {
            // Texts that stood on one line still do: the height holds.
        } else if (c.natural < newText) {
            c.height = c.unwrapped;  // nothing wraps any more
            c.exact = false;
        } else {
            // Wrapped lines grow about as the text's width shrinks.
            const int extra = std::max(0, c.height - c.unwrapped);
            const int text = std::max(newText, 1);
            const int lines = m_measures[size_t(RowCard::Style::Subtitle)].lineHeight();
            const int grown = extra > 0 ? int(std::ceil(qreal(extra) * std::max(oldText, 1) / text))
                                        : ((c.natural + text - 1) / text - 1) * lines;
            c.height = c.unwrapped + grown;
            c.exact = false;
        }
        c.width = width;
    }
    if (c.height < 0) {
        RowCardOutline outline;
        c = m_model->outline(row, outline) ? estimate(outline, width)
                                           : estimate(m_model->card(row), width);
    }
    return c.height;
}

RowCardDelegate::Cached RowCardDelegate::estimate(const RowCard& card, int width) const {
    // geometry()'s sums, with each text's lines estimated from its length.
    const int tw = textWidth(card, width);
    int content = 0;
    int unwrapped = 0;
    int natural = 0;
    for (const RowCard::Line& line : card.lines) {
        const Measure& measure = m_measures[size_t(line.style)];
        const Measure::Estimate e = measure.estimate(line.text, tw);
        content += e.height + line.gapAfter;
        natural = std::max(natural, e.natural);
        unwrapped += e.unwrappedLines * measure.lineHeight() + line.gapAfter;
    }
    const Measure& badges = m_measures[kBadgeMeasure];
    const int badgeTextWidth = std::max(kMinText, tw - 2 * kBadgeSide - 2 * kBadgeInsideH);
    for (const QString& badge : card.badges) {
        const Measure::Estimate e = badges.estimate(badge, badgeTextWidth);
        content += 2 * kBadgeAround + e.height + 2 * kBadgeInsideV;
        natural = std::max(natural, e.natural + 2 * kBadgeSide + 2 * kBadgeInsideH);
        unwrapped += 2 * kBadgeAround + 2 * kBadgeInsideV + e.unwrappedLines * badges.lineHeight();
    }
    return {cardHeightFor(content) + 2 * kVertical,   width, natural, width - tw,
            cardHeightFor(unwrapped) + 2 * kVertical, false};
}

RowCardDelegate::Cached RowCardDelegate::estimate(const RowCardOutline& outline, int width) const {
    // estimate()'s sums for a card, from the lengths alone.
    const int tw = textWidth(outline.numbered, outline.radio, outline.actions, width);
    int content = 0;
    int unwrapped = 0;
    int natural = 0;
    for (const RowCardOutline::Line& line : outline.lines) {
        const Measure& measure = m_measures[size_t(line.style)];
        const Measure::Estimate e = measure.estimate(line.length, tw);
        content += e.height + line.gapAfter;
        natural = std::max(natural, e.natural);
        unwrapped += e.unwrappedLines * measure.lineHeight() + line.gapAfter;
    }
    const Measure& badges = m_measures[kBadgeMeasure];
    const int badgeTextWidth = std::max(kMinText, tw - 2 * kBadgeSide - 2 * kBadgeInsideH);
    for (const qsizetype badge : outline.badges) {
        const Measure::Estimate e = badges.estimate(badge, badgeTextWidth);
        content += 2 * kBadgeAround + e.height + 2 * kBadgeInsideV;
        natural = std::max(natural, e.natural + 2 * kBadgeSide + 2 * kBadgeInsideH);
        unwrapped += 2 * kBadgeAround + 2 * kBadgeInsideV + e.unwrappedLines * badges.lineHeight();
    }
    return {cardHeightFor(content) + 2 * kVertical,   width, natural, width - tw,
            cardHeightFor(unwrapped) + 2 * kVertical, false};
}

bool RowCardDelegate::isMeasured(const QModelIndex& index) const {
    cardHeight(index.row());  // a measured row whose texts stay on one line stays measured
    const Cached& c = cached(index);
    return c.exact && c.width == layoutWidth();
}

bool RowCardDelegate::measure(const QModelIndex& index) const {
    if (isMeasured(index)) {
        return false;
    }
    const int width = layoutWidth();
    Cached& c = cached(index);
    const int before = c.width == width ? c.height : -1;
    const RowCard card = cardOf(index);
    const RowCardGeometry g = geometry(card, width);
    c = {g.height,          width, g.naturalTextWidth, width - textWidth(card, width),
         g.unwrappedHeight, true};
    return g.height != before;
}

void RowCardDelegate::paint(QPainter* p, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    if (measure(index)) {
        // Painted before the view measured it: the rows below move once this paint is done.
        if (auto* rows = qobject_cast<RowCardView*>(m_view)) {
            const QPersistentModelIndex changed(index);
            QMetaObject::invokeMethod(
                rows,
                [rows, changed] {
                    if (changed.isValid()) {
                        rows->rowHeightChanged(changed.row());
                    }
                },
                Qt::QueuedConnection);
        } else {
            QMetaObject::invokeMethod(m_view, &QListView::doItemsLayout, Qt::QueuedConnection);
        }
    }
    const RowCard card = cardOf(index);
    const int row = index.row();
    const qreal dpr = p->device() ? p->device()->devicePixelRatioF() : 1.0;
    const QSize pixels(int(std::ceil(option.rect.width() * dpr)),
                       int(std::ceil(option.rect.height() * dpr)));
    // Rows on their view paint their whole rectangles (RowCardView leaves them
    // to the rows). Pictures are for raster painting; anything else (a print, a
    // device that records the texts) gets the row as drawn.
    const bool opaqueView =
        p->device() == m_view->viewport() && m_background.isValid() && m_background.alpha() == 255;
    if (!opaqueView || !p->paintEngine() || p->paintEngine()->type() != QPaintEngine::Raster ||
        pixels.isEmpty()) {
        if (opaqueView) {
            p->fillRect(option.rect, m_background);
        }
        paintCard(p, card, geometry(card, layoutWidth()), option.rect, row, true);
        return;
    }
    ++m_paints;
    const auto kept = m_pictures.find(row);
    if (kept != m_pictures.end() && kept->pixmap.size() == pixels &&
        kept->pixmap.devicePixelRatio() == dpr && kept->card == card) {
        kept->used = m_paints;
        p->drawPixmap(option.rect.topLeft(), kept->pixmap);
        return;
    }
    const RowCardGeometry g = geometry(card, layoutWidth());
    // A row painted at a size for the first time (shown anew, the window
    // resized) is painted where it shows: a picture would cost its own painting
    // and a copy more, and a resize or a row scrolled past is mostly painted
    // once. Painted again at that size and shown whole, it is kept as a picture.
    // A row shown in part (at an edge of the view, or of what the paint shows)
    // is painted where it shows, its texts out of sight left out.
    const bool whole = m_shown.isEmpty() || (QRegion(option.rect) - m_shown).isEmpty();
    const auto direct = m_direct.find(row);
    const bool again = direct != m_direct.end() && *direct == pixels;
    if (!again || !whole) {
        if (!again) {
            if (m_direct.size() >= kDirect) {
                m_direct.clear();
            }
            m_direct.insert(row, pixels);
        }
        if (kept != m_pictures.end()) {  // of another size or card: of no more use
            m_picturePixels -= qint64(kept->pixmap.width()) * kept->pixmap.height();
            m_pictures.erase(kept);
        }
        const QRect shown =
            whole ? QRect()
                  : (m_shown & option.rect).boundingRect().translated(-option.rect.topLeft());
        // The card's face is painted opaque: the background goes around it only.
        const QRect face = cardFace(g.card);
        if (face.isEmpty() || !wholePixels(p)) {
            p->fillRect(option.rect, m_background);
        } else {
            for (const QRect& r : QRegion(option.rect) - face.translated(option.rect.topLeft())) {
                p->fillRect(r, m_background);
            }
        }
        paintCard(p, card, g, option.rect, row, true, shown);
        return;
    }

    // Painted on an opaque picture, texts keep the antialiasing they get on the
    // window (a transparent one would lose subpixel antialiasing). It starts as
    // a copy of the blank card of its size.
    QPixmap picture = sparePicture(pixels);
    picture.setDevicePixelRatio(dpr);
    bool complete = false;
    {
        QPainter on(&picture);
        on.setCompositionMode(QPainter::CompositionMode_Source);
        on.drawPixmap(0, 0, blankRow(pixels, dpr, g.card));
        on.setCompositionMode(QPainter::CompositionMode_SourceOver);
        on.setRenderHints(p->renderHints());
        on.setLayoutDirection(p->layoutDirection());
        complete = paintCard(&on, card, g, QRect(QPoint(0, 0), option.rect.size()), row, false);
    }
    p->drawPixmap(option.rect.topLeft(), picture);
    if (complete) {
        keepPicture(row, card, picture);
    } else if (kept != m_pictures.end()) {
        m_picturePixels -= qint64(kept->pixmap.width()) * kept->pixmap.height();
        m_pictures.erase(kept);
    }
}

void RowCardDelegate::setBackground(const QColor& color) {
    m_background = color;
    forgetPictures();
}

void RowCardDelegate::forgetPictures() const {
    m_pictures.clear();
    m_direct.clear();
    m_spares.clear();
    m_blanks.clear();
    m_picturePixels = 0;
}

QPixmap RowCardDelegate::sparePicture(const QSize& pixels) const {
    for (qsizetype i = 0; i < m_spares.size(); ++i) {
        if (m_spares[i].size() == pixels) {
            return m_spares.takeAt(i);
        }
    }
    return QPixmap(pixels);
}

void RowCardDelegate::keepPicture(int row, const RowCard& card, const QPixmap& picture) const {
    const auto area = [](const QPixmap& pixmap) {
        return qint64(pixmap.width()) * pixmap.height();
    };
    // Rows of about two views: those in view and those just scrolled out.
    const QWidget* viewport = m_view->viewport();
    const qreal dpr = picture.devicePixelRatio();
    const qint64 budget = qint64(2 * viewport->width() * dpr * viewport->height() * dpr);
    const auto old = m_pictures.find(row);
    if (old != m_pictures.end()) {
        m_picturePixels -= area(old->pixmap);
        m_pictures.erase(old);
    }
    if (area(picture) > budget) {
        return;
    }
    while (m_picturePixels + area(picture) > budget && !m_pictures.isEmpty()) {
        auto oldest = m_pictures.begin();
        for (auto it = m_pictures.begin(); it != m_pictures.end(); ++it) {
            if (it->used < oldest->used) {
                oldest = it;
            }
        }
        m_picturePixels -= area(oldest->pixmap);
        if (m_spares.size() < kSpares) {
            m_spares.append(oldest->pixmap);
        }
        m_pictures.erase(oldest);
    }
    m_pictures.insert(row, {card, picture, m_paints});
    m_picturePixels += area(picture);
}

QRect RowCardDelegate::cardFace(const QRect& card) {
    // paintCardBack()'s copies where the card is large enough.
    if (card.width() < kSample || card.height() < kSample) {
        return {};
    }
    return card.adjusted(kCorner, kCorner, -kCorner, -kCorner);
}

void RowCardDelegate::paintCardBack(QPainter* p, const QRect& card) const {
    // Antialiased rounded rectangles cost more than the rest of a card, and
    // every card has the same corners and edges: they are drawn once on a small
    // card and copied, the face between them filled. Where pixels are not whole
    // (a fractional scale), the copy would land between them: drawn then.
    if (card.width() < kSample || card.height() < kSample || !wholePixels(p)) {
        drawCardBack(p, QRectF(card));
        return;
    }
    const qreal dpr = p->deviceTransform().m11();
    if (m_cardBack.isNull() || m_cardBack.devicePixelRatio() != dpr) {
        m_cardBack = QPixmap(QSize(kSample + 2, kSample + 3) * dpr);
        m_cardBack.setDevicePixelRatio(dpr);
        m_cardBack.fill(Qt::transparent);
        QPainter on(&m_cardBack);
        on.setRenderHint(QPainter::Antialiasing);
        drawCardBack(&on, QRectF(1, 0, kSample, kSample));
    }
    // Columns and rows of the small card (its left shadow column is x 0) and
    // where they go: corners as they are, edges stretched.
    const int left = card.left() - 1;
    const int right = card.right() + 1;  // one past the card
    const int top = card.top();
    const int bottom = card.bottom() + 1;
    const struct {
        int from, size, to, toSize;
    } columns[] = {{0, kCorner + 1, left, kCorner + 1},
                   {kCorner + 1, 1, left + kCorner + 1, right - kCorner - left - kCorner - 1},
                   {kCorner + 2, kCorner + 1, right - kCorner, kCorner + 1}},
      rows[] = {{0, kCorner, top, kCorner},
                {kCorner, 1, top + kCorner, bottom - kCorner - top - kCorner},
                {kCorner + 1, kCorner + 3, bottom - kCorner, kCorner + 3}};
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r) {
            const QRect to(columns[c].to, rows[r].to, columns[c].toSize, rows[r].toSize);
            if (c == 1 && r == 1) {
                p->fillRect(cardFace(card), Qt::white);  // the face: opaque white
                continue;
            }
            const QRectF from(columns[c].from * dpr, rows[r].from * dpr, columns[c].size * dpr,
                              rows[r].size * dpr);
            p->drawPixmap(QRectF(to), m_cardBack, from);
        }
    }
}

const QPixmap& RowCardDelegate::blankRow(const QSize& pixels, qreal dpr, const QRect& card) const {
    for (Blank& blank : m_blanks) {
        if (blank.pixmap.size() == pixels && blank.pixmap.devicePixelRatio() == dpr &&
            blank.card == card) {
            blank.used = ++m_paints;
            return blank.pixmap;
        }
    }
    // Rows of a list come in few sizes: the least recently used goes.
    if (m_blanks.size() >= kBlanks) {
        m_blanks.erase(
            std::min_element(m_blanks.begin(), m_blanks.end(),
                             [](const Blank& a, const Blank& b) { return a.used < b.used; }));
    }
    QPixmap pixmap(pixels);
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(m_background);
    {
        QPainter on(&pixmap);
        on.setRenderHint(QPainter::Antialiasing);
        paintCardBack(&on, card);
    }
    m_blanks.append({card, pixmap, ++m_paints});
    return m_blanks.last().pixmap;
}

bool RowCardDelegate::paintCard(QPainter* p, const RowCard& card, const RowCardGeometry& g,
                                const QRect& rect, int row, bool withBack,
                                const QRect& shown) const {
    // A glyph may reach a little beyond its line's box.
    const QRect reach = shown.adjusted(-kInkReach, -kInkReach, kInkReach, kInkReach);
    const auto outOfSight = [&](const QRect& r) { return !shown.isNull() && !reach.intersects(r); };
    bool complete = true;
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->translate(rect.topLeft());

    if (withBack) {
        paintCardBack(p, g.card);
    }

    if (card.radio) {
        // A ring, filled at its centre when chosen.
        const QColor ring = card.radio->checked ? Theme::primary() : QColor(0x75, 0x75, 0x75);
        const QPointF centre = QRectF(g.radio).center();
        p->setPen(QPen(ring, 2));
        p->setBrush(Qt::NoBrush);
        p->drawEllipse(centre, kRadioRing / 2.0 - 1, kRadioRing / 2.0 - 1);
        if (card.radio->checked) {
            p->setPen(Qt::NoPen);
            p->setBrush(ring);
            p->drawEllipse(centre, 5.0, 5.0);
        }
        p->setPen(Qt::NoPen);
    }
    if (card.numbered && card.photoCircle && m_photos) {
        complete = m_photos->paintCircle(p, g.circle, card.photo, row);
    } else if (card.numbered) {
        RowNumber::paint(p, g.circle, row + 1, m_numberFont);
    }
    for (qsizetype i = 0; i < card.lines.size(); ++i) {
        const RowCard::Line& line = card.lines[i];
        if (outOfSight(g.lines[i])) {
            continue;
        }
        Measure& measure = m_measures[size_t(line.style)];
        p->setFont(measure.font());
        p->setPen(lineColor(line.style));
        drawText(p, g.lines[i], line, measure);
    }
    p->setFont(m_measures[kBadgeMeasure].font());
    for (qsizetype i = 0; i < card.badges.size(); ++i) {
        p->setPen(Qt::NoPen);
        p->setBrush(Theme::blueGrey());
        p->drawRoundedRect(QRectF(g.badges[i]), 10, 10);
        p->setPen(Qt::white);
        p->drawText(QRectF(g.badges[i].adjusted(kBadgeInsideH, kBadgeInsideV, -kBadgeInsideH,
                                                -kBadgeInsideV)),
                    laidOut(card.badges[i]), wrapping(Qt::AlignCenter));
    }
    const qreal dpr = p->device() ? p->device()->devicePixelRatioF() : 1.0;
    for (qsizetype i = 0; i < card.actions.size(); ++i) {
        const RowAction& a = card.actions[i];
        const QRect r = g.actions[i];
        const QRect icon(r.center().x() - kActionIcon / 2 + 1, r.center().y() - kActionIcon / 2 + 1,
                         kActionIcon, kActionIcon);
        p->drawPixmap(icon, iconPixmap(a, dpr));
    }
    p->restore();
    return complete;
}

void RowCardDelegate::drawText(QPainter* p, const QRect& rect, const RowCard::Line& line,
                               Measure& measure) const {
    const QString text = laidOut(line.text);
    const bool raster = p->paintEngine() && p->paintEngine()->type() == QPaintEngine::Raster;
    if (!raster) {
        drawLines(p, rect, text, measure.font(), measure.maxLines());
        return;
    }
    // Texts are kept laid out: shaping them is most of a row's paint, and the
    // rows in view are painted again with the same texts (a resize, a photo
    // come in). A text on one line is laid out once for every width.
    const bool oneLine =
        !text.contains(QChar::LineSeparator) && measure.natural(line.text) < rect.width();
    const QString key = QString::number(quintptr(&measure)) + QLatin1Char('|') +
                        QString::number(oneLine ? 0 : rect.width()) + QLatin1Char('|') + text;
    auto kept = m_texts.constFind(key);
    if (kept == m_texts.cend()) {
        auto layout = std::make_shared<QTextLayout>(text, measure.font());
        layout->setCacheEnabled(true);
        layout->setTextOption(wrapping(Qt::AlignLeft));
        // As QPainter::drawText places the lines of a text without a limit
        // (leading between them, on whole pixels), and drawLines those of one with.
        const qreal leading = measure.maxLines() == 0 ? QFontMetricsF(measure.font()).leading() : 0;
        layout->beginLayout();
        qreal y = 0;
        int shown = 0;
        for (QTextLine l = layout->createLine(); l.isValid(); l = layout->createLine()) {
            l.setLineWidth(oneLine ? kUnbounded : rect.width());
            if (measure.maxLines() == 0) {
                y = std::ceil(y + leading);
            }
            l.setPosition(QPointF(0, y));
            y += l.height();
            if (++shown == measure.maxLines()) {
                break;
            }
        }
        layout->endLayout();
        const QTextLine last = layout->lineAt(layout->lineCount() - 1);
        if (last.textStart() + last.textLength() < text.size()) {
            // Cut, ending in "…": as drawLines paints it.
            drawLines(p, rect, text, measure.font(), measure.maxLines());
            return;
        }
        if (m_texts.size() >= kTexts) {
            m_texts.clear();
        }
        kept = m_texts.insert(key, std::move(layout));
    }
    (*kept)->draw(p, rect.topLeft());
}

QString RowCardDelegate::actionAt(const QModelIndex& index, const QPoint& viewportPos) const {
    if (!index.isValid()) {
        return {};
    }
    const RowCard card = cardOf(index);
    const RowCardGeometry g = geometry(card, layoutWidth());
    const QPoint local = viewportPos - m_view->visualRect(index).topLeft();
    if (card.radio && g.radio.contains(local)) {
        return RowAction::kChoose;
    }
    for (qsizetype i = 0; i < card.actions.size(); ++i) {
        if (g.actions[i].contains(local)) {
            return card.actions[i].name;
        }
    }
    return {};
}

QRect RowCardDelegate::actionRect(const QModelIndex& index, const QString& action) const {
    if (!index.isValid()) {
        return {};
    }
    const RowCard card = cardOf(index);
    const RowCardGeometry g = geometry(card, layoutWidth());
    if (card.radio && action == RowAction::kChoose) {
        return g.radio.translated(m_view->visualRect(index).topLeft());
    }
    for (qsizetype i = 0; i < card.actions.size(); ++i) {
        if (card.actions[i].name == action) {
            return g.actions[i].translated(m_view->visualRect(index).topLeft());
        }
    }
    return {};
}

QPixmap RowCardDelegate::iconPixmap(const RowAction& action, qreal dpr) const {
    const QString key =
        QStringLiteral("%1/%2/%3").arg(int(action.icon)).arg(action.color.rgba()).arg(dpr);
    auto it = m_icons.find(key);
    if (it == m_icons.end()) {
        it = m_icons.insert(key, Icons::pixmap(action.icon, action.color, kActionIcon, dpr));
    }
    return *it;
}

void RowCardDelegate::paintFocus(QPainter* p, const QRect& rect, const QModelIndex& index) const {
    // The card's own height: the last row's rectangle also holds the room under it.
    const QRect card(rect.left() + kSide, rect.top() + kVertical, rect.width() - 2 * kSide,
                     std::min(cardHeight(index.row()), rect.height()) - 2 * kVertical);
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(QPen(Theme::focusRing(), 2));
    p->setBrush(Qt::NoBrush);
    p->drawRoundedRect(QRectF(card).adjusted(-1, -1, 1, 1), kRadius + 1, kRadius + 1);
    p->restore();
}
