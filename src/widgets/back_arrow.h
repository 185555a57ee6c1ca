#pragma once

#include <QToolButton>

// The small back arrow at the top left of a screen that has neither a title bar
// nor a side menu (the sign-in road). The navigator places it while something
// lies beneath the screen; it does what the back keys do.
class BackArrow : public QToolButton {
    Q_OBJECT
public:
    explicit BackArrow(QWidget* screen);
};
