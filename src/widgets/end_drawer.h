#pragma once

#include "widgets/overlay.h"

// A panel that slides in from the right edge over a screen (the cart): a tap
// beside it closes it, as does the back action.
class EndDrawer : public Overlay {
    Q_OBJECT
public:
    // Takes `panel`.
    explicit EndDrawer(QWidget* panel);
    QWidget* panel() const { return m_panel; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QRect panelGeometry() const;

    QWidget* m_panel;
    bool m_slidIn = false;
};
