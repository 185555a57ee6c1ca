#pragma once

#include <QList>
#include <QWidget>

#include "widgets/bottom_tab_bar.h"

class QToolButton;
class QVBoxLayout;

// The PPOB section: the screen of the current tab over a bottom tab bar. The
// screens that lead back into the section push a new shell with the tab to show.
class PpobPage : public QWidget {
    Q_OBJECT
public:
    // The shell's tabs, in bar order; the cashier and branch shells have their own.
    enum class TabItem { home, transaksi, margin };

    // `index` "0" opens Home, "1" Transaksi, anything else Margin.
    explicit PpobPage(QString index, QWidget* parent = nullptr);

    TabItem currentTab() const { return m_current; }
    QWidget* currentPage() const { return m_page; }
    QToolButton* tabButton(int i) const { return m_bar->button(i); }

private:
    void indexPage();
    void onSelectTab(int i);
    QWidget* buildPage() const;
    static BottomTabBar::Tab bottomNavigationBarItem(TabItem tab);
    void redraw();

    QString m_index;
    TabItem m_current = TabItem::home;
    QList<TabItem> m_tabs{TabItem::home, TabItem::transaksi, TabItem::margin};
    QVBoxLayout* m_column;
    QWidget* m_page = nullptr;
    BottomTabBar* m_bar;
};
