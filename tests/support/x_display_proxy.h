#pragma once

// A display standing in front of the real X display, through which the
// program talks to the X server: it can hold back what the server sends the
// program for a while, as a loaded machine does (the server has made and
// stamped the keys; the program reads them late). Linux only.

#include <QByteArray>

namespace XDisplayProxy {

// Opens a display in front of DISPLAY and points DISPLAY at it: call before
// the application is made. Only bytes pass, no file descriptors, so the
// toolkit is told to draw without shared memory. The X server must take clients without a cookie
// (Xvfb -ac). False when it could not.
bool start();
// The display the proxy stands in front of (DISPLAY as it was).
QByteArray realDisplay();
// Holds back what the server sends for `ms` from now (from any thread).
void holdServer(int ms);

}  // namespace XDisplayProxy
