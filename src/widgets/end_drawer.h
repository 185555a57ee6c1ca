#pragma once

#include "widgets/side_drawer.h"

// A panel that slides in from the right edge over a screen (the cart): a tap
// beside it closes it, as does the back action.
class EndDrawer : public SideDrawer {
    Q_OBJECT
public:
    // Takes `panel`.
    explicit EndDrawer(QWidget* panel) : SideDrawer(panel, Edge::End, 400) {
        setObjectName(QStringLiteral("endDrawer"));
    }
};
