/*
 * Keeps one process-wide table from screen names to factories, filled once by registerAll, and
 * builds screens from it by name or by route. create tags each screen it builds with its name in a
 * dynamic property, so nameOf can recover the name later. Screens built any other way fall back to
 * their object name. A route goes through a fixed table to a screen name and then through create.
 */
#include "widgets/page_registry.h"

#include <QHash>
#include <QWidget>

namespace Pages {
namespace {

// A function-local static, built on first use, so the table exists whenever registerPage is first
// called.
QHash<QString, Factory>& table() {
    static QHash<QString, Factory> t;
    return t;
}

}  // namespace

void registerScreens();  // the real screens, in pages/screens.cpp

void registerPage(const QString& name, Factory factory) {
    // QHash::insert replaces any factory already under this name, so the last registration wins.
    table().insert(name, std::move(factory));
}

bool has(const QString& name) {
    return table().contains(name);
}

QStringList names() {
    return table().keys();
}

namespace {
const char* const kNameProperty = "screenName";
}

QWidget* create(const QString& name, const Args& args) {
    const auto it = table().constFind(name);
    if (it == table().cend()) {
        // Names come from the program itself (tst_page_registry checks each):
        // a miss is a typo or a screen left out of screens.cpp.
        qCritical("No screen is registered as \"%s\"", qUtf8Printable(name));
        Q_ASSERT_X(false, "Pages::create", "unknown screen name");
        return nullptr;
    }
    // A factory may return null; the name property is only set on a real widget.
    QWidget* screen = (*it)(args);
    if (screen) {
        screen->setProperty(kNameProperty, name);
    }
    return screen;
}

QString nameOf(const QWidget* screen) {
    if (!screen) {
        return {};
    }
    const QVariant name = screen->property(kNameProperty);
    return name.isValid() ? name.toString() : screen->objectName();
}

QString routeTarget(const QString& route) {
    static const QHash<QString, QString> routes = {
        {"/isisaldoppob", "IsisaldoppobtransaksiPage"},
        {"/pesan", "PesanPage"},
        {"/notifikasi", "NotifikasiPage"},
        {"/home", "HomePage"},
        {"/transaksippob", "TransaksippobPage"},
    };
    // An unknown route yields an empty string, which createRoute reads as no target.
    return routes.value(route);
}

QWidget* createRoute(const QString& route) {
    const QString target = routeTarget(route);
    return target.isEmpty() ? nullptr : create(target);
}

void registerAll() {
    static bool done = false;
    if (done) {
        return;
    }
    // Set before registerScreens runs, so a nested or repeated call returns at once.
    done = true;
    registerScreens();
}

}  // namespace Pages
