#pragma once

#include <QPointer>
#include <functional>

class QWidget;

// Where the keyboard focus goes when a screen opens: its first field, its main
// button ("Beli"), the search a scanner types into.
namespace FirstFocus {

// Runs `then` the first time `screen` shows; a screen shown again after the one
// above it left keeps the focus it had.
void onFirstShow(QWidget* screen, std::function<void()> then);
// `target` takes the focus the first time `screen` shows (see give()).
void onFirstShow(QWidget* screen, QWidget* target);
// Gives `target` the focus, unless an overlay or a screen stands above the
// entry of the stack that holds it: the focus is never pulled from beneath them.
void give(QWidget* target);
// The first stop of the Tab order inside `area` (shown, enabled, taking Tab),
// or null: where a screen without a focus of its own opens.
QWidget* firstStopIn(QWidget* area);

}  // namespace FirstFocus
