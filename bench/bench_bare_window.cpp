// The floor of the start-up benchmark (bench_start) and of the screens' memory
// (bench_screen_memory): a Qt window of the program's size with a title and a
// line of text, shown, so that it loads and paints fonts as every screen of
// the program does. It reports as the program's twin does (start_report.h); run
// alone it stays open. "--at X" places it X pixels from the screen's left edge
// (beside the program's window, when both are started together).

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include "start_report.h"

int main(int argc, char** argv) {
    StartReport::say("main", StartReport::now());
    QApplication app(argc, argv);
    StartReport::Watcher watcher([] { return true; });
    QWidget window;
    window.setWindowTitle(QStringLiteral("Sorvina"));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Sorvina")), 0, Qt::AlignCenter);
    const QStringList args = app.arguments();
    if (const qsizetype at = args.indexOf(QLatin1String("--at")); at >= 0) {
        window.move(args.value(at + 1).toInt(), 0);
    }
    window.resize(1200, 800);
    window.show();
    return app.exec();
}
