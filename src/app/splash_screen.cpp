#include "app/splash_screen.h"

#include <QBackingStore>
#include <QDebug>
#include <QFuture>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include "apiservice/session_store.h"
#include "platform/delay.h"
#include "platform/display_sync.h"
#include "platform/platform_detail.h"
#include "platform/push_messaging.h"
#include "widgets/image_loader.h"
#include "widgets/navigator.h"
#include "widgets/page_registry.h"

namespace {

// Draws a hidden screen as it would show, into a strip of image at a time: one
// image of the whole screen (4 MB at 1200 x 800) would stay in the heap once
// freed.
void drawOffScreen(QWidget* screen, qreal ratio) {
    const int width = screen->width();
    const int stripHeight = qMax(1, int(96 * 1024 / (4 * width * ratio * ratio)));
    QImage strip(QSize(width, stripHeight) * ratio, QImage::Format_ARGB32_Premultiplied);
    strip.setDevicePixelRatio(ratio);
    for (int y = 0; y < screen->height(); y += stripHeight) {
        screen->render(&strip, QPoint(), QRegion(0, y, width, stripHeight));
    }
    // Widgets that its layout made while a hidden screen was drawn (the desktop
    // menu panel) come out with updates off: shown, they would never paint.
    for (QWidget* widget : screen->findChildren<QWidget*>()) {
        if (!widget->updatesEnabled() && !widget->testAttribute(Qt::WA_ForceUpdatesDisabled)) {
            widget->setUpdatesEnabled(true);
        }
    }
}

}  // namespace

SplashScreen::SplashScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SplashScreen"));
    setAccessibleName(QStringLiteral("Sorvina"));
    setAutoFillBackground(true);
    // Read into an image of its own: a pixmap loaded by name would stay in
    // the pixmap cache, a megabyte, long after the splash. It is scaled to its
    // painted size there too: scaled on this thread, the toolkit would spread
    // the work over a pool of threads that then idle on for the session's start.
    const QSize painted = QSize(kLogoSide, kLogoSide) * devicePixelRatioF();
    m_reading = QtConcurrent::run([painted] {
        return ImageLoader::resource(QStringLiteral(":/images/logo.png"))
            .scaled(painted, Qt::KeepAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    });
}

void SplashScreen::paintEvent(QPaintEvent*) {
    if (!m_started) {
        // The keychain is read from the first paint, beside the wait: the splash
        // shows for 3 seconds, not 3 seconds plus the keychain.
        m_started = true;
        QTimer::singleShot(0, this, [this] { initApp(); });
    }
    // A drawing into another device (grab, render) is not a frame on the screen:
    // the window's own paints go to its backing store.
    QPaintDevice* device = redirected(nullptr);
    const bool onScreen =
        isVisible() && (!device || (backingStore() && device == backingStore()->paintDevice()));
    if (!m_counting && onScreen) {
        // The 3 seconds count from the frame on the screen: the paint under way
        // is handed to the display server once the window has flushed it, which
        // it does before the event loop turns again, and is on the screen once
        // the server has taken it (on a busy machine, a good while later).
        m_counting = true;
        QTimer::singleShot(0, this, [this] {
            DisplaySync::waitUntilShown();
            // Precise: a coarse timer may end them 5 % early. A frame beyond
            // them: a reader of the screen (a person's glance, a camera, a
            // probe) sees the logo only between its readings, and must still
            // find it stood 3 seconds.
            QTimer::singleShot(Delay::scaledMs(3000) + kStandBeyondMs, Qt::PreciseTimer, this,
                               [this] {
                                   m_waited = true;
                                   landWhenReady();
                               });
        });
    }
    if (m_logoImage.isNull() && m_reading.isValid()) {
        // The first frame shows the logo: what is left of its reading is waited for.
        m_logoImage = m_reading.result();
        m_reading = QFuture<QImage>();
    }
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (m_logoImage.isNull()) {
        return;  // unreadable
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
    m_logoShown = m_logoShown || onScreen;
}

void SplashScreen::replaceAfterWait(const QString& screen) {
    QWidget* ahead = Pages::create(screen);
    if (!ahead) {
        return;
    }
    m_ahead = ahead;
    // A hidden child until it lands (drawing a hidden window would give it a
    // window of the platform's own, which it would keep as a child).
    ahead->setParent(this);
    ahead->hide();  // also when the splash itself is shown later: over it, it would hide it
    ahead->resize(size());
    if (m_waited) {
        landWhenReady();  // the keychain answered late: shown now, drawn as it shows
        return;
    }
    // Drawn once off screen at the size it will have: the fonts, the icons and
    // the layouts of its first frame are made now, not after the 3 seconds.
    // Drawing a hidden screen shows nothing and opens nothing.
    const qreal ratio = devicePixelRatioF();
    drawOffScreen(ahead, ratio);
    // What that drawing's layout added (the desktop menu panel) is drawn too.
    QTimer::singleShot(0, this, [this, ahead = QPointer<QWidget>(ahead), ratio] {
        if (ahead && ahead == m_ahead) {
            drawOffScreen(ahead, ratio);
        }
    });
}

void SplashScreen::landWhenReady() {
    if (!m_waited || !m_ahead) {
        return;
    }
    Navigator* nav = Navigator::of(this);
    if (nav && nav->contains(this)) {
        nav->replace(this, m_ahead);
        m_ahead = nullptr;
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
