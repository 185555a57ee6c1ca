#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// The navigation stack as screen readers see it: only its top entry (and what
// floats over it, a snackbar). The screens and overlays beneath stay shown
// under a scrim, or hidden beneath a screen, and the toolkit would list them
// all: a reader would find and press a button that no click can reach (a
// cashier tab under the side menu, a list's entry under an alert), acting for
// a screen that is not in front.
namespace NavigatorAccessible {

QAccessibleInterface* factory(const QString& className, QObject* object);

// Installs the factory once, after the application object (see
// ScrollAreaAccessible::install).
void install();

}  // namespace NavigatorAccessible
