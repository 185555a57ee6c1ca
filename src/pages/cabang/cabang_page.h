#pragma once

#include <qcoro/qcorotask.h>
#include <QList>
#include <QWidget>

#include "apiservice/repository.h"
#include "widgets/bottom_tab_bar.h"
#include "widgets/scaffold.h"

class CabangListModel;
class QLabel;
class QListView;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class StoreFields;

// The branch area of a head-office store: a shell with a bottom tab bar whose
// one tab is the branch list.
class CabangPage : public QWidget {
    Q_OBJECT
public:
    // The shell's tabs; the cashier and PPOB shells have their own.
    enum class TabItem { home };

    // `index` is the tab asked for; the shell opens on Home whatever it holds.
    explicit CabangPage(QString index, QWidget* parent = nullptr);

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
    QList<TabItem> m_tabs{TabItem::home};
    QVBoxLayout* m_column;
    QWidget* m_page = nullptr;
    BottomTabBar* m_bar;
};

// The branches of the signed-in store, read anew each time it opens.
class CabanghomePage : public Scaffold {
    Q_OBJECT
public:
    explicit CabanghomePage(QWidget* parent = nullptr);

    CabangListModel* model() const { return m_model; }
    QListView* list() const { return m_list; }
    QLabel* emptyLabel() const { return m_empty; }
    QPushButton* addButton() const { return m_add; }
    bool listAnswered() const { return m_answered; }  // the list's reply was handled

private:
    void getCabang();

    Repository m_repository;
    CabangListModel* m_model;
    QStackedWidget* m_stack;
    QLabel* m_empty;
    QListView* m_list;
    QPushButton* m_add;
    bool m_answered = false;
};

// The data of a new branch, which the backend checks ("cabang/validasi").
class DaftarcabangPage : public Scaffold {
    Q_OBJECT
public:
    explicit DaftarcabangPage(QWidget* parent = nullptr);

    StoreFields* fields() const { return m_fields; }
    QPushButton* registerButton() const { return m_daftar; }

private:
    void submit();
    QCoro::Task<void> addCabang(QString nama, QString alamat, QString phone, QString email,
                                QString slogan, QString password);

    Repository m_repository;
    StoreFields* m_fields;
    QPushButton* m_daftar;
    bool m_sending = false;
};
