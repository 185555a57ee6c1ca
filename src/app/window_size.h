#pragma once

#include <QSize>

// The program's window: its first size and the least it keeps. Header-only:
// the launcher's window, shown before the program is loaded, has them too.
namespace WindowSize {
inline constexpr QSize kFirst{1200, 800};
inline constexpr QSize kMinimum{360, 560};
}  // namespace WindowSize
