#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QObject>
#include <QPluginLoader>
#include <QStringList>

// Header-only: the launcher, which links no part of the core, loads the
// program's "app" module with it, as FeatureModule loads the others.

// Where the program's modules are: "modules" beside the executable (as
// installed), then beside the executable's folder (a build tree, where the
// program, the tests and the benchmarks each have a folder of their own).
inline QStringList modulePaths() {
    const QDir dir(QCoreApplication::applicationDirPath());
    return {dir.filePath(QStringLiteral("modules")),
            QDir::cleanPath(dir.filePath(QStringLiteral("../modules")))};
}

// The root object of the module file `name` ("sorvina_charts") from the first
// of `paths` that holds it (the loader adds the platform's suffix), kept loaded
// for the process's life; null, with the loader's reasons (or "not found") in
// `failure`.
inline QObject* loadModuleFile(const QString& name, const QStringList& paths, QString* failure) {
    QStringList reasons;
    for (const QString& path : paths) {
        QPluginLoader loader(QDir(path).filePath(name));
        if (loader.fileName().isEmpty()) {
            continue;  // not there: a file that is not found has no name once set
        }
        if (QObject* root = loader.instance()) {
            return root;
        }
        reasons << loader.errorString();
    }
    if (failure) {
        *failure = reasons.isEmpty()
                       ? QStringLiteral("%1 not found in %2")
                             .arg(name, paths.join(QStringLiteral(", ")))
                       : reasons.join(QStringLiteral("; "));
    }
    return nullptr;
}
