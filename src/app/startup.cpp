#include "app/startup.h"

#include <QCoreApplication>
#include <QDebug>

#include <cstdio>

#include "apiservice/api.h"
#include "app/my_app.h"
#include "pages/phone_notifications.h"
#include "platform/background_tasks.h"
#include "platform/platform_detail.h"
#include "platform/push_messaging.h"

namespace Startup {

QCoro::Task<void> preparePlatform() {
    if (PlatformDetails::instance().isDesktop()) {
        qInfo("Desktop APP");
        co_return;
    }
    PushMessaging& push = PushMessaging::instance();
    auto initializing = push.initialize();
    co_await std::move(initializing);
    auto asking = push.requestPermission();
    co_await std::move(asking);
    // Neither of these is waited for.
    QCoro::connect(NotificationawesomePage::initializeNotification(), &push, [] {});
    BackgroundTasks& tasks = BackgroundTasks::instance();
    tasks.initialize(&callback, true);
    tasks.registerPeriodicTask(QStringLiteral("1"), QStringLiteral("NotifikasiRealtime"), 21600, 0);
}

void run() {
    // Said once, on the error output whatever the logging goes to: where the
    // person who set them will look.
    for (const QString& line : Api::unusableSettings()) {
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    }
    std::fflush(stderr);
    MyApp::prepareToolkit();
    QCoro::connect(preparePlatform(), QCoreApplication::instance(), [] {
        auto* app = new MyApp;
        app->setAttribute(Qt::WA_DeleteOnClose);
        app->show();
    });
}

}  // namespace Startup
