#pragma once

// Keys as a person presses them at the till: each goes to whatever has the
// focus; and the cashier's home tab opened as the program opens it.

#include <QApplication>
#include <QTest>

#include "pages/kasir/kasir_page.h"
#include "pages/kasir/kasirhome_page.h"
#include "widgets/navigator.h"
#include "widgets/page_registry.h"
#include "widgets/paged_list.h"

namespace TillKeyboard {

inline QWidget* focus() {
    return QApplication::focusWidget();
}

// A key pressed on the keyboard, stamped by no clock.
inline void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = focus();
    QVERIFY2(target, "nothing has the focus");
    QTest::keyClick(target, key, modifiers);
}

inline void type(const QString& text) {
    QWidget* target = focus();
    QVERIFY2(target, "nothing has the focus");
    QTest::keyClicks(target, text);
}

// Tab until `wanted` has the focus; false when a round of the window passes first.
inline bool tabTo(const QWidget* wanted, int most = 60) {
    for (int i = 0; i < most && focus() != wanted; ++i) {
        QWidget* target = focus();
        if (!target) {
            return false;
        }
        QTest::keyClick(target, Qt::Key_Tab);
    }
    return focus() == wanted;
}

// The cashier's home tab in place of every screen, its first page shown and
// the focus in its search (the test fails where it is not).
inline KasirhomePage* openHome(Navigator* nav) {
    auto* shell = qobject_cast<KasirPage*>(Pages::create("KasirPage", {{"index", "0"}}));
    nav->pushAndRemoveAll(shell);
    auto* home = qobject_cast<KasirhomePage*>(shell->currentScreen());
    [&] {
        QVERIFY(home);
        QTRY_VERIFY(home->list()->model()->rowCount() > 1);
        QTRY_COMPARE(focus(), home->list()->searchField());
    }();
    return home;
}

}  // namespace TillKeyboard
