// The financial reports on their real screens: the menu, the store choosers at a
// head office and a branch, the period screens with their chart and sums alert,
// and the local backend's reports.

#include <QAbstractItemModelTester>
#include <QBarCategoryAxis>
#include <QChart>
#include <QApplication>
#include <QChartView>
#include <QGraphicsTextItem>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLegend>
#include <QLineSeries>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "apiservice/repository.h"
#include "app/my_app.h"
#include "app_test.h"
#include "models/laporankeuangankasir_model.h"
#include "pages/laporankeuangan/laporankeuangan_page.h"
#include "pages/laporankeuangan/laporankeuangandaftar_page.h"
#include "pages/laporankeuangan/laporankeuanganperiode_page.h"
#include "widgets/page_registry.h"
#include "test_support.h"
#include "widgets/alert_dialog.h"
#include "widgets/line_chart.h"
#include "widgets/navigator.h"
#include "widgets/row_card.h"
#include "widgets/row_card_view.h"
#include "widgets/snackbar.h"
#include "widgets/theme.h"

using namespace TestSupport;
using localbackend::Fault;
using localbackend::LocalBackend;
using Kind = LaporankeuanganperiodePage::Kind;

Q_DECLARE_METATYPE(TestSupport::Role)
Q_DECLARE_METATYPE(LaporankeuanganperiodePage::Kind)

namespace {

const QString kToko = QStringLiteral("app/v1/toko");
const QString kDaftar = QStringLiteral("app/v1/laporankeuangandaftar/list");

// Builds the path both loads of a period go to; for example, Kind::Kasir with "bulan" gives
// "app/v1/laporankeuangankasir/bulan", and any other kind takes the laporankeuanganppob prefix.
// The rows request and the sums request share this one path, so counts and faults on it cover
// both.
QString reportPath(Kind kind, const QString& periode) {
    return QStringLiteral("app/v1/") +
           (kind == Kind::Kasir ? QStringLiteral("laporankeuangankasir/")
                                : QStringLiteral("laporankeuanganppob/")) +
           periode;
}

// A report reply written by hand, keys in the order given.
QByteArray reply(const QByteArray& data, const QByteArray& jumlah) {
    // For example, reply("[]", "[]") gives {"success":true,"data":[],"jumlah":[]}. The parts are
    // pasted in as raw JSON text with no escaping or checking, so a test can send values that no
    // JSON writer would produce, such as integers past 64 bits.
    return R"({"success":true,"data":)" + data + R"(,"jumlah":)" + jumlah + "}";
}

// A month of the cashier report whose neighbouring days take close values in
// every series, as a busy shop's month does.
QByteArray crowdedMonth() {
    // Each of the 31 rows follows the day number. Odd days get tunai 55500 and even days 45500,
    // and harga_dasar is always 9000 below that. qris is 12500 on days divisible by 3 and 0
    // otherwise, and qty is day % 5 + 3. Day 1 gives tunai 55500, qris 0, harga_dasar 46500, qty 4
    // and periode "01". Day 3 gives qris 12500 and qty 6.
    QByteArray rows;
    for (int day = 1; day <= 31; ++day) {
        const int tunai = day % 2 ? 55500 : 45500;
        rows += (day > 1 ? "," : "") +
                QStringLiteral(R"({"tunai":"%1","qris":"%2","edc":"0","harga_dasar":"%3",)"
                               R"("qty":"%4","kasbon":"0","periode":"%5"})")
                    .arg(tunai)
                    .arg(day % 3 ? 0 : 12500)
                    .arg(tunai - 9000)
                    .arg(day % 5 + 3)
                    .arg(day, 2, 10, QLatin1Char('0'))
                    .toUtf8();
    }
    // The sums are an empty list, so loading this month opens no sums alert.
    // crowdedLabelsStayReadable relies on this when it expects no alert after tapping the month.
    return reply("[" + rows + "]", "[]");
}

// Collects the titles of the alerts openAlerts finds, in its order. Tests compare the whole list,
// so a second alert or a missing one fails the comparison, not just a wrong title.
QStringList alertTitles(Navigator* nav) {
    QStringList titles;
    for (AlertDialog* a : openAlerts(nav)) {
        titles << a->title();
    }
    return titles;
}

}  // namespace

// Each private slot is one test run against the real navigator and the local backend that AppTest
// provides. The members nav, app and backend come from AppTest and are shared by every test, which
// is why init and cleanup put them back to a known state around each one.
class TestLaporankeuangan : public AppTest {
    Q_OBJECT

    LaporankeuanganperiodePage* openReport(Kind kind, const QString& idToko) {
        // The page name picks the kind, and id_toko is passed as a creation argument.
        // pushAndRemoveAll then makes this report the only page on the stack, so earlier pages and
        // their pending loads from another test do not stay beneath it.
        auto* page = static_cast<LaporankeuanganperiodePage*>(
            Pages::create(kind == Kind::Kasir ? QStringLiteral("LaporankeuangankasirPage")
                                              : QStringLiteral("LaporankeuanganppobPage"),
                          {{"id_toko", idToko}}));
        nav->pushAndRemoveAll(page);
        return page;
    }
    // Waits for both loads of the period and closes the sums alert.
    void settle(Kind kind, const QString& periode, int requests = 2) {
        // Polls until the path has seen exactly `requests` requests. Callers that return to a
        // period they loaded before pass the running total: a second visit to "hari" passes 4, and
        // periodsAndTheirAlerts passes before + 2. Without that total, the wait would pass at once
        // on the old count.
        QTRY_COMPARE(backend->requestsTo(reportPath(kind, periode)).size(), requests);
        // Waiting for repliesTaken() as well keeps a test from asserting on the page before the
        // replies to those requests have been handled.
        QTRY_VERIFY(repliesTaken());
    }
    LaporankeuangandaftarPage* openChooser(const QString& name) {
        // The cast assumes the name given is one of the chooser pages; every caller passes a
        // ...daftarPage name.
        auto* page = static_cast<LaporankeuangandaftarPage*>(Pages::create(name));
        // The tester is parented to the model, so it lives and dies with it. For as long as the
        // page exists, any breach of the item model contract while rows arrive fails the running
        // test through Qt Test.
        new QAbstractItemModelTester(
            page->model(), QAbstractItemModelTester::FailureReportingMode::QtTest, page->model());
        nav->pushAndRemoveAll(page);
        return page;
    }
    void clickCard(LaporankeuangandaftarPage* page, int row) {
        RowCardView* view = page->view();
        // The rect of row `row` in column 0; the click lands on its centre in viewport
        // coordinates.
        const QRect rect = view->visualRect(page->model()->index(row, 0));
        // An empty rect means the card is not laid out yet, and a click on it would hit nothing. A
        // failed QVERIFY here returns from this helper only; the failure still counts for the
        // running test.
        QVERIFY(!rect.isEmpty());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    }
    QStringList cardTexts(LaporankeuangandaftarPage* page) {
        // Reads each card's display text, the default role of data(), top to bottom. Before the
        // store record arrives this text can be just "\nEmail ".
        QStringList texts;
        for (int r = 0; r < page->model()->rowCount(); ++r) {
            texts << page->model()->index(r, 0).data().toString();
        }
        return texts;
    }

private slots:
    void initTestCase() {
        setUpBackend();
        // Signing in as Owner here sets the session the tests start with; cleanup signs in as
        // Owner again after each test, so a test that switches to BranchOwner does not leak that
        // role.
        signIn(Role::Owner);
        openApp();
    }
    // Tests compare request counts with absolute numbers, such as exactly one request to kDaftar.
    // That relies on the backend being reset before each test.
    void init() { resetBackend(); }
    void cleanup() {
        // crowdedLabelsStayReadable narrows the window to 640, so the next test gets 1000 by 720
        // back here.
        app->resize(1000, 720);
        // An empty widget replaces the whole stack. The page under test and its alerts go away
        // before the replies still in flight are awaited.
        nav->pushAndRemoveAll(new QWidget);
        QTRY_VERIFY(repliesTaken());
        // Waits until no snackbar text is left, so a snackbar from this test cannot be seen by the
        // next test's lastSnackbarText or snackbarsShown.
        QTRY_COMPARE(Snackbar::currentText(nav), QString());
        clearSession();
        signIn(Role::Owner);
    }
    void cleanupTestCase() {
        // The app is released before the backend it was started against.
        app.reset();
        backend.reset();
    }

