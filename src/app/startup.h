#pragma once

#include <qcoro/qcorotask.h>

// What the program does between making its application object and running its
// event loop: the toolkit (the locale and translations before any widget), the
// platform's preparations, then its one window. A desktop prepares nothing; a
// phone connects push messaging, local notifications and the periodic
// information task.
namespace Startup {

QCoro::Task<void> preparePlatform();

// The toolkit, the platform, then the window, shown (it deletes itself when
// closed). The screen tests prepare the toolkit and make the window the same
// way (MyApp::prepareToolkit, then MyApp as its own window).
void run();

}  // namespace Startup
