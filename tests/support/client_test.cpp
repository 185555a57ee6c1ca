#include "client_test.h"

#include <QTest>

#include "apiservice/unsettled_writes.h"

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
    // Each test starts with no write left unsettled by another.
    UnsettledWrites::clear();
    if (prepare) {
        prepare();
    }
    backend->clearRequests();
}

}  // namespace TestSupport
