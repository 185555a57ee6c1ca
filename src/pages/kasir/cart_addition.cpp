#include "pages/kasir/cart_addition.h"

#include <QCoreApplication>
#include <QHash>
#include <coroutine>
#include <deque>

#include "apiservice/list_lookup.h"
#include "apiservice/repository.h"
#include "models/catalogue_numbers.h"

namespace CartAddition {

namespace {

// One addition at a time: each waits for its turn, in the order asked.
class Turns {
public:
    struct Awaiter {
        Turns& turns;
        bool await_ready() const noexcept {
            if (!turns.m_busy) {
                turns.m_busy = true;
                return true;
            }
            return false;
        }
        void await_suspend(std::coroutine_handle<> waiting) { turns.m_waiting.push_back(waiting); }
        void await_resume() const noexcept {}
    };
    Awaiter take() { return Awaiter{*this}; }
    // Hands the turn to the next in line, from the event loop (not inside the
    // coroutine that gives it up).
    void give() {
        if (m_waiting.empty()) {
            m_busy = false;
            return;
        }
        const std::coroutine_handle<> next = m_waiting.front();
        m_waiting.pop_front();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [next] { next.resume(); }, Qt::QueuedConnection);
    }

    int waiting() const { return int(m_waiting.size()); }

private:
    bool m_busy = false;
    std::deque<std::coroutine_handle<>> m_waiting;
};

Turns& turns() {
    static Turns instance;
    return instance;
}

// Gives the turn up when the addition is done, however it ends.
struct Turn {
    Turn() = default;
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;
    ~Turn() { turns().give(); }
};

QCoro::Task<std::optional<QList<KeranjangModel>>> readCart() {
    Repository repository;
    auto reading = repository.getdetailKeranjang();
    const Result<QList<KeranjangModel>> lines = co_await std::move(reading);
    if (!lines.ok()) {
        co_return std::nullopt;
    }
    co_return QList<KeranjangModel>(*lines);
}

std::optional<qint64> qtyOf(const KeranjangModel& line) {
    return CatalogueNumbers::wholeNumber(line.qty);
}

// The one change from `before` to `now` is the addition (its product's line
// grown by its quantity, or a new line of it holding the quantity); no change
// at all means it was not made; anything else cannot tell.
Outcome judge(const QList<KeranjangModel>& before, const QList<KeranjangModel>& now,
              const Pending& pending) {
    QHash<QString, KeranjangModel> was;
    for (const KeranjangModel& line : before) {
        was.insert(line.id, line);
    }
    QList<QPair<std::optional<KeranjangModel>, KeranjangModel>> changed;
    for (const KeranjangModel& line : now) {
        const auto it = was.constFind(line.id);
        if (it == was.constEnd()) {
            changed.append({std::nullopt, line});
        } else if (it->qty != line.qty) {
            changed.append({*it, line});
        }
    }
    bool removed = false;
    QHash<QString, bool> present;
    for (const KeranjangModel& line : now) {
        present.insert(line.id, true);
    }
    for (const KeranjangModel& line : before) {
        removed = removed || !present.contains(line.id);
    }
    if (changed.isEmpty() && !removed) {
        return Outcome::NotAdded;
    }
    if (removed || changed.size() != 1) {
        return Outcome::Unknown;
    }
    const auto& [old, line] = changed.first();
    const std::optional<qint64> qty = qtyOf(line);
    const std::optional<qint64> oldQty = old ? qtyOf(*old) : std::optional<qint64>(0);
    const bool itsProduct = !line.nama || ListLookup::sameText(pending.nama, line.nama);
    if (qty && oldQty && itsProduct && *qty - *oldQty == pending.qty) {
        return Outcome::Added;
    }
    return Outcome::Unknown;
}

// Looks, in its turn: the cart read must not hold an addition still on its way.
QCoro::Task<Done> lookNow(Pending pending) {
    auto reading = readCart();
    const std::optional<QList<KeranjangModel>> now = co_await std::move(reading);
    if (!now) {
        co_return Done{Outcome::Unknown, pending};
    }
    const Outcome outcome = judge(pending.before, *now, pending);
    co_return Done{outcome,
                   outcome == Outcome::Unknown ? std::optional<Pending>(pending) : std::nullopt};
}

}  // namespace

int waiting() {
    return turns().waiting();
}

QCoro::Task<Done> look(Pending pending) {
    Turns::Awaiter waiting = turns().take();
    co_await waiting;
    const Turn turn;
    auto looking = lookNow(std::move(pending));
    const Done done = co_await std::move(looking);
    co_return done;
}

QCoro::Task<Done> add(qint64 idBarang, qint64 qty, QString nama) {
    Turns::Awaiter waiting = turns().take();
    co_await waiting;
    const Turn turn;
    auto reading = readCart();
    const std::optional<QList<KeranjangModel>> before = co_await std::move(reading);
    Repository repository;
    auto adding = repository.addKeranjang(idBarang, qty);
    const WriteResult result = co_await std::move(adding);
    if (result.ok()) {
        co_return Done{Outcome::Added, std::nullopt};
    }
    if (!result.isUnanswered()) {
        co_return Done{Outcome::NotAdded, std::nullopt};
    }
    if (!before) {
        // Without the cart as it was, the cart now cannot tell.
        co_return Done{Outcome::Unknown, std::nullopt};
    }
    auto looking = lookNow(Pending{*before, qty, nama});
    const Done done = co_await std::move(looking);
    co_return done;
}

}  // namespace CartAddition
