#pragma once
// Shared fixtures of the test programs: the in-process backend, the client
// pointed at it, signing in, waiting for coroutines, screenshots.

#include <qcoro/qcorotask.h>
#include <QMetaObject>
#include <QString>
#include <QWidget>
#include <memory>

#include "fakes.h"
#include "local_backend.h"

class MyApp;
class Navigator;

namespace TestSupport {

// Once per test program: headless names and paths, the page registry, and
// waits shortened to a tenth.
void prepareApplication();

// A local backend on a free loopback port with the client's base addresses
// pointed at it.
std::unique_ptr<localbackend::LocalBackend> startBackend();

// Removes every key of the sign-in state, in the keychain as well.
void clearSession();

// Runs the sign-in road without screens: login, stored state, token.
enum class Role { Owner, Cashier, BranchOwner, InactiveOwner };
void signIn(Role role = Role::Owner);

// Runs a coroutine to completion, processing events meanwhile.
template <typename T>
T wait(QCoro::Task<T>&& task) {
    return QCoro::waitFor(std::move(task));
}
inline void wait(QCoro::Task<void>&& task) {
    QCoro::waitFor(std::move(task));
}

// The stored value of a key (keychain included), or "<absent>".
QString stored(const QString& key);

// Saves what a widget shows as <SORVINA_SCREENSHOT_DIR>/<name>.png.
QString screenshot(QWidget* widget, const QString& name);

// A window with a navigator, sized like a laptop screen and shown.
std::unique_ptr<MyApp> openWindow(int width = 1000, int height = 720);

// The client's replies to the local backend since the watch began. A reply is
// released only after the code that asked for it has taken its result (also
// when that code's screen is gone), so once caughtUp() holds after a request
// was recorded, its reply can no longer change anything: a test may then
// assert that a late reply changed nothing.
class ReplyWatch {
public:
    explicit ReplyWatch(const localbackend::LocalBackend& backend);
    ~ReplyWatch();
    ReplyWatch(const ReplyWatch&) = delete;
    ReplyWatch& operator=(const ReplyWatch&) = delete;

    int taken() const { return *m_taken; }  // replies released
    // Every request the backend recorded since the watch began has had its reply taken.
    bool caughtUp() const;

private:
    const localbackend::LocalBackend& m_backend;
    qsizetype m_recordedBefore;
    std::shared_ptr<int> m_taken = std::make_shared<int>(0);
    QMetaObject::Connection m_finished;
};

}  // namespace TestSupport
