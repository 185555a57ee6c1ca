#include "widgets/row_card.h"

#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyle>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "widgets/display_text.h"
#include "widgets/paged_list.h"
#include "widgets/row_photos.h"
#include "widgets/theme.h"

namespace {

constexpr int kSide = 20;      // card margin at the sides
constexpr int kVertical = 10;  // card margin above and below
constexpr int kRadius = 13;
constexpr int kPadH = 16;  // inside the card
constexpr int kPadV = 12;
constexpr int kCircle = 40;
constexpr int kGap = 16;  // between circle, texts and actions
constexpr int kAction = 40;
constexpr int kActionIcon = 24;
constexpr int kMinCard = 72;
constexpr int kBadgeSide = 20;  // outside the badge box
constexpr int kBadgeAround = 5;
constexpr int kBadgeInsideV = 16;
constexpr int kBadgeInsideH = 8;
constexpr int kMinText = 40;
constexpr int kTitleLines = 3;  // a name longer than this is cut, ending in "…"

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

}  // namespace

// Measures texts in one font and remembers what it measured: lists repeat their
// texts (dates, titles, templates of messages), and shaping text is most of the
// cost of laying out a row.
class RowCardDelegate::Measure {
public:
    // `maxLines` 0: as many lines as the text needs.
    explicit Measure(const QFont& font, int maxLines = 0)
        : m_font(font), m_lineHeight(QFontMetrics(font).height()), m_maxLines(maxLines) {}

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
    // Bounded: a long list of unique texts must not grow it without end.
    static void remember(QHash<QString, int>& cache, const QString& key, int value) {
        if (cache.size() >= 8192) {
            cache.clear();
        }
        cache.insert(key, value);
    }

    QFont m_font;
    int m_lineHeight;
    int m_maxLines;
    QHash<QString, int> m_natural;
    QHash<QString, int> m_wrapped;  // by width and text
};

RowAction RowAction::edit() {
    return {Icons::Icon::Edit, Theme::blue(), kEdit};
}

RowAction RowAction::remove() {
    return {Icons::Icon::Delete, Theme::failure(), kDelete};
}

RowAction RowAction::copy(const QString& name) {
    return {Icons::Icon::Copy, Theme::blue(), name};
}

RowCardDelegate::RowCardDelegate(QListView* view, QAbstractItemModel* model)
    : QStyledItemDelegate(view), m_view(view) {
    const QFont base = view->font();
    m_measures.emplace_back(sized(base, 16, QFont::Medium), kTitleLines);  // RowCard::Style::Title
    m_measures.emplace_back(sized(base, 14, QFont::Normal));               // Subtitle
    m_measures.emplace_back(sized(base, 12, QFont::Normal));               // Caption
    m_measures.emplace_back(sized(base, 14, QFont::Medium));               // badges
    m_numberFont = sized(base, 14, QFont::Bold);

    // The list only grows at its end or starts anew; anything else forgets every height.
    const auto forget = [this] { m_heights.clear(); };
    connect(model, &QAbstractItemModel::modelReset, this, forget);
    connect(model, &QAbstractItemModel::rowsRemoved, this, forget);
    connect(model, &QAbstractItemModel::rowsMoved, this, forget);
    connect(model, &QAbstractItemModel::layoutChanged, this, forget);
    connect(model, &QAbstractItemModel::dataChanged, this, forget);
    connect(model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int) {
                if (size_t(first) < m_heights.size()) {
                    m_heights.clear();
                }
            });
}

RowCardDelegate::~RowCardDelegate() = default;

int RowCardDelegate::layoutWidth() const {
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
    int fixed = 2 * kSide + 2 * kPadH;
    if (card.numbered) {
        fixed += kCircle + kGap;
    }
    if (!card.actions.isEmpty()) {
        fixed += kGap + int(card.actions.size()) * kAction - kPadH / 2;
    }
    return std::max(kMinText, width - fixed);
}

