#pragma once

#include <QString>

class QKeyEvent;
class QObject;
class QWidget;

// What a screen of the till is, as the keys see it, and how it takes what
// they were judged to be (TillKeys judges them, knowing no screen). A screen
// of the till says what it is by implementing this beside its widget class:
//  - Payment: a payment screen. A scan there adds nothing (the total and the
//    amount stand): it is refused whole with payingText(), its Enter pressing
//    nothing. A new payment screen gets that by saying it is one.
//  - Grid: the cashier's product grid, whose search takes the codes.
//  - Other: another screen of a sale (the shell's other tabs, the product
//    detail, the receipt): a scan's product goes into the cart.
// A sale begins on the cashier's shell (or its grid alone): the till is such a
// screen and the screens of the sale stacked over it, with their overlays.
class TillScreen {
public:
    enum class Role { Payment, Grid, Other };

    virtual Role tillRole() const = 0;
    // Whether a sale begins here (the screens beneath are not the till's).
    virtual bool startsSale() const { return false; }

    // A scanned code, judged whole; `focus` is where its Enter came (on this
    // screen or an overlay over it). By default: refused on a payment screen,
    // looked up and put into the cart elsewhere.
    virtual void tillScan(const QString& code, QWidget* focus);
    // A person's characters, all typed on `target` (on this screen or an
    // overlay over it), judged typing: true when the screen took them; else
    // they reach `target` as one edit.
    virtual bool tillTyped(const QString& text, QWidget* target);
    // Keys too quick for a person with no Enter in time, refused whole: the
    // message says so.
    virtual void tillRefused(QWidget* focus);
    // A key that goes its way (a person's Enter, an arrow, Space on a
    // button), seen by `watched` on its way up: true when the screen took it.
    virtual bool tillKey(QObject* watched, const QKeyEvent* key);

    // What a scan on a payment screen says.
    static QString payingText();
    // What keys refused whole say.
    static QString refusedText();

protected:
    ~TillScreen() = default;
};
