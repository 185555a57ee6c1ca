/*
 * Keeps a panel on the right edge of an overlay. The first time the overlay shows, the panel
 * slides in from beyond that edge, and a press outside the panel closes the overlay.
 */
#include "widgets/end_drawer.h"

#include <QMouseEvent>
#include <QPropertyAnimation>

namespace {
// The panel takes 85% of the window's width, capped at 400: a 360-wide window gives 306, and a
// 1000-wide one gives 400.
int drawerWidth(int windowWidth) {
    return qMin(400, int(windowWidth * 0.85));
}
}  // namespace

EndDrawer::EndDrawer(QWidget* panel) : m_panel(panel) {
    setObjectName(QStringLiteral("endDrawer"));
    m_panel->setParent(this);
    m_panel->setAutoFillBackground(true);
}

QRect EndDrawer::panelGeometry() const {
    const int w = drawerWidth(width());
    return QRect(width() - w, 0, w, height());
}

void EndDrawer::resizeEvent(QResizeEvent* event) {
    Overlay::resizeEvent(event);
    m_panel->setGeometry(panelGeometry());
}

void EndDrawer::showEvent(QShowEvent* event) {
    Overlay::showEvent(event);
    const QRect to = panelGeometry();
    m_panel->setGeometry(to);
    // Only the first show animates; later shows just place the panel at its end position.
    if (m_slidIn) {
        return;
    }
    m_slidIn = true;
    auto* slide = new QPropertyAnimation(m_panel, "pos", this);
    slide->setDuration(200);
    slide->setStartValue(QPoint(width(), 0));
    slide->setEndValue(to.topLeft());
    slide->setEasingCurve(QEasingCurve::OutCubic);
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

void EndDrawer::mousePressEvent(QMouseEvent* event) {
    if (!m_panel->geometry().contains(event->position().toPoint())) {
        close();
    }
    event->accept();
}
