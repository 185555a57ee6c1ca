#include "platform/feature_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QPluginLoader>
#include <QPointer>

#include "platform/module_paths.h"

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
    const QString file = QStringLiteral("sorvina_") + name;
    QStringList tried;
    for (const QString& path : searchPaths()) {
        // The loader finds the platform's suffix; a file that is not there has
        // no name once set.
        QPluginLoader loader(QDir(path).filePath(file));
        if (loader.fileName().isEmpty()) {
            continue;
        }
        if (QObject* root = loader.instance()) {
            loaded.insert(name, root);
            return root;
        }
        tried << loader.errorString();
    }
    qWarning("module %s could not be loaded from %s: %s", qPrintable(name),
             qPrintable(searchPaths().join(QStringLiteral(", "))),
             tried.isEmpty() ? "not found" : qPrintable(tried.join(QStringLiteral("; "))));
    return nullptr;
}

}  // namespace FeatureModule
