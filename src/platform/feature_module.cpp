#include "platform/feature_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QPluginLoader>
#include <QPointer>

namespace {

QStringList& pathsForTests() {
    static QStringList paths;
    return paths;
}

// The root object of the module file `name` ("sorvina_charts") from the first
// of `paths` that holds it (the loader adds the platform's suffix), kept loaded
// for the process's life; null, with the loader's reasons (or "not found") in
// `failure`.
QObject* loadModuleFile(const QString& name, const QStringList& paths, QString* failure) {
    QStringList reasons;
    for (const QString& path : paths) {
        QPluginLoader loader(QDir(path).filePath(name));
        if (loader.fileName().isEmpty()) {
            continue;  // not there: a file that is not found has no name once set
        }
        // Every symbol is resolved as it loads: a module that calls what no
        // library offers is refused here, with the reason, rather than ending
        // the program when the call first runs.
        loader.setLoadHints(loader.loadHints() | QLibrary::ResolveAllSymbolsHint);
        if (QObject* root = loader.instance()) {
            return root;
        }
        reasons << loader.errorString();
    }
    if (failure) {
        *failure =
            reasons.isEmpty()
                ? QStringLiteral("%1 not found in %2").arg(name, paths.join(QStringLiteral(", ")))
                : reasons.join(QStringLiteral("; "));
    }
    return nullptr;
}

}  // namespace

namespace FeatureModule {

QStringList searchPaths() {
    if (!pathsForTests().isEmpty()) {
        return pathsForTests();
    }
    // "modules" beside the executable (as installed), then beside the
    // executable's folder (a build tree, where the program, the tests and the
    // benchmarks each have a folder of their own).
    const QDir dir(QCoreApplication::applicationDirPath());
    return {dir.filePath(QStringLiteral("modules")),
            QDir::cleanPath(dir.filePath(QStringLiteral("../modules")))};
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
