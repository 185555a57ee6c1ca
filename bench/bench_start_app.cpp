// The program as its own main() starts it (the launcher, then the "app" module
// in its window), reporting to the start-up benchmark (bench_start) when its
// window is shown and painted, and when the dashboard of the signed-in store
// has its store record and its transaction token. Nothing else differs from
// the program.

#include <QApplication>
#include <QVariant>

#include "launcher/launcher.h"
#include "start_report.h"

int main(int argc, char** argv) {
    StartReport::say("main", StartReport::now());
    QApplication app(argc, argv);
    // The dashboard, read by name: this twin links no part of the program proper.
    StartReport::Watcher watcher([] {
        for (QWidget* widget : QApplication::allWidgets()) {
            if (widget->objectName() == QLatin1String("HomePage") && widget->isVisible()) {
                return widget->property("tokoArrived").toBool() &&
                       widget->property("trxTokenAnswered").toBool();
            }
        }
        return false;
    });
    Launcher::launch();
    return app.exec();
}
