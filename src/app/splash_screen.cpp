#include "app/splash_screen.h"

#include <QDebug>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include "apiservice/session_store.h"
#include "pages/page_registry.h"
#include "platform/delay.h"
#include "platform/push_messaging.h"
#include "widgets/navigator.h"
#include "widgets/platform_detail.h"

SplashScreen::SplashScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SplashScreen"));
    setAccessibleName(QStringLiteral("Sorvina"));
    setAutoFillBackground(true);
    m_logo = QPixmap(QStringLiteral(":/images/logo.png"));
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
    const QRect target(width() / 2 - 125, height() / 2 - 125, 250, 250);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(target, m_logo);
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
