/*
 * Works out whether a sale post was recorded, and if so which sale it was. road() describes the
 * settle: the posted cart lines become keys, the cart read again is the look, and judge() compares
 * the two. sell() awaits SettledWrite::prepare and calls post only when prepare answers Post; it
 * then awaits settle, and for a recorded sale with no id it asks findSale(). findSale() searches
 * the sales of the days around the post for one matching sale, minus Posted::salesBefore, which
 * noteSales() supplies when it runs before the post.
 */
#include "pages/kasir/sale_outcome.h"

#include <QSet>

#include "apiservice/repository.h"
#include "models/catalogue_numbers.h"
#include "models/format_rupiah.h"
#include "models/transaksikasir_model.h"
#include "pages/repeat_confirmation.h"

namespace SaleOutcome {

namespace {

// Separates the fields of a key, so idOf can split the id back off.
const QChar kApart(0x1F);

// A line as the judge compares it: its id, price and quantity.
QString keyOf(const KeranjangModel& line) {
    // For example, id "12", price "5000" and quantity "2" give "12", separator, "5000", separator,
    // "2". The same id with another quantity gives a different key.
    return line.id + kApart + line.harga + kApart + line.qty;
}
QString idOf(const QString& key) {
    // Returns the text before the first separator, which is the id.
    return key.section(kApart, 0, 0);
}

// The read succeeded, so the set holds every line's key and unsent stays false.
SettledWrite::Look lookOf(const QList<KeranjangModel>& lines) {
    ListLookup::Seen seen;
    for (const KeranjangModel& line : lines) {
        seen.ids.insert(keyOf(line));
    }
    return SettledWrite::Look{seen, false};
}

QCoro::Task<SettledWrite::Look> readCart(QPointer<PadLines> pad) {
    if (pad) {
        // Read again by the pad, which then shows the lines as they are.
        if (pad->reading()) {
            co_return SettledWrite::Look{};
        }
        auto reading = pad->getdetailKeranjang();
        co_await std::move(reading);
        // The pad may have been destroyed during the await, or its read may have ended in a state
        // other than Read. Either way nothing is seen.
        if (!pad || pad->state() != PadLines::State::Read) {
            co_return SettledWrite::Look{};
        }
        co_return lookOf(pad->lines());
    }
    Repository repository;
    auto reading = repository.getdetailKeranjang();
    const Result<QList<KeranjangModel>> lines = co_await std::move(reading);
    if (!lines.ok()) {
        // A failed read gives no set, but passes on whether the request went unsent.
        co_return SettledWrite::Look{std::nullopt, lines.isUnsent()};
    }
    co_return lookOf(*lines);
}

// None of the posted lines left: the sale was recorded. Every line as it was:
// it was not. Some left, changed: not recorded either.
ListLookup::Verdict judge(const ListLookup::Known& posted, const ListLookup::Seen& now) {
    // Lines are compared by id only. If ids 12 and 13 were posted and the cart now holds 12 at
    // another quantity, id 12 is left and the verdict is No. If the cart now holds only 14, or
    // nothing, the verdict is Yes.
    QSet<QString> left;
    for (const QString& key : now.ids) {
        left.insert(idOf(key));
    }
    for (const QString& key : posted.ids) {
        if (left.contains(idOf(key))) {
            return {Stored::No, {}};
        }
    }
    // With nothing posted, an empty cart proves nothing, so the verdict is Unknown.
    return {posted.ids.isEmpty() ? Stored::Unknown : Stored::Yes, {}};
}

bool amountIs(const QString& text, qint64 value) {
    // Text that does not read as a whole number never matches.
    const std::optional<qint64> read = CatalogueNumbers::wholeNumber(text);
    return read && *read == value;
}

// Only rows with status_transaksi 1 can match.
bool matches(const ResultTransaksikasirModel& row, const Posted& posted) {
    return amountIs(row.total, posted.totals.total) &&
           amountIs(row.pembayaran, posted.pembayaran) &&
           amountIs(row.kembalian, posted.kembalian) &&
           amountIs(row.jenis_pembayaran, posted.jenisPembayaran) &&
           amountIs(row.status_transaksi, 1) &&
           row.isEdc() == (posted.metode == QLatin1String("edc"));
}

// This account's sales of the days around `at`, each day a search read whole.
SettledWrite::Find salesAround(const QDateTime& at, std::function<bool(const ResultTransaksikasirModel&)> holds) {
    // One reader per day from daysAround. Each reader captures its day and builds its own
    // Repository for each page it fetches.
    QList<ListLookup::PageRead<TransaksikasirModel>> days;
    for (const QString& day : ListLookup::daysAround(at)) {
        days.append([day](int page) {
            Repository repository;
            return repository.getlistTransaksikasirsearch(page, day);
        });
    }
    return SettledWrite::inLists<TransaksikasirModel>(days, &ResultTransaksikasirModel::id,
                                                      std::move(holds), true, {},
                                                      ListLookup::kDayPages);
}

}  // namespace

SettledWrite::Road road(const Posted& posted, QPointer<PadLines> lines) {
    // The set is exactly what was sent, not something read back, so it is marked certain.
    ListLookup::Known before{{}, true};
    for (const KeranjangModel& line : posted.lines) {
        before.ids.insert(keyOf(line));
    }
    // The look ignores the id set it is handed and always reads the whole cart.
    return {QStringLiteral("Transaksi"),
            {{QStringLiteral("id_keranjang"), posted.idKeranjang},
             {QStringLiteral("total"), QString::number(posted.totals.total)},
             {QStringLiteral("metode"), posted.metode}},
            [lines](QSet<QString>) { return readCart(lines); },
            judge,
            before};
}

QString record(const Posted& posted) {
    return QStringLiteral("Transaksi ") + FormatRupiah().convertIDR(posted.totals.total);
}

QString unknownText(const Posted& posted) {
    return RepeatConfirmation::unknownText(record(posted), kWhere);
}

// Posted is taken by value, so it stays in the coroutine frame across the awaits.
QCoro::Task<std::optional<QString>> findSale(Posted posted) {
    const SettledWrite::Find find =
        salesAround(posted.at, [posted](const ResultTransaksikasirModel& row) {
            return matches(row, posted);
        });
    auto finding = find({});
    const SettledWrite::Look found = co_await std::move(finding);
    // A reading that is not whole and consistent proves nothing about which
    // sale is new: it names none.
    if (!found.seen || !found.seen->certain()) {
        co_return std::nullopt;
    }
    // If the day reading is {A, B, C} and salesBefore is {A, B}, then {C} is left and C is
    // returned. Without salesBefore, the reading itself must hold a single match.
    QSet<QString> candidates = found.seen->ids;
    if (posted.salesBefore) {
        // An uncertain earlier reading cannot rule sales out, so no sale is named.
        if (!posted.salesBefore->certain) {
            co_return std::nullopt;
        }
        candidates -= posted.salesBefore->ids;
    }
    // Zero or several candidates leave the sale unnamed (sell yields Unnamed).
    if (candidates.size() != 1) {
        co_return std::nullopt;
    }
    co_return *candidates.begin();
}

// Returns an unsent result, so sell ends with Unsent after settling.
QCoro::Task<Result<QString>> notPosted() {
    co_return Result<QString>::unsent(QStringLiteral("not posted"));
}

QCoro::Task<Sold> sell(Posted posted, bool confirmed, Post post, QPointer<PadLines> lines) {
    using Step = SettledWrite::Ready::Step;
    const SettledWrite::Road sale = road(posted, lines);
    auto preparing = SettledWrite::prepare(sale, confirmed);
    const SettledWrite::Ready ready = co_await std::move(preparing);
    // Stays Unknown unless a branch below finds the sale stored.
    Stored stored = Stored::Unknown;
    switch (ready.step) {
        case Step::Ask:
            co_return Sold{Sold::Step::Ask, {}};
        case Step::Unsent:
            co_return Sold{Sold::Step::Unsent, {}};
        // Prepare already found the sale stored, so nothing is posted and only the sale's id is
        // looked up.
        case Step::Stored:
            stored = Stored::Yes;
            break;
        case Step::Post: {
            auto sending = post();
            const Result<QString> answer = co_await std::move(sending);
            // Settle is awaited for every answer, success included, before the answer is looked
            // at.
            auto settling = SettledWrite::settle(sale, ready.before, WriteOutcome::of(answer));
            const ListLookup::Verdict verdict = co_await std::move(settling);
            if (answer.ok()) {
                // A successful answer carries the sale's id itself.
                co_return Sold{Sold::Step::Named, *answer};
            }
            if (WriteOutcome::unsent(answer)) {
                co_return Sold{Sold::Step::Unsent, {}};
            }
            // The post neither succeeded nor went unsent, so the cart verdict decides.
            stored = verdict.stored;
            break;
        }
    }
    if (stored != Stored::Yes) {
        // No gives NotSold, and Unknown gives Unknown.
        co_return Sold{stored == Stored::No ? Sold::Step::NotSold : Sold::Step::Unknown, {}};
    }
    // Recorded: which sale it is, the day's sales tell.
    auto finding = findSale(posted);
    const std::optional<QString> saleId = co_await std::move(finding);
    co_return saleId ? Sold{Sold::Step::Named, *saleId} : Sold{Sold::Step::Unnamed, {}};
}

// The filter accepts every row, so all of the days' sales are noted. A failed read yields a
// default Known, and the unsent flag is kept.
QCoro::Task<Noted> noteSales(QDateTime at) {
    const SettledWrite::Find find =
        salesAround(at, [](const ResultTransaksikasirModel&) { return true; });
    auto finding = find({});
    const SettledWrite::Look found = co_await std::move(finding);
    co_return Noted{found.seen ? ListLookup::known(*found.seen) : ListLookup::Known{},
                    found.unsent};
}

}  // namespace SaleOutcome
