#include "client_test.h"

#include <QTest>

namespace TestSupport {

void ClientTest::setUpBackend() {
    prepareProgram();
    backend = TestSupport::startBackend();
}

void ClientTest::setUpSignedIn(Role role) {
    setUpBackend();
    clearSession();
    signIn(role);
}

void ClientTest::resetBackend(const std::function<void()>& prepare) {
    QTRY_VERIFY(repliesTaken());
    backend->clearFaults();
    if (prepare) {
        prepare();
    }
    backend->clearRequests();
}

}  // namespace TestSupport
