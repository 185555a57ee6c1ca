#pragma once
// The base of the test programs that drive the client alone against the local
// backend (the UI's programs derive AppTest from it): the backend, the
// program's own keychain entries and preference file, sign-in. A program's
// class derives from it and keeps QtTest's slots, calling the steps below from
// them in the order it needs.

#include <QObject>
#include <functional>
#include <memory>

#include "client_support.h"
#include "local_backend.h"

namespace TestSupport {

class ClientTest : public QObject {
protected:
    std::unique_ptr<localbackend::LocalBackend> backend;

    // initTestCase. The program's own keychain entries and preference file,
    // shortened waits, and a backend on a free port.
    void setUpBackend();
    // The same, then signed in afresh as `role`.
    void setUpSignedIn(Role role);

    // init. Waits for the replies the last test left on their way (a late one
    // would take this test's fault or land in its record), clears the faults,
    // runs `prepare` (a fixture's own requests), then clears the record.
    void resetBackend(const std::function<void()>& prepare = {});

    // What setUpBackend prepares first: the client (the UI's programs: the
    // toolkit too).
    virtual void prepareProgram() { prepareClient(); }
};

}  // namespace TestSupport
