#include "widgets/desktop_panel_body.h"

#include <QEvent>
#include <QHBoxLayout>

#include "widgets/page_registry.h"
#include "widgets/responsive.h"

DesktopPanelBody::DesktopPanelBody(QWidget* content, QWidget* parent)
    : QWidget(parent), m_content(content) {
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(0);
    m_row->addWidget(m_content, 4);
}

void DesktopPanelBody::update(bool desktop) {
    if (desktop == (panel() != nullptr)) {
        return;
    }
    if (desktop && !m_panel) {
        // The menu reads its data once per instance, so it is made when first
        // needed; then kept, hidden while the window is narrow: made anew at
        // each widening it read its data again and doubled the resize's time.
        m_panel = Pages::create(QStringLiteral("MenuPage"), {{"panel", true}});
        if (!m_panel) {
            return;
        }
        m_panel->setObjectName(QStringLiteral("desktopMenuPanel"));
        m_row->insertWidget(0, m_panel, 1);
    } else {
        m_panel->setVisible(desktop);
    }
    Q_EMIT panelShownChanged(desktop);
}

QWidget* DesktopPanelBody::panel() const {
    return m_panel && !m_panel->isHidden() ? m_panel.data() : nullptr;
}

void DesktopPanelBody::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (window() != m_watchedWindow) {
        if (m_watchedWindow) {
            m_watchedWindow->removeEventFilter(this);
        }
        m_watchedWindow = window();
        m_watchedWindow->installEventFilter(this);
    }
    update(Responsive::isDesktop(this));
}

void DesktopPanelBody::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    update(Responsive::isDesktop(this));
}

bool DesktopPanelBody::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_watchedWindow && event->type() == QEvent::Resize) {
        update(Responsive::isDesktop(this));
    }
    return QWidget::eventFilter(watched, event);
}
