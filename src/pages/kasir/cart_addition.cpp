/*
 * Adds a product to the cart with each addition running alone, and settles its result even when
 * the post's reply is lost. add() waits its turn in one program-wide queue, then lets
 * SettledWrite::prepare decide from a first reading of the cart whether to post, ask or stop.
 * After posting, it hands the reply to SettledWrite::settle. The cart is read as a set of keys,
 * one per line, and judge() decides from the cart before and after whether this addition is the
 * only change. Turn's destructor gives the turn back on every path out of add().
 */
#include "pages/kasir/cart_addition.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <coroutine>
#include <deque>

#include "apiservice/list_lookup.h"
#include "apiservice/repository.h"
#include "apiservice/settled_write.h"
#include "models/catalogue_numbers.h"
#include "models/keranjang_model.h"
#include "pages/repeat_confirmation.h"

namespace CartAddition {

namespace {

// One addition at a time: each waits for its turn, in the order asked.
class Turns {
public:
    struct Awaiter {
        Turns& turns;
        // A free turn is taken at once with no suspension; a busy one makes the caller suspend and
        // queue.
        bool await_ready() const noexcept {
            if (!turns.m_busy) {
                turns.m_busy = true;
                return true;
            }
            return false;
        }
        // Waiting coroutines queue at the back and are resumed from the front, in the order they
        // asked.
        void await_suspend(std::coroutine_handle<> waiting) { turns.m_waiting.push_back(waiting); }
        void await_resume() const noexcept {}
    };
    Awaiter take() { return Awaiter{*this}; }
    // Hands the turn to the next in line, from the event loop (not inside the
    // coroutine that gives it up).
    void give() {
        // With nobody waiting the turn is freed; otherwise m_busy stays true and the turn passes
        // straight to the next, so a new caller cannot slip in between.
        if (m_waiting.empty()) {
            m_busy = false;
            return;
        }
        const std::coroutine_handle<> next = m_waiting.front();
        m_waiting.pop_front();
        // Resuming through a queued call lets the giving coroutine finish leaving before the next
        // one runs.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [next] { next.resume(); }, Qt::QueuedConnection);
    }

