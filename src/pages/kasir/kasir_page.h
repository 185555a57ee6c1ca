#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include "pages/kasir/till_screen.h"

class KasirScan;
class QToolButton;
class QVBoxLayout;

// The cashier's frame: the chosen tab's screen above a bar of three icons.
// Every choice of a tab makes its screen anew (it reads its data again); the
// screen of the tab left goes with its state and with every overlay that stood
// over it. A sale begins here: on the home tab the till's keys go to the grid
// (a character typed on the tab bar too), on the others a scan's product goes
// into the cart.
class KasirPage : public QWidget, public TillScreen {
    Q_OBJECT
public:
    enum class TabItem { home, transaksi, akun };

    // `index`: "0" the home tab, "1" the sales list, anything else the account.
    explicit KasirPage(const QString& index, QWidget* parent = nullptr);

    static QString label(TabItem tab);
    TabItem currentTab() const { return m_current; }
    QWidget* currentScreen() const { return m_screen; }
    QToolButton* tabButton(TabItem tab) const;
    // The colour the tab's icon shows in: pink for the current tab, else light grey.
    QColor iconColor(TabItem tab) const;

    Role tillRole() const override;
    bool startsSale() const override { return true; }
    void tillScan(const QString& code, QWidget* focus) override;
    bool tillTyped(const QString& text, QWidget* target) override;
    bool tillKey(QObject* watched, const QKeyEvent* key) override;

private:
    void getKasir();
    void indexPage(const QString& index);
    void onSelectTab(int n);
    QWidget* buildPage() const;
    void showCurrent();
    KasirScan* gridScans() const;  // the grid's, on the home tab

    QString m_idKasir;
    TabItem m_current = TabItem::home;
    const QList<TabItem> m_tabs{TabItem::home, TabItem::transaksi, TabItem::akun};
    QVBoxLayout* m_column = nullptr;
    QPointer<QWidget> m_screen;
    QList<QToolButton*> m_buttons;
};
