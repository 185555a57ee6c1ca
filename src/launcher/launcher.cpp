/*
 * Shows a white window, and after its first paint, on a later event-loop turn, loads the app
 * module into it; a failed load is logged, shown in a box, and exits with code 1.
 */
#include "launcher/launcher.h"

#include <QApplication>
#include <QMessageBox>
#include <QPainter>
#include <QTimer>

#include "app/window_size.h"
#include "launcher/app_module.h"
#include "platform/module_loading.h"

LaunchWindow::LaunchWindow(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Sorvina"));
    resize(WindowSize::kFirst);
    setMinimumSize(WindowSize::kMinimum);
}

void LaunchWindow::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), Qt::white);
    // Later repaints would otherwise emit firstPainted() again and start the module a second time.
    if (!m_painted) {
        m_painted = true;
        emit firstPainted();
    }
}

namespace Launcher {

QString start(QWidget* window) {
    QString failure;
    auto* app = qobject_cast<AppModule*>(
        loadModuleFile(QStringLiteral("sorvina_app"), modulePaths(), &failure));
    if (!app) {
        // The loader can fail without giving a reason, or load a plugin that is not an AppModule;
        // both land here.
        return failure.isEmpty() ? QStringLiteral("sorvina_app offers no program") : failure;
    }
    app->start(window);
    return QString();
}

LaunchWindow* launch() {
    auto* window = new LaunchWindow;
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Loaded after the first paint has reached the screen, not inside it.
    QObject::connect(window, &LaunchWindow::firstPainted, window, [window] {
        // Zero delay defers loading until the paint event has returned.
        QTimer::singleShot(0, window, [window] {
            const QString failure = start(window);
            if (!failure.isEmpty()) {
                qCritical("the program could not be loaded: %s", qPrintable(failure));
                QMessageBox::critical(window, QStringLiteral("Sorvina"), failure);
                QCoreApplication::exit(1);
            }
        });
    });
    window->show();
    return window;
}

}  // namespace Launcher
