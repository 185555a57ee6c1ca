#pragma once
// Reading a paged list to settle a write whose answer was lost, whatever order
// the server lists in and however many pages it holds. The rows come "in the
// server's order": page 1 may hold the newest rows or the oldest, or the list
// may be sorted by a field, or ordered anew for every request (ties of a sort
// key). So no lookup takes page 1 for the newest, and a read is trusted only
// when it is whole and consistent: every page read, no row on two pages, and
// as many rows as the pages promise (every page but the last as long as the
// first). What a write made is what was not there before it: the ids read
// before the post are noted, and after the loss only a row not noted can be
// its own. A list without "last_page" is read on until a page comes back
// shorter than the first, or empty.
//
//   // before the post
//   auto reading = ListLookup::read<KasbonModel>(pageOf, ListLookup::kSearchPages,
//                                                &ResultKasbonModel::id);
//   const std::optional<ListLookup::Rows<ResultKasbonModel>> before = co_await ...;
//   const ListLookup::Seen seen = ListLookup::seen(*before, &ResultKasbonModel::id);
//   // after the loss: read again, then
//   ListLookup::fresh(*now, seen, &ResultKasbonModel::id)
//
// A narrow search (the records holding a form's texts) is read whole up to a
// bound (kSearchPages); past it the outcome cannot be told. A long list (the
// sales, the top-ups) is read at its ends: page 1, and its last two pages, for
// the newest rows stand at one end or the other.

#include <qcoro/qcorotask.h>
#include <QList>
#include <QSet>
#include <QString>
#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "apiservice/result.h"
#include "models/page_record.h"

namespace ListLookup {

// A search of a form's texts is read whole up to this many pages.
inline constexpr int kSearchPages = 10;
// A long list is read whole up to this many pages, beyond them at its ends.
inline constexpr int kEndPages = 3;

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
    bool whole = true;       // every page was read; else page 1 and the last two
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

// The ids noted of a read, and whether the read can be trusted.
struct Seen {
    QSet<QString> ids;
    bool whole = true;
    bool consistent = true;
    // The search read finds the record sought however the server kept its
    // texts (searchFinds); else its not showing it says nothing.
    bool findsAll = true;
    // What the read did not show is not in the list.
    bool certain() const { return whole && consistent; }
};

// What a look after a lost answer tells of the write: done, not done, or not
// to be told (a read that is not whole or not consistent, a list that cannot
// be read, a change that is not the write's alone).
enum class Found { Yes, No, Unknown };

// Texts compared as a server may keep them: without blanks at either end,
// with a run of blanks inside as one, in either case ("Uji Hilang " is
// stored "Uji Hilang" or "UJI HILANG").
inline bool sameText(const QString& sent, const QString& kept) {
    return sent.simplified().compare(kept.simplified(), Qt::CaseInsensitive) == 0;
}
inline bool sameText(const QString& sent, const std::optional<QString>& kept) {
    return kept && sameText(sent, *kept);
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

// Reads page 1, then the rest: every page when the list has at most
// `maxPages` (at once), else its last two; a list without a last page page
// after page until one is shorter than the first or empty, at most `maxPages`.
// None when a page cannot be read. `id` names a row.
template <typename Page, typename Id>
QCoro::Task<std::optional<Rows<typename Page::Row>>> read(PageRead<Page> pageOf, int maxPages,
                                                          Id id) {
    using Row = typename Page::Row;
    auto reading = pageOf(1);
    const Result<Page> first = co_await std::move(reading);
    if (!first.ok()) {
        co_return std::nullopt;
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
                co_return std::nullopt;
            }
            rows.consistent = rows.consistent && read->page == page;
            rows.parts.append({page, read->rows()});
        }
        rows.consistent = rows.consistent && Detail::consistent(rows, id);
        co_return rows;
    }
    const int last = std::max(1, first->maxpage);
    rows.maxpage = last;
    QList<int> pages;
    if (last <= maxPages) {
        for (int page = 2; page <= last; ++page) {
            pages << page;
        }
    } else {
        rows.whole = false;
        pages << last - 1 << last;
    }
    // Started together: tasks run as they are made, and are awaited in order.
    std::vector<QCoro::Task<Result<Page>>> reads;
    for (const int page : pages) {
        reads.push_back(pageOf(page));
    }
    bool readable = true;
    for (std::size_t i = 0; i < reads.size(); ++i) {
        QCoro::Task<Result<Page>> reading = std::move(reads[i]);
        const Result<Page> page = co_await std::move(reading);
        if (!page.ok()) {
            readable = false;
        } else {
            const int asked = pages[qsizetype(i)];
            rows.consistent = rows.consistent && page->page == asked && page->maxpage == last;
            rows.parts.append({asked, page->rows()});
        }
    }
    if (!readable) {
        co_return std::nullopt;
    }
    rows.consistent = rows.consistent && Detail::consistent(rows, id);
    co_return rows;
}

template <typename Row, typename Id>
Seen seen(const Rows<Row>& rows, Id id) {
    Seen noted;
    noted.whole = rows.whole;
    noted.consistent = rows.consistent;
    for (const Part<Row>& part : rows.parts) {
        for (const Row& row : part.rows) {
            noted.ids.insert(std::invoke(id, row));
        }
    }
    return noted;
}

// What the ids of the rows matching a write tell, read before it and after
// its answer was lost: one new is the write's, none new means it was not
// made (if the search finds it at all); either only when both reads can be
// trusted. Two new (another made
// meanwhile), or a read not to be trusted, cannot tell.
inline Found newRow(const Seen& before, const Seen& now) {
    if (!before.certain() || !now.certain()) {
        return Found::Unknown;
    }
    int fresh = 0;
    for (const QString& id : now.ids) {
        fresh += before.ids.contains(id) ? 0 : 1;
    }
    if (fresh == 0) {
        return now.findsAll ? Found::No : Found::Unknown;
    }
    return fresh == 1 ? Found::Yes : Found::Unknown;
}

// The rows of `now` that were not there when `before` was noted. Both whole:
// every row not noted. Else the list was read at its ends: a new row stands at
// the end the list grows at. Page 1 holding a row not noted is that end (rows
// pushed from page 1 onto later pages are not taken for new ones); otherwise
// the new rows are those not noted on the last two pages. A caller that finds
// none here knows only that none stands where it looked, unless both reads
// are certain.
template <typename Row, typename Id>
QList<Row> fresh(const Rows<Row>& now, const Seen& before, Id id) {
    const auto unseen = [&](const QList<Row>& rows) {
        QList<Row> out;
        for (const Row& row : rows) {
            if (!before.ids.contains(std::invoke(id, row))) {
                out.append(row);
            }
        }
        return out;
    };
    if (before.whole && now.whole) {
        return unseen(now.all());
    }
    if (now.parts.isEmpty()) {
        return {};
    }
    const QList<Row> atStart = unseen(now.parts.first().rows);
    if (!atStart.isEmpty()) {
        return atStart;
    }
    QList<Row> atEnd;
    for (const Part<Row>& part : now.parts) {
        if (part.page > 1 &&
            (now.maxpage == PageRecord::kNoLastPage || part.page >= now.maxpage - 1)) {
            atEnd += unseen(part.rows);
        }
    }
    return atEnd;
}

}  // namespace ListLookup
