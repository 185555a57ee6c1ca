#pragma once
// Reading a paged list to settle a write whose answer was lost, whatever order
// the server lists in and however many pages it holds. The rows come "in the
// server's order": page 1 may hold the newest rows or the oldest, the list may
// be sorted by a field (a new row then lands anywhere, and pushes older ones
// across page ends), or ordered anew for every request (ties of a sort key).
// So no row is taken for new by where it stands. The one rule: a reading
// proves something only when it is whole and consistent (every page read, no
// row on two pages, each page the one asked for and as long as the pages
// promise), of the narrowest list there is (a search by a text sent, the
// customer's entries, a day's sales), and a row is the write's only when it
// was not there before the post and holds every field sent, as a server may
// keep it. A list without "last_page" is read on until a page comes back
// shorter than the first, or empty. A list longer than the bound is not read
// past page 1: what such a reading leaves out cannot be told.
//
//   // before the post
//   const Reading<Row> before = co_await ListLookup::read<Page>(pageOf, kSearchPages, &Row::id);
//   const Seen noted = ListLookup::seen(*before.rows, &Row::id, holds);
//   // after the loss: read again, then
//   ListLookup::newRow(ListLookup::known(noted), ListLookup::seen(*now.rows, &Row::id, holds))

#include <qcoro/qcorotask.h>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "apiservice/result.h"
#include "apiservice/write_outcome.h"
#include "models/page_record.h"

