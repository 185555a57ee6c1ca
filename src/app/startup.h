#pragma once

#include <qcoro/qcorotask.h>

// What the program prepares before its window opens. A desktop prepares
// nothing; a phone connects push messaging, local notifications and the
// periodic information task.
namespace Startup {

QCoro::Task<void> preparePlatform();

}  // namespace Startup
