#pragma once

#include <QObject>
#include <QStringList>

// Parts of the program that need large libraries which a session may never use
// (the report charts, the camera scanner) are modules, loaded on first use: the
// program's start and its memory stay free of those libraries until then.
// A module links Qt and its own libraries, never the program's core, so the
// core's state has one copy in a process; it offers one interface (its IID).
// Modules are looked for where searchPaths() says.
namespace FeatureModule {

// The module's root object (loaded once and kept), or null with a warning when
// it is missing or refused. `name` is its file's base name ("charts").
QObject* load(const QString& name);

template <typename Interface>
Interface* get(const QString& name) {
    return qobject_cast<Interface*>(load(name));
}

// The folders looked in, in order.
QStringList searchPaths();
// Tests: look only in these folders (empty restores the usual ones), forgetting
// no module already loaded.
void setSearchPathsForTests(const QStringList& paths);

}  // namespace FeatureModule
