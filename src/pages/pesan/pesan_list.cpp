/*
 * Turns a store's messages into a chat: rows grouped by day under date headers, painted as bubbles
 * and photo cards, in a list that pins the current day above the rows. PesanListModel builds one
 * header row per local day followed by that day's messages, and loads each photo only when a view
 * first asks for it, caching a square copy. PesanDelegate measures and paints each kind of row,
 * with support messages on the left and the store's own on the right. PesanListView stands a short
 * conversation at the bottom by the input bar and gives a longer one a band holding the pinned
 * day. Its anchor and restore keep the reader's place across a reload by a row's key, and it emits
 * tapped only for a press and release on the same bubble or photo.
 */
#include "pages/pesan/pesan_list.h"

#include <QMap>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTextLayout>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "widgets/display_text.h"
#include "widgets/icons.h"
#include "widgets/image_loader.h"
#include "widgets/painted_look.h"
#include "widgets/row_keys.h"
#include "widgets/theme.h"

// ---- PesanListModel ----

PesanListModel::PesanListModel(QObject* parent) : QAbstractListModel(parent) {}

// Any text containing ".jpg" or ".png" counts as a photo, wherever it appears, and the test is
// case-sensitive.
bool PesanListModel::isPhoto(const QString& pesan) {
    return pesan.contains(QLatin1String(".jpg")) || pesan.contains(QLatin1String(".png"));
}

// With idToko "7" and pesan "a b.jpg" this gives the image base followed by
// "images/pesan/toko/7/a%20b.jpg".
QString PesanListModel::photoAddress(const QString& imageBase, const QString& idToko,
                                     const QString& pesan) {
    // A name with "/", "?", "#" or "%" must not change which file is asked for.
    return imageBase + QStringLiteral("images/pesan/toko/") +
           QString::fromLatin1(QUrl::toPercentEncoding(idToko)) + u'/' +
           QString::fromLatin1(QUrl::toPercentEncoding(pesan));
}

void PesanListModel::setMessages(const QList<PesanModel>& messages, const QString& imageBase,
                                 const QString& idToko, const QString& supportEmail) {
    beginResetModel();
    m_messages = messages;
    m_imageBase = imageBase;
    m_idToko = idToko;
    m_supportEmail = supportEmail;
    // The rows are rebuilt from nothing on each call; the photo cache and the requested set are
    // kept.
    m_rows.clear();
    // Days as the user lives them: the local calendar date of each message. A
    // message whose time cannot be read stays beside the message received
    // before it (or, first of all, the one after it), under that one's day.
    QList<QDate> dayOf(m_messages.size());
    // Forward fill: times of [unreadable, Mon, unreadable, Tue] give days of [none, Mon, Mon,
    // Tue].
    QDate previous;
    for (int i = 0; i < m_messages.size(); ++i) {
        if (m_messages[i].tanggal.isValid()) {
            previous = m_messages[i].tanggal.toLocalTime().date();
        }
        dayOf[i] = previous;
    }
    const auto firstReadable =
        std::find_if(dayOf.cbegin(), dayOf.cend(), [](const QDate& day) { return day.isValid(); });
    // Leading messages with no day take the first readable one, so the example above becomes [Mon,
    // Mon, Mon, Tue]. When no time is readable at all, every message falls under the null date.
    const QDate first = firstReadable == dayOf.cend() ? QDate() : *firstReadable;
    // The map orders the days from oldest to newest whatever the order of the messages, and each
    // day keeps its messages in the order received.
    QMap<QDate, QList<int>> days;
    for (int i = 0; i < m_messages.size(); ++i) {
        days[dayOf[i].isValid() ? dayOf[i] : first].append(i);
    }
    for (auto it = days.cbegin(); it != days.cend(); ++it) {
        // Each row of a day remembers its header's row, which HeaderRowRole reports and the pinned
        // day uses.
        const int header = int(m_rows.size());
        // A header row names no message, hence -1.
        m_rows.append({Kind::Header, it.key(), -1, header});
        for (int i : it.value()) {
            const Kind kind =
                isPhoto(m_messages[i].pesan.value_or(QString())) ? Kind::Photo : Kind::Text;
            m_rows.append({kind, it.key(), i, header});
        }
    }
    endResetModel();
}

int PesanListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant PesanListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const Row& row = m_rows[index.row()];
    const PesanModel* message = row.message >= 0 ? &m_messages[row.message] : nullptr;
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            // A header shows its day as dd/MM/yyyy; the null date gives an empty text, which the
            // delegate and band do not paint.
            return message ? message->pesan.value_or(QString())
                           : row.day.toString(QStringLiteral("dd/MM/yyyy"));
        case KindRole:
            return int(row.kind);
        case KeyRole:
            // A key that survives a reload: the message's id, or the day in ISO form, which anchor
            // and restore match on.
            return message ? QStringLiteral("pesan:") + message->id
                           : QStringLiteral("day:") + row.day.toString(Qt::ISODate);
        case HeaderRowRole:
            return row.header;
        case FromSupportRole:
            // A message counts as from support when its sender's email equals the one given to
            // setMessages.
            return message && message->email_pengirim == m_supportEmail;
        case SeenRole:
            return message && message->isSeen();
        case PhotoAddressRole:
            if (row.kind != Kind::Photo) {
                return {};
            }
            return photoAddress(m_imageBase, m_idToko, message->pesan.value_or(QString()));
        case PhotoRole: {
            if (row.kind != Kind::Photo) {
                return {};
            }
            const QString address =
                photoAddress(m_imageBase, m_idToko, message->pesan.value_or(QString()));
            // A photo already loaded and cropped is given straight from the cache.
            const auto found = m_photos.constFind(address);
            if (found != m_photos.cend()) {
                return *found;
            }
            // Asked for when first painted, so only pictures that come into view load.
            requestPhoto(address);
            // Meanwhile a null image, for which the delegate paints a placeholder.
            return QImage();
        }
        default:
            return {};
    }
}

void PesanListModel::requestPhoto(const QString& address) const {
    // Each address is asked for once; nothing here clears the set, so a reload does not ask again.
    if (m_requested.contains(address)) {
        return;
    }
    m_requested.insert(address);
    // data is const, yet the reply must fill the cache, so the callback is given a non-const
    // pointer.
    auto* self = const_cast<PesanListModel*>(this);
    // The address is already percent-encoded, so it is read as encoded and not encoded a second
    // time.
    QCoro::connect(ImageLoader::load(QUrl::fromEncoded(address.toUtf8())), self,
                   [self, address](const QImage& image) { self->photoArrived(address, image); });
}

void PesanListModel::photoArrived(const QString& address, const QImage& image) {
    if (image.isNull()) {
        // The placeholder stays; a text that only names a file is not asked for
        // again at every poll. The viewer tries again when the photo is tapped.
        return;
    }
    // Cropped to a square once, at twice the shown size for dense screens.
    const int side = qMin(image.width(), image.height());
    const QImage square =
        image.copy((image.width() - side) / 2, (image.height() - side) / 2, side, side);
    m_photos.insert(address, square.scaled(kPhotoSide * 2, kPhotoSide * 2, Qt::IgnoreAspectRatio,
                                           Qt::SmoothTransformation));
    // Several messages can name the same file, so every photo row with this address is told its
    // picture changed.
    for (int r = 0; r < m_rows.size(); ++r) {
        if (m_rows[r].kind == Kind::Photo &&
            photoAddress(m_imageBase, m_idToko,
                         m_messages[m_rows[r].message].pesan.value_or(QString())) == address) {
            const QModelIndex i = index(r);
            Q_EMIT dataChanged(i, i, {PhotoRole});
        }
    }
}

// ---- PesanDelegate ----

