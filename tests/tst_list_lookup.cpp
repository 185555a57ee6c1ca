// Reading a paged list to settle a lost write: which pages are read, and which
// rows count as new, whichever order a server lists in. Page 1 is never taken
// for the newest rows.

#include <QTest>

#include "apiservice/list_lookup.h"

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
    QList<int> asked;    // the pages asked for, in order
    int unreadable = 0;  // a page that cannot be read
};

QCoro::Task<Result<Page>> pageOf(Served* served, int page) {
    served->asked << page;
    if (page == served->unreadable) {
        co_return Result<Page>::error(QStringLiteral("Http status error [500]"));
    }
    Page out;
    out.page = page;
    out.maxpage = std::max<int>(1, int((served->ids.size() + served->size - 1) / served->size));
    for (qsizetype i = qsizetype(page - 1) * served->size;
         i < std::min<qsizetype>(served->ids.size(), qsizetype(page) * served->size); ++i) {
        out.list.append({QString::number(served->ids[i])});
    }
    co_return Result<Page>::value(out);
}

std::optional<ListLookup::Rows<Row>> readList(Served* served, int maxPages) {
    ListLookup::PageRead<Page> reader = [served](int page) { return pageOf(served, page); };
    return QCoro::waitFor(ListLookup::read<Page>(reader, maxPages));
}

QList<int> range(int from, int to) {
    QList<int> ids;
    const int step = from <= to ? 1 : -1;
    for (int id = from; id != to + step; id += step) {
        ids << id;
    }
    return ids;
}

QList<int> idsOf(const QList<Row>& rows) {
    QList<int> ids;
    for (const Row& row : rows) {
        ids << row.id.toInt();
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
        QTest::newRow("past the bound: its ends") << 23 << 3 << QList<int>{1, 4, 5} << false;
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
        QCOMPARE(read->maxpage, asked.last());
    }

    void unreadablePage() {
        Served served{range(1, 23)};
        served.unreadable = 3;
        QVERIFY(!readList(&served, 10));
    }

    // What a server listed before a write and after it, and the rows that can
    // only be the write's (or another's made meanwhile).
    void fresh_data() {
        QTest::addColumn<QList<int>>("before");
        QTest::addColumn<QList<int>>("after");
        QTest::addColumn<int>("maxPages");
        QTest::addColumn<QList<int>>("fresh");
        QTest::newRow("newest first, read whole")
            << range(12, 1) << range(13, 1) << 10 << QList<int>{13};
        QTest::newRow("oldest first, read whole")
            << range(1, 12) << range(1, 13) << 10 << QList<int>{13};
        QTest::newRow("oldest first, nothing new")
            << range(1, 12) << range(1, 12) << 10 << QList<int>{};
        // Rows pushed from one page onto the next are not new.
        QTest::newRow("newest first, at its ends")
            << range(40, 1) << range(41, 1) << 3 << QList<int>{41};
        QTest::newRow("oldest first, at its ends, on a new page")
            << range(1, 40) << range(1, 41) << 3 << QList<int>{41};
        QTest::newRow("oldest first, at its ends, two across a page end")
            << range(1, 39) << range(1, 41) << 3 << QList<int>{40, 41};
        QTest::newRow("newest first, at its ends, nothing new")
            << range(40, 1) << range(40, 1) << 3 << QList<int>{};
        QTest::newRow("oldest first, at its ends, nothing new")
            << range(1, 40) << range(1, 40) << 3 << QList<int>{};
    }
    void fresh() {
        QFETCH(QList<int>, before);
        QFETCH(QList<int>, after);
        QFETCH(int, maxPages);
        QFETCH(QList<int>, fresh);
        Served server{before};
        const auto noted = readList(&server, maxPages);
        QVERIFY(noted);
        const ListLookup::Seen seen = ListLookup::seen(*noted, &Row::id);
        server.ids = after;
        const auto now = readList(&server, maxPages);
        QVERIFY(now);
        QCOMPARE(idsOf(ListLookup::fresh(*now, seen, &Row::id)), fresh);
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
                                               << "Uji Hilang" << true << "Hilang";
        QTest::newRow("another text") << "Uji Hilang"
                                      << "Uji Hilangan" << false << "Uji Hilang";
        QTest::newRow("case kept") << "Uji Hilang"
                                   << "uji hilang" << false << "Uji Hilang";
    }
    void texts() {
        QFETCH(QString, sent);
        QFETCH(QString, kept);
        QFETCH(bool, same);
        QFETCH(QString, searched);
        QCOMPARE(ListLookup::sameText(sent, kept), same);
        QCOMPARE(ListLookup::sameText(sent, std::optional<QString>(kept)), same);
        QVERIFY(!ListLookup::sameText(sent, std::optional<QString>()));
        QCOMPARE(ListLookup::searchText(sent), searched);
        // The search finds the record however the server kept its blanks.
        QVERIFY(kept.simplified().contains(searched) || !same);
    }
};

QTEST_MAIN(TestListLookup)
#include "tst_list_lookup.moc"
