#include "pages/ppob/ppob_gate.h"

#include <QObject>

#include "apiservice/session_store.h"
#include "widgets/navigator.h"
#include "widgets/page_registry.h"

namespace PpobGate {
namespace {

bool g_verified = false;

// Any key of the sign-in state going means the sign-in ends (the sign-out and
// a refused refresh both remove them all), so the mark goes with the first.
void followSignIn() {
    static bool connected = false;
    if (connected) {
        return;
    }
    connected = true;
    QObject::connect(&SessionStore::instance(), &SessionStore::removed, [](const QString& key) {
        if (SessionStore::signInKeys().contains(key)) {
            g_verified = false;
        }
    });
}

}  // namespace

void open(QWidget* context, const QString& index) {
    Navigator* nav = Navigator::of(context);
    if (!nav) {
        return;
    }
    if (!g_verified) {
        nav->push(Pages::create(QStringLiteral("VerifikasipinppobPage")));
        return;
    }
    nav->push(Pages::create(QStringLiteral("PpobPage"), {{QStringLiteral("index"), index}}));
}

bool verified() {
    return g_verified;
}

void setVerified(bool verified) {
    followSignIn();
    g_verified = verified;
}

}  // namespace PpobGate
