#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// What a modal window covers is out of every hand's reach while it stands: the
// desktop file dialog over the program's window, or any other dialog opened
// window-modal or application-modal. The toolkit keeps the mouse and the keys
// from a covered window, but a screen reader acts through the widgets'
// accessible interfaces, and Qt 6.4's act for it whatever the window: a press
// opens a second file dialog from the photo sheet beneath the first, and even on
// a disabled widget a tab is chosen, a drop-down opens its list, a field's text
// or a bar's value is set.
//
// So while a window is covered, every widget in it answers a reader with an
// interface of its own: read as the window's one unavailable block (no
// children), with no action, no value and no text to set. The interfaces made
// before the window was covered are dropped as it is (a reader's reference to
// one finds nothing), and the toolkit's come back once it is uncovered.
namespace ModalCover {

QAccessibleInterface* factory(const QString& className, QObject* object);

// Installs the factory and the watch over the windows once, after the
// application object and the other accessible factories: the factory installed
// last is asked first, and this one must answer before any other.
void install();

}  // namespace ModalCover
