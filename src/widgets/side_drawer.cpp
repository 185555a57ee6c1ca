/*
 * Reparents the given panel into an overlay and sets it along one edge, at most 85 % of the
 * overlay's width. It slides the panel in the first time the overlay shows, and closes when a
 * press falls outside it.
 */
#include "widgets/side_drawer.h"

#include <QMouseEvent>
#include <QPropertyAnimation>

SideDrawer::SideDrawer(QWidget* panel, Edge edge, int maxWidth)
    : m_panel(panel), m_edge(edge), m_maxWidth(maxWidth) {
    m_panel->setParent(this);
    m_panel->setAutoFillBackground(true);
}

QRect SideDrawer::panelGeometry() const {
    // A 400-wide window with maxWidth 320 gets 320; a 300-wide one gets 255.
    const int w = qMin(m_maxWidth, int(width() * 0.85));
    return QRect(m_edge == Edge::Start ? 0 : width() - w, 0, w, height());
}

void SideDrawer::resizeEvent(QResizeEvent* event) {
    Overlay::resizeEvent(event);
    m_panel->setGeometry(panelGeometry());
}

void SideDrawer::showEvent(QShowEvent* event) {
    Overlay::showEvent(event);
    const QRect to = panelGeometry();
    m_panel->setGeometry(to);
    // Later shows only place the panel, so the slide plays once for each drawer.
    if (m_slidIn) {
        return;
    }
    m_slidIn = true;
    auto* slide = new QPropertyAnimation(m_panel, "pos", this);
    slide->setDuration(200);
    // Starts wholly outside the window on the drawer's own edge.
    slide->setStartValue(QPoint(m_edge == Edge::Start ? -to.width() : width(), 0));
    slide->setEndValue(to.topLeft());
    slide->setEasingCurve(QEasingCurve::OutCubic);
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

void SideDrawer::mousePressEvent(QMouseEvent* event) {
    // Beside the panel: it closes.
    if (!m_panel->geometry().contains(event->position().toPoint())) {
        close();
    }
    // Accepted in either case, so a press on the overlay never reaches the screens beneath it.
    event->accept();
}
