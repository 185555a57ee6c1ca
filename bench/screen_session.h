#pragma once

// The start of the benchmarks that drive the real screens, made after the
// application: the tests' set-up, the local backend in this process, the owner
// signed in and the program's window, 1400×900 unless told.

#include <QSize>
#include <memory>

#include "app/my_app.h"
#include "bench_support.h"
#include "local_backend.h"
#include "test_support.h"
#include "widgets/navigator.h"

namespace Bench {

struct ScreenSession {
    std::unique_ptr<localbackend::LocalBackend> backend;  // outlives the window
    std::unique_ptr<MyApp> window;
    Navigator* nav = nullptr;
};

inline ScreenSession openOwnerSession(QSize size = QSize(1400, 900)) {
    TestSupport::prepareApplication();
    ScreenSession session;
    session.backend = TestSupport::startBackend();
    TestSupport::clearSession();
    TestSupport::signIn(TestSupport::Role::Owner);
    session.window = TestSupport::openWindow(size.width(), size.height());
    session.nav = session.window->navigator();
    return session;
}

}  // namespace Bench
