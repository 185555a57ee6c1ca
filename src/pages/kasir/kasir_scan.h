#pragma once

#include <QObject>
#include <QPointer>

#include "pages/kasir/scan_queue.h"

class PagedListView;
class QKeyEvent;
class QLineEdit;
class QWidget;

// The scans and the typing of the cashier's grid. The till's keys are judged
// by their pace before any of them is applied (TillKeys, TillScreen); the grid
// takes what they were judged to be, wherever the focus stood on its screen
// (the search field, a card, a chip, the cart, the menu, the shell's tabs):
//  - A scan: its code replaces what the search field held (however the caret
//    or the selection stood), searched once, and is looked up at once; the
//    codes are then handled one after the other in the order scanned
//    (ScanQueue). Scanned over an overlay (the cart drawer, its alerts,
//    sheets and pickers, the side menu), the field stays as it was.
//  - A person's characters go into the field as one edit (one search): typed
//    in the field, where its caret stands; typed on another control, after
//    the text typed since the last Enter, or in place of what it held.
//  - A person's Enter in the search field closes the text typed there since
//    the last Enter in the same way.
//  - After a scan, and whenever the grid shows again, the field's text is
//    selected. Down in the field moves to the cards; a Space typed on a card
//    or a button outside a code taps it.
// The product detail above the grid hands its keys over with type(),
// scanned() and enter().
class KasirScan : public QObject, public ScanQueue::Grid {
    Q_OBJECT
public:
    // `screen` holds `list`, whose search field takes the scans.
    KasirScan(QWidget* screen, PagedListView* list);

    // Characters typed for the field (a code in the making goes on, else a new
    // one replaces the field's text), as one edit; and a person's Enter.
    void type(const QString& text);
    void enter();
    // A code a scanner typed: into the field (when the grid shows), then looked
    // up and handled in turn.
    void scanned(const QString& code, bool intoField);
    // Codes closed and not yet handled, on any grid.
    int waiting() const;

    // What the till's keys were judged to be, on `scope` (the grid's stack
    // entry: its screen, or the shell holding it) or an overlay over it.
    void tillScan(const QString& code, QWidget* focus, const QWidget* scope);
    bool tillTyped(const QString& text, QWidget* target, const QWidget* scope);
    bool tillKey(QObject* watched, const QKeyEvent* key, const QWidget* scope);

    // ScanQueue::Grid
    QWidget* screen() const override { return m_screen; }
    bool isShown() const override;
    bool isTyping() const override { return m_typing; }
    void reselect(const QString& code) override;
    void showRowsOf(const QString& code) override;

Q_SIGNALS:
    // An addition to the cart ended, either way: the cart count may have changed.
    void cartChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void close(const QString& code);
    void stackChanged();
    void toCards();

    QWidget* m_screen;
    PagedListView* m_list;
    QLineEdit* m_field;
    bool m_typing = false;
    bool m_shown = false;
    QPointer<QObject> m_watchedStack;
};
