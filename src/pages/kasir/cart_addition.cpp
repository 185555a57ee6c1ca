#include "pages/kasir/cart_addition.h"

#include <QHash>

#include "apiservice/list_lookup.h"
#include "apiservice/repository.h"
#include "models/catalogue_numbers.h"

namespace CartAddition {

namespace {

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

}  // namespace

QCoro::Task<Done> look(Pending pending) {
    auto reading = readCart();
    const std::optional<QList<KeranjangModel>> now = co_await std::move(reading);
    if (!now) {
        co_return Done{Outcome::Unknown, pending};
    }
    co_return Done{judge(pending.before, *now, pending), std::nullopt};
}

QCoro::Task<Done> add(qint64 idBarang, qint64 qty, QString nama) {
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
    auto looking = look(Pending{*before, qty, nama});
    const Done done = co_await std::move(looking);
    co_return done;
}

}  // namespace CartAddition
