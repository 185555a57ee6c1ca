#pragma once

#include <QString>

class QWidget;

// Passes a text on to other people: the share sheet of phones; on desktops a
// sheet that shows the text and copies it to the clipboard.
class Share {
public:
    virtual ~Share() = default;
    // Offers `text` under `subject`. `context` names the window the desktop
    // sheet opens in; the call returns at once.
    virtual void share(const QWidget* context, const QString& text, const QString& subject) = 0;

    static Share& instance();
    static void setInstance(Share* share);  // tests; not owned
};
