/*
 * Holds the branch rows for a list view and draws each one as a card. setRows resets the model,
 * then starts one photo load for each row that has a photo name. Each finished load stores its
 * image by row and emits dataChanged for PhotoRole alone; a generation counter drops loads that
 * began before a later setRows. data turns each row's fields into labelled text lines. The
 * delegate reads those same roles, in the same order, both to measure a card in sizeHint and to
 * draw it in paint, so the reserved height and the drawn text stay in step.
 */
#include "pages/cabang/cabang_list_model.h"

#include <qcoro/qcorotask.h>
#include <QAbstractItemView>
#include <QPainter>
#include <QPainterPath>
#include <QUrl>

#include "apiservice/api.h"
#include "widgets/image_loader.h"
#include "widgets/theme.h"

CabangListModel::CabangListModel(QObject* parent) : QAbstractListModel(parent) {}

void CabangListModel::setRows(QList<CabangModel> rows) {
    // The reset brackets both the row swap and the clearing of photos, so no view sees an old
    // photo beside a new row. Loads start only after endResetModel, so their indices refer to the
    // new rows.
    beginResetModel();
    m_rows = std::move(rows);
    m_photos.clear();
    // Each call raises the generation, and each callback keeps the value of its own call. Loads
    // begun under generation 1 that finish after a second setRows has made it 2 find a mismatch
    // and are dropped.
    const int generation = ++m_generation;
    endResetModel();
    for (int row = 0; row < m_rows.size(); ++row) {
        const QString photo = m_rows[row].photo.value_or(QString());
        // Rows without a photo name get no load, so their PhotoRole stays a null image and the
        // delegate paints the bare circle.
        if (photo.isEmpty()) {
            continue;
        }
        const QUrl url(Api::imageAddress(QStringLiteral("images/toko/"), {photo}));
        QCoro::connect(ImageLoader::load(url), this, [this, generation, row](const QImage& image) {
            // A null image from a failed load is ignored as well. The row bound is checked before
            // index() is built from the captured row.
            if (generation != m_generation || image.isNull() || row >= m_rows.size()) {
                return;
            }
            m_photos.insert(row, image);
            const QModelIndex at = index(row);
            Q_EMIT dataChanged(at, at, {PhotoRole});
        });
    }
}

int CabangListModel::rowCount(const QModelIndex& parent) const {
    // A flat list: only the invalid root has rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant CabangListModel::data(const QModelIndex& index, int role) const {
    // checkIndex rejects indices that are out of range or carry a parent, so m_rows.at below stays
    // in bounds.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const CabangModel& c = m_rows.at(index.row());
    switch (role) {
        case Qt::DisplayRole:
            return c.nama.value_or(QString());
        case AlamatRole:
            return QStringLiteral("Alamat : ") + c.alamat.value_or(QString());
        case PhoneRole:
            return QStringLiteral("Phone : ") + c.phone.value_or(QString());
        case EmailRole:
            return QStringLiteral("Email : ") + c.email.value_or(QString());
        case AkunRole:
            return c.isAktif() ? QStringLiteral("Akun : Aktif") : QStringLiteral("Akun : Nonaktif");
        case PhotoRole:
            // QHash::value returns a default, null QImage for rows whose photo has not arrived
            // yet.
            return m_photos.value(index.row());
        case Qt::AccessibleTextRole: {
            // Screen readers get the name and then the four labelled lines, built through data
            // itself so the text matches what is painted.
            QStringList lines{c.nama.value_or(QString())};
            for (int r : {AlamatRole, PhoneRole, EmailRole, AkunRole}) {
                lines << data(index, r).toString();
            }
            return lines.join(QLatin1Char('\n'));
        }
        default:
            return {};
    }
}

QHash<int, QByteArray> CabangListModel::roleNames() const {
    // Keeps the base role names and adds lowercase names for the custom roles.
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(AlamatRole, "alamat");
    names.insert(PhoneRole, "phone");
    names.insert(EmailRole, "email");
    names.insert(AkunRole, "akun");
    names.insert(PhotoRole, "photo");
    return names;
}

// ---- CabangCardDelegate ----

