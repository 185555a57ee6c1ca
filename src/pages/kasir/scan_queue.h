#pragma once

#include <qcoro/qcorotask.h>
#include <QObject>
#include <QPointer>
#include <deque>

#include "apiservice/repository.h"
#include "models/barang_model.h"

class Navigator;
class QWidget;

// The codes scanned on the till, looked up at once and handled one after the
// other in the order scanned, whatever becomes meanwhile of the screen they
// were scanned on (a grid replaced by a fresh one, a tab changed): the product
// whose barcode a code is goes into the cart, one of it, with a short
// confirmation naming it, and an open cart drawer reads its lines again; a
// code that finds nothing says "Barang tidak ditemukan"; a text that finds
// products without being one's barcode moves the focus to them on the grid it
// was typed on, when that grid still shows. One for the application.
class ScanQueue : public QObject {
    Q_OBJECT
public:
    static ScanQueue* instance();

    // The grid whose search field holds a code: told how its lookup went.
    class Grid {
    public:
        // The grid's screen, where the messages show.
        virtual QWidget* screen() const = 0;
        // The grid's screen is the top of its stack.
        virtual bool isShown() const = 0;
        // A person is typing in its search.
        virtual bool isTyping() const = 0;
        // The code handled: the field's text selected, when it still holds the code.
        virtual void reselect(const QString& code) = 0;
        // The code found products by name: the focus goes to them.
        virtual void showRowsOf(const QString& code) = 0;

    protected:
        ~Grid() = default;
    };

    // `grid` (of `gridObject`, which it lives as long as): the grid whose
    // search field holds the code, or null (a scan over another tab of the
    // till, or over an overlay); `context`: where the messages show.
    void close(const QString& code, QObject* gridObject, Grid* grid, QWidget* context);
    void close(const QString& code, QWidget* context) { close(code, nullptr, nullptr, context); }
    // Codes closed and not yet handled.
    int waiting() const { return int(m_waiting.size()) + (m_running ? 1 : 0); }

Q_SIGNALS:
    // An addition to the cart ended, either way: the cart count may have changed.
    void cartChanged();

private:
    using QObject::QObject;
    struct Waiting {
        QString code;
        QPointer<QObject> gridObject;
        Grid* grid = nullptr;
        Grid* live() const { return gridObject ? grid : nullptr; }
        QPointer<Navigator> nav;
        QCoro::Task<Result<BarangModel>> lookup;
        // "Simpan Lagi" answered about an earlier addition of it left unknown.
        bool confirmed = false;
    };
    QCoro::Task<void> run();
    QCoro::Task<void> handle(Waiting next, Result<BarangModel> found);
    QCoro::Task<void> add(ResultBarangModel row, Waiting next);
    void addConfirmed(const ResultBarangModel& row, QPointer<QObject> gridObject, Grid* grid,
                      QPointer<Navigator> nav);

    Repository m_repository;
    std::deque<Waiting> m_waiting;
    bool m_running = false;
};
