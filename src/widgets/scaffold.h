#pragma once

#include <QPointer>
#include <QWidget>

class AppBar;
class DesktopPanelBody;
class DrawerOverlay;
class QVBoxLayout;

// The frame of a screen: its title bar and its body, with the side menu as a
// drawer (opened from the title bar's menu button), as a permanent left panel
// on a desktop-width window (1 : 4), both, or neither.
class Scaffold : public QWidget {
    Q_OBJECT
public:
    enum class Menu { DrawerAndPanel, DrawerOnly, PanelOnly, None };

    // The title is also the screen's window title (see MyApp).
    Scaffold(const QString& title, Menu menu, QWidget* parent = nullptr);

    void setContent(QWidget* content);
    // A bar across the whole width under the title bar, above the menu panel and
    // the content (the tabs of a screen with two lists).
    void setBelowTitle(QWidget* bar);
    QWidget* content() const { return m_content; }
    AppBar* appBar() const { return m_appBar; }
    DesktopPanelBody* body() const { return m_body; }
    // Opens a fresh menu as the drawer (a no-op for screens without one).
    DrawerOverlay* openDrawer();

private:
    Menu m_menu;
    AppBar* m_appBar;
    QWidget* m_menuButton = nullptr;
    QVBoxLayout* m_column;
    QWidget* m_content = nullptr;
    DesktopPanelBody* m_body = nullptr;
    QPointer<DrawerOverlay> m_drawer;  // the drawer last opened, while it lives
};