RowCardGeometry RowCardDelegate::geometry(const RowCard& card, int width) const {
    RowCardGeometry g;
    const int tw = textWidth(card, width);
    const QRect cardRect(kSide, kVertical, width - 2 * kSide, 0);
    int left = cardRect.left() + kPadH;
    if (card.numbered) {
        left += kCircle + kGap;
    }

    int y = cardRect.top() + kPadV;
    for (const RowCard::Line& line : card.lines) {
        Measure& measure = m_measures[size_t(line.style)];
        const int h = measure.height(line.text, tw);
        g.lines.append(QRect(left, y, tw, h));
        g.naturalTextWidth = std::max(g.naturalTextWidth, measure.natural(line.text));
        y += h + line.gapAfter;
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
    }

    const int content = y - (cardRect.top() + kPadV);
    const int cardHeight = std::max({kMinCard, content + 2 * kPadV, kCircle + 2 * kPadV});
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
    if (card.numbered) {
        g.circle =
            QRect(cardRect.left() + kPadH, g.card.center().y() - kCircle / 2 + 1, kCircle, kCircle);
    }
    int x = g.card.right() + 1 - kPadH / 2 - int(card.actions.size()) * kAction;
    for (qsizetype i = 0; i < card.actions.size(); ++i) {
        g.actions.append(QRect(x, g.card.center().y() - kAction / 2 + 1, kAction, kAction));
        x += kAction;
    }
    return g;
}

QSize RowCardDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
    const int extra = index.row() == index.model()->rowCount() - 1 ? m_bottomPadding : 0;
    return cardSize(index) + QSize(0, extra);
}

QSize RowCardDelegate::cardSize(const QModelIndex& index) const {
    const int width = layoutWidth();
    const size_t row = size_t(index.row());
    if (m_heights.size() <= row) {
        m_heights.resize(size_t(index.model()->rowCount()));
    }
    if (row < m_heights.size()) {
        const Cached& c = m_heights[row];
        // Texts that stood on one line at the old width still do at a wider one.
        if (c.height >= 0 &&
            (c.width == width || (c.natural < width - c.fixed && c.natural < c.width - c.fixed))) {
            return QSize(width, c.height);
        }
    }
    const RowCard card = cardOf(index);
    const RowCardGeometry g = geometry(card, width);
    if (row < m_heights.size()) {
        m_heights[row] = {g.height, width, g.naturalTextWidth, width - textWidth(card, width)};
    }
    return QSize(width, g.height);
}

void RowCardDelegate::paint(QPainter* p, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    const RowCard card = cardOf(index);
    const RowCardGeometry g = geometry(card, layoutWidth());
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->translate(option.rect.topLeft());

    // A light shadow: two soft outlines under the card.
    p->setPen(Qt::NoPen);
    p->setBrush(QColor(0, 0, 0, 10));
    p->drawRoundedRect(QRectF(g.card).adjusted(-1, 0, 1, 3), kRadius + 1, kRadius + 1);
    p->setBrush(QColor(0, 0, 0, 14));
    p->drawRoundedRect(QRectF(g.card).adjusted(-0.5, 0, 0.5, 1.5), kRadius, kRadius);
    p->setBrush(Qt::white);
    p->drawRoundedRect(QRectF(g.card), kRadius, kRadius);

    if (card.numbered && card.photoCircle && m_photos) {
        m_photos->paintCircle(p, g.circle, card.photo, index.row());
    } else if (card.numbered) {
        p->setBrush(Theme::primary());
        p->drawEllipse(g.circle);
        p->setPen(Qt::white);
        p->setFont(m_numberFont);
        p->drawText(g.circle, Qt::AlignCenter, QString::number(index.row() + 1));
    }
    for (qsizetype i = 0; i < card.lines.size(); ++i) {
        const RowCard::Line& line = card.lines[i];
        const Measure& measure = m_measures[size_t(line.style)];
        p->setFont(measure.font());
        p->setPen(lineColor(line.style));
        drawLines(p, g.lines[i], laidOut(line.text), measure.font(), measure.maxLines());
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
}

QString RowCardDelegate::actionAt(const QModelIndex& index, const QPoint& viewportPos) const {
    if (!index.isValid()) {
        return {};
    }
    const RowCard card = cardOf(index);
    const RowCardGeometry g = geometry(card, layoutWidth());
    const QPoint local = viewportPos - m_view->visualRect(index).topLeft();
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
