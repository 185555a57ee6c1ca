#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include "widgets/icons.h"

class QToolButton;

// The bar of a shell's bottom tabs (the branch and PPOB shells): one item per
// tab, its text under its icon, the current one in the primary colour. The
// shell decides what a press does and which tab is current.
class BottomTabBar : public QWidget {
    Q_OBJECT
public:
    struct Tab {
        QString text;
        Icons::Icon icon;
    };

    explicit BottomTabBar(const QList<Tab>& tabs, QWidget* parent = nullptr);

    void setCurrent(int i);
    QToolButton* button(int i) const { return m_items.value(i); }

signals:
    void tabPressed(int i);

private:
    QList<Tab> m_tabs;
    QList<QToolButton*> m_items;
};
