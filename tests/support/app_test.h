#pragma once
// The base of the test programs that drive the client against the local
// backend: the backend, the program's own keychain entries and preference file,
// sign-in, the window with its navigator, and the cart. A program's class
// derives from it and keeps QtTest's slots (initTestCase, init, cleanup,
// cleanupTestCase), calling the steps below from them in the order it needs.

#include <QObject>
#include <QPair>
#include <QString>
#include <functional>
#include <initializer_list>
#include <memory>

#include "app/my_app.h"
#include "local_backend.h"
#include "test_support.h"

class Navigator;

namespace TestSupport {

class AppTest : public QObject {
protected:
    std::unique_ptr<localbackend::LocalBackend> backend;
    std::unique_ptr<MyApp> app;
    Navigator* nav = nullptr;

    // initTestCase. The program's own keychain entries and preference file,
    // shortened waits, and a backend on a free port.
    void setUpBackend();
    // The same, then signed in afresh as `role`.
    void setUpSignedIn(Role role);
    // A window with a navigator, sized like a laptop screen and shown.
    void openApp(int width = 1000, int height = 720);

    // init. Waits for the replies the last test left on their way (a late one
    // would take this test's fault or land in its record), clears the faults,
    // runs `prepare` (a fixture's own requests), then clears the record.
    void resetBackend(const std::function<void()>& prepare = {});

    // cleanup. Every screen gone, and no snackbar of this test left for the next.
    void closeScreens();

    // cleanupTestCase. The window gone, then the sign-in state.
    void closeApp();

    // A cashier's cart at the head office (id 0: the owner's): the line ids
    // joined by ", " and their sum at selling prices.
    QPair<QString, qint64> cartOf(int kasir) const;
    QPair<QString, qint64> cashierCart() const;
    // When the signed-in cashier's cart is empty, puts one line of each quantity
    // in it, each of another product with more than `minStock` in stock.
    void fillCart(std::initializer_list<int> quantities, qint64 minStock = 5);
};

}  // namespace TestSupport
