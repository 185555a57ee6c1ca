#include "launcher/launcher.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPainter>
#include <QPluginLoader>
#include <QTimer>

#include "launcher/app_module.h"
#include "platform/module_paths.h"

LaunchWindow::LaunchWindow(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Sorvina"));
    resize(1200, 800);
    setMinimumSize(360, 560);
}

void LaunchWindow::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), Qt::white);
    if (!m_painted) {
        m_painted = true;
        emit firstPainted();
    }
}

namespace Launcher {

QString start(QWidget* window) {
    QStringList reasons;
    for (const QString& path : modulePaths()) {
        QPluginLoader loader(QDir(path).filePath(QStringLiteral("sorvina_app")));
        if (loader.fileName().isEmpty()) {
            continue;
        }
        if (auto* app = qobject_cast<AppModule*>(loader.instance())) {
            app->start(window);
            return QString();
        }
        reasons << loader.errorString();
    }
    return reasons.isEmpty() ? QStringLiteral("sorvina_app not found in %1")
                                   .arg(modulePaths().join(QStringLiteral(", ")))
                             : reasons.join(QStringLiteral("; "));
}

LaunchWindow* launch() {
    auto* window = new LaunchWindow;
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Loaded after the first paint has reached the screen, not inside it.
    QObject::connect(window, &LaunchWindow::firstPainted, window, [window] {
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
