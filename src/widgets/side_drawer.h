#pragma once

#include "widgets/overlay.h"

// A panel that slides in from one edge of the window over the screens: the side
// menu from the start (left), the cart from the end (right). A tap beside the
// panel closes it, as does the back action.
class SideDrawer : public Overlay {
    Q_OBJECT
public:
    enum class Edge { Start, End };

    // Takes `panel`; it is at most `maxWidth` wide and never wider than 85 % of
    // the window.
    SideDrawer(QWidget* panel, Edge edge, int maxWidth);
    QWidget* panel() const { return m_panel; }
    Edge edge() const { return m_edge; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QRect panelGeometry() const;

    QWidget* m_panel;
    Edge m_edge;
    int m_maxWidth;
    bool m_slidIn = false;
};
