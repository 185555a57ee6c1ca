/*
 * Startup::run() prepares the program before the event loop starts.
 */
#include <QApplication>

#include "app/startup.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    Startup::run();
    return app.exec();
}
