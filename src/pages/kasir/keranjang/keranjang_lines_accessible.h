#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// The painted minus and plus of each cart line as buttons for screen readers
// and UI automation: "Kurangi <name>" and "Tambah <name>", pressed by their
// action. Installed once as an accessibility factory.
namespace KeranjangLinesAccessible {
QAccessibleInterface* factory(const QString& className, QObject* object);
}