namespace {

constexpr int kSide = 12;     // from the list's edges to a bubble (its tail fits inside)
constexpr int kRowGap = 3;    // above and below each message
constexpr int kPadLeft = 14;  // inside a text bubble
constexpr int kPadRight = 10;
constexpr int kPadTop = 9;
constexpr int kPadBottom = 9;
constexpr int kTickRoom = 24;  // right of the text, for the tick
constexpr int kRadius = 16;
constexpr int kHeaderGap = 8;  // above and below a date card

QFont messageFont(const QStyleOptionViewItem& option) {
    QFont f = option.font;
    f.setPixelSize(20);
    return f;
}

QFont headerFont(const QStyleOptionViewItem& option) {
    QFont f = option.font;
    f.setPixelSize(12);
    return f;
}

// Lays the text out within `maxWidth`, breaking long words too; returns its size.
QSizeF layoutText(QTextLayout& layout, qreal maxWidth) {
    // Anywhere as a fallback lets a word longer than the line, such as a long link, break rather
    // than overflow the bubble.
    QTextOption textOption;
    textOption.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(textOption);
    qreal height = 0;
    qreal width = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Every line gets the full width and is stacked under the last; the width returned is the
        // widest natural line, so a short message gets a narrow bubble.
        line.setLineWidth(maxWidth);
        line.setPosition(QPointF(0, height));
        height += line.height();
        width = qMax(width, line.naturalTextWidth());
    }
    layout.endLayout();
    return {width, height};
}

QString layoutString(const QString& message) {
    QString text = DisplayText::bounded(message);
    // QTextLayout breaks lines at the line separator only.
    text.replace(u'\n', QChar::LineSeparator);
    return text;
}

int maxTextWidth(int list) {
    const int bubble = qMin(int(list * PesanDelegate::kMaxBubbleShare), list - 2 * kSide);
    // The bubble is the smaller of the share of the list and the list less both side margins; 14 +
    // 10 + 24 = 48 then go to padding and the tick, and the text never gets less than 40.
    return qMax(40, bubble - kPadLeft - kPadRight - kTickRoom);
}

PesanListModel::Kind kindOf(const QModelIndex& index) {
    return PesanListModel::Kind(index.data(PesanListModel::KindRole).toInt());
}

QSize headerCardSize(const QStyleOptionViewItem& option, const QString& text) {
    const QFontMetrics fm(headerFont(option));
    // 10 on each side of the text and 4 above and below it.
    return {fm.horizontalAdvance(text) + 20, fm.height() + 8};
}

void drawTick(QPainter* p, const QRectF& area, bool seen) {
    // One check, or two when seen, drawn like the tick marks of a messenger.
    p->save();
    p->setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p->setBrush(Qt::NoBrush);
    const QPointF o = area.topLeft();
    // A check spans 10 across: two at 0 and 5 cover 0 to 15, and the single one at 2.5 covers 2.5
    // to 12.5, the same middle.
    const auto check = [&](qreal dx) {
        p->drawPolyline(
            QPolygonF({o + QPointF(dx, 5), o + QPointF(dx + 3.5, 8.5), o + QPointF(dx + 10, 1.5)}));
    };
    if (seen) {
        check(0);
        check(5);
    } else {
        check(2.5);
    }
    p->restore();
}

}  // namespace

// The view is kept for its viewport width, which sets every row's width and bubble size.
PesanDelegate::PesanDelegate(QAbstractItemView* view) : QStyledItemDelegate(view), m_view(view) {}

QRect PesanDelegate::bubbleRect(const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    const QRect row = option.rect;
    const int list = m_view->viewport()->width();
    const bool support = index.data(PesanListModel::FromSupportRole).toBool();
    switch (kindOf(index)) {
        case PesanListModel::Kind::Header: {
            const QSize card = headerCardSize(option, index.data().toString());
            // The date card is centred across the viewport, kHeaderGap below the row's top.
            return QRect(row.left() + (list - card.width()) / 2, row.top() + kHeaderGap,
                         card.width(), card.height());
        }
        case PesanListModel::Kind::Photo: {
            const int side = PesanListModel::kPhotoSide;
            // Support on the left and the store's own on the right, kSide from the edge.
            const int x = support ? row.left() + kSide : row.left() + list - kSide - side;
            return QRect(x, row.top() + kRowGap + 2, side, side);
        }
        case PesanListModel::Kind::Text: {
            QTextLayout layout(layoutString(index.data().toString()), messageFont(option));
            const QSizeF text = layoutText(layout, maxTextWidth(list));
            // The text's size rounded up, plus padding and the tick's room, so the laid-out text
            // always fits.
            const int w = int(std::ceil(text.width())) + kPadLeft + kPadRight + kTickRoom;
            const int h = int(std::ceil(text.height())) + kPadTop + kPadBottom;
            const int x = support ? row.left() + kSide : row.left() + list - kSide - w;
            return QRect(x, row.top() + kRowGap, w, h);
        }
    }
    return {};
}

