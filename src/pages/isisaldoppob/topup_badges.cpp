/*
 * Shared pieces of the top-up screens: the status colour rule, a web-address check and opener, and
 * a clipboard copy with a confirmation snackbar. It also holds three widgets. BadgeColumn stacks
 * named badges in a width-capped scrolling column, and pages look them up by object name.
 * WebPicture shows an image fetched from a web address or one read from a file, whichever was set
 * last, and paints its placeholder while it has none.
 */
#include "pages/isisaldoppob/topup_badges.h"

#include <QClipboard>
#include <QDebug>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>

#include "platform/opener.h"
#include "widgets/icons.h"
#include "widgets/image_loader.h"
#include "widgets/painted_look.h"
#include "widgets/snackbar.h"
#include "widgets/theme.h"

namespace TopupBadges {

// The comparison is exact and case-sensitive, so "Pending" falls through to green.
QColor statusColor(const QString& status) {
    if (status == QLatin1String("pending")) {
        return Theme::orange();
    }
    if (status == QLatin1String("expire") || status == QLatin1String("failure")) {
        return Theme::failure();
    }
    return Theme::green();
}

QColor neutral() {
    return Theme::blueGrey();
}

QColor acting() {
    return Theme::primary();
}

bool isWebAddress(const QString& address) {
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

void openWebAddress(const QString& address) {
    // A rejected address is only logged; the caller gets no signal of it.
    if (!isWebAddress(address)) {
        qWarning().noquote() << QStringLiteral("Could not launch ") + address;
        return;
    }
    launchAddress(address);
}

void copy(const QWidget* context, const QString& text, const QString& confirmation) {
    // The text goes to the clipboard before the snackbar confirms it.
    QGuiApplication::clipboard()->setText(text);
    Snackbar::plain(context, confirmation);
}

}  // namespace TopupBadges

// ---- Badge ----

Badge::Badge(const QColor& color, bool acts, bool copyIcon, QWidget* parent)
    : QWidget(parent), m_color(color), m_acts(acts) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(8);
    m_label = new QLabel;
    // Server text is shown literally, never read as rich text.
    m_label->setTextFormat(Qt::PlainText);
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setTextInteractionFlags(Qt::NoTextInteraction);
    PaintedLook::text(m_label, Qt::white, 15, QFont::Medium);
    row->addWidget(m_label, 1);
    if (copyIcon) {
        auto* icon = new QLabel;
        icon->setPixmap(Icons::pixmap(Icons::Icon::Copy, Qt::white, 20, devicePixelRatioF()));
        row->addWidget(icon, 0, Qt::AlignVCenter);
    }
    // Only acting badges take the focus. Non-acting ones also ignore clicks and keys in the
    // handlers below.
    if (acts) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    }
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
}

void Badge::setText(const QString& text) {
    m_label->setText(text);
    // The accessible name follows the visible text.
    setAccessibleName(text);
}

QString Badge::text() const {
    return m_label->text();
}

void Badge::setColor(const QColor& color) {
    m_color = color;
    update();
}

void Badge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The focus ring is the pen of the same rounded rectangle. The 1-pixel inset keeps the 2-pixel
    // pen inside the widget.
    p.setPen(hasFocus() ? QPen(Theme::focusRing(), 2) : Qt::NoPen);
    p.setBrush(m_color);
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
}

void Badge::mouseReleaseEvent(QMouseEvent* event) {
    // The click is reported only if the left button is released inside the badge, so a press
    // dragged off it does nothing.
    if (m_acts && event->button() == Qt::LeftButton &&
        rect().contains(event->position().toPoint())) {
        Q_EMIT clicked();
    }
}

void Badge::keyPressEvent(QKeyEvent* event) {
    if (m_acts && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                   event->key() == Qt::Key_Space)) {
        Q_EMIT clicked();
        return;
    }
    // Keys other than Enter, Return and Space, and every key on a non-acting badge, go to QWidget
    // so they can propagate.
    QWidget::keyPressEvent(event);
}

