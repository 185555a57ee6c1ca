#pragma once

#include <QString>

#include "widgets/page_registry.h"

class QPushButton;
class QVBoxLayout;
class QWidget;

// The parts shared by the screens of the road to a signed-in store: the forgot-
// password screens, the e-mail verification and the registration. They have no
// title bar and lead to one another by text links.
namespace SignInRoad {

// The form screens' column (FormLayout) filling `page`, inside a 24-pixel margin
// (56 above, clear of the back arrow the navigator puts at the top left).
QVBoxLayout* column(QWidget* page);
// The title in bold pink type with a line of instruction beneath it.
QWidget* header(const QString& title, const QString& subtitle, int titlePointSize = 40);
// A centred row: a text and a link after it.
QPushButton* addLinkRow(QVBoxLayout* column, const QString& text, const QString& link);
// Pushes the named screen on top of the one holding `from`.
void open(QWidget* from, const QString& name, const Pages::Args& args = {});

}  // namespace SignInRoad
