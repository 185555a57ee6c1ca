#pragma once
// The base of the test programs that drive the client and its screens against
// the local backend: what ClientTest gives (the backend, the program's own
// keychain entries and preference file, sign-in), the window with its
// navigator, and the cart. A program's class derives from it and keeps QtTest's
// slots (initTestCase, init, cleanup, cleanupTestCase), calling the steps below
// from them in the order it needs.

#include <QObject>
#include <QPair>
#include <QString>
#include <functional>
#include <initializer_list>
#include <memory>

#include "app/my_app.h"
#include "client_test.h"
#include "local_backend.h"
#include "test_support.h"

class Navigator;

namespace TestSupport {

class AppTest : public ClientTest {
protected:
    std::unique_ptr<MyApp> app;
    Navigator* nav = nullptr;

    void prepareProgram() override { prepareApplication(); }

    // A window with a navigator, sized like a laptop screen and shown.
    void openApp(int width = 1000, int height = 720);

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
