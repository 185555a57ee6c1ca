#include "platform/feature_module.h"

#include <QHash>
#include <QPointer>

#include "platform/module_loading.h"

namespace {

QStringList& pathsForTests() {
    static QStringList paths;
    return paths;
}

}  // namespace

namespace FeatureModule {

QStringList searchPaths() {
    if (!pathsForTests().isEmpty()) {
        return pathsForTests();
    }
    return modulePaths();
}

void setSearchPathsForTests(const QStringList& paths) {
    pathsForTests() = paths;
}

QObject* load(const QString& name) {
    static QHash<QString, QPointer<QObject>> loaded;
    if (QObject* root = loaded.value(name)) {
        return root;
    }
    QString failure;
    QObject* root = loadModuleFile(QStringLiteral("sorvina_") + name, searchPaths(), &failure);
    if (!root) {
        qWarning("module %s could not be loaded: %s", qPrintable(name), qPrintable(failure));
        return nullptr;
    }
    loaded.insert(name, root);
    return root;
}

}  // namespace FeatureModule
