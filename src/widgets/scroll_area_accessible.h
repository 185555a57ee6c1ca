#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// Scroll areas as screen readers see them: the toolkit's interface (Qt 6.4)
// answers a question for a child past its list by reading past the list's end.
// A reader asks for children by a count it read earlier; when a screen is
// covered its scroll bars hide, the list shrinks, and that read follows a stale
// pointer and kills the program. This interface answers exactly as the
// toolkit's (viewport, the bar holders while their bars show, the corner
// widget) and has no child past the end.
namespace ScrollAreaAccessible {

// Gives every QAbstractScrollArea the toolkit would give its scroll-area
// interface (plain scroll areas, graphics and header views, ...): the item
// views, text edits and other areas with interfaces of their own keep them.
QAccessibleInterface* factory(const QString& className, QObject* object);

// Installs the factory once. Called after the application object exists: the
// toolkit installs its own there, and the one installed last is asked first.
void install();

}  // namespace ScrollAreaAccessible
