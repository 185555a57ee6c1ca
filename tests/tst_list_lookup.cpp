// Reading a paged list to settle a lost write: which pages are read, and which
// rows count as new, whichever order a server lists in. Page 1 is never taken
// for the newest rows, and a read whose rows moved between its pages, or that
// could not see every page, never says "stored" or "not stored"; a row is the
// write's only when it holds every field sent, and a new row that does not
// cannot tell.

#include <QRandomGenerator>
#include <QTest>
#include <algorithm>

#include "apiservice/list_lookup.h"
#include "apiservice/write_outcome.h"

namespace {

struct Row {
    QString id;
};
struct Page {
    using Row = ::Row;
    QList<Row> list;
    int page = 1;
    int maxpage = 1;
    const QList<Row>& rows() const { return list; }
};

// A server's list of these ids, in this order, `size` rows a page.
struct Served {
    QList<int> ids;
    int size = 5;
    QList<int> asked;     // the pages asked for, in order
    int unreadable = 0;   // a page that cannot be read
    bool counted = true;  // pages say their last page
    // Each request lists in an order of its own (ties of a sort key).
    QRandomGenerator* shuffle = nullptr;
};

QCoro::Task<Result<Page>> pageOf(Served* served, int page) {
    served->asked << page;
    if (page == served->unreadable) {
        co_return Result<Page>::error(QStringLiteral("Http status error [500]"));
    }
    QList<int> ids = served->ids;
    if (served->shuffle) {
        std::shuffle(ids.begin(), ids.end(), *served->shuffle);
    }
    Page out;
    out.page = page;
    out.maxpage = served->counted
                      ? std::max<int>(1, int((ids.size() + served->size - 1) / served->size))
                      : PageRecord::kNoLastPage;
    for (qsizetype i = qsizetype(page - 1) * served->size;
         i < std::min<qsizetype>(ids.size(), qsizetype(page) * served->size); ++i) {
        out.list.append({QString::number(ids[i])});
    }
    co_return Result<Page>::value(out);
}

std::optional<ListLookup::Rows<Row>> readList(Served* served, int maxPages) {
    ListLookup::PageRead<Page> reader = [served](int page) { return pageOf(served, page); };
    return QCoro::waitFor(ListLookup::read<Page>(reader, maxPages, &Row::id)).rows;
}

QList<int> range(int from, int to) {
    QList<int> ids;
    const int step = from <= to ? 1 : -1;
    for (int id = from; id != to + step; id += step) {
        ids << id;
    }
    return ids;
}

}  // namespace

