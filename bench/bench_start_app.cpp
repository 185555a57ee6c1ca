// The program as its own main() starts it, reporting to the start-up benchmark
// (bench_start; the lines are in start_report.h) what its user sees: the
// window shown, the splash painted, its logo on the screen (its 3 seconds begun), the
// first screen painted (the chooser, or the dashboard's frame), each reply of
// the store record read and the store's name painted. It is ready once the
// chooser is painted, or the dashboard has its store record, its transaction
// token and the store's name. Nothing else differs from the program.

#include <QApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

#include "apiservice/http_client.h"
#include "app/splash_screen.h"
#include "app/startup.h"
#include "pages/home/home_page.h"
#include "start_report.h"
#include "widgets/wrapped_label.h"

using StartReport::now;
using StartReport::say;

namespace {

// Each moment once, read from the paints of shown widgets (a screen drawn
// ahead while hidden is not seen yet).
class Sights : public QObject {
public:
    Sights() { QCoreApplication::instance()->installEventFilter(this); }
    bool chooserShown = false;
    bool nameShown = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || !watched->isWidgetType()) {
            return false;
        }
        auto* widget = static_cast<QWidget*>(watched);
        if (!widget->isVisible()) {
            return false;
        }
        const QString name = widget->objectName();
        if (!m_splash && name == QLatin1String("SplashScreen")) {
            // Its first paint; its 3 seconds count from the frame with the logo.
            m_splash = true;
            say("splash", now());
            afterPaint([this, splash = QPointer<QWidget>(widget)] {
                const bool logo = splash && qobject_cast<SplashScreen*>(splash)->logoShown();
                say("firstframe", logo ? 1 : 0);
                // The store record's replies, as they are read.
                connect(&Http::manager(), &QNetworkAccessManager::finished, this,
                        [](QNetworkReply* reply) {
                            if (reply->url().path().endsWith(QLatin1String("/toko"))) {
                                say("toko", now());
                            }
                        });
            });
        }
        if (!m_logo && name == QLatin1String("SplashScreen")) {
            afterPaint([this, splash = QPointer<QWidget>(widget)] {
                if (!m_logo && splash && qobject_cast<SplashScreen*>(splash)->logoShown()) {
                    m_logo = true;
                    say("logo", now());
                }
            });
        }
        if (!m_screen &&
            (name == QLatin1String("HomePage") || name == QLatin1String("MenuutamaPage"))) {
            m_screen = true;
            const bool chooser = name == QLatin1String("MenuutamaPage");
            afterPaint([this, chooser] {
                say("screen", now());
                chooserShown = chooser;
            });
        }
        if (!m_name && name == QLatin1String("menuStoreName") &&
            !static_cast<WrappedLabel*>(widget)->wrappedText().isEmpty()) {
            m_name = true;
            afterPaint([this] {
                say("name", now());
                nameShown = true;
            });
        }
        return false;
    }

private:
    // Once the paint under way has gone to the screen.
    void afterPaint(std::function<void()> then) { QTimer::singleShot(0, this, std::move(then)); }

    bool m_splash = false;
    bool m_logo = false;
    bool m_screen = false;
    bool m_name = false;
};

}  // namespace

int main(int argc, char** argv) {
    say("main", now());
    QApplication app(argc, argv);
    Sights sights;
    StartReport::Watcher watcher([&sights] {
        if (sights.chooserShown) {
            return true;
        }
        for (QWidget* widget : QApplication::allWidgets()) {
            if (auto* home = qobject_cast<HomePage*>(widget); home && home->isVisible()) {
                return sights.nameShown && home->tokoArrived() && home->trxTokenAnswered();
            }
        }
        return false;
    });
    Startup::run();
    return app.exec();
}