QSize PesanDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem at = option;
    // Only the size matters here, so the bubble is measured from the origin.
    at.rect.moveTo(0, 0);
    const QRect part = bubbleRect(at, index);
    const int list = m_view->viewport()->width();
    switch (kindOf(index)) {
        case PesanListModel::Kind::Header:
            // The card plus kHeaderGap above and below it.
            return {list, part.height() + 2 * kHeaderGap};
        case PesanListModel::Kind::Photo:
            return {list, part.height() + 2 * kRowGap + 6};  // room for the card's shadow
        case PesanListModel::Kind::Text:
            return {list, part.height() + 2 * kRowGap};
    }
    return {list, 0};
}

void PesanDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect part = bubbleRect(option, index);
    const bool support = index.data(PesanListModel::FromSupportRole).toBool();
    const int list = m_view->viewport()->width();
    switch (kindOf(index)) {
        case PesanListModel::Kind::Header: {
            if (index.data().toString().isEmpty()) {
                break;  // no message of the conversation has a readable day
            }
            painter->setPen(Qt::NoPen);
            painter->setBrush(QColor(0xE0, 0xE0, 0xE0));
            // A radius of half the height makes a pill.
            painter->drawRoundedRect(part, part.height() / 2.0, part.height() / 2.0);
            painter->setFont(headerFont(option));
            painter->setPen(QColor(0x42, 0x42, 0x42));
            painter->drawText(part, Qt::AlignCenter, index.data().toString());
            break;
        }
        case PesanListModel::Kind::Photo: {
            // A raised card: a soft shadow under a rounded picture.
            painter->setPen(Qt::NoPen);
            // Four translucent layers, each wider and lower than the last, as under the guide's
            // cards.
            for (int i = 1; i <= 4; ++i) {
                painter->setBrush(QColor(0, 0, 0, 14));
                painter->drawRoundedRect(QRectF(part).adjusted(-i / 2.0, i / 2.0, i / 2.0, i), 8,
                                         8);
            }
            QPainterPath clip;
            clip.addRoundedRect(part, 8, 8);
            // The clip rounds the picture's corners and stays until restore; the focus ring turns
            // it off to draw outside it.
            painter->setClipPath(clip);
            const QImage photo = index.data(PesanListModel::PhotoRole).value<QImage>();
            // The grey placeholder shows while the photo loads, and stays when it cannot be
            // loaded.
            if (photo.isNull()) {
                painter->fillRect(part, QColor(0xEE, 0xEE, 0xEE));
                const QPixmap icon = Icons::pixmap(Icons::Icon::Image, QColor(0x9E, 0x9E, 0x9E), 48,
                                                   painter->device()->devicePixelRatioF());
                // The 48-pixel icon is centred by moving back half its size.
                painter->drawPixmap(part.center() - QPoint(24, 24), icon);
            } else {
                painter->setRenderHint(QPainter::SmoothPixmapTransform);
                painter->drawImage(part, photo);
            }
            break;
        }
        case PesanListModel::Kind::Text: {
            const QColor colour = support ? Theme::chatSupportBubble() : Theme::chatOwnBubble();
            QPainterPath bubble;
            // The tail is united with the bubble so one fill paints both with no seam between
            // them.
            bubble.addRoundedRect(part, kRadius, kRadius);
            // The tail at the lower corner on the sender's side.
            QPainterPath tail;
            if (support) {
                // bottom() is one above the rectangle's lower edge, hence the +1. The tail runs
                // from kRadius in along the bottom edge out 7 past the side, then curves up the
                // side to kRadius above the bottom.
                tail.moveTo(part.left() + kRadius, part.bottom() + 1);
                tail.lineTo(part.left() - 7, part.bottom() + 1);
                tail.quadTo(part.left(), part.bottom() - 4, part.left(), part.bottom() - kRadius);
            } else {
                tail.moveTo(part.right() + 1 - kRadius, part.bottom() + 1);
                tail.lineTo(part.right() + 8, part.bottom() + 1);
                tail.quadTo(part.right() + 1, part.bottom() - 4, part.right() + 1,
                            part.bottom() - kRadius);
            }
            tail.closeSubpath();
            painter->setPen(Qt::NoPen);
            painter->setBrush(colour);
            painter->drawPath(bubble.united(tail));

            // Laid out again with the same font and width as in bubbleRect, so the lines break as
            // they did when the bubble was measured.
            QTextLayout layout(layoutString(index.data().toString()), messageFont(option));
            layoutText(layout, maxTextWidth(list));
            painter->setPen(Qt::white);
            layout.draw(painter, QPointF(part.left() + kPadLeft, part.top() + kPadTop));
            // A 16 by 10 area in the lower right, inside the room kept for the tick.
            drawTick(painter,
                     QRectF(part.right() - kPadRight - 14, part.bottom() - kPadBottom - 9, 16, 10),
                     index.data(PesanListModel::SeenRole).toBool());
            break;
        }
    }
    // The keyboard's mark on the focused bubble or photo.
    if ((option.state & QStyle::State_HasFocus) && kindOf(index) != PesanListModel::Kind::Header) {
        painter->setClipping(false);
        painter->setPen(QPen(Theme::focusRing(), 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(part).adjusted(-2, -2, 2, 2), kRadius + 2, kRadius + 2);
    }
    painter->restore();
}

