#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

// Where the program's modules are: "modules" beside the executable (as
// installed), then beside the executable's folder (a build tree, where the
// program, the tests and the benchmarks each have a folder of their own).
// Header-only: the launcher, which links no part of the core, uses it too.
inline QStringList modulePaths() {
    const QDir dir(QCoreApplication::applicationDirPath());
    return {dir.filePath(QStringLiteral("modules")),
            QDir::cleanPath(dir.filePath(QStringLiteral("../modules")))};
}