class TestListLookup : public QObject {
    Q_OBJECT

private slots:
    void pagesRead_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("maxPages");
        QTest::addColumn<QList<int>>("asked");
        QTest::addColumn<bool>("whole");
        QTest::newRow("one page") << 4 << 10 << QList<int>{1} << true;
        QTest::newRow("every page within the bound")
            << 23 << 10 << QList<int>{1, 2, 3, 4, 5} << true;
        // Its ends prove nothing of which row is new: page 1 alone says how long it is.
        QTest::newRow("past the bound: page 1 alone") << 23 << 3 << QList<int>{1} << false;
    }
    void pagesRead() {
        QFETCH(int, rows);
        QFETCH(int, maxPages);
        QFETCH(QList<int>, asked);
        QFETCH(bool, whole);
        Served served{range(1, rows)};
        const auto read = readList(&served, maxPages);
        QVERIFY(read);
        QCOMPARE(served.asked, asked);
        QCOMPARE(read->whole, whole);
        QCOMPARE(read->maxpage, whole ? asked.last() : 5);
    }

    // A server that does not count its pages: read on until a page is shorter
    // than the first, or empty, within the bound.
    void withoutLastPage_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("maxPages");
        QTest::addColumn<QList<int>>("asked");
        QTest::addColumn<bool>("whole");
        // Page 1 alone does not tell the page size: page 2 does, empty.
        QTest::newRow("one page") << 4 << 10 << QList<int>{1, 2} << true;
        QTest::newRow("empty") << 0 << 10 << QList<int>{1} << true;
        QTest::newRow("ends short") << 23 << 10 << QList<int>{1, 2, 3, 4, 5} << true;
        QTest::newRow("ends on an empty page") << 20 << 10 << QList<int>{1, 2, 3, 4, 5} << true;
        QTest::newRow("past the bound") << 23 << 3 << QList<int>{1, 2, 3} << false;
    }
    void withoutLastPage() {
        QFETCH(int, rows);
        QFETCH(int, maxPages);
        QFETCH(QList<int>, asked);
        QFETCH(bool, whole);
        Served served{rows > 0 ? range(1, rows) : QList<int>()};
        served.counted = false;
        const auto read = readList(&served, maxPages);
        QVERIFY(read);
        QCOMPARE(served.asked, asked);
        QCOMPARE(read->whole, whole);
        QVERIFY(read->consistent);
        QCOMPARE(read->all().size(), whole ? rows : maxPages * served.size);
    }

    // Pages that do not add up: a row on two pages, a full page short.
    void inconsistentReads_data() {
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<bool>("consistent");
        QTest::newRow("distinct") << range(1, 12) << true;
        QTest::newRow("a row twice") << (range(1, 6) + QList<int>{3} + range(8, 12)) << false;
    }
    void inconsistentReads() {
        QFETCH(QList<int>, ids);
        QFETCH(bool, consistent);
        Served served{ids};
        const auto read = readList(&served, 10);
        QVERIFY(read);
        QCOMPARE(read->consistent, consistent);
        QCOMPARE(ListLookup::seen(*read, &Row::id).certain(), consistent);
    }

    // Over lists drawn at random (orders by id either way, by a key with ties
    // kept, a new order per request; counted or not; one page to past the
    // bound), a write stored or not: a lookup says "stored" only when it was,
    // "not stored" only when it was not. Seeded; the seed is printed.
    void neverWrongOverRandomLists() {
        const quint32 seed = qEnvironmentVariableIsSet("SORVINA_LOOKUP_SEED")
                                 ? quint32(qEnvironmentVariableIntValue("SORVINA_LOOKUP_SEED"))
                                 : QRandomGenerator::global()->generate();
        QRandomGenerator random(seed);
        QRandomGenerator shuffles(seed + 1);
        int told = 0;
        for (int round = 0; round < 3000; ++round) {
            const int count = random.bounded(0, 60);
            QList<int> ids = range(1, count);
            if (count == 0) {
                ids.clear();
            }
            const int kind = random.bounded(4);
            if (kind == 1) {
                std::reverse(ids.begin(), ids.end());
            } else if (kind == 2) {
                // By a key with many ties: the key of row n is n % 4.
                std::stable_sort(ids.begin(), ids.end(),
                                 [](int a, int b) { return a % 4 < b % 4; });
            }
            Served served{ids};
            served.size = random.bounded(1, 8);
            served.counted = random.bounded(2) == 0;
            served.shuffle = kind == 3 ? &shuffles : nullptr;
            const int maxPages = random.bounded(1, 12);
            const auto before = readList(&served, maxPages);
            QVERIFY(before);
            const bool stored = random.bounded(2) == 0;
            if (stored) {
                // The new row lands anywhere the server's order puts it.
                served.ids.insert(random.bounded(int(served.ids.size()) + 1), count + 1);
            }
            const auto now = readList(&served, maxPages);
            QVERIFY(now);
            const ListLookup::Verdict found = ListLookup::newRow(
                ListLookup::known(ListLookup::seen(*before, &Row::id)),
                ListLookup::seen(*now, &Row::id));
            if (found.stored != Stored::Unknown) {
                ++told;
            }
            QVERIFY2(found.stored != (stored ? Stored::No : Stored::Yes),
                     qPrintable(QStringLiteral("seed %1, round %2").arg(seed).arg(round)));
            QVERIFY2(found.stored != Stored::Yes || found.id == QString::number(count + 1),
                     qPrintable(QStringLiteral("seed %1, round %2: named %3")
                                    .arg(seed)
                                    .arg(round)
                                    .arg(found.id)));
        }
        // Most lists are read whole: the rule does tell.
        QVERIFY2(told > 300, qPrintable(QStringLiteral("seed %1: %2 told").arg(seed).arg(told)));
    }

    void unreadablePage() {
        Served served{range(1, 23)};
        served.unreadable = 3;
        QVERIFY(!readList(&served, 10));
    }

    // What a server listed before a write and after it, and what the reading
    // tells: only a whole reading names the new row; one read at its ends, or
    // where the new row pushed older ones across page ends, tells nothing.
    void newRowOfWholeReadings_data() {
        QTest::addColumn<QList<int>>("before");
        QTest::addColumn<QList<int>>("after");
        QTest::addColumn<int>("maxPages");
        QTest::addColumn<int>("stored");  // Stored as a number
        QTest::addColumn<QString>("id");
        const int yes = int(Stored::Yes);
        const int no = int(Stored::No);
        const int unknown = int(Stored::Unknown);
        QTest::newRow("newest first, read whole") << range(12, 1) << range(13, 1) << 10 << yes << "13";
        QTest::newRow("oldest first, read whole") << range(1, 12) << range(1, 13) << 10 << yes << "13";
        QTest::newRow("oldest first, nothing new") << range(1, 12) << range(1, 12) << 10 << no << "";
        QTest::newRow("newest first, past the bound") << range(40, 1) << range(41, 1) << 3 << unknown << "";
        QTest::newRow("oldest first, past the bound, on a new page")
            << range(1, 40) << range(1, 41) << 3 << unknown << "";
        QTest::newRow("oldest first, past the bound, two across a page end")
            << range(1, 39) << range(1, 41) << 3 << unknown << "";
        QTest::newRow("newest first, past the bound, nothing new")
            << range(40, 1) << range(40, 1) << 3 << unknown << "";
        // 44 rows by a key, 5 a page, the new row at place 15.
        QList<int> sorted = range(1, 44);
        QList<int> landed = sorted;
        landed.insert(14, 45);
        QTest::newRow("by a key, 5 a page, landing mid-list, past the bound")
            << sorted << landed << 3 << unknown << "";
        QTest::newRow("by a key, 5 a page, landing mid-list, read whole")
            << sorted << landed << 10 << yes << "45";
        QTest::newRow("two new") << range(1, 12) << range(1, 14) << 10 << unknown << "";
    }
    void newRowOfWholeReadings() {
        QFETCH(QList<int>, before);
        QFETCH(QList<int>, after);
        QFETCH(int, maxPages);
        QFETCH(int, stored);
        QFETCH(QString, id);
        Served server{before};
        const auto noted = readList(&server, maxPages);
        QVERIFY(noted);
        const ListLookup::Known known = ListLookup::known(ListLookup::seen(*noted, &Row::id));
        server.ids = after;
        const auto now = readList(&server, maxPages);
        QVERIFY(now);
        const ListLookup::Verdict verdict = ListLookup::newRow(known, ListLookup::seen(*now, &Row::id));
        QCOMPARE(int(verdict.stored), stored);
        QCOMPARE(verdict.id, id);
    }

    // Rows of the list that do not hold every field sent: a new one (another
    // till's, or the write's as the server changed it) cannot tell; old ones
    // change nothing.
    void rowsThatDiffer() {
        const ListLookup::Known before{{"1", "2", "3"}, true};
        ListLookup::Seen now;
        now.ids = {"1"};
        now.others = {"2", "3"};
        QCOMPARE(ListLookup::newRow(before, now).stored, Stored::No);
        now.others.insert("4");
        QCOMPARE(ListLookup::newRow(before, now).stored, Stored::Unknown);
        now.ids.insert("5");
        const ListLookup::Verdict named = ListLookup::newRow(before, now);
        QCOMPARE(named.stored, Stored::Yes);
        QCOMPARE(named.id, QStringLiteral("5"));
        // A reading before the post that cannot be trusted tells nothing.
        QCOMPARE(ListLookup::newRow({{"1", "2", "3"}, false}, now).stored, Stored::Unknown);
    }

    // A text as a server may keep it, and what a search for it asks.
    void texts_data() {
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<bool>("same");
        QTest::addColumn<QString>("searched");
        QTest::newRow("as sent") << "Uji Hilang"
                                 << "Uji Hilang" << true << "Uji Hilang";
        QTest::newRow("a blank at its end") << "Uji Hilang "
                                            << "Uji Hilang" << true << "Uji Hilang";
        QTest::newRow("blanks at its start") << "  Uji Hilang"
                                             << "Uji Hilang" << true << "Uji Hilang";
        QTest::newRow("blanks doubled inside") << "Uji  Hilang"
                                               << "Uji Hilang" << true << "Uji";
        QTest::newRow("another text") << "Uji Hilang"
                                      << "Uji Hilangan" << false << "Uji Hilang";
        QTest::newRow("another case") << "Uji Hilang"
                                      << "UJI HILANG" << true << "Uji Hilang";
        QTest::newRow("doubled blanks, another case") << "uji  hilang "
                                                      << "UJI HILANG" << true << "uji";
    }
    void texts() {
        QFETCH(QString, sent);
        QFETCH(QString, kept);
        QFETCH(bool, same);
        QFETCH(QString, searched);
        QCOMPARE(ListLookup::sameText(sent, kept), same);
        QCOMPARE(ListLookup::sameText(sent, std::optional<QString>(kept)), same);
        // A text the server left out holds nothing but blanks.
        QCOMPARE(ListLookup::sameText(sent, std::optional<QString>()), sent.trimmed().isEmpty());
        QCOMPARE(ListLookup::searchText(sent), searched);
        // The search finds the record however the server kept its blanks and
        // case, matching anywhere or at the start...
        QVERIFY(kept.simplified().startsWith(searched, Qt::CaseInsensitive) || !same);
        // ... and kept as typed too, unless the lookup knows it may not, and
        // so cannot say "not stored" from its not being found.
        const QStringList keepings{sent, sent.trimmed(), sent.simplified(),
                                   sent.simplified().toUpper()};
        bool everyKeeping = true;
        for (const QString& k : keepings) {
            everyKeeping = everyKeeping && k.startsWith(searched, Qt::CaseInsensitive);
        }
        QCOMPARE(ListLookup::searchFinds(sent), everyKeeping);
    }

    // A search that may not find the record cannot say it was not made; what
    // it finds still counts.
    void searchThatMayMiss() {
        const ListLookup::Known before{{"1", "2"}, true};
        ListLookup::Seen now;
        now.ids = {"1", "2"};
        QCOMPARE(ListLookup::newRow(before, now).stored, Stored::No);
        now.findsAll = false;
        QCOMPARE(ListLookup::newRow(before, now).stored, Stored::Unknown);
        now.ids.insert("3");
        QCOMPARE(ListLookup::newRow(before, now).stored, Stored::Yes);
    }

    // An answer to a write, as every road reads it: only the server's own
    // refusal and a request that never reached it say "not stored"; anything
    // else after the request was written leaves it open.
    void answers_data() {
        QTest::addColumn<int>("kind");  // 0 value, 1 gagal, 2 error
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("unsent");
        QTest::addColumn<bool>("unanswered");
        QTest::addColumn<int>("stored");
        const int yes = int(Stored::Yes);
        const int no = int(Stored::No);
        const int unknown = int(Stored::Unknown);
        QTest::newRow("stored") << 0 << 200 << false << false << yes;
        QTest::newRow("refused by its envelope") << 1 << 200 << false << false << no;
        QTest::newRow("never reached the server") << 2 << 0 << true << false << no;
        QTest::newRow("no answer") << 2 << 0 << false << true << unknown;
        QTest::newRow("422") << 2 << 422 << false << false << no;
        QTest::newRow("404") << 2 << 404 << false << false << no;
        QTest::newRow("500 with the envelope") << 2 << 500 << false << false << unknown;
        QTest::newRow("a gateway's 502") << 2 << 502 << false << false << unknown;
        QTest::newRow("a gateway's 504") << 2 << 504 << false << false << unknown;
        QTest::newRow("a 200 not to be read") << 2 << 200 << false << false << unknown;
        QTest::newRow("unexpected data, no status") << 2 << 0 << false << false << unknown;
    }
    void answers() {
        QFETCH(int, kind);
        QFETCH(int, status);
        QFETCH(bool, unsent);
        QFETCH(bool, unanswered);
        QFETCH(int, stored);
        WriteResult result;
        if (kind == 0) {
            result = WriteResult::value({});
        } else if (kind == 1) {
            result = WriteResult::gagal();
        } else if (unsent) {
            result = WriteResult::unsent("refused");
        } else if (unanswered) {
            result = WriteResult::unanswered("closed");
        } else if (status != 0) {
            result = WriteResult::answered(status, "status");
        } else {
            result = WriteResult::error("data");
        }
        QCOMPARE(int(WriteOutcome::of(result)), stored);
        // The same through another value type.
        QCOMPARE(int(WriteOutcome::of(kind == 0 ? Result<QString>::value("7")
                                                : result.as<QString>())),
                 stored);
    }
};

QTEST_MAIN(TestListLookup)
#include "tst_list_lookup.moc"
