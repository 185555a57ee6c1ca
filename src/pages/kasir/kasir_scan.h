#pragma once

#include <qcoro/qcorotask.h>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <deque>

#include "apiservice/repository.h"
#include "models/barang_model.h"

class PagedListView;
class QKeyEvent;
class QLineEdit;
class QWidget;

// The scans of the cashier's grid. A barcode scanner types a code and Enter
// within a few milliseconds, and the next code soon after, whatever the screen
// is doing meanwhile, so a scan is taken from the keys alone:
//  - Enter in the search field closes the code typed since the previous Enter
//    (an Enter with nothing typed closes nothing: a scanner's second line end,
//    an empty field). The code is looked up at once, and the codes are then
//    handled one after the other in the order scanned: the product whose
//    barcode it is goes into the cart as "Beli" with quantity 1 would put it,
//    with a short confirmation naming it; a code that finds nothing says
//    "Barang tidak ditemukan"; a text that finds products without being one's
//    barcode (a name typed by hand) moves the focus to them, as Enter does in
//    any list, unless the next code is already being typed.
//  - After Enter, and whenever the grid shows again, the field's text is
//    selected: the next scan replaces it.
//  - Characters typed on any other control of the grid's screen (a card, a
//    chip, the cart, the menu) go into the field, so a code never starts or
//    ends somewhere else; Down in the field moves to the cards.
// The product detail above the grid hands its scans over with type() and enter().
class KasirScan : public QObject {
    Q_OBJECT
public:
    // `screen` holds `list`, whose search field takes the scans.
    KasirScan(QWidget* screen, PagedListView* list);

    // Characters typed for the field (a code in the making goes on, else a new
    // one replaces the field's text), and Enter.
    void type(const QString& text);
    void enter();
    // A code is being typed: characters came since the last Enter.
    bool isTyping() const { return m_typing; }
    // Codes closed and not yet handled.
    int waiting() const { return int(m_waiting.size()) + (m_running ? 1 : 0); }

    // The keys of a scan, as the screens see them: Enter (also the keypad's),
    // and characters typed without Ctrl, Alt or Meta.
    static bool isEnter(const QKeyEvent* key);
    static QString typedText(const QKeyEvent* key);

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
    QCoro::Task<void> run();
    QCoro::Task<void> handle(QString code, Result<BarangModel> found);
    QCoro::Task<void> add(ResultBarangModel row);
    bool isShown() const;  // the grid's screen is the top of its stack
    bool holds(const QObject* object) const;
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