    void menuOpensBothChoosers_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("chooser");
        QTest::newRow("cashier") << "Laporan Keuangan Kasir"
                                 << "LaporankeuangankasirdaftarPage";
        QTest::newRow("PPOB") << "Laporan Keuangan PPOB"
                              << "LaporankeuanganppobdaftarPage";
    }
    void menuOpensBothChoosers() {
        QFETCH(QString, button);
        QFETCH(QString, chooser);
        nav->pushAndRemoveAll(Pages::create("LaporankeuanganPage"));
        // click() looks up the button by its visible text under nav and returns false if none is
        // found. The QVERIFY stops the row there instead of waiting on a page that would never
        // open.
        QVERIFY(click(nav, button));
        QTRY_COMPARE(topName(nav), chooser);
    }

    // Both choosers show the same cards; a tap opens the report of the chooser's
    // kind for the card's store, a branch included.
    void chooserAtHeadOffice_data() {
        QTest::addColumn<QString>("chooser");
        QTest::addColumn<QString>("report");
        QTest::newRow("cashier") << "LaporankeuangankasirdaftarPage"
                                 << "LaporankeuangankasirPage";
        QTest::newRow("PPOB") << "LaporankeuanganppobdaftarPage"
                              << "LaporankeuanganppobPage";
    }
    void chooserAtHeadOffice() {
        QFETCH(QString, chooser);
        QFETCH(QString, report);
        LaporankeuangandaftarPage* page = openChooser(chooser);
        // Three cards come back for the Owner: the own store first, then its two branches in the
        // order they are listed.
        QTRY_COMPARE(page->model()->rowCount(), 3);
        QCOMPARE(cardTexts(page),
                 (QStringList{"Toko Sumber Rejeki\nEmail toko@sorvina.local",
                              "Toko Sumber Rejeki Cabang Godean\nEmail cabang@sorvina.local",
                              "Toko Sumber Rejeki Cabang Bantul\nEmail bantul@sorvina.local"}));
        // Only one list request is made on opening. It carries the head office's id as id_toko.
        QCOMPARE(backend->requestsTo(kDaftar).size(), 1);
        QCOMPARE(backend->requestsTo(kDaftar).at(0).queryValue("id_toko"),
                 QString::number(LocalBackend::kHeadOfficeStoreId));
        if (chooser.contains("kasir")) {
            screenshot(app.get(), "laporankeuangan_chooser_head_office");
        }

        // Row 1 is the Godean branch, whose report must be asked for with id_toko 12 and nothing
        // else in the query.
        clickCard(page, 1);
        QTRY_COMPARE(topName(nav), report);
        const Kind kind = report.contains("kasir") ? Kind::Kasir : Kind::Ppob;
        settle(kind, "hari");
        for (const auto& r : backend->requestsTo(reportPath(kind, "hari"))) {
            // Comparing the whole query list, rather than one value, also fails if any extra
            // parameter is sent.
            QCOMPARE(r.query, (QList<QPair<QString, QString>>{{"id_toko", "12"}}));
        }
        // After popping back to the chooser, the head office card's report loads "hari" again. The
        // total on that path is now 4, and the newest request carries the head office id.
        nav->pop();
        clickCard(page, 0);
        settle(kind, "hari", 4);
        QCOMPARE(backend->requestsTo(reportPath(kind, "hari")).last().queryValue("id_toko"),
                 QString::number(LocalBackend::kHeadOfficeStoreId));
    }

    void chooserAtBranchAsksForNoList() {
        clearSession();
        signIn(Role::BranchOwner);
        LaporankeuangandaftarPage* page = openChooser("LaporankeuangankasirdaftarPage");
        // A branch owner sees only its own store's card, built without the list request: kDaftar
        // stays at zero requests.
        QTRY_COMPARE(cardTexts(page).value(0),
                     QString("Toko Sumber Rejeki Cabang Godean\nEmail cabang@sorvina.local"));
        QTRY_VERIFY(repliesTaken());
        QCOMPARE(page->model()->rowCount(), 1);
        QCOMPARE(backend->requestsTo(kDaftar).size(), 0);
    }

    // Until the store record is in, the own card opens nothing; then it opens the
    // report of the store's id.
    void ownCardWaitsForTheRecord() {
        // The store record reply is held until releaseHeld. While it is held, the chooser has a
        // card with an empty name and email.
        backend->failNext(kToko, Fault::held());
        LaporankeuangandaftarPage* page = openChooser("LaporankeuanganppobdaftarPage");
        QTRY_COMPARE(backend->requestsTo(kToko).size(), 1);
        QCOMPARE(cardTexts(page), QStringList{"\nEmail "});
        clickCard(page, 0);  // a tap pushes at once, or never
        // A tap on the card without its record pushes nothing. The chooser is still on top once
        // the click returns, and no deferred push is expected.
        QCOMPARE(topName(nav), QString("LaporankeuanganppobdaftarPage"));
        backend->releaseHeld();
        QTRY_COMPARE(cardTexts(page).value(0),
                     QString("Toko Sumber Rejeki\nEmail toko@sorvina.local"));
        clickCard(page, 0);
        QTRY_COMPARE(topName(nav), QString("LaporankeuanganppobPage"));
        settle(Kind::Ppob, "hari");
        QCOMPARE(backend->requestsTo(reportPath(Kind::Ppob, "hari")).at(0).queryValue("id_toko"),
                 QString::number(LocalBackend::kHeadOfficeStoreId));
    }

    void chooserFailures_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("cards");
        // Either failing request still leaves one card, the own store's. A failed store record
        // shows a card, and a failed branch list does not remove the own card.
        QTest::newRow("store record") << kToko << 1;
        QTest::newRow("further stores") << kDaftar << 1;
    }
    void chooserFailures() {
        QFETCH(QString, path);
        QFETCH(int, cards);
        backend->failNext(path, Fault::status(500));
        LaporankeuangandaftarPage* page = openChooser("LaporankeuangankasirdaftarPage");
        // Both failures show the same snackbar text. The row count is only read after all replies
        // are handled, so a late reply cannot change it.
        QTRY_COMPARE(lastSnackbarText(), QString("Gagal Menampilkan Data"));
        QTRY_VERIFY(repliesTaken());
        QCOMPARE(page->model()->rowCount(), cards);
    }

    // Opening loads "hari" for the screen's store; every tap (the selected one
    // too) loads its period again and opens the sums under its title.
    void periodsAndTheirAlerts_data() {
        QTest::addColumn<Kind>("kind");
        QTest::newRow("cashier") << Kind::Kasir;
        QTest::newRow("PPOB") << Kind::Ppob;
    }
    void periodsAndTheirAlerts() {
        QFETCH(Kind, kind);
        LaporankeuanganperiodePage* page = openReport(kind, "7");
        // The window title and the chart title both come from LaporankeuanganperiodePage::title
        // for this kind.
        QCOMPARE(page->windowTitle(), LaporankeuanganperiodePage::title(kind));
        QCOMPARE(page->chart()->view()->chart()->title(), LaporankeuanganperiodePage::title(kind));
        settle(kind, "hari");
        QTRY_COMPARE(alertTitles(nav), QStringList{"Laporan Keuangan Hari Ini"});
        QVERIFY(click(nav, "Tutup"));
        QTRY_VERIFY(openAlerts(nav).isEmpty());

        // The period buttons are indexed in the order "hari", "bulan", "tahun", "semua", and
        // titles[i] is the alert title for periodes[i].
        const QStringList periodes{"hari", "bulan", "tahun", "semua"};
        const QStringList titles{"Laporan Keuangan Hari Ini", "Laporan Keuangan Bulan Ini",
                                 "Laporan Keuangan Tahun Ini", "Laporan Keuangan Semua"};
        // The order 3, 1, 1, 0 visits the last button first and taps index 1 twice in a row. The
        // second tap on an already selected period must still make two fresh requests and open its
        // alert again.
        for (int i : {3, 1, 1, 0}) {
            // The count is taken before the tap, because periods visited earlier already have
            // requests; settle then waits for exactly two more.
            const int before = backend->requestsTo(reportPath(kind, periodes[i])).size();
            QTest::mouseClick(page->periodButton(i), Qt::LeftButton);
            QCOMPARE(page->selectedIndex(), i);
            settle(kind, periodes[i], before + 2);
            QTRY_COMPARE(alertTitles(nav), QStringList{titles[i]});
            if (kind == Kind::Kasir && i == 1) {
                // Waits until the alert's slide-in animation, if it has one, has stopped, so the
                // screenshot shows the alert in place and not mid-slide.
                const auto* slide = openAlerts(nav).first()->findChild<QPropertyAnimation*>();
                QTRY_VERIFY(!slide || slide->state() == QAbstractAnimation::Stopped);
                screenshot(app.get(), "laporankeuangan_kasir_bulan_alert");
            }
            for (const auto& r : backend->requestsTo(reportPath(kind, periodes[i]))) {
                QCOMPARE(r.query, (QList<QPair<QString, QString>>{{"id_toko", "7"}}));
            }
            // Each alert is closed before the next tap, so alertTitles compares against a single
            // open alert.
            QVERIFY(click(nav, "Tutup"));
            QTRY_VERIFY(openAlerts(nav).isEmpty());
        }
    }

    // The chart from rows as sent: the series in their colours over the periods,
    // values in plain digits; a value that is no whole number has no point.
    void chartSeries() {
        // The body replaces both loads of "hari", the rows and the sums, because of the count of
        // 2. The sums list is empty, so no alert opens.
        backend->failNext(reportPath(Kind::Kasir, "hari"),
                          Fault::body(200, reply(R"([
                {"tunai":"1500000","qris":"12.5","edc":null,"harga_dasar":"-3","qty":7,"periode":"08:00"},
                {"tunai":"250","qris":"0","edc":"1000.00","harga_dasar":"x","kasbon":"5","periode":"09:00"}])",
                                                 "[]")),
                          2);
        LaporankeuanganperiodePage* page = openReport(Kind::Kasir, "7");
        settle(Kind::Kasir, "hari");
        LineChart* chart = page->chart();
        // Categories are the rows' periode values in the order sent, on the chart and on its
        // category axis alike.
        QCOMPARE(chart->categories(), (QStringList{"08:00", "09:00"}));
        QCOMPARE(chart->categoryAxis()->categories(), (QStringList{"08:00", "09:00"}));
        // Each entry gives a series name, its colour and its points, with x as the row index. In
        // row 0, qris "12.5" is not whole, edc is null and kasbon is absent, so none of them gets
        // a point. Row 1's harga_dasar "x" gets none either. "1000.00" becomes 1000, "-3" becomes
        // -3, and qty 7, sent as a number, becomes 7.
        const struct {
            const char* name;
            QRgb color;
            QList<QPointF> points;
        } expected[] = {
            {"Tunai", 0xFF4CAF50, {{0, 1500000}, {1, 250}}},
            {"QRIS", 0xFF4CAF50, {{1, 0}}},
            {"EDC", 0xFF4CAF50, {{1, 1000}}},
            {"Harga Dasar", 0xFF2196F3, {{0, -3}}},
            {"Qty", 0xFFFF9800, {{0, 7}}},
            {"Kasbon", 0xFFF44336, {{1, 5}}},
        };
        // There are six series even when some of them have a single point.
        QCOMPARE(chart->lines().size(), 6);
        for (int s = 0; s < 6; ++s) {
            QCOMPARE(chart->lines()[s]->name(), QString(expected[s].name));
            QCOMPARE(chart->lines()[s]->color().rgba(), expected[s].color);
            QCOMPARE(chart->lines()[s]->points(), expected[s].points);
        }
        QVERIFY(chart->view()->chart()->legend()->isVisible());
        // Point labels come series by series, each in row order: Tunai 1500000 and 250, then QRIS
        // 0, EDC 1000, Harga Dasar -3, Qty 7 and Kasbon 5. The numbers are written in plain digits
        // with no separators.
        QTRY_COMPARE(chart->pointLabels(),
                     (QStringList{"1500000", "250", "0", "1000", "-3", "7", "5"}));
        // The format "%.0f" writes axis values as whole numbers without exponent notation.
        QCOMPARE(chart->valueAxis()->labelFormat(), QString("%.0f"));

        // A click shows the nearest point.
        const QPoint top = chart->pointPosition(0, 0);
        // A spot 3 right and 4 down from the first Tunai point still picks that point. The tooltip
        // is the series name, a newline, then "periode : value".
        QCOMPARE(chart->tooltipAt(top + QPoint(3, 4)), QString("Tunai\n08:00 : 1500000"));
        QTest::mouseClick(chart->view()->viewport(), Qt::LeftButton, {}, top + QPoint(3, 4));
        QTRY_COMPARE(QToolTip::text(), QString("Tunai\n08:00 : 1500000"));
        screenshot(app.get(), "laporankeuangan_chart_values");
    }

    // Every row has its own place under its own label, in the order received:
    // repeated periods are repeated, an empty one is an empty tick, and each
    // point, its value and its tooltip stand under the row they come from.
    void rowsUnderTheirOwnPeriods() {
        backend->failNext(reportPath(Kind::Kasir, "hari"),
                          Fault::body(200, reply(R"([
                {"tunai":"100","periode":"Sen"},{"tunai":"400","periode":"Sen"},
                {"tunai":"700","periode":"Sel"},{"tunai":"1000","periode":""}])",
                                                 "[]")),
                          2);
        LaporankeuanganperiodePage* page = openReport(Kind::Kasir, "7");
        settle(Kind::Kasir, "hari");
        LineChart* chart = page->chart();
        // Two rows share "Sen" and the last has an empty periode. Each still gets its own
        // category, in the order received, rather than being merged.
        const QStringList periods{"Sen", "Sen", "Sel", ""};
        QCOMPARE(chart->categories(), periods);
        QTRY_COMPARE(chart->pointLabels(), (QStringList{"100", "400", "700", "1000"}));

        // The x axis's labels as drawn, left to right, from the chart's scene: the
        // texts between the plot and the legend.
        QChart* c = chart->view()->chart();
        // Both the plot area and the legend are mapped into scene coordinates, so they can be
        // compared with each text item's sceneBoundingRect.
        const QRectF plot = c->mapToScene(c->plotArea()).boundingRect();
        const qreal legendTop = c->mapToScene(c->legend()->geometry()).boundingRect().top();
        QList<QPair<qreal, QString>> labels;
        for (QGraphicsItem* item : chart->view()->scene()->items()) {
            auto* text = dynamic_cast<QGraphicsTextItem*>(item);
            if (!text || !text->isVisible()) {
                continue;
            }
            const QRectF at = text->sceneBoundingRect();
            // Keeps the text items whose centre lies below the plot, above the legend and within
            // the plot's width: the category labels. Axis value labels lie to the side and legend
            // entries lie below, so both are excluded.
            if (at.center().y() > plot.bottom() && at.center().y() < legendTop &&
                at.center().x() > plot.left() && at.center().x() < plot.right()) {
                // The text has U+200B characters removed before it is stored, so only the visible
                // text is compared with the periods.
                labels.append({at.center().x(), text->toPlainText().remove(QChar(0x200B))});
            }
        }
        // Sorting by centre x gives the labels left to right. An empty label still takes part, so
        // the "" in periods has a drawn place of its own.
        std::sort(labels.begin(), labels.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        QStringList texts;
        for (const auto& label : labels) {
            texts << label.second;
        }
        QCOMPARE(texts, periods);
        // One quarter of a category's width is the allowed gap. With an 800 px wide plot and four
        // rows, step is 200, and each point must lie within 50 px of its label's x.
        const qreal step = plot.width() / periods.size();
        const QList<LineChart::DrawnLabel> drawn = chart->drawnLabels();
        QCOMPARE(drawn.size(), periods.size());
        for (int i = 0; i < periods.size(); ++i) {
            // The label's scene x is mapped to view coordinates, the same space pointPosition
            // returns.
            const qreal labelX = chart->view()->mapFromScene(QPointF(labels[i].first, 0)).x();
            const QPoint point = chart->pointPosition(0, i);
            QVERIFY2(std::abs(point.x() - labelX) < step / 4,
                     qPrintable(QStringLiteral("row %1 at %2, its label at %3")
                                    .arg(i)
                                    .arg(point.x())
                                    .arg(labelX)));
            // drawnLabels must list one label per row, in row order, each drawn at exactly the
            // pixel of its point.
            QCOMPARE(drawn[i].category, i);
            QCOMPARE(drawn[i].at, point);
        }
        // pointPosition(0, 2) is the third row, whose periode "Sel" appears in the tooltip instead
        // of the repeated "Sen".
        QCOMPARE(chart->tooltipAt(chart->pointPosition(0, 2)), QString("Tunai\nSel : 700"));
        screenshot(app.get(), "laporankeuangan_chart_repeated_periods");
    }

    // A month whose neighbouring days take close values: every label drawn
    // stands clear of the others and of every point, near its own point; a
    // value left without room shows when the pointer rests on its point.
    void crowdedLabelsStayReadable_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("laptop") << 1000;
        QTest::newRow("narrow") << 640;
    }
    void crowdedLabelsStayReadable() {
        QFETCH(int, width);
        app->resize(width, 720);
        // The crowded month replaces both loads of "bulan", so the month's sums are empty. Opening
        // still loads "hari" from the backend first, and that alert has to be closed before the
        // period tap.
        backend->failNext(reportPath(Kind::Kasir, "bulan"), Fault::body(200, crowdedMonth()), 2);
        LaporankeuanganperiodePage* page = openReport(Kind::Kasir, "7");
        settle(Kind::Kasir, "hari");
        QVERIFY(click(nav, "Tutup"));
        QTest::mouseClick(page->periodButton(1), Qt::LeftButton);
        settle(Kind::Kasir, "bulan");  // the month's sums are empty: no alert
        QTRY_VERIFY(openAlerts(nav).isEmpty());
        LineChart* chart = page->chart();
        // One category per day of crowdedMonth.
        QCOMPARE(chart->categories().size(), 31);
        QTRY_VERIFY(!chart->drawnLabels().isEmpty());
        const QList<LineChart::DrawnLabel> drawn = chart->drawnLabels();

        QSet<QPair<int, int>> labelled;
        for (int a = 0; a < drawn.size(); ++a) {
            const LineChart::DrawnLabel& label = drawn[a];
            // Records which (series, row) pairs got a label. Every point not in this set must
            // instead show its value in a tooltip later.
            labelled.insert({label.series, label.category});
            // A label's text is the plain number of the value it stands for. The dereference
            // assumes that value is present, which holds for every labelled point.
            QCOMPARE(label.text,
                     QString::number(*chart->series()[label.series].values[label.category]));
            QCOMPARE(label.at, chart->pointPosition(label.series, label.category));
            // The whole label box must fit inside the viewport, so no label is cut off at an edge.
            QVERIFY(chart->view()->viewport()->rect().contains(label.box));
            // Near its own point: within two lines of it.
            const QPoint off = label.box.center() - label.at;
            // Allowed offsets grow with the box. A 14 px high, 50 px wide label may sit up to 33
            // px above or below its point and up to 55 px to either side.
            QVERIFY2(std::abs(off.y()) <= 2 * label.box.height() + 5 &&
                         std::abs(off.x()) <= label.box.width() + 5,
                     qPrintable(QStringLiteral("%1 at %2,%3 drawn %4,%5 away")
                                    .arg(label.text)
                                    .arg(label.at.x())
                                    .arg(label.at.y())
                                    .arg(off.x())
                                    .arg(off.y())));
            // Each pair of labels is checked once, by pairing a with every later b. The message
            // numbers days from 1 by adding 1 to the row.
            for (int b = a + 1; b < drawn.size(); ++b) {
                QVERIFY2(!label.box.intersects(drawn[b].box),
                         qPrintable(QStringLiteral("%1 (series %2, day %3) over %4 (series %5, day "
                                                   "%6)")
                                        .arg(label.text)
                                        .arg(label.series)
                                        .arg(label.category + 1)
                                        .arg(drawn[b].text)
                                        .arg(drawn[b].series)
                                        .arg(drawn[b].category + 1)));
            }
        }
        // No label covers a point, its own or another's.
        QList<QPair<int, int>> unlabelled;
        for (int s = 0; s < chart->series().size(); ++s) {
            for (int i = 0; i < 31; ++i) {
                const QPoint point = chart->pointPosition(s, i);
                for (const LineChart::DrawnLabel& label : drawn) {
                    // A label box must not contain any point of any series, so values stay
                    // readable where lines meet.
                    QVERIFY(!label.box.contains(point));
                }
                if (!labelled.contains({s, i})) {
                    unlabelled.append({s, i});
                }
            }
        }
        // The tops of the busiest series are all written out.
        for (int i = 0; i < 31; ++i) {
            // Series 0 has the highest values of the month, and each of its 31 points must carry a
            // label.
            QVERIFY2(labelled.contains({0, i}), qPrintable(QString::number(i + 1)));
        }
        screenshot(app.get(), QStringLiteral("laporankeuangan_crowded_%1").arg(width));

        // The pointer resting on a point without its label shows its value
        // (among those of other such points under it); on a labelled point
        // nothing shows.
        QVERIFY(!unlabelled.isEmpty());
        QWidget* viewport = chart->view()->viewport();
        const auto rest = [&](const QPoint& pos) {
            QTest::mouseMove(viewport, pos);
            // What the toolkit sends once the pointer rests.
            QHelpEvent help(QEvent::ToolTip, pos, viewport->mapToGlobal(pos));
            // The event is sent directly to the viewport, so the test does not wait for the
            // pointer to rest.
            QApplication::sendEvent(viewport, &help);
        };
        // Whether the tooltip names the point: its series, then its row and value.
        const auto names = [&](int s, int i) {
            // The tooltip may list several points under the pointer, two lines per point: the
            // series name, then "category : value". The loop steps by two and looks for the
            // point's pair.
            const QStringList lines = QToolTip::text().split('\n');
            const QString value =
                chart->categories()[i] + " : " + QString::number(*chart->series()[s].values[i]);
            for (int k = 0; k + 1 < lines.size(); k += 2) {
                if (lines[k] == chart->series()[s].name && lines[k + 1] == value) {
                    return true;
                }
            }
            return false;
        };
        // Only the first and last unlabelled points are tried. Each is hit one pixel off its
        // centre, so the lookup must also work near a point and not only exactly on it.
        for (const auto& [s, i] : {unlabelled.first(), unlabelled.last()}) {
            rest(chart->pointPosition(s, i) + QPoint(1, 1));
            QTRY_VERIFY2(QToolTip::isVisible() && names(s, i), qPrintable(QToolTip::text()));
        }
        // Resting on a labelled point must hide any tooltip, including the one shown for the
        // previous point.
        rest(chart->pointPosition(drawn.first().series, drawn.first().category));
        QTRY_VERIFY(!QToolTip::isVisible());
    }

    // "Semua" over three years: the value axis ends at the first round step
    // above the highest value (10,000,000 for 9,296,500, not twice as high),
    // and every label drawn stands clear of the series' lines.
    void yearsAxisAndLabelsClearOfLines() {
        // Three years, one row each. The highest value is tunai 9296500 in 2025, and the smaller
        // series (qris, edc, qty, kasbon) stay under 700000.
        const QByteArray rows = R"([
            {"tunai":"5120000","qris":"120000","edc":"310000","harga_dasar":"3900000","qty":"410","kasbon":"95000","periode":"2023"},
            {"tunai":"7345000","qris":"268000","edc":"455000","harga_dasar":"5600000","qty":"655","kasbon":"120000","periode":"2024"},
            {"tunai":"9296500","qris":"403500","edc":"692500","harga_dasar":"7050000","qty":"880","kasbon":"150000","periode":"2025"}])";
        backend->failNext(reportPath(Kind::Kasir, "semua"), Fault::body(200, reply(rows, "[]")), 2);
        LaporankeuanganperiodePage* page = openReport(Kind::Kasir, "7");
        settle(Kind::Kasir, "hari");
        QVERIFY(click(nav, "Tutup"));
        QTest::mouseClick(page->periodButton(3), Qt::LeftButton);
        settle(Kind::Kasir, "semua");
        QTRY_VERIFY(openAlerts(nav).isEmpty());
        LineChart* chart = page->chart();
        // The axis runs from 0 up to 10000000, the first round step above 9296500.
        QCOMPARE(chart->valueAxis()->max(), 10000000.0);
        QCOMPARE(chart->valueAxis()->min(), 0.0);
        QTRY_VERIFY(!chart->drawnLabels().isEmpty());
        screenshot(app.get(), "laporankeuangan_semua_years");
        // Each line from point to point, as drawn.
        QList<QLineF> lines;
        for (int s = 0; s < chart->series().size(); ++s) {
            // Connects each series' present values in category order. A missing value is skipped
            // and not joined to 0, so the segments match the lines drawn across gaps.
            std::optional<QPoint> last;
            for (int i = 0; i < chart->categories().size(); ++i) {
                // QList::value returns an empty optional for an index past the end, so a short
                // values list counts as missing.
                if (!chart->series()[s].values.value(i)) {
                    continue;
                }
                const QPoint at = chart->pointPosition(s, i);
                if (last) {
                    lines.append(QLineF(*last, at));
                }
                last = at;
            }
        }
        QVERIFY(lines.size() >= 6);
        // A label stands clear of the lines; where none can (the small series
        // crowd together near 0), the line passes behind a backing that keeps
        // the digits clear: no pixel of a line's own colour inside the label.
        const QImage shown = chart->view()->viewport()->grab().toImage();
        QSet<QRgb> lineColours;
        for (const LineChart::Series& series : chart->series()) {
            // rgb() sets alpha to 0xFF. Each grabbed pixel is forced to full alpha as well before
            // comparing, so alpha alone cannot make a line colour seem absent.
            lineColours.insert(series.color.rgb());
        }
        // These are the labels of the large values, which are expected to find a place off every
        // line. The remaining labels may lie on a line, but then none of that line's pixels may
        // show inside the box.
        const QStringList clearOfLines{"9296500", "7345000", "5120000", "7050000",
                                       "5600000", "3900000", "692500"};
        for (const LineChart::DrawnLabel& label : chart->drawnLabels()) {
            // The box is shrunk by one pixel on each side, so a line that only touches its edge
            // does not count as crossing.
            const QRectF box = QRectF(label.box).adjusted(1, 1, -1, -1);
            bool crosses = false;
            for (const QLineF& line : lines) {
                // Crossing the box: an end inside it, or crossing one of its sides.
                crosses = crosses || box.contains(line.p1()) || box.contains(line.p2());
                const QLineF sides[] = {{box.topLeft(), box.topRight()},
                                        {box.topRight(), box.bottomRight()},
                                        {box.bottomRight(), box.bottomLeft()},
                                        {box.bottomLeft(), box.topLeft()}};
                for (const QLineF& side : sides) {
                    crosses =
                        crosses || line.intersects(side, nullptr) == QLineF::BoundedIntersection;
                }
            }
            QVERIFY2(!crosses || !clearOfLines.contains(label.text), qPrintable(label.text));
            // The pixel scan uses the same inset and is clipped to the image, so it never reads
            // outside the grab.
            const QRect pixels = label.box.adjusted(1, 1, -1, -1) & shown.rect();
            for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
                for (int x = pixels.left(); x <= pixels.right(); ++x) {
                    QVERIFY2(!lineColours.contains(shown.pixel(x, y) | 0xFF000000),
                             qPrintable(label.text));
                }
            }
        }
        int tunai = 0;  // the highest series is written out whole
        for (const LineChart::DrawnLabel& label : chart->drawnLabels()) {
            tunai += label.series == 0 ? 1 : 0;
        }
        // Three categories give three Tunai labels, one per year.
        QCOMPARE(tunai, 3);
    }

    void ppobChartAndEmptyChart() {
        LaporankeuanganperiodePage* page = openReport(Kind::Ppob, "7");
        settle(Kind::Ppob, "hari");
        LineChart* chart = page->chart();
        // The PPOB chart has two series, Prabayar then Pascabayar, each in its own colour.
        QCOMPARE(chart->lines().size(), 2);
        QCOMPARE(chart->lines()[0]->name(), QString("Prabayar"));
        QCOMPARE(chart->lines()[0]->color().rgba(), QRgb(0xFF4CAF50));
        QCOMPARE(chart->lines()[1]->name(), QString("Pascabayar"));
        QCOMPARE(chart->lines()[1]->color().rgba(), QRgb(0xFF2196F3));

        QVERIFY(click(nav, "Tutup"));
        QTest::mouseClick(page->periodButton(1), Qt::LeftButton);
        settle(Kind::Ppob, "bulan");
        // Waits for the month's labels, so the screenshot shows a drawn chart.
        QTRY_VERIFY(!chart->pointLabels().isEmpty());
        QVERIFY(click(nav, "Tutup"));
        QTRY_VERIFY(openAlerts(nav).isEmpty());
        screenshot(app.get(), "laporankeuangan_ppob_bulan");

        // Both loads of "tahun" get an empty list, which tests the empty chart. Both series stay
        // in place with no points, and no alert opens for empty sums.
        backend->failNext(reportPath(Kind::Ppob, "tahun"), Fault::body(200, reply("[]", "[]")), 2);
        QTest::mouseClick(page->periodButton(2), Qt::LeftButton);
        settle(Kind::Ppob, "tahun");
        QVERIFY(chart->categories().isEmpty());
        QCOMPARE(chart->lines().size(), 2);
        QVERIFY(chart->lines()[0]->points().isEmpty());
        QVERIFY(chart->pointLabels().isEmpty());
        QVERIFY(openAlerts(nav).isEmpty());  // no sums, no alert
        screenshot(app.get(), "laporankeuangan_chart_empty");
    }

    // The sums as received, the best sellers stripped of their brackets and of
    // the screen's own key label, members in the order the server wrote them.
    void sumsAlertText_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QByteArray>("jumlah");
        QTest::addColumn<QString>("text");
        // The key named in each expected text is stripped from the best sellers on its own
        // screen's kind: nama_barang on Kasir and product on PPOB. Every other key stays as "key:
        // value". Fields missing from the first sums object show as null.
        QTest::newRow("cashier, two products")
            << Kind::Kasir
            << QByteArray(R"([{"jumlah_pemasukan":1500000,"jumlah_hargadasar":"900000",)"
                          R"("jumlah_qty":12,"jumlah_kasbon":0,"jumlah_keuntungan":600000,)"
                          R"("produk_terlaris":[{"nama_barang":"Kopi"},{"nama_barang":"Teh"}]}])")
            << "Jumlah Pemasukan: 1500000 Jumlah Harga Dasar: 900000 Jumlah Qty: 12 "
               "Jumlah Kasbon: 0 Jumlah Keuntungan: 600000 Produk Terlaris:  Kopi,  Teh";
        // Only the first object of the sums list is shown; the second one with jumlah_pemasukan 1
        // changes nothing. 2.50 is shown as 2.5, and a JSON null as null.
        QTest::newRow("cashier, nulls and one product")
            << Kind::Kasir
            << QByteArray(R"([{"jumlah_pemasukan":null,"jumlah_qty":2.50,)"
                          R"("produk_terlaris":[{"nama_barang":"Kopi"}]},{"jumlah_pemasukan":1}])")
            << "Jumlah Pemasukan: null Jumlah Harga Dasar: null Jumlah Qty: 2.5 "
               "Jumlah Kasbon: null Jumlah Keuntungan: null Produk Terlaris:  Kopi";
        QTest::newRow("cashier keeps the PPOB label and the order received")
            << Kind::Kasir
            << QByteArray(R"([{"produk_terlaris":[{"qty":3.0,"nama_barang":"Kopi",)"
                          R"("product":"Teh"}],"jumlah_pemasukan":"5"}])")
            << "Jumlah Pemasukan: 5 Jumlah Harga Dasar: null Jumlah Qty: null "
               "Jumlah Kasbon: null Jumlah Keuntungan: null Produk Terlaris: qty: 3.0,  Kopi, "
               "product: Teh";
        // Integers past the range of 64 bits must come out digit for digit as the server sent
        // them, without rounding and without turning into floating point.
        QTest::newRow("cashier, sums past 64 bits")
            << Kind::Kasir
            << QByteArray(
                   R"([{"jumlah_pemasukan":12345678901234567890,)"
                   R"("jumlah_hargadasar":-9223372036854775809,"jumlah_qty":1,)"
                   R"("jumlah_kasbon":0,"jumlah_keuntungan":9223372036854775808,)"
                   R"("produk_terlaris":[{"nama_barang":"Emas","qty":99999999999999999999}]}])")
            << "Jumlah Pemasukan: 12345678901234567890 Jumlah Harga Dasar: -9223372036854775809 "
               "Jumlah Qty: 1 Jumlah Kasbon: 0 Jumlah Keuntungan: 9223372036854775808 Produk "
               "Terlaris:  Emas, qty: 99999999999999999999";
        // On PPOB, Jumlah Keuntungan comes after Produk Terlaris. An empty best sellers list
        // leaves nothing after its label but the space before the next sum.
        QTest::newRow("PPOB, empty best sellers")
            << Kind::Ppob
            << QByteArray(R"([{"jumlah_prabayar":150000,"jumlah_pascabayar":"0",)"
                          R"("produk_terlaris":[],"jumlah_keuntungan":4500}])")
            << "Jumlah Prabayar: 150000 Jumlah Pascabayar: 0 Produk Terlaris:  Jumlah "
               "Keuntungan: 4500";
        QTest::newRow("PPOB keeps the cashier label")
            << Kind::Ppob
            << QByteArray(R"([{"produk_terlaris":[{"product":"Pulsa 10K"},{"nama_barang":"X"}]}])")
            << "Jumlah Prabayar: null Jumlah Pascabayar: null Produk Terlaris:  Pulsa 10K, "
               "nama_barang: X Jumlah Keuntungan: null";
    }
    void sumsAlertText() {
        QFETCH(Kind, kind);
        QFETCH(QByteArray, jumlah);
        QFETCH(QString, text);
        // The sums come from the data row's jumlah, with no chart rows, for both loads of "hari"
        // on this kind.
        backend->failNext(reportPath(kind, "hari"), Fault::body(200, reply("[]", jumlah)), 2);
        openReport(kind, "7");
        settle(kind, "hari");
        QTRY_COMPARE(openAlerts(nav).size(), 1);
        AlertDialog* alert = openAlerts(nav).first();
        QCOMPARE(alert->kind(), AlertDialog::Kind::Info);
        QCOMPARE(alert->text(), text);
        QVERIFY(buttonIn(alert, "Tutup"));
        // Tutup is the only push button in the alert.
        QCOMPARE(alert->findChildren<QPushButton*>().size(), 1);
    }

    // A tap supersedes the loads of earlier taps: their late replies change
    // neither the chart nor open an alert under the later period.
    void lateReplyOfAnEarlierPeriodIsDropped() {
        LaporankeuanganperiodePage* page = openReport(Kind::Kasir, "7");
        settle(Kind::Kasir, "hari");
        QVERIFY(click(nav, "Tutup"));
        // Both "bulan" loads are held, so their replies only come once releaseHeld is called,
        // after the tap on "tahun".
        backend->failNext(reportPath(Kind::Kasir, "bulan"), Fault::held(), 2);
        QTest::mouseClick(page->periodButton(1), Qt::LeftButton);
        QTRY_COMPARE(backend->requestsTo(reportPath(Kind::Kasir, "bulan")).size(), 2);
        QTest::mouseClick(page->periodButton(2), Qt::LeftButton);
        // The later period answers first.
        QTRY_COMPARE(alertTitles(nav), QStringList{"Laporan Keuangan Tahun Ini"});
        // The "tahun" rows from the backend start with "Jan". Their categories are kept to check
        // that the released "bulan" replies leave them unchanged.
        QTRY_COMPARE(page->chart()->categories().value(0), QString("Jan"));
        const QStringList tahun = page->chart()->categories();

        backend->releaseHeld();
        QTRY_VERIFY(repliesTaken());
        QCOMPARE(alertTitles(nav), QStringList{"Laporan Keuangan Tahun Ini"});
        QCOMPARE(page->chart()->categories(), tahun);
        // The late "bulan" replies also leave the selected button on "tahun".
        QCOMPARE(page->selectedIndex(), 2);
    }

    // A failed load of the chart's rows changes nothing and says nothing: the
    // chart keeps the rows of the period shown before, under the period tapped.
    void failedLoadKeepsTheChart_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<Fault>("fault");
        // The cases cover a failing status, a reply whose success is false, and rows that are an
        // object instead of a list. In the last case the sums are an object too, so there is no
        // alert either.
        QTest::newRow("PPOB, status 500") << Kind::Ppob << Fault::status(500);
        QTest::newRow("cashier, status 500") << Kind::Kasir << Fault::status(500);
        QTest::newRow("cashier, gagal") << Kind::Kasir << Fault::successFalse();
        QTest::newRow("PPOB, rows that are no list")
            << Kind::Ppob << Fault::body(200, reply("{}", "{}"));
    }
    void failedLoadKeepsTheChart() {
        QFETCH(Kind, kind);
        QFETCH(Fault, fault);
        LaporankeuanganperiodePage* page = openReport(kind, "7");
        settle(kind, "hari");
        QVERIFY(click(nav, "Tutup"));
        // Loading "semua" first gives the chart rows that differ from the "hari" load that
        // follows.
        QTest::mouseClick(page->periodButton(3), Qt::LeftButton);
        settle(kind, "semua");
        LineChart* chart = page->chart();
        QTRY_VERIFY(!chart->pointLabels().isEmpty());
        QVERIFY(click(nav, "Tutup"));
        QTRY_VERIFY(openAlerts(nav).isEmpty());
        const QStringList categories = chart->categories();
        const QStringList labels = chart->pointLabels();
        const auto points = [chart] {
            QList<QList<QPointF>> all;
            for (const QLineSeries* line : chart->lines()) {
                all << line->points();
            }
            return all;
        };
        const QList<QList<QPointF>> before = points();
        QVERIFY(!categories.isEmpty());
        const int shown = snackbarsShown();

        backend->failNext(reportPath(kind, "hari"), fault, 2);
        QTest::mouseClick(page->periodButton(0), Qt::LeftButton);
        // Opening already made two "hari" requests, so the failed pair brings the total to 4.
        settle(kind, "hari", 4);
        QCOMPARE(page->selectedIndex(), 0);
        // The tapped button still shows as selected, in Theme::primary, even though its load
        // failed.
        QCOMPARE(page->periodButton(0)->palette().color(QPalette::ButtonText), Theme::primary());
        QCOMPARE(chart->categories(), categories);
        QTRY_COMPARE(chart->pointLabels(), labels);
        QCOMPARE(points(), before);
        QVERIFY(openAlerts(nav).isEmpty());
        // A failed load shows no snackbar: the count of snackbars shown is unchanged.
        QCOMPARE(snackbarsShown(), shown);
        if (QByteArray(QTest::currentDataTag()) == "PPOB, status 500") {
            screenshot(app.get(), "laporankeuangan_chart_kept_after_failure");
        }
    }

    // The backend's report agrees with its sales table, and reads only the
    // bearer's store and its branches.
    void backendReports_data() {
        QTest::addColumn<Role>("role");
        QTest::addColumn<QString>("store");
        QTest::addColumn<bool>("allowed");
        // Store 7 is the own store and 12 its branch, which the Owner may read. Store 23 belongs
        // to another owner, the branch may not read its head office, and 999 is unknown.
        QTest::newRow("own store") << Role::Owner << "7" << true;
        QTest::newRow("head office reads its branch") << Role::Owner << "12" << true;
        QTest::newRow("another owner's store") << Role::Owner << "23" << false;
        QTest::newRow("branch reads its head office") << Role::BranchOwner << "7" << false;
        QTest::newRow("unknown store") << Role::Owner << "999" << false;
    }
    void backendReports() {
        QFETCH(Role, role);
        QFETCH(QString, store);
        QFETCH(bool, allowed);
        clearSession();
        signIn(role);
        // The Repository goes through the same requests the pages make, signed in as the row's
        // role.
        Repository repository;
        // wait() blocks until each call's result is in; the three calls run one after the other.
        const auto rows = wait(repository.getlistLaporankeuangankasir("semua", store));
        const auto sums = wait(repository.getlistjumlahLaporankeuangankasir("semua", store));
        const auto ppob = wait(repository.getlistjumlahLaporankeuanganppob("semua", store));
        QCOMPARE(rows.ok(), allowed);
        QCOMPARE(sums.ok(), allowed);
        QCOMPARE(ppob.ok(), allowed);
        if (!allowed) {
            // A refused store comes back as gagal, not as an empty list.
            QVERIFY(rows.isGagal());
            return;
        }
        qint64 pemasukan = 0;
        // Only sales with status_transaksi 1 count toward pemasukan.
        for (const QJsonObject& s : backend->sales(store.toInt())) {
            if (s.value("status_transaksi").toInt() == 1) {
                pemasukan += s.value("total").toInteger();
            }
        }
        qint64 charted = 0;
        for (const LaporankeuangankasirModel& r : *rows) {
            for (const auto& v : {r.tunai, r.qris, r.edc, r.kasbon}) {
                // A missing value becomes "x", which toLongLong reads as 0. The four series summed
                // over all rows must equal the income from the sales table.
                charted += v.value_or("x").toLongLong();
            }
        }
        QCOMPARE(sums->size(), 1);
        QCOMPARE(sums->at(0).jumlah_pemasukan, QString::number(pemasukan));
        QCOMPARE(charted, pemasukan);
        if (store == "7") {
            QVERIFY(pemasukan > 0);
            // For store 7, three best sellers are listed on each report, each with its key still
            // in the text the backend returns.
            QCOMPARE(sums->at(0).produk_terlaris.count("nama_barang: "), 3);
            QCOMPARE(ppob->at(0).produk_terlaris.count("product: "), 3);
        }
        // "minggu" is not among the periods "hari", "bulan", "tahun" and "semua" this file uses.
        // The backend answers it as gagal.
        const auto wrong = wait(repository.getlistLaporankeuangankasir("minggu", store));
        QVERIFY(wrong.isGagal());
    }
};

// QTEST_MAIN creates the QApplication the widgets need and runs the private slots in declaration
// order. initTestCase and cleanupTestCase run around all tests, and init and cleanup run around
// each one.
QTEST_MAIN(TestLaporankeuangan)
#include "tst_laporankeuangan.moc"
