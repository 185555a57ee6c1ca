#pragma once
// Reading a paged list to settle a write whose answer was lost, whatever order
// the server lists in and however many pages it holds. The rows come "in the
// server's order": page 1 may hold the newest rows or the oldest, so no lookup
// takes page 1 for the newest. What a write made is what was not there before
// it: the ids read before the post are noted, and after the loss only a row not
// noted can be its own.
//
//   // before the post
//   auto reading = ListLookup::read<KasbonModel>(pageOf, ListLookup::kSearchPages);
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
#include <functional>
#include <optional>
#include <vector>

#include "apiservice/result.h"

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
    int maxpage = 1;         // as page 1 said
    bool whole = true;       // every page was read; else page 1 and the last two
    QList<Row> all() const {
        QList<Row> rows;
        for (const Part<Row>& part : parts) {
            rows += part.rows;
        }
        return rows;
    }
};

// The ids noted of a read, and whether it was whole.
struct Seen {
    QSet<QString> ids;
    bool whole = true;
};

// Texts compared as a server may keep them: without blanks at either end and
// with a run of blanks inside as one ("Uji Hilang " is stored "Uji Hilang").
inline bool sameText(const QString& sent, const QString& kept) {
    return sent.simplified() == kept.simplified();
}
inline bool sameText(const QString& sent, const std::optional<QString>& kept) {
    return kept && sameText(sent, *kept);
}

// What a search for a sent text asks for, so that it finds the record however
// the server kept the text: trimmed, and where blanks repeat inside it, its
// longest word alone.
inline QString searchText(const QString& sent) {
    const QString trimmed = sent.trimmed();
    if (trimmed == trimmed.simplified()) {
        return trimmed;
    }
    QString longest;
    for (const QString& word : trimmed.simplified().split(QLatin1Char(' '))) {
        if (word.size() > longest.size()) {
            longest = word;
        }
    }
    return longest;
}

template <typename Page>
using PageRead = std::function<QCoro::Task<Result<Page>>(int page)>;

// Reads page 1, then the rest at once: every page when the list has at most
// `maxPages`, else its last two. None when a page cannot be read.
template <typename Page>
QCoro::Task<std::optional<Rows<typename Page::Row>>> read(PageRead<Page> pageOf, int maxPages) {
    using Row = typename Page::Row;
    auto reading = pageOf(1);
    const Result<Page> first = co_await std::move(reading);
    if (!first.ok()) {
        co_return std::nullopt;
    }
    Rows<Row> rows;
    rows.maxpage = first->maxpage;
    rows.parts.append({1, first->rows()});
    const int last = first->maxpage;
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
            rows.parts.append({pages[qsizetype(i)], page->rows()});
        }
    }
    if (!readable) {
        co_return std::nullopt;
    }
    co_return rows;
}

template <typename Row, typename Id>
Seen seen(const Rows<Row>& rows, Id id) {
    Seen noted;
    noted.whole = rows.whole;
    for (const Part<Row>& part : rows.parts) {
        for (const Row& row : part.rows) {
            noted.ids.insert(std::invoke(id, row));
        }
    }
    return noted;
}

// The rows of `now` that were not there when `before` was noted. Both whole:
// every row not noted. Else the list was read at its ends: a new row stands at
// the end the list grows at. Page 1 holding a row not noted is that end (rows
// pushed from page 1 onto later pages are not taken for new ones); otherwise
// the new rows are those not noted on the last two pages.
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
        if (part.page > 1 && part.page >= now.maxpage - 1) {
            atEnd += unseen(part.rows);
        }
    }
    return atEnd;
}

}  // namespace ListLookup
