#include "widgets/scaffold.h"

#include <QToolButton>
#include <QVBoxLayout>

#include "widgets/app_bar.h"
#include "widgets/desktop_panel_body.h"
#include "widgets/first_focus.h"
#include "widgets/icons.h"
#include "widgets/menu.h"
#include "widgets/navigator.h"
#include "widgets/painted_look.h"

Scaffold::Scaffold(const QString& title, Menu menu, QWidget* parent)
    : QWidget(parent), m_menu(menu) {
    setAutoFillBackground(true);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    setWindowTitle(title);
    const bool drawer = menu == Menu::DrawerAndPanel || menu == Menu::DrawerOnly;
    // A screen with a drawer shows the menu button where others have back.
    m_appBar = new AppBar(title, drawer ? AppBar::Leading::None : AppBar::Leading::Back);
    if (drawer) {
        auto* menuButton = new QToolButton;
        menuButton->setObjectName(QStringLiteral("menuButton"));
        menuButton->setAccessibleName(QStringLiteral("Menu"));
        menuButton->setToolTip(QStringLiteral("Menu"));
        menuButton->setIcon(Icons::icon(Icons::Icon::Menu, Qt::white, 24));
        menuButton->setIconSize(QSize(24, 24));
        menuButton->setFixedSize(48, 48);
        menuButton->setAutoRaise(true);
        PaintedLook::bare(menuButton);
        connect(menuButton, &QToolButton::clicked, this, [this] { openDrawer(); });
        // Hidden while the panel shows the menu, keeping its room so the title stays put.
        QSizePolicy policy = menuButton->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        menuButton->setSizePolicy(policy);
        m_appBar->setLeading(menuButton);
        m_menuButton = menuButton;
    }
    m_column->addWidget(m_appBar);
    connect(m_appBar, &AppBar::titleChanged, this, &QWidget::setWindowTitle);
}

void Scaffold::setContent(QWidget* content) {
    m_content = content;
    // A screen opens on the first control of its content, not on its title bar
    // or menu, unless it chose its own first focus (a field, "Beli").
    FirstFocus::onFirstShow(this, [this] {
        QWidget* focus = focusWidget();
        if (focus && isAncestorOf(focus)) {
            return;
        }
        if (QWidget* first = m_content ? FirstFocus::firstStopIn(m_content) : nullptr) {
            FirstFocus::give(first);
        }
    });
    if (m_menu == Menu::DrawerAndPanel || m_menu == Menu::PanelOnly) {
        m_body = new DesktopPanelBody(content);
        m_column->addWidget(m_body, 1);
        if (m_menuButton) {
            // The drawer would open a second copy of the menu beside the panel:
            // a window widened past the desktop width closes it, the panel
            // taking its place, and offers none.
            connect(m_body, &DesktopPanelBody::panelShownChanged, this, [this](bool shown) {
                m_menuButton->setVisible(!shown);
                if (shown && m_drawer) {
                    m_drawer->close();
                }
            });
        }
    } else {
        m_column->addWidget(content, 1);
    }
}

void Scaffold::setBelowTitle(QWidget* bar) {
    m_column->insertWidget(m_column->indexOf(m_appBar) + 1, bar);
}

DrawerOverlay* Scaffold::openDrawer() {
    if (m_menu != Menu::DrawerAndPanel && m_menu != Menu::DrawerOnly) {
        return nullptr;
    }
    auto* drawer = new DrawerOverlay(this);
    m_drawer = drawer;
    drawer->open(this);
    return drawer;
}
