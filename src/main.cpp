#include <QApplication>

#include "app/startup.h"
#include "platform/window_memory.h"

int main(int argc, char* argv[]) {
    WindowMemory::keepFreedBuffers();
    QApplication app(argc, argv);
    Startup::run();
    return app.exec();
}