namespace {

constexpr int kSide = 20;    // card to the list's sides
constexpr int kBetween = 5;  // half the gap between cards
constexpr int kPadding = 16;
constexpr int kAvatar = 40;
constexpr int kLineGap = 10;

QFont titleFont(const QFont& base) {
    QFont f = base;
    f.setPixelSize(16);
    f.setWeight(QFont::DemiBold);
    return f;
}

QFont lineFont(const QFont& base) {
    QFont f = base;
    f.setPixelSize(14);
    return f;
}

// This order sets the order of the lines in both sizeHint and paint.
const int kLineRoles[] = {CabangListModel::AlamatRole, CabangListModel::PhoneRole,
                          CabangListModel::EmailRole, CabangListModel::AkunRole};

// Room above the first card, and below the last one for the floating button.
int extraAbove(const QModelIndex& index) {
    return index.row() == 0 ? kBetween : 0;
}
int extraBelow(const QModelIndex& index) {
    return index.row() == index.model()->rowCount() - 1 ? 72 : 0;
}

int textWidth(int cardWidth) {
    // The text sits right of the avatar, with padding before the avatar, between avatar and text,
    // and at the card's right edge: three paddings plus the avatar. A 400-pixel card gives 400 -
    // 48 - 40 = 312; the floor of 40 keeps narrow cards from a zero or negative width.
    return qMax(40, cardWidth - 3 * kPadding - kAvatar);
}

int viewWidth(const QStyleOptionViewItem& option) {
    // When the option names a view, the hint follows its viewport's width rather than the option's
    // rect.
    if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget)) {
        return view->viewport()->width();
    }
    return option.rect.width();
}

int textHeight(const QFont& font, int width, const QString& text) {
    // A very tall rect leaves the height to word wrap alone; only the width limits the text.
    return QFontMetrics(font)
        .boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, text)
        .height();
}

}  // namespace

QSize CabangCardDelegate::sizeHint(const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    const int width = viewWidth(option);
    // The card is the view width less kSide on each side, the same rect paint later cuts out.
    const int text = textWidth(width - 2 * kSide);
    // Heights follow paint step by step. A 20-pixel title and four 17-pixel lines give 26 + 4 * 27
    // = 134, then 166 with padding, then 176 with the gaps between cards.
    int h = textHeight(titleFont(option.font), text, index.data().toString()) + 6;
    for (int role : kLineRoles) {
        h += textHeight(lineFont(option.font), text, index.data(role).toString()) + kLineGap;
    }
    h = qMax(h, kAvatar) + 2 * kPadding;
    return QSize(width, h + 2 * kBetween + extraAbove(index) + extraBelow(index));
}

void CabangCardDelegate::paint(QPainter* p, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    // The card removes the same side margins, card gaps and first- or last-row room that sizeHint
    // added.
    const QRectF card =
        QRectF(option.rect)
            .adjusted(kSide, kBetween + extraAbove(index), -kSide, -kBetween - extraBelow(index));

    // A soft grey shadow under a white card.
    for (int i = 1; i <= 4; ++i) {
        p->setPen(Qt::NoPen);
        p->setBrush(QColor(0, 0, 0, 10));
        // Four translucent layers, each half a pixel wider per step and pushed further down, stack
        // into a shadow that is darkest near the card and falls below it.
        p->drawRoundedRect(card.adjusted(-i / 2.0, i / 2.0, i / 2.0, i), 13 + i / 2.0,
                           13 + i / 2.0);
    }
    p->setBrush(Qt::white);
    p->drawRoundedRect(card, 13, 13);

    // The photo in a light pink circle; the circle alone when there is none.
    const QRectF avatar(card.left() + kPadding, card.top() + kPadding, kAvatar, kAvatar);
    QPainterPath circle;
    circle.addEllipse(avatar);
    p->fillPath(circle, Theme::lightPink());
    const QImage photo = index.data(CabangListModel::PhotoRole).value<QImage>();
    if (!photo.isNull()) {
        // The inner save and restore limit the clip to the photo, so the text drawn later is not
        // cut by the circle.
        p->save();
        p->setClipPath(circle);
        p->setRenderHint(QPainter::SmoothPixmapTransform);
        // Expanding makes the shorter side fill the circle; the centred overflow is clipped away
        // by the circle path.
        const QSizeF scaled =
            QSizeF(photo.size()).scaled(avatar.size(), Qt::KeepAspectRatioByExpanding);
        p->drawImage(
            QRectF(avatar.center().x() - scaled.width() / 2,
                   avatar.center().y() - scaled.height() / 2, scaled.width(), scaled.height()),
            photo);
        p->restore();
    }

    const int x = int(avatar.right()) + kPadding;
    const int width = textWidth(int(card.width()));
    int y = int(card.top()) + kPadding;
    const QFont title = titleFont(option.font);
    const QString name = index.data().toString();
    // Each piece is measured with the same function sizeHint uses, so the drawn text fills the
    // height reserved for it.
    const int titleHeight = textHeight(title, width, name);
    p->setFont(title);
    p->setPen(QColor(0x21, 0x21, 0x21));
    p->drawText(QRect(x, y, width, titleHeight), Qt::TextWordWrap, name);
    y += titleHeight + 6;
    const QFont line = lineFont(option.font);
    p->setFont(line);
    p->setPen(QColor(0x42, 0x42, 0x42));
    for (int role : kLineRoles) {
        const QString text = index.data(role).toString();
        const int h = textHeight(line, width, text);
        p->drawText(QRect(x, y, width, h), Qt::TextWordWrap, text);
        y += h + kLineGap;
    }
    p->restore();
}
