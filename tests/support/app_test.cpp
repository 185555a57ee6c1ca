/*
 * Implements AppTest's steps against the local backend. The steps cover starting the backend and
 * signing in, opening and closing the window, and resetting the backend between tests. Cart steps
 * read the backend's cart lines and add to them through the client's repository.
 */
#include "app_test.h"

#include <QJsonObject>
#include <QStringList>
#include <QTest>

#include "apiservice/repository.h"
#include "widgets/navigator.h"
#include "widgets/snackbar.h"

namespace TestSupport {

using localbackend::LocalBackend;

// Calls prepareApplication directly, the step the prepareProgram override also runs, then starts
// the backend on a free port.
void AppTest::setUpBackend() {
    prepareApplication();
    backend = TestSupport::startBackend();
}

// Every stored sign-in key is removed first, so only the role signed in here leaves state behind.
void AppTest::setUpSignedIn(Role role) {
    setUpBackend();
    clearSession();
    signIn(role);
}

// nav is read from the window once; closeApp sets it back to null when the window goes.
void AppTest::openApp(int width, int height) {
    app = openWindow(width, height);
    nav = app->navigator();
}

void AppTest::resetBackend(const std::function<void()>& prepare) {
    QTRY_VERIFY(repliesTaken());
    backend->clearFaults();
    if (prepare) {
        prepare();
    }
    backend->clearRequests();
}

// Pushing one bare widget with pushAndRemoveAll drops every screen on the stack. The wait then
// lasts until no snackbar text is shown.
void AppTest::closeScreens() {
    nav->pushAndRemoveAll(new QWidget);
    QTRY_COMPARE(Snackbar::currentText(nav), QString());
}

// The window is destroyed before nav is cleared, because nav points into it. The sign-in state is
// removed last.
void AppTest::closeApp() {
    app.reset();
    nav = nullptr;
    clearSession();
}

QPair<QString, qint64> AppTest::cartOf(int kasir) const {
    constexpr int store = LocalBackend::kHeadOfficeStoreId;
    QStringList ids;
    qint64 sum = 0;
    for (const QJsonObject& line : backend->cartLines(store)) {
        if (line.value("id_kasir").toInt() != kasir) {
            continue;
        }
        ids << QString::number(line.value("id").toInt());
        for (const QJsonObject& p : backend->products(store)) {
            if (p.value("id") == line.value("id_barang")) {
                sum += p.value("harga_jual").toInteger() * line.value("qty").toInteger();
            }
        }
    }
    return {ids.join(", "), sum};
}

QPair<QString, qint64> AppTest::cashierCart() const {
    return cartOf(LocalBackend::kCashierId);
}

// Products are taken in the backend's order. Those with stock at or below minStock are skipped.
// The final checks fail when too few products qualified for every quantity.
void AppTest::fillCart(std::initializer_list<int> quantities, qint64 minStock) {
    if (!cashierCart().first.isEmpty()) {
        return;
    }
    Repository repository;
    int added = 0;
    for (const QJsonObject& p : backend->products(LocalBackend::kHeadOfficeStoreId)) {
        if (added == int(quantities.size())) {
            break;
        }
        if (p.value("stok").toInteger() > minStock) {
            const int qty = quantities.begin()[added];
            QVERIFY(wait(repository.addKeranjang(p.value("id").toInteger(), qty)).ok());
            ++added;
        }
    }
    QCOMPARE(added, int(quantities.size()));
    QVERIFY(!cashierCart().first.isEmpty());
    QVERIFY(cashierCart().second > 0);
}

}  // namespace TestSupport
