// Row heights of a long paged list: only rows shown or about to be are
// measured; the others stand at estimated heights that are corrected before
// they are painted, while the row the user reads stays in place.

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonObject>
#include <QListView>
#include <QScrollBar>
#include <QTest>

#include "json_of.h"
#include "models/notifikasi_model.h"
#include "platform/delay.h"
#include "widgets/paged_list.h"

namespace {

constexpr int kRows = 400;

// Notifications whose bodies wrap to one, two or several lines.
QCoro::Task<Result<NotifikasiModel>> page(int number) {
    QJsonArray rows;
    for (int i = 0; i < kRows; ++i) {
        const QString body =
            QStringLiteral("Saldo PPOB masuk ke akun toko Anda. ").repeated(1 + i % 7);
        rows.append(QJsonObject{{"id", i + 1},
                                {"id_toko", 7},
                                {"nama", QStringLiteral("Notifikasi %1").arg(i + 1)},
                                {"deskripsi", body},
                                {"order_id_manual", "0"},
                                {"status", 1},
                                {"created_at", "2024-05-01T10:00:00.000000Z"}});
    }
    const QJsonObject data{{"data", rows}, {"current_page", number}, {"last_page", 1}};
    std::optional<NotifikasiModel> record = NotifikasiModel::fromJson(JsonOf(data));
    co_return Result<NotifikasiModel>::value(std::move(*record));
}

RowCard card(const ResultNotifikasiModel& row) {
    RowCard c;
    c.lines = {{row.nama.value_or(QString()), RowCard::Style::Title},
               {row.deskripsi.value_or(QString())}};
    return c;
}

}  // namespace

class TestRowHeights : public QObject {
    Q_OBJECT
    PagedListView* list = nullptr;

    QListView* view() const { return list->listView(); }
    QModelIndex index(int row) const { return list->model()->index(row, 0); }
    int exactHeight(int row) const {
        return list->delegate()
            ->geometry(list->model()->card(row), list->delegate()->layoutWidth())
            .height;
    }
    // Every row that shows stands at its measured height.
    bool shownRowsExact() const {
        const QRect shown = view()->viewport()->rect();
        for (int r = 0; r < kRows - 1; ++r) {
            const QRect rect = view()->visualRect(index(r));
            if (rect.intersects(shown) &&
                (!list->delegate()->isMeasured(index(r)) || rect.height() != exactHeight(r))) {
                return false;
            }
        }
        return true;
    }
    int topRow() const { return view()->indexAt(QPoint(view()->viewport()->width() / 2, 0)).row(); }
    // Every row stands at the height it has at the present width.
    bool rowsAtPresentWidth() const {
        for (int r = 0; r < kRows; ++r) {
            if (view()->visualRect(index(r)).height() != list->delegate()->rowHeight(r)) {
                return false;
            }
        }
        return true;
    }

private slots:
    void initTestCase() { Delay::setScale(0); }

    void init() {
        PagedList<NotifikasiModel> config;
        config.list = [](int number) { return page(number); };
        config.card = card;
        list = config.build();
        new QAbstractItemModelTester(list->model(),
                                     QAbstractItemModelTester::FailureReportingMode::QtTest, list);
        list->resize(900, 600);
        list->show();
        QVERIFY(QTest::qWaitForWindowExposed(list));
        QTRY_COMPARE(list->model()->rowCount(), kRows);
    }
    void cleanup() {
        delete list;
        list = nullptr;
    }

    void onlyRowsNearTheViewAreMeasured() {
        QTRY_VERIFY(shownRowsExact());
        QVERIFY(list->delegate()->isMeasured(index(0)));
        QVERIFY(!list->delegate()->isMeasured(index(kRows / 2)));
        QVERIFY(!list->delegate()->isMeasured(index(kRows - 1)));

        // Far down, as the scroll bar's drag lands: those rows are measured.
        QScrollBar* bar = view()->verticalScrollBar();
        bar->setValue(bar->maximum() / 2);
        QVERIFY(shownRowsExact());
        bar->setValue(bar->maximum());
        QVERIFY(shownRowsExact());
        QCOMPARE(bar->value(), bar->maximum());  // the end stays the end
        QVERIFY(list->delegate()->isMeasured(index(kRows - 1)));
    }

    // A list that gives its cards' outline estimates its rows as from their
    // cards, building the cards only of rows measured or painted.
    void outlineStandsInForTheCard() {
        int built = 0;
        PagedList<NotifikasiModel> config;
        config.list = [](int number) { return page(number); };
        config.card = [&built](const ResultNotifikasiModel& row) {
            ++built;
            return card(row);
        };
        config.outline = [](const ResultNotifikasiModel& row, RowCardOutline& outline) {
            outline.lines = {
                {RowCard::Style::Title, 2, row.nama.value_or(QString()).size()},
                {RowCard::Style::Subtitle, 2, row.deskripsi.value_or(QString()).size()}};
        };
        std::unique_ptr<PagedListView> outlined(config.build());
        outlined->resize(list->size());
        outlined->show();
        QVERIFY(QTest::qWaitForWindowExposed(outlined.get()));
        QTRY_COMPARE(outlined->model()->rowCount(), kRows);
        QTRY_VERIFY(outlined->delegate()->isMeasured(outlined->model()->index(0, 0)));
        QVERIFY(built > 0);
        QVERIFY(built < kRows / 4);
        for (const int r : {kRows / 2, kRows / 2 + 3, kRows - 2}) {
            QVERIFY(!outlined->delegate()->isMeasured(outlined->model()->index(r, 0)));
            QVERIFY(!list->delegate()->isMeasured(index(r)));
            QCOMPARE(outlined->delegate()->rowHeight(r), list->delegate()->rowHeight(r));
        }
    }

    // Rows above the one on top change height (a new width, a step up into
    // estimated rows): the row on top stays where it is.
    void theRowOnTopStays_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("narrower") << 520;
        QTest::newRow("wider") << 1300;
    }
    void theRowOnTopStays() {
        QFETCH(int, width);
        QScrollBar* bar = view()->verticalScrollBar();
        bar->setValue(bar->maximum() / 2);
        const int top = topRow();
        const int offset = view()->visualRect(index(top)).top();
        list->resize(width, 600);
        QTRY_COMPARE(list->delegate()->layoutWidth() > 0 &&
                         view()->visualRect(index(top)).width() == list->delegate()->layoutWidth(),
                     true);
        QCOMPARE(topRow(), top);
        QCOMPARE(view()->visualRect(index(top)).top(), offset);
        QVERIFY(shownRowsExact());
        // Rows far from the view follow the new width once it stops changing;
        // the row on top stays where it is.
        QTRY_VERIFY(rowsAtPresentWidth());
        QCOMPARE(topRow(), top);
        QCOMPARE(view()->visualRect(index(top)).top(), offset);

        // Stepping up into rows laid out at estimates moves the rows by the step.
        for (int i = 0; i < 80; ++i) {  // well past the rows measured at first
            const int before = view()->visualRect(index(top)).top();
            bar->setValue(bar->value() - 24);
            QCOMPARE(view()->visualRect(index(top)).top(), before + 24);
            QVERIFY(shownRowsExact());
        }
    }
};

QTEST_MAIN(TestRowHeights)
#include "tst_row_heights.moc"
