#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

// An entry of the stack that decides itself what the back action does when it
// is on top: an overlay closes or stays, the chat asks before it is left.
class BackHandler {
public:
    virtual ~BackHandler() = default;
    virtual void handleBack() = 0;
};

// The one navigation stack of the window. It holds full screens and overlays
// (loading dialog, alerts, bottom sheets, pickers, drawers); everything above the
// topmost full screen shows, everything beneath it is hidden. An overlay belongs
// to the screen that opened it: it stands over that screen (beneath any screen
// pushed over it since, to show again on back), and it goes when that screen
// leaves the stack, however it leaves. An overlay can also be removed by its own
// handle wherever it stands. No nested event loops: pushing returns at once.
//
// The back action of the window lives here: Escape, Alt+Left, the keyboard's
// Back key and the mouse's back button, pressed anywhere on the stack, and the
// small arrow at the top left of a screen that has no title bar (and so no back
// arrow or side menu of its own) while something lies beneath it. It never takes
// the last screen off the stack.
//
// The keyboard focus is kept on a shown widget of the top entry: when the stack
// changes, and when the focused widget is hidden or goes.
//
// So does the keyboard's one rule for buttons: Enter and Return, like Space,
// press the focused button (a menu entry, a round "+", a tool button). A key
// that a widget on its way up took for itself (a field's Enter, a list's row,
// the number pad's "Selesai") never arrives here.
class Navigator : public QWidget {
    Q_OBJECT
public:
    explicit Navigator(QWidget* parent = nullptr);
    ~Navigator() override;

    // The navigator of the window a widget is in; the window's global one when
    // the widget is not on a stack (or is null).
    static Navigator* of(const QWidget* context);
    static Navigator* global();

    void push(QWidget* screen);
    // The overlay belongs to the screen that holds `context` (for an overlay, the
    // screen it belongs to); without one, to the screen on top.
    void pushOverlay(QWidget* overlay, const QWidget* context = nullptr);
    // The top entry makes way for the new screen.
    void pushReplacement(QWidget* screen);
    // `entry` makes way for the new screen, wherever it stands. When `entry` is no
    // longer on the stack the new screen is dropped.
    void replace(QWidget* entry, QWidget* screen);
    // Everything goes; the new screen stands alone.
    void pushAndRemoveAll(QWidget* screen);
    // A named route of the application; false when there is no such route.
    bool pushNamed(const QString& route);
    // Removes the top entry. False when it is the last screen, or there is none.
    bool pop();
    // Removes this entry wherever it stands (the loading dialog by its handle);
    // a screen goes with its overlays.
    void remove(QWidget* entry);
    // A screen's own back action wherever it stands (its title bar's arrow while
    // an overlay covers it): it goes with its overlays, unless it is the last
    // screen. False when it stays.
    bool leave(QWidget* screen);
    // The overlays of `screen` go; the screen stays.
    void closeOverlaysOf(QWidget* screen);
    // A shell on the stack (the cashier's, the PPOB section's) is about to show
    // another tab: what stood over it (a drawer, a sheet, an alert) belongs to
    // the tab it shows now, and goes with that tab as with a screen that leaves.
    static void tabChanging(QWidget* shell);
    // `entry` and everything stacked over it make way for the new screen (a
    // fresh list after a save, a main screen chosen again from the menu). When
    // `entry` is not on the stack the new screen is pushed.
    void replaceFrom(QWidget* entry, QWidget* screen);
    // The back action: the top entry handles it when it is a BackHandler;
    // otherwise a screen with something beneath it leaves, and an overlay stays.
    void back();

    QWidget* top() const;
    QWidget* topScreen() const;
    QList<QWidget*> entries() const;
    bool contains(const QWidget* entry) const;
    bool isOverlay(const QWidget* entry) const;
    // The screen an overlay belongs to (null for a screen, or an entry not on the stack).
    QWidget* ownerOf(const QWidget* overlay) const;
    int screenCount() const;
    // The entry (screen or overlay) that contains a widget.
    QWidget* entryOf(const QWidget* widget) const;
    // Whether the widget still stands in an entry of its window's stack. A
    // removed screen lives on until its deletion runs: a reply arriving
    // meanwhile must not act for it.
    static bool isStacked(const QWidget* widget);
    // The topmost entry made by Pages::create under this name, or null.
    QWidget* lastNamed(const QString& screenName) const;

Q_SIGNALS:
    void stackChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QPointer<QWidget> widget;
        bool overlay = false;
    };
    void add(QWidget* widget, bool overlay);
    void discard(QWidget* widget);
    int indexOf(const QWidget* entry) const;
    // The index past the overlays that follow the entry at `at`: where the next
    // screen, or the end, stands.
    int blockEnd(int at) const;
    // Entries [from, to) leave the stack.
    void takeOut(int from, int to);
    void relayout();
    // The top entry's focused widget while it shows, else its first control.
    void focusTop();
    void keepFocusShown();
    void updateBackArrows();
    bool holds(const QObject* object) const;

    QList<Entry> m_entries;
    bool m_destroying = false;
    bool m_focusCheckQueued = false;
};
