#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

// The one navigation stack of the window. It holds full screens and overlays
// (loading dialog, alerts, bottom sheets); everything above the topmost full
// screen shows, everything beneath it is hidden. An alert under a pushed screen
// therefore disappears with the screens below and shows again on back, and an
// overlay can be removed by its own handle wherever it stands. No nested event
// loops: pushing returns at once.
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
    void pushOverlay(QWidget* overlay);
    // The top entry makes way for the new screen.
    void pushReplacement(QWidget* screen);
    // `entry` makes way for the new screen, wherever it stands. When `entry` is no
    // longer on the stack the new screen is dropped.
    void replace(QWidget* entry, QWidget* screen);
    // Everything goes; the new screen stands alone.
    void pushAndRemoveAll(QWidget* screen);
    // A named route of the application; false when there is no such route.
    bool pushNamed(const QString& route);
    // Removes the top entry. False when the stack holds one entry or none.
    bool pop();
    // Removes this entry wherever it stands (the loading dialog by its handle).
    void remove(QWidget* entry);

    QWidget* top() const;
    QWidget* topScreen() const;
    QList<QWidget*> entries() const;
    bool contains(const QWidget* entry) const;
    bool isOverlay(const QWidget* entry) const;
    // The entry (screen or overlay) that contains a widget.
    QWidget* entryOf(const QWidget* widget) const;

Q_SIGNALS:
    void stackChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Entry {
        QPointer<QWidget> widget;
        bool overlay = false;
    };
    void add(QWidget* widget, bool overlay);
    void discard(QWidget* widget);
    void relayout();

    QList<Entry> m_entries;
    bool m_destroying = false;
};