namespace ListLookup {

// A narrow list is read whole up to this many pages; a longer one cannot tell.
inline constexpr int kSearchPages = 10;
// The records of a day (the sales, the top-ups): a busy shop's day is longer
// than a search for a name.
inline constexpr int kDayPages = 40;

template <typename Row>
struct Part {
    int page = 1;
    QList<Row> rows;
};

// The rows read of a list, by page.
template <typename Row>
struct Rows {
    QList<Part<Row>> parts;  // in page order, page 1 first
    int maxpage = 1;         // as page 1 said (PageRecord::kNoLastPage: it said none)
    bool whole = true;       // every page was read
    // No row on two pages, each page the one asked for, and each as long as
    // the list's pages promise: a list whose order changed between its reads,
    // or that grew or shrank meanwhile, is not.
    bool consistent = true;
    QList<Row> all() const {
        QList<Row> rows;
        for (const Part<Row>& part : parts) {
            rows += part.rows;
        }
        return rows;
    }
};

// A reading, or none when a page could not be read; `unsent` when a request
// of it never reached the server (no connection): the road then fails at once
// rather than wait for the same bound again.
template <typename Row>
struct Reading {
    std::optional<Rows<Row>> rows;
    bool unsent = false;
};

// What a reading of the narrow list showed of a write.
struct Seen {
    QSet<QString> ids;     // the rows holding every field sent
    QSet<QString> others;  // the list's other rows
    bool whole = true;
    bool consistent = true;
    // The search finds the record sought however the server kept its texts
    // (searchFinds); else its not showing it says nothing.
    bool findsAll = true;
    // What the reading did not show is not in the list.
    bool certain() const { return whole && consistent; }
    QSet<QString> all() const { return ids | others; }
};

// What a list held before a post: a row of it is not the post's.
struct Known {
    QSet<QString> ids;
    bool certain = false;
};
inline Known known(const Seen& seen) {
    return {seen.all(), seen.certain()};
}

// The readings of several narrow lists (the days a sale may be listed under)
// as one.
inline Seen merged(const Seen& a, const Seen& b) {
    return {a.ids | b.ids, (a.others | b.others) - (a.ids | b.ids), a.whole && b.whole,
            a.consistent && b.consistent, a.findsAll && b.findsAll};
}

// What a look after a lost answer tells of the write, and the id of the row
// it made when it names one.
struct Verdict {
    Stored stored = Stored::Unknown;
    QString id;
};

// One new row holding every field sent is the write's; none new at all means
// it was not made (if the search finds it at all); either only when both
// readings can be trusted. Two new rows holding it (another made meanwhile),
// or a new row that differs (another till's, or the write's as the server
// changed it), cannot tell.
inline Verdict newRow(const Known& before, const Seen& now) {
    if (!before.certain || !now.certain()) {
        return {};
    }
    const QSet<QString> fresh = now.ids - before.ids;
    if (fresh.size() == 1) {
        return {Stored::Yes, *fresh.begin()};
    }
    if (!fresh.isEmpty() || !(now.others - before.ids).isEmpty()) {
        return {};
    }
    return {now.findsAll ? Stored::No : Stored::Unknown, {}};
}

// A write whose fields name it alone (the entry of one sale, a transfer's own
// reference): a row holding them is the write's, whatever was there before;
// none is "not made" only where the reading can be trusted.
inline Verdict ownRow(const Known&, const Seen& now) {
    if (!now.ids.isEmpty()) {
        return {now.ids.size() == 1 ? Stored::Yes : Stored::Unknown,
                now.ids.size() == 1 ? *now.ids.begin() : QString()};
    }
    return {now.certain() && now.findsAll ? Stored::No : Stored::Unknown, {}};
}

// Texts compared as a server may keep them: without blanks at either end,
// with a run of blanks inside as one, in either case ("Uji Hilang " is
// stored "Uji Hilang" or "UJI HILANG").
inline bool sameText(const QString& sent, const QString& kept) {
    return sent.simplified().compare(kept.simplified(), Qt::CaseInsensitive) == 0;
}
inline bool sameText(const QString& sent, const std::optional<QString>& kept) {
    return kept ? sameText(sent, *kept) : sent.trimmed().isEmpty();
}

// Numbers compared as a server may write them back ("5" kept as 5.0 or "5.00").
inline bool sameNumber(const QString& sent, const QString& kept) {
    bool readSent = false;
    bool readKept = false;
    const double a = sent.trimmed().toDouble(&readSent);
    const double b = kept.trimmed().toDouble(&readKept);
    return readSent && readKept ? a == b : sent.trimmed() == kept.trimmed();
}
inline bool sameNumber(const QString& sent, const std::optional<QString>& kept) {
    return kept && sameNumber(sent, *kept);
}

// A due date sent as a wall clock ("2022-05-20 00:00:00.000") and listed as
// its day on the server's wall clock ("20/05/2022").
inline bool sameDay(const QDateTime& sent, const QString& listed) {
    return sent.date().toString(QStringLiteral("dd/MM/yyyy")) == listed.trimmed();
}

// What a search for a sent text asks for, so that it finds the record however
// the server kept the text (trimmed, blanks folded, another case) and whether
// it matches anywhere in a text or at its start: trimmed, and where blanks
// repeat inside it, its first word alone.
inline QString searchText(const QString& sent) {
    const QString trimmed = sent.trimmed();
    if (trimmed == trimmed.simplified()) {
        return trimmed;
    }
    return trimmed.simplified().section(QLatin1Char(' '), 0, 0);
}

// Whether a search for searchText(sent) finds a record holding `sent` on any
// server. Not when `sent` begins with a blank: kept as typed by a server that
// matches at the start of a text, it does not start with the trimmed keyword,
// and an untrimmed one is not in a text another server kept trimmed.
inline bool searchFinds(const QString& sent) {
    return sent.isEmpty() || !sent.front().isSpace();
}

// The days under which a record made at `at` may be listed, as a search by
// date is typed ("dd/MM/yyyy"): the server's day is its own, so the day
// before and the day after as well.
inline QStringList daysAround(const QDateTime& at) {
    QStringList days;
    for (int offset : {-1, 0, 1}) {
        days << at.date().addDays(offset).toString(QStringLiteral("dd/MM/yyyy"));
    }
    return days;
}

template <typename Page>
using PageRead = std::function<QCoro::Task<Result<Page>>(int page)>;

namespace Detail {

// Whether the pages read are as long as the list promises, and none holds a
// row of another.
template <typename Row, typename Id>
bool consistent(const Rows<Row>& rows, Id id) {
    const qsizetype size = rows.parts.first().rows.size();
    const int last = rows.maxpage;
    QSet<QString> ids;
    qsizetype count = 0;
    for (const Part<Row>& part : rows.parts) {
        const qsizetype n = part.rows.size();
        if (last != PageRecord::kNoLastPage) {
            const bool full = part.page < last;
            // Page 1 of a list of one page may hold any number; a later last
            // page at least one row, at most a full page.
            if ((full && n != size) || (!full && part.page > 1 && (n < 1 || n > size))) {
                return false;
            }
        } else if (n > size) {
            return false;
        }
        for (const Row& row : part.rows) {
            ids.insert(std::invoke(id, row));
        }
        count += n;
    }
    return ids.size() == count;
}

}  // namespace Detail

// Reads page 1, then every other page at once when the list has at most
// `maxPages` (a longer one is left at page 1, not whole); a list without a
// last page page after page until one is shorter than the first or empty, at
// most `maxPages`. No rows when a page cannot be read. `id` names a row.
template <typename Page, typename Id>
QCoro::Task<Reading<typename Page::Row>> read(PageRead<Page> pageOf, int maxPages, Id id) {
    using Row = typename Page::Row;
    auto reading = pageOf(1);
    const Result<Page> first = co_await std::move(reading);
    if (!first.ok()) {
        co_return Reading<Row>{std::nullopt, first.isUnsent()};
    }
    Rows<Row> rows;
    rows.maxpage = first->maxpage;
    rows.consistent = first->page == 1;
    rows.parts.append({1, first->rows()});
    const qsizetype size = first->rows().size();
    if (first->maxpage == PageRecord::kNoLastPage) {
        for (int page = 2; size > 0 && rows.parts.last().rows.size() >= size; ++page) {
            if (page > maxPages) {
                rows.whole = false;
                break;
            }
            auto next = pageOf(page);
            const Result<Page> read = co_await std::move(next);
            if (!read.ok()) {
                co_return Reading<Row>{std::nullopt, read.isUnsent()};
            }
            rows.consistent = rows.consistent && read->page == page;
            rows.parts.append({page, read->rows()});
        }
        rows.consistent = rows.consistent && Detail::consistent(rows, id);
        co_return Reading<Row>{rows, false};
    }
    const int last = std::max(1, first->maxpage);
    rows.maxpage = last;
    if (last > maxPages) {
        rows.whole = false;
        rows.consistent = rows.consistent && Detail::consistent(rows, id);
        co_return Reading<Row>{rows, false};
    }
    // Started together: tasks run as they are made, and are awaited in order.
    std::vector<QCoro::Task<Result<Page>>> reads;
    for (int page = 2; page <= last; ++page) {
        reads.push_back(pageOf(page));
    }
    bool readable = true;
    bool unsent = false;
    for (std::size_t i = 0; i < reads.size(); ++i) {
        QCoro::Task<Result<Page>> reading = std::move(reads[i]);
        const Result<Page> page = co_await std::move(reading);
        const int asked = int(i) + 2;
        if (!page.ok()) {
            readable = false;
            unsent = unsent || page.isUnsent();
        } else {
            rows.consistent = rows.consistent && page->page == asked && page->maxpage == last;
            rows.parts.append({asked, page->rows()});
        }
    }
    if (!readable) {
        co_return Reading<Row>{std::nullopt, unsent};
    }
    rows.consistent = rows.consistent && Detail::consistent(rows, id);
    co_return Reading<Row>{rows, false};
}

// What a reading shows: the rows that `holds` (every field sent, as a server
// may keep it) and the others.
template <typename Row, typename Id, typename Holds>
Seen seen(const Rows<Row>& rows, Id id, Holds holds) {
    Seen noted;
    noted.whole = rows.whole;
    noted.consistent = rows.consistent;
    for (const Part<Row>& part : rows.parts) {
        for (const Row& row : part.rows) {
            (holds(row) ? noted.ids : noted.others).insert(std::invoke(id, row));
        }
    }
    return noted;
}
// Every row of the reading holding what was sent (a list of such rows alone).
template <typename Row, typename Id>
Seen seen(const Rows<Row>& rows, Id id) {
    return seen(rows, id, [](const Row&) { return true; });
}

}  // namespace ListLookup
