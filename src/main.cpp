#include <QApplication>

#include "launcher/launcher.h"

// The window shows first; the program proper is loaded into it (launcher.h).
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    Launcher::launch();
    return app.exec();
}
