#pragma once

#include <qcoro/qcorotask.h>

class QWidget;

// Signing out, the same from every screen that offers it (the side menu, the
// cashier's account tab): the whole sign-in state and the transaction token go
// first; once they are gone, every screen with its data, timers and requests
// goes, and the sign-in chooser stands alone on the stack.
namespace SignOut {

QCoro::Task<void> run(QWidget* from);

}  // namespace SignOut
