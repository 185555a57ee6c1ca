/*
 * Runs a write through its post. prepare looks again at an earlier unsettled write of the same
 * record and notes what the list holds before the post. settle reads the post's answer, and when
 * that answer is open it keeps the write in UnsettledWrites before looking. look runs a bare look.
 * Each look goes through lookNow, which calls the road's find and then its judge, or
 * ListLookup::newRow when the road has none.
 */
#include "apiservice/settled_write.h"

namespace SettledWrite {

namespace {

// Rebuilds the snapshot taken before the earlier post, so that post's row still counts as new.
ListLookup::Known knownOf(const UnsettledWrite& write) {
    return {QSet<QString>(write.before.cbegin(), write.before.cend()), write.beforeCertain};
}

struct Looked {
    ListLookup::Verdict verdict;
    bool unsent = false;
};

QCoro::Task<Looked> lookNow(Road road, ListLookup::Known before) {
    if (!road.find) {
        // Without find, the verdict stays default-constructed and unsent stays false.
        co_return Looked{};
    }
    auto finding = road.find(before.ids);
    const Look found = co_await std::move(finding);
    if (!found.seen) {
        // The unsent flag is carried up so prepare can stop the road instead of posting.
        co_return Looked{{}, found.unsent};
    }
    co_return Looked{road.judge ? road.judge(before, *found.seen)
                                : ListLookup::newRow(before, *found.seen),
                     false};
}

}  // namespace

QCoro::Task<ListLookup::Verdict> look(Road road, ListLookup::Known before) {
    auto looking = lookNow(std::move(road), std::move(before));
    const Looked looked = co_await std::move(looking);
    co_return looked.verdict;
}

QCoro::Task<Ready> prepare(Road road, bool confirmed) {
    if (const std::optional<UnsettledWrite> earlier = UnsettledWrites::find(road.kind, road.sent)) {
        if (confirmed) {
            // The person chose to post again, so the entry is forgotten without a look and the
            // code falls through to a fresh post.
            UnsettledWrites::drop(road.kind, road.sent);
        } else {
            auto looking = lookNow(road, knownOf(*earlier));
            const Looked looked = co_await std::move(looking);
            if (looked.unsent) {
                co_return Ready{Ready::Step::Unsent, {}, {}};
            }
            switch (looked.verdict.stored) {
                case Stored::Yes:
                    UnsettledWrites::drop(road.kind, road.sent);
                    co_return Ready{Ready::Step::Stored, {}, looked.verdict.id};
                case Stored::No:
                    // Not stored: the entry goes and a fresh post follows below.
                    UnsettledWrites::drop(road.kind, road.sent);
                    break;
                case Stored::Unknown:
                    co_return Ready{Ready::Step::Ask, {}, {}};
            }
        }
    }
    if (road.before) {
        // The road read the list just now, so it is not read again.
        co_return Ready{Ready::Step::Post, *road.before, {}};
    }
    if (!road.find) {
        co_return Ready{Ready::Step::Post, {}, {}};
    }
    // An empty known set: before the post, no row counts as already seen.
    auto finding = road.find({});
    const Look found = co_await std::move(finding);
    if (found.unsent) {
        co_return Ready{Ready::Step::Unsent, {}, {}};
    }
    // A list that cannot be read does not stop the post: a lost answer then
    // cannot be told from a record made earlier, and is said so.
    co_return Ready{Ready::Step::Post,
                    found.seen ? ListLookup::known(*found.seen) : ListLookup::Known{}, {}};
}

QCoro::Task<ListLookup::Verdict> settle(Road road, ListLookup::Known before, Stored answer) {
    if (answer == Stored::Yes) {
        UnsettledWrites::drop(road.kind, road.sent);
        co_return ListLookup::Verdict{Stored::Yes, {}};
    }
    if (answer == Stored::No) {
        co_return ListLookup::Verdict{Stored::No, {}};
    }
    // Kept before anything else: the look may never end (the screen closes,
    // the program stops), and the record must still be asked about.
    UnsettledWrites::keep({road.kind, road.sent, QDateTime::currentDateTimeUtc(),
                           QStringList(before.ids.cbegin(), before.ids.cend()), before.certain});
    auto looking = lookNow(road, before);
    const Looked looked = co_await std::move(looking);
    // Only a settled look drops the entry. Unknown stays kept until a later prepare settles it or
    // it ages out.
    if (looked.verdict.stored != Stored::Unknown) {
        UnsettledWrites::drop(road.kind, road.sent);
    }
    co_return looked.verdict;
}

}  // namespace SettledWrite
