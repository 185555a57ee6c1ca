#pragma once
// The base of the test programs that pay for the owner's cart on every pad
// and look at what a lost answer left: an AppTest with the cart filled, a pad
// opened over the cashier's grid and paid, the receipt it ends on, and the
// alert on top.

#include <QDateTime>
#include <QJsonValue>
#include <QString>
#include <functional>

#include "app_test.h"

class AlertDialog;

namespace TestSupport {

class SaleTest : public AppTest {
protected:
    enum class Pad { Cash, Card, Qris, Credit };
    // Who a sale on store credit is for.
    struct Customer {
        qint64 id = 1;
        QString nama;  // empty: the cart did not name the customer
    };

    // The alert on top, if an alert is on top.
    AlertDialog* topAlert() const;
    // The window as it shows the alert on top, once the alert has slid in.
    void screenshotAlert(const QString& name);

    // When the owner's cart is empty, puts `units` of `product` (by default the
    // product with the most in stock) in it: a test that gives each sale its
    // own total lets the sales list name each sale.
    void fillOwnerCart(int units, const QJsonValue& product = QJsonValue());

    // Opens `pad` over the cashier's grid with its lines read, enters the
    // cart's total, then `arm` sets the faults of the post and the pay button
    // (the change alert's "OK", the QRIS "OK") is pressed. Yields what presses
    // it again.
    std::function<void()> pay(Pad pad, const std::function<void()>& arm, const Customer& customer);
    std::function<void()> pay(Pad pad, const std::function<void()>& arm = {});

    // The receipt on top names the newest sale.
    void endsOnNewestReceipt();
};

}  // namespace TestSupport
