#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QWidget>
#include <optional>

#include "apiservice/repository.h"
#include "apiservice/store_changes.h"
#include "widgets/menu_entry.h"
#include "widgets/side_drawer.h"

class QLabel;
class QHBoxLayout;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class BadgedIcon;
class Spinner;
class WrappedLabel;

// The side menu: the store's name and kind, the sign-out button, the areas the
// signed-in user may open, and the unread counts of messages and notifications.
// Each placement (a drawer, a desktop panel) makes its own instance, which
// reads the store record and the counts when it first shows, and reads a part
// again only when this client changed it (a profile saved, notifications or
// messages marked read): at once while it shows, else when it next shows. A
// panel kept for its screen's life so never shows a name saved since.
class MenuPage : public QWidget {
    Q_OBJECT
public:
    explicit MenuPage(QWidget* parent = nullptr);

    static constexpr int kEntryCount = 20;
    QString label(int entry) const;
    bool isShown(int entry) const;
    QPushButton* entryButton(int entry) const { return m_entries.value(entry); }
    QString notificationBadge() const;
    QString messageBadge() const;
    QString storeName() const;
    QString storeKind() const;
    // Whether the store record's read has ended (arrived or failed): until then
    // the header shows a spinner and no entry, since which entries show and where
    // depends on the record.
    bool isSettled() const { return m_settled; }

    // The screen an entry opens at this moment: its name and arguments; an
    // empty name when it opens nothing yet.
    std::pair<QString, QVariantMap> target(int entry) const;
    // One step back from the menu's place (closing the drawer and whatever else
    // stood over its screen, or removing the screen whose panel it is, with its
    // overlays), then the entry's screen; when that screen is already on the
    // stack, a fresh one replaces it and all over it.
    void selectedItem(int entry);

    // The screen the menu belongs to.
    QWidget* hostScreen() const;
    // The keyboard starts on the entry of the screen shown (else the first),
    // never on the sign-out button; until the entries show, on `holder`.
    void focusEntry(QWidget* holder);

private:
    void buildHeader(QVBoxLayout* column);
    void buildEntries(QVBoxLayout* column);
    void load();
    QCoro::Task<void> readToko();
    void readCount(StoreChanges::What what);
    void storeChanged(StoreChanges::What what);
    void readStale();
    void refresh();
    void checkUsername();
    void markCurrent();
    // Scrolls the entry of the screen shown into view.
    void showCurrent();

    void fitLabel(int entry);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Repository m_repository;
    QString m_nama;
    QString m_statusToko;
    QString m_statusAkun;
    std::optional<QString> m_pinPpob = QString();
    bool m_tokoArrived = false;
    bool m_settled = false;
    bool m_loaded = false;  // its first reads have been asked for
    // Each read's number: only the newest asked is applied.
    quint64 m_tokoAsked = 0;
    quint64 m_notificationsAsked = 0;
    quint64 m_messagesAsked = 0;
    QList<StoreChanges::What> m_stale;  // changed while it was not shown
    QPointer<QWidget> m_focusHolder;    // holds the focus until the entries show
    QString m_idKasir;

    WrappedLabel* m_name = nullptr;
    QLabel* m_kind = nullptr;
    Spinner* m_spinner = nullptr;
    QHBoxLayout* m_headerRow = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_scrollBar = nullptr;
    QWidget* m_entryBox = nullptr;
    QList<MenuEntry*> m_entries;
    BadgedIcon* m_messages = nullptr;
    BadgedIcon* m_notifications = nullptr;
};

// The menu as a drawer over a screen: it slides in from the left; a tap beside
// it closes it.
class DrawerOverlay : public SideDrawer {
    Q_OBJECT
public:
    explicit DrawerOverlay(QWidget* host);
    // The screen (or the shell's tab) it was opened over; null once that is gone.
    QWidget* host() const { return m_host; }
    MenuPage* menu() const { return static_cast<MenuPage*>(panel()); }

private:
    QPointer<QWidget> m_host;
};