    int waiting() const { return int(m_waiting.size()); }

private:
    bool m_busy = false;
    std::deque<std::coroutine_handle<>> m_waiting;
};

Turns& turns() {
    // One queue shared by every add() call in the program.
    static Turns instance;
    return instance;
}

// Gives the turn up when the addition is done, however it ends.
struct Turn {
    Turn() = default;
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;
    // Giving the turn in the destructor makes every co_return out of add() release it.
    ~Turn() { turns().give(); }
};

// The ASCII unit separator joins the three parts of a line's key.
const QChar kApart(0x1F);

// A line as the judge compares it: its id, quantity and product name.
QString keyOf(const KeranjangModel& line) {
    return line.id + kApart + line.qty + kApart + line.nama.value_or(QString());
}
struct Line {
    QString id;
    std::optional<qint64> qty;
    QString nama;
};
Line lineOf(const QString& key) {
    // The name is everything after the second separator; a quantity that is not a whole number
    // becomes nullopt.
    return {key.section(kApart, 0, 0),
            CatalogueNumbers::wholeNumber(key.section(kApart, 1, 1)),
            key.section(kApart, 2)};
}

QCoro::Task<SettledWrite::Look> readCart() {
    Repository repository;
    auto reading = repository.getdetailKeranjang();
    const Result<QList<KeranjangModel>> lines = co_await std::move(reading);
    if (!lines.ok()) {
        // A failed read gives no seen set, recording only whether the request never went out.
        co_return SettledWrite::Look{std::nullopt, lines.isUnsent()};
    }
    ListLookup::Seen seen;
    for (const KeranjangModel& line : *lines) {
        seen.ids.insert(keyOf(line));
    }
    co_return SettledWrite::Look{seen, false};
}

// The one change from `before` to `now` is the addition (a line grown by its
// quantity, or a new line holding it, of its product where the cart names
// it); no change at all means it was not made; anything else cannot tell.
ListLookup::Verdict judge(qint64 qty, const QString& nama, const ListLookup::Known& before,
                          const ListLookup::Seen& now) {
    // Without a certain earlier reading there is nothing to compare against, so the verdict stays
    // unknown.
    if (!before.certain) {
        return {};
    }
    QHash<QString, Line> was;
    for (const QString& key : before.ids) {
        const Line line = lineOf(key);
        // Lines are keyed by product id; two lines with one id would keep only the last.
        was.insert(line.id, line);
    }
    QList<QPair<std::optional<Line>, Line>> changed;
    QSet<QString> present;
    for (const QString& key : now.ids) {
        const Line line = lineOf(key);
        present.insert(line.id);
        const auto it = was.constFind(line.id);
        if (it == was.constEnd()) {
            // An id absent before is a new line with no earlier state.
            changed.append({std::nullopt, line});
        } else if (it->qty != line.qty) {
            changed.append({*it, line});
        }
    }
    bool removed = false;
    for (const QString& id : was.keys()) {
        // Any line that vanished means the cart changed in another way, so neither yes nor no can
        // be claimed.
        removed = removed || !present.contains(id);
    }
    if (changed.isEmpty() && !removed) {
        // An unchanged cart means the addition did not land.
        return {Stored::No, {}};
    }
    if (removed || changed.size() != 1) {
        return {};
    }
    const auto& [old, line] = changed.first();
    // A new line counts as grown from 0. Example: qty 3 before, 5 now, adding 2 gives 5 - 3 = 2,
    // so Yes; a new line of 2 gives 2 - 0 = 2, also Yes.
    const std::optional<qint64> oldQty = old ? old->qty : std::optional<qint64>(0);
    // A line the cart gives no name is accepted on its quantity alone.
    const bool itsProduct = line.nama.isEmpty() || ListLookup::sameText(nama, line.nama);
    if (line.qty && oldQty && itsProduct && *line.qty - *oldQty == qty) {
        return {Stored::Yes, {}};
    }
    return {};
}

SettledWrite::Road road(qint64 idBarang, qint64 qty, const QString& nama) {
    return {QStringLiteral("Keranjang"),
            {{QStringLiteral("id_barang"), QString::number(idBarang)},
             {QStringLiteral("qty"), QString::number(qty)}},
            [](QSet<QString>) { return readCart(); },
            [qty, nama](const ListLookup::Known& before, const ListLookup::Seen& now) {
                return judge(qty, nama, before, now);
            },
            std::nullopt};
}

}  // namespace

int waiting() {
    return turns().waiting();
}

QString record(const QString& nama, qint64 qty) {
    // E.g. "Kopi (2) di Keranjang", with the name's whitespace collapsed.
    return QStringLiteral("%1 (%2) di Keranjang").arg(nama.simplified()).arg(qty);
}

QString unknownText(const QString& nama, qint64 qty) {
    return RepeatConfirmation::unknownText(record(nama, qty), kWhere);
}

QCoro::Task<Step> add(qint64 idBarang, qint64 qty, QString nama, bool confirmed) {
    Turns::Awaiter waiting = turns().take();
    co_await waiting;
    // Made only once the turn is held, so the turn is given back only by the call that took it.
    const Turn turn;
    const SettledWrite::Road addition = road(idBarang, qty, nama);
    auto preparing = SettledWrite::prepare(addition, confirmed);
    const SettledWrite::Ready ready = co_await std::move(preparing);
    // Only Post goes on to the network: Stored means prepare already found the addition, and
    // Unsent means it was not added.
    switch (ready.step) {
        case SettledWrite::Ready::Step::Stored:
            co_return Step::Added;
        case SettledWrite::Ready::Step::Ask:
            co_return Step::Ask;
        case SettledWrite::Ready::Step::Unsent:
            co_return Step::NotAdded;
        case SettledWrite::Ready::Step::Post:
            break;
    }
    Repository repository;
    auto adding = repository.addKeranjang(idBarang, qty);
    const WriteResult answer = co_await std::move(adding);
    // The reply is judged against the cart prepare read before posting.
    auto settling = SettledWrite::settle(addition, ready.before, WriteOutcome::of(answer));
    const ListLookup::Verdict verdict = co_await std::move(settling);
    switch (verdict.stored) {
        case Stored::Yes:
            co_return Step::Added;
        case Stored::No:
            co_return Step::NotAdded;
        case Stored::Unknown:
            break;
    }
    // An unknown verdict is passed on; unknownText() gives the message for asking the user.
    co_return Step::Unknown;
}

}  // namespace CartAddition
