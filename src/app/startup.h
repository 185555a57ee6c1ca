#pragma once

#include <qcoro/qcorotask.h>

// What the program prepares before its window opens. A desktop prepares
// nothing; a phone connects push messaging, local notifications and the
// periodic information task.
namespace Startup {

QCoro::Task<void> preparePlatform();

// What the program does between making its application object and running its
// event loop: the toolkit, the platform's preparations, then the window, shown
// (it deletes itself when closed).
void run();

}  // namespace Startup
