#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

class QWidget;

// Screens by name, so that a screen can open another without depending on it.
// Named routes ("/home", ...) map to screen names.
namespace Pages {

using Args = QVariantMap;
using Factory = std::function<QWidget*(const Args&)>;

void registerPage(const QString& name, Factory factory);
bool has(const QString& name);
// Every registered name, in no order.
QStringList names();
// A new screen. Every name the program opens is registered; an unknown one is a
// programming error (an assertion in debug builds, nullptr otherwise).
QWidget* create(const QString& name, const Args& args = {});
// The name a screen was created under; for a screen made otherwise, its object
// name (every screen names itself after its registered name).
QString nameOf(const QWidget* screen);

// The named routes of the application.
QString routeTarget(const QString& route);
QWidget* createRoute(const QString& route);

// Registers every screen of the program once.
void registerAll();

}  // namespace Pages
