// The program as its own main() starts it (Startup::run), reporting to the
// start-up benchmark (bench_start) when its window is shown and painted, and
// when the dashboard of the signed-in store has its store record and its
// transaction token. Nothing else differs from the program.

#include <QApplication>

#include "app/startup.h"
#include "pages/home/home_page.h"
#include "start_report.h"
#include "widgets/navigator.h"

int main(int argc, char** argv) {
    StartReport::say("main", StartReport::now());
    QApplication app(argc, argv);
    StartReport::Watcher watcher([] {
        Navigator* nav = Navigator::global();
        auto* home = nav ? qobject_cast<HomePage*>(nav->topScreen()) : nullptr;
        // The store record shown and the transaction token read (and decrypted).
        return home && home->state().tokoArrived && home->state().trxTokenAnswered;
    });
    Startup::run();
    return app.exec();
}
