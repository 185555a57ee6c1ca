// A module whose one function calls what no library offers. Loaded lazily it
// would load, and end its process with "symbol lookup error" at the call.

#include <QObject>
#include <QtPlugin>

void sorvinaOfferedByNobody();

class UnresolvedModule : public QObject {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "id.sorvina.UnresolvedModule/1")
public:
    Q_INVOKABLE void call() { sorvinaOfferedByNobody(); }
};

#include "unresolved_module.moc"
