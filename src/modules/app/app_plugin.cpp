#include <QObject>

#include "app/startup.h"
#include "launcher/app_module.h"

// The program as the launcher loads it (see launcher/launcher.h).
class AppPlugin : public QObject, public AppModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID SORVINA_APP_MODULE_IID)
    Q_INTERFACES(AppModule)
public:
    void start(QWidget* window) override { Startup::run(window); }
};

#include "app_plugin.moc"
