/*
 * Shows the guide as a list of cards and opens a topic's page of the guide site when one is
 * tapped. PanduanListModel holds the topics the backend returns and gives each row a title, a
 * 1-based number and the topic's page number. PanduanDelegate paints each row as a shadowed card
 * with the number in a circle and the title beside it. PanduanPage builds the list, asks the
 * repository for the topics once when it is constructed, and fills the model when the reply comes.
 * A click, or the row keys, turns the row's page number into an address with topicAddress and
 * hands it to launchAddress.
 */
#include "pages/panduan/panduan_page.h"

#include <QPainter>
#include <QUrl>

#include "apiservice/api.h"
#include "models/panduan_model.h"
#include "platform/opener.h"
#include "widgets/painted_look.h"
#include "widgets/row_keys.h"
#include "widgets/theme.h"

// ---- PanduanListModel ----

PanduanListModel::PanduanListModel(QObject* parent) : QAbstractListModel(parent) {}

// The whole list is replaced at once, and the reset makes every attached view drop its rows and
// read them again.
void PanduanListModel::setTopics(const QList<PanduanModel>& topics) {
    beginResetModel();
    m_topics = topics;
    endResetModel();
}

int PanduanListModel::rowCount(const QModelIndex& parent) const {
    // The list is flat, so a valid parent has no children.
    return parent.isValid() ? 0 : int(m_topics.size());
}

QVariant PanduanListModel::data(const QModelIndex& index, int role) const {
    // An index from another model, out of range or under a parent gets an empty value rather than
    // reading past m_topics.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const PanduanModel& topic = m_topics[index.row()];
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            // A topic with no title shows as an empty card title rather than failing.
            return topic.nama_menu.value_or(QString());
        case NumberRole:
            // The number is the row's position, not a value from the backend: row 0 shows "1".
            return QString::number(index.row() + 1);
        case NoMenuRole:
            // The topic's page number as stored; open reads it to build the address.
            return topic.no_menu;
        default:
            return {};
    }
}

// ---- PanduanDelegate ----

namespace {
constexpr int kSide = 20;  // from the list's edges
constexpr int kGap = 10;   // between cards, half above and half below each
constexpr int kCircle = 40;
// With kGap, each row is 74 high and the card inside it 64.
constexpr int kCardHeight = 64;

// The first and last cards keep the same distance from the ends as between cards.
class PanduanListView : public QListView {
public:
    // Each row already keeps 5 above and below its card, so these 5 at the ends give 10 from the
    // first and last cards to the edge, the same as between two cards.
    PanduanListView() { setViewportMargins(0, kGap / 2, 0, kGap / 2); }
};
}  // namespace

QRect PanduanDelegate::cardRect(const QRect& row) {
    // 20 in from each side and 5 in from the top and bottom: a row at (0, 0) of 400 by 74 gives a
    // card at (20, 5) of 360 by 64.
    return row.adjusted(kSide, kGap / 2, -kSide, -kGap / 2);
}

QSize PanduanDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    // Every row is the full width offered and 74 high, whatever the topic.
    return {option.rect.width(), kCardHeight + kGap};
}

void PanduanDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    // The pen, brush, font and hints set below are undone by restore, so they do not carry into
    // the next row.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF card = cardRect(option.rect);
    // A soft grey shadow under the card.
    painter->setPen(Qt::NoPen);
    // Four translucent layers, each a little wider and lower than the last: for i = 4 the card
    // grows 2 left and right, its top moves down 2 and its bottom 4, so the shadow darkens where
    // the layers overlap under the card.
    for (int i = 1; i <= 4; ++i) {
        painter->setBrush(QColor(0x9E, 0x9E, 0x9E, 18));
        painter->drawRoundedRect(card.adjusted(-i / 2.0, i / 2.0, i / 2.0, i), 13, 13);
    }
    // MouseOver only reaches the delegate because the page turns on mouse tracking for the list.
    const bool hovered = option.state & QStyle::State_MouseOver;
    painter->setBrush(hovered ? QColor(0xFC, 0xE4, 0xEC) : QColor(Qt::white));
    painter->drawRoundedRect(card, 13, 13);
    // The ring stands 1 outside the card with a radius one larger, and the pen is cleared again so
    // the circle below has no outline.
    if (option.state & QStyle::State_HasFocus) {
        painter->setPen(QPen(Theme::focusRing(), 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(card.adjusted(-1, -1, 1, 1), 14, 14);
        painter->setPen(Qt::NoPen);
    }

    // The circle starts 16 in from the card's left and is centred in height: in a 64-high card its
    // top is 12 below the card's top.
    const QRectF circle(card.left() + 16, card.center().y() - kCircle / 2.0, kCircle, kCircle);
    painter->setBrush(Theme::primary());
    painter->drawEllipse(circle);
    QFont number = option.font;
    number.setPixelSize(16);
    number.setBold(true);
    painter->setFont(number);
    painter->setPen(Qt::white);
    painter->drawText(circle, Qt::AlignCenter, index.data(PanduanListModel::NumberRole).toString());

    QFont title = option.font;
    title.setPixelSize(16);
    painter->setFont(title);
    painter->setPen(QColor(0x21, 0x21, 0x21));
    // The title, then a gap of 10 before the card's edge.
    const QRectF text(circle.right() + 16, card.top(), card.right() - 10 - circle.right() - 16,
                      card.height());
    // A title too long for the room is cut to one line with an ellipsis at its end.
    const QString shown = painter->fontMetrics().elidedText(index.data().toString(), Qt::ElideRight,
                                                            int(text.width()));
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter, shown);
    painter->restore();
}

// ---- PanduanPage ----

PanduanPage::PanduanPage(QWidget* parent)
    : Scaffold(QStringLiteral("Panduan"), Scaffold::Menu::DrawerAndPanel, parent) {
    setObjectName(QStringLiteral("PanduanPage"));
    m_model = new PanduanListModel(this);
    m_list = new PanduanListView;
    m_list->setObjectName(QStringLiteral("panduanList"));
    m_list->setFrameShape(QFrame::NoFrame);
    // Rows act only as buttons: no selection and no editing.
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tracking sends moves without a pressed button, which the delegate needs for its hover
    // colour.
    m_list->setMouseTracking(true);
    m_list->setCursor(Qt::PointingHandCursor);
    PaintedLook::listBackground(m_list, QColor(0xFA, 0xFA, 0xFA));
    // The delegate is parented to the list, so it goes with the list.
    m_list->setItemDelegate(new PanduanDelegate(m_list));
    m_list->setModel(m_model);
    setContent(m_list);
    connect(m_list, &QListView::clicked, this, &PanduanPage::open);
    // The keyboard's Enter on a row leads to the same open as a click.
    RowKeys::attach(m_list, [this](int row) { open(m_model->index(row, 0)); });
    getPanduan();
}

void PanduanPage::getPanduan() {
    // Not waited for; a list that cannot be read leaves the screen empty.
    QCoro::connect(m_repository.getlistpanduan(), this,
                   [this](const Result<QList<PanduanModel>>& result) {
                       // Set for a failed reply as well, so listAnswered tells that the reply was
                       // handled, not that it succeeded.
                       m_answered = true;
                       if (result.ok()) {
                           // Only a successful reply touches the model; a failure leaves the rows
                           // as they were, empty at first.
                           m_model->setTopics(*result);
                       }
                   });
}

QString PanduanPage::topicAddress(const QString& noMenu) {
    // The page number is percent-encoded so that a "/", "?" or space in it stays inside one path
    // segment; it is appended straight after the guide address, with nothing added between them.
    return Api::guideUrl() + QString::fromLatin1(QUrl::toPercentEncoding(noMenu));
}

void PanduanPage::open(const QModelIndex& index) {
    // A click on the list outside any row gives an invalid index and does nothing.
    if (!index.isValid()) {
        return;
    }
    launchAddress(topicAddress(index.data(PanduanListModel::NoMenuRole).toString()),
                  QStringLiteral("Gagal Membuka "));
}