// ---- PesanListView ----

namespace {

// The strip above the rows; the list paints the pinned day into it.
class Band : public QWidget {
public:
    Band(QWidget* parent, std::function<void(QWidget*)> paint)
        : QWidget(parent), m_paint(std::move(paint)) {}

protected:
    void paintEvent(QPaintEvent*) override { m_paint(this); }

private:
    std::function<void(QWidget*)> m_paint;
};

}  // namespace

PesanListView::PesanListView(QWidget* parent) : QListView(parent) {
    // The band is a child of the view; its painting is done by paintBand.
    m_band = new Band(this, [this](QWidget* band) { paintBand(band); });
    m_band->setObjectName(QStringLiteral("pinnedDayBand"));
    // Hidden until the conversation is long enough to scroll.
    m_band->hide();
    setObjectName(QStringLiteral("pesanList"));
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setResizeMode(QListView::Adjust);
    setWordWrap(true);  // re-lays the rows out when the width changes
    // Rows differ in height with their text, photo or header.
    setUniformItemSizes(false);
    setMouseTracking(true);
    // Reached by Tab, not by a click: a click on a bubble leaves the typing where it was.
    setFocusPolicy(Qt::TabFocus);
    PaintedLook::listBackground(this, Qt::white);
    verticalScrollBar()->setSingleStep(24);
    setItemDelegate(new PesanDelegate(this));
    // Enter or Space on the focused bubble or photo: the same tap.
    RowKeys::attach(this, [this](int row) {
        const QModelIndex index = model() ? model()->index(row, 0) : QModelIndex();
        if (index.isValid() && kindOf(index) != PesanListModel::Kind::Header) {
            Q_EMIT tapped(index);
        }
    });
    // m_atEnd follows the reader: at the bottom or not. Moves made while m_replacing or m_fitting
    // is set do not count.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (!m_replacing && !m_fitting) {
            m_atEnd = value >= verticalScrollBar()->maximum();
        }
    });
}

