#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

#include "pages/kasir/scan_pace.h"

class PagedListView;
class QKeyEvent;
class QLineEdit;
class QWidget;

// The scans of the cashier's grid. A barcode scanner types a code and Enter
// within a few milliseconds, and the next code soon after, whatever the screen
// is doing meanwhile, so a scan is told from the keys' pace alone (ScanPace,
// judged for the whole window by TillKeys), wherever the focus stands on the
// till: the grid, the product detail above it, the shell's other tabs, the
// overlays over any of them (the cart drawer, its alerts, sheets and pickers,
// the side menu), the payment screens above them and the receipt that ends a
// sale.
//  - A scan's Enter closes the code its keys typed, never presses a button:
//    the code replaces what the search field held (however the caret or the
//    selection stood) and is looked up at once; the codes are then handled one
//    after the other in the order scanned (ScanQueue).
//  - A person's Enter in the search field closes the text typed there since
//    the last Enter in the same way; typing edits the field as any field.
//  - After a scan, and whenever the grid shows again, the field's text is
//    selected.
//  - Characters typed on any other control of the grid's screen (a card, a
//    chip, the cart, the menu) go into the field, so a code never starts or
//    ends somewhere else; Down in the field moves to the cards.
//  - The keys of a code begun on one grid and ended on a fresh one (a grid
//    opened meanwhile, by whatever means) make one code, for the fresh grid.
//  - Elsewhere on the till a run of keys is held until it is judged
//    (TillKeys): a person's reaches the control it was typed on, a scan's
//    reaches nothing. On a payment screen (a pad, the card form, the QRIS
//    screen) and the overlays over it (the change alert, the loading) the
//    payment's total and amount stand, so the product is not added and
//    payingText() says so. Over the grid, on the shell's other tabs and on the
//    receipt the product goes into the cart.
// The product detail hands its keys over with type() and enter().
class KasirScan : public QObject {
    Q_OBJECT
public:
    // `screen` holds `list`, whose search field takes the scans.
    KasirScan(QWidget* screen, PagedListView* list);

    // Characters typed for the field (a code in the making goes on, else a new
    // one replaces the field's text), and a person's Enter.
    void type(const QString& text);
    void enter();
    // A code a scanner typed: into the field (when the grid shows), then looked
    // up and handled in turn.
    void scanned(const QString& code, bool intoField);
    // A code is being typed: characters came since the last Enter.
    bool isTyping() const { return m_typing; }
    // Codes closed and not yet handled, on any grid.
    int waiting() const;
    QWidget* screen() const { return m_screen; }
    // The grid's screen is the top of its stack.
    bool isShown() const;
    // A code handled: the field's text selected, when it still holds the code.
    void reselect(const QString& code);
    // A code that found products by name: the focus goes to them.
    void showRowsOf(const QString& code);

    // The grid's scans on a stack entry (a cashier shell on its home tab, or the
    // grid itself), or null.
    static KasirScan* of(QWidget* entry);
    // The keys of a scan, as the screens see them: Enter (also the keypad's),
    // and characters typed without Ctrl, Alt or Meta.
    static bool isEnter(const QKeyEvent* key);
    static QString typedText(const QKeyEvent* key);
    // What a scan on a payment screen says: the payment's total and amount
    // stand, so the product is not added.
    static QString payingText();

    // A key on the grid's own screen, with its Enter judged by its pace
    // (and the code of a scan): true when taken.
    bool gridKey(QObject* watched, const QKeyEvent* key, ScanPace::Enter judged,
                 const QString& code);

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
