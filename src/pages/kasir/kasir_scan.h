#pragma once

#include <qcoro/qcorotask.h>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <deque>

#include "apiservice/repository.h"
#include "models/barang_model.h"
#include "pages/kasir/scan_pace.h"

class PagedListView;
class QKeyEvent;
class QLineEdit;
class QWidget;

// The scans of the cashier's grid. A barcode scanner types a code and Enter
// within a few milliseconds, and the next code soon after, whatever the screen
// is doing meanwhile, so a scan is told from the keys' pace alone (ScanPace),
// wherever the focus stands on the cashier's road: the grid, the product
// detail above it, the overlays over either (the cart drawer, its alerts,
// sheets and pickers, the side menu), the payment screens above them and the
// receipt that ends a sale. Each key is judged once, as it comes to the window:
//  - A scan's Enter closes the code its keys typed, never presses a button:
//    the code replaces what the search field held (however the caret or the
//    selection stood), is looked up at once, and the codes are then handled one
//    after the other in the order scanned: the product whose barcode it is goes
//    into the cart as "Beli" with quantity 1 would put it, with a short
//    confirmation naming it (an open cart drawer reads its lines again); a code
//    that finds nothing says "Barang tidak ditemukan"; a text that finds
//    products without being one's barcode moves the focus to them, as Enter
//    does in any list, unless the next code is already being typed.
//  - A person's Enter in the search field closes the text typed there since
//    the last Enter in the same way; typing edits the field as any field.
//  - After a scan, and whenever the grid shows again, the field's text is
//    selected.
//  - Characters typed on any other control of the grid's screen (a card, a
//    chip, the cart, the menu) go into the field, so a code never starts or
//    ends somewhere else; Down in the field moves to the cards. Over an
//    overlay they reach the focused control, whose text a scan puts back.
//  - The keys of a code begun on one grid and ended on a fresh one (a grid
//    opened meanwhile, by whatever means) make one code, for the fresh grid.
//  - On a payment screen (a pad, the card form, the QRIS screen) and the
//    overlays over it (the change alert, the loading) a scan's keys are taken
//    back out of the amount or field they reached and its Enter presses
//    nothing: the payment's total and amount stand, so the product is not
//    added and payingText() says so. On the receipt the sale is over: the
//    product goes into the next sale's cart. No typed day reaches a calendar.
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
    // Codes closed and not yet handled.
    int waiting() const { return int(m_waiting.size()) + (m_running ? 1 : 0); }
    QWidget* screen() const { return m_screen; }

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
    struct Waiting {
        QString code;
        QCoro::Task<Result<BarangModel>> lookup;
    };
    void close(const QString& code);
    QCoro::Task<void> run();
    QCoro::Task<void> handle(QString code, Result<BarangModel> found);
    QCoro::Task<void> add(ResultBarangModel row);
    bool isShown() const;  // the grid's screen is the top of its stack
    void stackChanged();
    void reselect(const QString& code);
    void toCards();

    QWidget* m_screen;
    PagedListView* m_list;
    QLineEdit* m_field;
    Repository m_repository;
    std::deque<Waiting> m_waiting;
    bool m_running = false;
    bool m_typing = false;
    bool m_shown = false;
    QPointer<QObject> m_watchedStack;
};