void PesanListView::scrollToNewestEnd() {
    // Setting the flag makes later relayouts keep the view at the bottom.
    m_atEnd = true;
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

PesanListView::Anchor PesanListView::anchor() const {
    Anchor a;
    a.atEnd = m_atEnd;
    // The row under the top of the viewport, and how far its top is from there, negative when it
    // is partly scrolled off.
    const QModelIndex top = rowAt(0);
    if (top.isValid()) {
        a.key = top.data(PesanListModel::KeyRole).toString();
        a.offset = visualRect(top).top();
    }
    return a;
}

void PesanListView::restore(const Anchor& a) {
    // The rows are laid out first, so the positions read below are those of the new rows.
    doItemsLayout();
    if (a.atEnd) {
        scrollToNewestEnd();
        return;
    }
    if (model() && !a.key.isEmpty()) {
        for (int r = 0; r < model()->rowCount(); ++r) {
            const QModelIndex i = model()->index(r, 0);
            if (i.data(PesanListModel::KeyRole).toString() == a.key) {
                QScrollBar* bar = verticalScrollBar();
                // The bar moves by the row's new position less its old one: anchored at -10 and
                // now at 290, the bar moves down by 300.
                bar->setValue(bar->value() + visualRect(i).top() - a.offset);
                break;
            }
        }
    }
    // If the key is not found the bar stays where it was; either way the flag is read back from
    // the bar.
    m_atEnd = verticalScrollBar()->value() >= verticalScrollBar()->maximum();
}

void PesanListView::doItemsLayout() {
    // The width this layout was done for, which updateGeometries compares with the current width.
    m_layoutWidth = viewport()->width();
    QListView::doItemsLayout();
}

void PesanListView::updateGeometries() {
    QListView::updateGeometries();
    // setViewportMargins and doItemsLayout below can call this again; the flag stops the
    // recursion.
    if (m_fitting) {
        return;
    }
    m_fitting = true;
    // A scroll bar that came or went changed the room for the bubbles: lay the
    // rows out again now rather than after the view's usual delay.
    if (viewport()->width() != m_layoutWidth) {
        doItemsLayout();
    }
    // A short conversation stands at the bottom, by the input bar. A longer one
    // scrolls under a band that holds the pinned day, so the day never covers
    // a message.
    const int room = height() - 2 * frameWidth();
    const int content = contentsSize().height();
    const bool scrolls = content > room;
    // With room for 600 and content of 400, the top margin is 200 and the rows stand at the
    // bottom; scrolling content instead gets a margin the height of the band.
    const int top = scrolls ? bandHeight() : room - content;
    if (top != viewportMargins().top()) {
        setViewportMargins(0, top, 0, 0);
    }
    m_band->setVisible(scrolls);
    // The band fills the top margin, across the viewport's width.
    m_band->setGeometry(frameWidth(), frameWidth(), viewport()->width(), top);
    m_band->update();
    // Fitting can change the bar's maximum, so a reader at the end is moved to the new end.
    if (m_atEnd) {
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    }
    m_fitting = false;
}

QModelIndex PesanListView::rowAt(int y) const {
    // The rows stand one under the other: a binary search over their tops.
    const int rows = model() ? model()->rowCount() : 0;
    int low = 0;
    int high = rows - 1;
    while (low <= high) {
        const int mid = (low + high) / 2;
        // Rows are in viewport coordinates, as y is.
        const QRect r = visualRect(model()->index(mid, 0));
        if (y < r.top()) {
            high = mid - 1;
        } else if (y > r.bottom()) {
            low = mid + 1;
        } else {
            return model()->index(mid, 0);
        }
    }
    return {};
}

QRect PesanListView::bubbleRect(const QModelIndex& index) const {
    if (!index.isValid()) {
        return {};
    }
    QStyleOptionViewItem option;
    // The option is filled as the view fills it for painting, so the rectangle is the one painted.
    initViewItemOption(&option);
    option.rect = visualRect(index);
    return static_cast<PesanDelegate*>(itemDelegate())->bubbleRect(option, index);
}

int PesanListView::bandHeight() const {
    if (!model() || model()->rowCount() == 0) {
        return 0;
    }
    return sizeHintForIndex(model()->index(0, 0)).height();  // row 0 is a day's header
}

QModelIndex PesanListView::pinnedHeader(QRect* where) const {
    // No day is pinned while the band is hidden, that is while the conversation fits.
    if (!model() || !m_band->isVisible()) {
        return {};
    }
    const QModelIndex top = rowAt(0);
    if (!top.isValid()) {
        return {};
    }
    const int headerRow = top.data(PesanListModel::HeaderRowRole).toInt();
    // The top row is the day's own header, not scrolled off at all.
    if (headerRow == top.row() && visualRect(top).top() >= 0) {
        return {};  // the day's own header is in full view
    }
    if (where) {
        *where = QRect(0, -m_band->height(), viewport()->width(), m_band->height());
    }
    return model()->index(headerRow, 0);
}

void PesanListView::paintBand(QWidget* band) {
    QPainter painter(band);
    painter.fillRect(band->rect(), palette().color(QPalette::Base));
    const QModelIndex header = pinnedHeader();
    // Nothing is pinned, or the day has no readable date: the band stays plain.
    if (!header.isValid() || header.data().toString().isEmpty()) {
        return;
    }
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // The card is placed as in a header row at the band's origin, so it is centred in the band
    // kHeaderGap below its top.
    option.rect = QRect(0, 0, band->width(), band->height());
    // A soft shadow lifts the pinned date off the band.
    const QRect card = static_cast<PesanDelegate*>(itemDelegate())->bubbleRect(option, header);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (int i = 1; i <= 3; ++i) {
        painter.setBrush(QColor(0, 0, 0, 16));
        painter.drawRoundedRect(QRectF(card).adjusted(-i / 2.0, i / 2.0, i / 2.0, i),
                                card.height() / 2.0, card.height() / 2.0);
    }
    // The delegate paints the date card itself over the shadow.
    itemDelegate()->paint(&painter, option, header);
}

void PesanListView::scrollContentsBy(int dx, int dy) {
    QListView::scrollContentsBy(dx, dy);
    // Scrolling can change which day is pinned, so the band is repainted on every move.
    m_band->update();
}

QModelIndex PesanListView::tappableAt(const QPoint& pos) const {
    QRect pinned;
    if (pinnedHeader(&pinned).isValid() && pinned.contains(pos)) {
        return {};
    }
    const QModelIndex index = rowAt(pos.y());
    // A header, or space beside a bubble within its row, is not tappable.
    if (!index.isValid() || kindOf(index) == PesanListModel::Kind::Header ||
        !bubbleRect(index).contains(pos)) {
        return {};
    }
    return index;
}

void PesanListView::mousePressEvent(QMouseEvent* event) {
    // Only the left button remembers a press; any other clears it.
    m_pressed =
        event->button() == Qt::LeftButton ? tappableAt(event->position().toPoint()) : QModelIndex();
    QListView::mousePressEvent(event);
}

void PesanListView::mouseReleaseEvent(QMouseEvent* event) {
    QListView::mouseReleaseEvent(event);
    const QModelIndex released =
        event->button() == Qt::LeftButton ? tappableAt(event->position().toPoint()) : QModelIndex();
    // The press is cleared whatever happens, and a tap is sent only when the press and the release
    // land on the same bubble, so a drag from one to another sends nothing.
    const QPersistentModelIndex pressed = std::exchange(m_pressed, {});
    if (released.isValid() && released == pressed) {
        Q_EMIT tapped(released);
    }
}

void PesanListView::mouseMoveEvent(QMouseEvent* event) {
    QListView::mouseMoveEvent(event);
    // Bubbles and photos answer a tap; the space beside them does not.
    viewport()->setCursor(tappableAt(event->position().toPoint()).isValid() ? Qt::PointingHandCursor
                                                                            : Qt::ArrowCursor);
}
