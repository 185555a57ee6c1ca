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
    // The keychain answers asynchronously: the splash paints first.
    QTimer::singleShot(0, this, [this] { initApp(); });
}

void SplashScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const QRect target(width() / 2 - 125, height() / 2 - 125, 250, 250);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(target, m_logo);
}

void SplashScreen::replaceAfterWait(const QString& screen) {
    // One 3-second timer; it dies with the splash.
    QTimer::singleShot(Delay::scaledMs(3000), this, [this, screen] {
        Navigator* nav = Navigator::of(this);
        if (nav && nav->contains(this)) {
            nav->replace(this, Pages::create(screen));
        }
    });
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
    const std::optional<PushMessage> launching =
        co_await PushMessaging::instance().initialMessage();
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
