#include "app/splash_screen.h"

#include <QDebug>
#include <QFuture>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>

#include "apiservice/session_store.h"
#include "widgets/page_registry.h"
#include "platform/delay.h"
#include "platform/push_messaging.h"
#include "widgets/image_loader.h"
#include "widgets/navigator.h"
#include "platform/platform_detail.h"

SplashScreen::SplashScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SplashScreen"));
    setAccessibleName(QStringLiteral("Sorvina"));
    setAutoFillBackground(true);
    readLogo();
}

QCoro::Task<void> SplashScreen::readLogo() {
    QPointer<SplashScreen> self(this);
    // Read into an image of its own: a pixmap loaded by name would stay in
    // the pixmap cache, a megabyte, long after the splash. It is scaled to its
    // painted size there too: scaled on this thread, the toolkit would spread
    // the work over a pool of threads that then idle on for the session's start.
    const QSize painted = QSize(kLogoSide, kLogoSide) * devicePixelRatioF();
    QFuture<QImage> reading = QtConcurrent::run([painted] {
        return ImageLoader::resource(QStringLiteral(":/images/logo.png"))
            .scaled(painted, Qt::KeepAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    });
    const QImage logo = co_await std::move(reading);
    if (!self) {
        co_return;
    }
    m_logoImage = logo;
    update();
}

void SplashScreen::paintEvent(QPaintEvent*) {
    if (!m_started) {
        // The wait and the keychain read run side by side from the first paint:
        // the splash shows for 3 seconds, not 3 seconds plus the keychain.
        m_started = true;
        QTimer::singleShot(Delay::scaledMs(3000), this, [this] {
            m_waited = true;
            landWhenReady();
        });
        QTimer::singleShot(0, this, [this] { initApp(); });
    }
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (m_logoImage.isNull()) {
        return;  // painted as soon as it is read
    }
    const QRect target(width() / 2 - kLogoSide / 2, height() / 2 - kLogoSide / 2, kLogoSide,
                       kLogoSide);
    const qreal ratio = devicePixelRatioF();
    if (m_logo.isNull() || m_logo.devicePixelRatio() != ratio) {
        // Made once, not at every paint; scaled again only on a screen of
        // another pixel ratio than the one it was read for.
        const QSize size = target.size() * ratio;
        m_logo = QPixmap::fromImage(
            m_logoImage.size() == size
                ? m_logoImage
                : m_logoImage.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        m_logo.setDevicePixelRatio(ratio);
    }
    p.drawPixmap(target.topLeft(), m_logo);
}

void SplashScreen::replaceAfterWait(const QString& screen) {
    m_destination = screen;
    landWhenReady();
}

void SplashScreen::landWhenReady() {
    if (!m_waited || m_destination.isEmpty()) {
        return;
    }
    Navigator* nav = Navigator::of(this);
    if (nav && nav->contains(this)) {
        nav->replace(this, Pages::create(m_destination));
    }
}

QCoro::Task<void> SplashScreen::initApp() {
    QPointer<SplashScreen> self(this);
    auto lookup = SessionStore::instance().value(Keys::clientSecret);
    const auto secret = co_await std::move(lookup);
    if (!self) {
        co_return;
    }
    if (!secret) {
        replaceAfterWait(QStringLiteral("MenuutamaPage"));
        co_return;
    }
    if (PlatformDetails::instance().isDesktop()) {
        qInfo("Desktop APP");
        replaceAfterWait(QStringLiteral("HomePage"));
        co_return;
    }
    auto asking = PushMessaging::instance().initialMessage();
    const std::optional<PushMessage> launching = co_await std::move(asking);
    if (!self) {
        co_return;
    }
    const QString route =
        launching ? launching->data.value(QStringLiteral("page")).toString() : QString();
    Navigator* nav = Navigator::of(this);
    // A launching message without a known route lands like a normal start.
    if (!launching || Pages::routeTarget(route).isEmpty() || !nav) {
        replaceAfterWait(QStringLiteral("HomePage"));
        co_return;
    }
    nav->pushNamed(route);
}
