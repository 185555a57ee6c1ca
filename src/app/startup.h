#pragma once

#include <qcoro/qcorotask.h>

class QWidget;

// What the program prepares before its window opens. A desktop prepares
// nothing; a phone connects push messaging, local notifications and the
// periodic information task.
namespace Startup {

QCoro::Task<void> preparePlatform();

// What the program does between making its application object and running its
// event loop: the toolkit, the platform's preparations, then the window, shown
// (it deletes itself when closed). Given the launcher's `window` (already shown,
// see launcher/launcher.h), the program fills that one instead.
void run(QWidget* window = nullptr);

}  // namespace Startup
