#pragma once
// The one way a write whose outcome may be unknown is posted and settled,
// whatever the road (a record's form, a sale, its store-credit entry, a
// top-up's bill or transfer, the cart, the PIN). A road says only what it
// sends (its kind and the fields a look compares) and how it is found (a look
// at the narrowest list there is, read whole: ListLookup); this does the rest:
//
//   auto preparing = SettledWrite::prepare(road, confirmed);
//   const Ready ready = co_await std::move(preparing);
//   // Stored: an earlier post of this record is there; Ask: one may be, and
//   // still cannot be told (RepeatConfirmation, then prepare(road, true));
//   // Unsent: the list could not be reached: the road fails at once.
//   const Stored answer = WriteOutcome::of(co_await post());
//   auto settling = SettledWrite::settle(road, ready.before, answer);
//   const ListLookup::Verdict verdict = co_await std::move(settling);
//
// An answer that leaves the outcome open keeps the write in UnsettledWrites
// before anything else, then looks: stored or not stored settles it; what the
// look cannot tell stays kept, for a day, for any road about to post the same
// record.

#include <qcoro/qcorotask.h>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

#include "apiservice/list_lookup.h"
#include "apiservice/unsettled_writes.h"
#include "apiservice/write_outcome.h"

namespace SettledWrite {

// What a look found of the write in its narrow list: none when the list could
// not be read; `unsent` when a request of it found no connection.
struct Look {
    std::optional<ListLookup::Seen> seen;
    bool unsent = false;
};
// Reads the narrow list. `known`: the rows noted before the post, which need
// no closer look (a product's own record, a transfer's detail); empty before it.
using Find = std::function<QCoro::Task<Look>(QSet<QString> known)>;
using Judge = std::function<ListLookup::Verdict(const ListLookup::Known& before,
                                                const ListLookup::Seen& now)>;

struct Road {
    QString kind;                 // the record's kind, as the ledger keeps it
    UnsettledWrite::Fields sent;  // what it sends, as a look compares it
    Find find;    // how it is found; none: nothing tells, it is asked about
    Judge judge;  // ListLookup::newRow when none
    // What the list held before the post, when the road has just read it (the
    // cart's lines a pad sells): not read again.
    std::optional<ListLookup::Known> before;
};

struct Ready {
    enum class Step {
        Post,    // post, `before` noted
        Stored,  // an earlier post of this record was stored (`id` when named)
        Ask,     // an earlier post may have been: posted only on the person's word
        Unsent,  // the list could not be reached: nothing is posted
    };
    Step step = Step::Post;
    ListLookup::Known before;
    QString id;
};

// A row the list alone does not tell (fields it leaves out: a product's
// category, a transfer's reference): whether its own record holds what was
// sent, none when that cannot be read.
template <typename Row>
using Closer = std::function<QCoro::Task<std::optional<bool>>(Row row)>;

// Reads the lists (one, or the days a record may be listed under) whole, up
// to `maxPages` each, and
// sorts their rows, named by `id`, into those that `holds` every field sent
// and the others; when the road gives a `closer` look, the rows not `known`
// before the post that hold what the list shows are looked at closer (those
// known are not the write's).
template <typename Page, typename Holds>
QCoro::Task<Look> readLists(QList<ListLookup::PageRead<Page>> lists,
                            QString Page::Row::*id, Holds holds, bool findsAll,
                            QSet<QString> known, Closer<typename Page::Row> closer,
                            int maxPages) {
    using Row = typename Page::Row;
    std::optional<ListLookup::Seen> all;
    for (const ListLookup::PageRead<Page>& list : lists) {
        auto reading = ListLookup::read<Page>(list, maxPages, id);
        const ListLookup::Reading<Row> read = co_await std::move(reading);
        if (!read.rows) {
            co_return Look{std::nullopt, read.unsent};
        }
        ListLookup::Seen seen = ListLookup::seen(*read.rows, id, holds);
        if (closer) {
            for (const Row& row : read.rows->all()) {
                const QString& name = row.*id;
                if (!seen.ids.contains(name)) {
                    continue;
                }
                if (known.contains(name)) {
                    // There before the post: not the write's, and not looked at.
                    seen.ids.remove(name);
                    seen.others.insert(name);
                    continue;
                }
                auto looking = closer(row);
                const std::optional<bool> holdsAll = co_await std::move(looking);
                if (!holdsAll) {
                    co_return Look{};
                }
                if (!*holdsAll) {
                    seen.ids.remove(name);
                    seen.others.insert(name);
                }
            }
        }
        seen.findsAll = findsAll;
        all = all ? ListLookup::merged(*all, seen) : seen;
    }
    co_return Look{all, false};
}

// A Find over `lists` (see readLists).
template <typename Page, typename Holds>
Find inLists(QList<ListLookup::PageRead<Page>> lists, QString Page::Row::*id, Holds holds,
             bool findsAll = true, Closer<typename Page::Row> closer = {},
             int maxPages = ListLookup::kSearchPages) {
    return [lists, id, holds, findsAll, closer, maxPages](QSet<QString> known) {
        return readLists<Page, Holds>(lists, id, holds, findsAll, std::move(known), closer,
                                      maxPages);
    };
}
template <typename Page, typename Holds>
Find inList(ListLookup::PageRead<Page> list, Holds holds, bool findsAll = true,
            Closer<typename Page::Row> closer = {}) {
    return inLists<Page, Holds>({std::move(list)}, &Page::Row::id, std::move(holds), findsAll,
                                std::move(closer));
}

// Before a post: an unsettled write of the same record is looked for again
// first (`confirmed`: the person answered "Simpan Lagi", it is forgotten),
// then what the list holds now is noted (a list that cannot be read leaves a
// lost answer to be unknown; one that cannot be reached stops the road).
QCoro::Task<Ready> prepare(Road road, bool confirmed = false);

// After the post's answer: stored or refused tells; an open answer keeps the
// write unsettled and looks.
QCoro::Task<ListLookup::Verdict> settle(Road road, ListLookup::Known before, Stored answer);

// Looks for a write against what was there before it.
QCoro::Task<ListLookup::Verdict> look(Road road, ListLookup::Known before);

}  // namespace SettledWrite
