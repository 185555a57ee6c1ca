#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <functional>

class QWidget;

// The short message at the bottom of the window: white text on green for a
// success, on red for a failure, for 2 seconds. A new message replaces the one
// showing. The text is shown as plain text.
namespace Snackbar {

void show(const QWidget* context, const QString& text, const QColor& background,
          int durationMs = 2000);
inline void success(const QWidget* context, const QString& text);
inline void failure(const QWidget* context, const QString& text);
// A confirmation without a colour of its own ("Order ID Dicopy !", "Pesan DiCopy !"):
// white text on the toolkit's dark grey, for the same 2 seconds.
void plain(const QWidget* context, const QString& text);

// Marks a control a snackbar must not cover (an input bar, a floating "+"
// button): while the control shows, the snackbar stands above it.
void keepClear(QWidget* control);

// The message showing in the context's window, empty when none (for tests).
QString currentText(const QWidget* context);
QColor currentColor(const QWidget* context);

// A message as it was asked for: its text, colour and time before scaling.
struct Shown {
    QString text;
    QColor color;
    int durationMs = 0;
};
// Called with every message as it is shown (tests keep a record: a message
// lasts a fifth of a second there, less than a busy machine may take to look).
using Observer = std::function<void(const Shown& shown)>;
void setObserver(Observer observer);

}  // namespace Snackbar

#include "widgets/theme.h"

inline void Snackbar::success(const QWidget* context, const QString& text) {
    show(context, text, Theme::success());
}
inline void Snackbar::failure(const QWidget* context, const QString& text) {
    show(context, text, Theme::failure());
}