// ---- WebPicture ----

WebPicture::WebPicture(int height, QWidget* parent) : QWidget(parent) {
    setFixedHeight(height);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

// Clearing the image first makes the placeholder show while a new load runs. Any pending request
// is aborted and deleted later, so its finished signal cannot overwrite the new picture.
void WebPicture::setAddress(const QString& address) {
    m_address = address;
    m_image = QImage();
    if (m_request) {
        m_request->abort();
        m_request->deleteLater();
    }
    update();
    // Anything but an http or https address with a host stays on the placeholder without a
    // request, and m_requested is left as it was.
    if (!TopupBadges::isWebAddress(address)) {
        return;
    }
    // m_requested is never set back to false, so it also stays true after a load finishes.
    m_requested = true;
    m_request = ImageLoader::request(QUrl(address), this);
    // Whatever image the request delivers is shown, and loaded() fires even if that image is null.
    connect(m_request, &ImageRequest::finished, this, [this](const QImage& image) {
        m_image = image;
        update();
        Q_EMIT loaded();
    });
}

void WebPicture::setFile(const QString& path) {
    m_address.clear();
    if (m_request) {
        m_request->abort();
        m_request->deleteLater();
    }
    // The file is read at once. An unreadable file leaves a null image and therefore the
    // placeholder.
    m_image = ImageLoader::loadFile(path);
    update();
}

void WebPicture::setPlaceholder(const QString& text) {
    m_placeholder = text;
    setAccessibleName(text);
    update();
}

void WebPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (hasFocus()) {
        p.setPen(QPen(Theme::focusRing(), 2));
        p.drawRect(rect().adjusted(1, 1, -1, -1));
    }
    // With no image and no placeholder, only the focus rectangle, if any, is painted.
    if (m_image.isNull()) {
        if (!m_placeholder.isEmpty()) {
            p.setPen(QPen(Theme::grey(), 1, Qt::DashLine));
            p.setBrush(QColor(255, 255, 255, 200));
            p.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 8, 8);
            QFont f = font();
            f.setPixelSize(15);
            p.setFont(f);
            p.setPen(Qt::black);
            p.drawText(rect(), Qt::AlignCenter, m_placeholder);
        }
        return;
    }
    // The image is scaled to fit and centred. For example, a 1000×500 image in a 300×200 box is
    // drawn 300×150 at (0, 25).
    const QSize fitted = m_image.size().scaled(size(), Qt::KeepAspectRatio);
    p.drawImage(
        QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted),
        m_image);
}

void WebPicture::mouseReleaseEvent(QMouseEvent* event) {
    // As with Badge, the release must be inside the box to count as a tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        Q_EMIT clicked();
    }
}

void WebPicture::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_Space) {
        Q_EMIT clicked();
        return;
    }
    QWidget::keyPressEvent(event);
}

// ---- BadgeColumn ----

BadgeColumn::BadgeColumn(QWidget* parent) : ReceiptBackground(parent) {
    // The column sits in a holder of at most 640 wide, with 24 margins around it. The whole page
    // is the scrolled content of the receipt background.
    auto* page = new QWidget;
    auto* centre = new QHBoxLayout(page);
    centre->setContentsMargins(24, 24, 24, 24);
    auto* holder = new QWidget;
    holder->setMaximumWidth(640);
    m_column = new QVBoxLayout(holder);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(14);
    centre->addWidget(holder, 1);
    setScrolledContent(page)->setObjectName(QStringLiteral("badgeScroll"));
}

// Badges appear in the order they are added, and later layout widgets go after them. The name is
// what badge() lookups match.
Badge* BadgeColumn::addBadge(const QString& name, const QColor& color, bool acts, bool copyIcon) {
    auto* badge = new Badge(color, acts, copyIcon);
    badge->setObjectName(name);
    m_column->addWidget(badge);
    return badge;
}
