// The floor of the start-up benchmark (bench_start): a bare Qt window of the
// program's size, shown. It reports as the program's twin does
// (start_report.h); run alone it stays open.

#include <QApplication>
#include <QWidget>

#include "start_report.h"

int main(int argc, char** argv) {
    StartReport::say("main", StartReport::now());
    QApplication app(argc, argv);
    StartReport::Watcher watcher([] { return true; });
    QWidget window;
    window.resize(1200, 800);
    window.show();
    return app.exec();
}
