#include <QApplication>

#include "app/my_app.h"
#include "app/startup.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    MyApp::prepareToolkit();
    MyApp* window = nullptr;
    QCoro::connect(Startup::preparePlatform(), &app, [&window] {
        window = new MyApp;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
    });
    return app.exec();
}
