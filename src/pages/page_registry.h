#pragma once

#include <QString>
#include <QVariantMap>
#include <functional>

class QWidget;

// Screens by name, so that a screen can open another without depending on it,
// and a screen not built yet stands as a placeholder under its name until the
// real one registers. Named routes ("/home", ...) map to screen names.
namespace Pages {

using Args = QVariantMap;
using Factory = std::function<QWidget*(const Args&)>;

void registerPage(const QString& name, Factory factory);
bool has(const QString& name);
// A new screen, or nullptr when no screen of that name is registered.
QWidget* create(const QString& name, const Args& args = {});
// The name a screen was created under; for a screen made otherwise, its object
// name (every screen names itself after its registered name).
QString nameOf(const QWidget* screen);

// The named routes of the application.
QString routeTarget(const QString& route);
QWidget* createRoute(const QString& route);

// Registers every screen of the program once (placeholders first, then the
// real screens over them).
void registerAll();

}  // namespace Pages
