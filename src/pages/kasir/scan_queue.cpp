/*
 * Handles scanned or typed codes in the order they were closed, on a single QObject parented to
 * the application. close() starts the product search at once and queues it. run() awaits each
 * search in turn, then handle() keeps only the rows whose barcode equals the code. Exactly one
 * such row goes to add(), which checks stock and id, calls CartAddition::add and reports the
 * outcome. A grid pointer is used only while its gridObject still exists, through Waiting::live().
 */
#include "pages/kasir/scan_queue.h"

#include <QApplication>

#include "pages/kasir/cart_addition.h"
#include "pages/kasir/kasir_product.h"
#include "pages/kasir/keranjang/keranjang_page.h"
#include "pages/repeat_confirmation.h"
#include "widgets/display_text.h"
#include "widgets/navigator.h"
#include "widgets/snackbar.h"

ScanQueue* ScanQueue::instance() {
    // If the queue has been destroyed, the QPointer is null and a new queue is made.
    static QPointer<ScanQueue> queue;
    if (!queue) {
        queue = new ScanQueue(qApp);
    }
    return queue;
}

void ScanQueue::close(const QString& code, QObject* gridObject, Grid* grid, QWidget* context) {
    // Looked up at once; handled in turn.
    auto lookup = m_repository.getlistBarangsearch(1, code);
    m_waiting.push_back(
        {code, gridObject, gridObject ? grid : nullptr, Navigator::of(context), std::move(lookup)});
    // m_running keeps a second loop from starting. A code closed while the loop runs is picked up
    // by its while condition.
    if (!m_running) {
        run();
    }
}

QCoro::Task<void> ScanQueue::run() {
    // The queue may be destroyed during any await, so self is checked after each one.
    QPointer<ScanQueue> self(this);
    m_running = true;
    while (!m_waiting.empty()) {
        Waiting next = std::move(m_waiting.front());
        m_waiting.pop_front();
        auto lookup = std::move(next.lookup);
        // Awaiting in order means a lookup that answers quickly still waits behind the ones before
        // it.
        Result<BarangModel> found = co_await std::move(lookup);
        if (!self) {
            co_return;
        }
        auto handling = handle(std::move(next), std::move(found));
        co_await std::move(handling);
        if (!self) {
            co_return;
        }
    }
    m_running = false;
}

QCoro::Task<void> ScanQueue::handle(Waiting next, Result<BarangModel> found) {
    // The grid it was scanned on may be gone (replaced by a fresh one): the
    // window's stack says what follows.
    const QWidget* context = next.live() ? next.live()->screen() : next.nav.data();
    if (!context) {
        co_return;  // the window is gone
    }
    if (!found.ok()) {
        Snackbar::failure(context, QStringLiteral("Gagal Menampilkan Data"));
        if (next.live()) {
            next.live()->reselect(next.code);
        }
        co_return;
    }
    const QList<ResultBarangModel>& rows = found->resultbarangmodel;
    QList<ResultBarangModel> named;
    for (const ResultBarangModel& row : rows) {
        // For code "abc123", a row "ABC123" is kept and a row "ABC1234" is not.
        if (row.barcode.compare(next.code, Qt::CaseInsensitive) == 0) {
            named << row;
        }
    }
    // Two rows with the same barcode do not count as one and fall through to the grid path.
    if (named.size() == 1) {
        auto adding = add(named.first(), std::move(next));
        co_await std::move(adding);
        co_return;
    }
    // Found by its name or a part of a code: the cashier picks the product on
    // the grid, when it shows.
    const bool onGrid = next.live() && next.live()->isShown();
    if (rows.isEmpty() || !onGrid) {
        Snackbar::failure(context, QStringLiteral("Barang tidak ditemukan"));
        if (next.live()) {
            next.live()->reselect(next.code);
        }
        co_return;
    }
    // The focus is not moved while a person is typing, nor while later codes are still waiting.
    if (!next.live()->isTyping() && m_waiting.empty()) {
        next.live()->showRowsOf(next.code);
    }
}

void ScanQueue::addConfirmed(const ResultBarangModel& row, QPointer<QObject> gridObject,
                             Grid* grid, QPointer<Navigator> nav) {
    // This Waiting has no lookup, because the row is already known. It is marked confirmed so the
    // addition goes ahead on the person's word.
    Waiting again;
    again.code = row.barcode;
    again.gridObject = gridObject;
    again.grid = gridObject ? grid : nullptr;
    again.nav = nav;
    again.confirmed = true;
    add(row, std::move(again));
}

QCoro::Task<void> ScanQueue::add(ResultBarangModel row, Waiting next) {
    // This is re-evaluated at each use, since the grid may go during the await.
    const auto context = [&next]() -> const QWidget* {
        return next.live() ? next.live()->screen() : next.nav.data();
    };
    if (KasirProduct::stock(row.stok) <= 0) {
        Snackbar::failure(context(), QStringLiteral("Stok Kosong, Tambah Stok"));
        if (next.live()) {
            next.live()->reselect(next.code);
        }
        co_return;
    }
    const std::optional<qint64> id = KasirProduct::wholeNumber(row.id);
    // An id that is not a whole number fails without reselecting the field.
    if (!id) {
        Snackbar::failure(context(), QStringLiteral("Gagal Ditambahkan Keranjang"));
        co_return;
    }
    QPointer<ScanQueue> self(this);
    const QString nama = row.nama.value_or(QString());
    auto adding = CartAddition::add(*id, 1, nama, next.confirmed);
    const CartAddition::Step done = co_await std::move(adding);
    // If the queue or its window went during the addition, nothing is shown.
    if (!self || !context()) {
        co_return;
    }
    if (done == CartAddition::Step::Ask) {
        // An earlier addition of it still cannot be told: scanned again, it is
        // added only on the person's word.
        const QPointer<QObject> gridObject = next.gridObject;
        Grid* const grid = next.grid;
        const QPointer<Navigator> nav = next.nav;
        RepeatConfirmation::ask(context(), CartAddition::record(nama, 1), CartAddition::kWhere,
                                [self, row, gridObject, grid, nav] {
                                    if (self) {
                                        self->addConfirmed(row, gridObject, grid, nav);
                                    }
                                });
        co_return;
    }
    if (done == CartAddition::Step::Added) {
        Snackbar::success(context(), DisplayText::bounded(row.nama.value_or(QString())) +
                                         QStringLiteral(" Berhasil Ditambahkan Keranjang"));
        // An open cart drawer shows the line the scan added.
        if (Navigator* nav = Navigator::of(context())) {
            // Every stacked cart page in the window reads its lines again.
            for (KeranjangPage* cart : nav->findChildren<KeranjangPage*>()) {
                if (Navigator::isStacked(cart)) {
                    cart->getKeranjang();
                }
            }
        }
    } else {
        Snackbar::failure(context(), done == CartAddition::Step::Unknown
                                         ? CartAddition::unknownText(nama, 1)
                                         : QStringLiteral("Gagal Ditambahkan Keranjang"));
    }
    // Emitted after every addition that returned an outcome other than Ask.
    Q_EMIT cartChanged();
}
