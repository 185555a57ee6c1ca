#pragma once
// Shared fixtures of the test programs: the in-process backend, the client
// pointed at it, signing in, waiting for coroutines, screenshots.

#include <qcoro/qcorotask.h>
#include <QColor>
#include <QString>
#include <QTest>
#include <QWidget>
#include <chrono>
#include <memory>

#include "client_support.h"
#include "fakes.h"
#include "local_backend.h"
#include "test_wait.h"
#include "widgets/snackbar.h"

class MyApp;
class QImage;
class QPushButton;
class Navigator;

namespace TestSupport {

// Once per test program: prepareClient(), then the toolkit (the program's
// locale and translations, the page registry) and the snackbars' record.
void prepareApplication();

// At least `wanted`, and enough for the client's request deadline (a minute,
// scaled) to outlast the delay a slowed backend adds to every reply
// (SORVINA_BACKEND_LATENCY_MS, as the tests' usual tenth does up to 5.4 s): for
// a test that shortens the waits further, so that it still works against it.
double scaleAbove(double wanted);

// Saves what a widget shows as <SORVINA_SCREENSHOT_DIR>/<name>.png.
QString screenshot(QWidget* widget, const QString& name);
// Saves a picture made by the test (windows put together) the same way.
QString screenshot(const QImage& image, const QString& name);
// What `window` shows with `over` (a window of its own, a dialog) drawn where
// it stands over it.
QImage windowWithDialog(QWidget* window, QWidget* over);

// The push button under `w` that reads `label`, or null.
QPushButton* labelled(QWidget* w, const QString& label);

// Where the paper receipt picture behind `screen` (its ReceiptBackground) must
// show, in the strip left of the content at five heights, and a widget painted
// over it instead: "x,y shows #rrggbb, the paper #rrggbb" for each such place.
// Empty when the paper shows; a screen without the picture is one such place.
QStringList paperCovered(QWidget* screen);

// Makes `home` (and the folders above it) the user's home folder, where the
// documents folder lies: QStandardPaths' test mode does not move that one. The
// documents folder, or an empty text where the platform keeps it elsewhere
// (the caller skips then).
QString documentsUnderHome(const QString& home);

// A window with a navigator, sized like a laptop screen and shown.
std::unique_ptr<MyApp> openWindow(int width = 1000, int height = 720);

// Turns the event loop until nothing under `root` moves any more: every
// animation (an alert or a drawer sliding in, a gauge filling) has stopped, and
// the layouts waiting to run, the item views' delayed ones included, have run.
// For a screenshot of what stays, and before a click on what slid in.
void settle(QWidget* root);

// Turns the event loop until a timer of `wait`, started now, has fired and every
// reply asked for meanwhile was taken: a timer of the program armed before with
// at most this wait (less a coarse timer's 5 %) has fired by then, whatever the
// machine's load. For asserting that a wait of the program asked for nothing.
void waitPast(std::chrono::milliseconds wait);

// The newest snackbar message shown during the running test function (and data
// row), kept after it went; empty text and an invalid colour when none was shown.
// A message stays up for a fifth of a second under the shortened waits, less than
// a busy machine may take to look, so tests assert what was shown, not what is
// still on screen.
QString lastSnackbarText();
QColor lastSnackbarColor();
// How many snackbar messages the running test function (and data row) showed.
int snackbarsShown();
// Their texts, oldest first: `QCOMPARE(snackbarTexts(), QStringList())` says that
// nothing was shown, also a message already gone, and names what was.
QStringList snackbarTexts();
// Those messages, oldest first, with the time each was asked to stay.
QList<Snackbar::Shown> snackbarRecord();

}  // namespace TestSupport
