// One customer's store-credit entries and the two due lists on the real
// screens against the local backend: the cards, the receipt behind an entry a
// sale made, the search, paging from the same due endpoint, what each row and
// button opens, the deletes and the fresh screens after them, the empty texts.

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "apiservice/repository.h"
#include "app/my_app.h"
#include "app_test.h"
#include "list_driver.h"
#include "models/hutang_model.h"
#include "models/kasbon_model.h"
#include "pages/hutang/hutangedit_page.h"
#include "pages/hutang/hutangjatuhtempo_page.h"
#include "pages/kasbon/kasbonadd_page.h"
#include "pages/kasbon/kasbondetail_page.h"
#include "pages/kasbon/kasbonedit_page.h"
#include "pages/kasbon/kasbonjatuhtempo_page.h"
#include "pages/kasir/struk.h"
#include "widgets/page_registry.h"
#include "test_support.h"
#include "widgets/alert_dialog.h"
#include "widgets/navigator.h"
#include "widgets/paged_list.h"
#include "widgets/snackbar.h"
#include "widgets/theme.h"

using namespace TestSupport;
using localbackend::Fault;
using localbackend::LocalBackend;

namespace {

// Endpoint paths that the local backend records requests under and takes queued replies for;
// `failNext` and `requestsTo` only match when these equal the paths the pages call, so a mismatch
// leaves the request lists empty and the queued replies unused.
const QString kDetail = QStringLiteral("app/v1/kasbon/detail");
const QString kDetailSearch = QStringLiteral("app/v1/kasbon/detailsearch");
const QString kKasbonDestroy = QStringLiteral("app/v1/kasbon/destroy");
const QString kHutangDestroy = QStringLiteral("app/v1/hutang/destroy");

// A page as the backend writes it.
QByteArray pageBody(const QJsonArray& rows, int page, int lastPage) {
    // Wraps rows in the paged envelope the list reads: with `pageBody(first, 1, 2)` the
    // controller's `maxpage()` becomes 2, and a `last_page` of 1 means no further page is ever
    // asked.
    const QJsonObject data{{"current_page", page}, {"data", rows}, {"last_page", lastPage}};
    return QJsonDocument(QJsonObject{{"success", true}, {"data", data}}).toJson();
}

// Builds one store-credit row for customer 3 with a fixed amount, name and due date "2022-05-10",
// which the card shows as "10/05/2022". Sale id, note and status are `QJsonValue`, so the cases
// can send strings, numbers or null and check how each is parsed.
QJsonObject entry(int id, const QJsonValue& sale, const QJsonValue& keterangan,
                  const QJsonValue& status) {
    return {{"id", id},
            {"id_toko", LocalBackend::kHeadOfficeStoreId},
            {"id_pelanggan", 3},
            {"id_transaksi_kasir", sale},
            {"nominal", "150000"},
            {"nama_pelanggan", "Ani Lestari"},
            {"keterangan", keterangan},
            {"tanggal_jatuhtempo", "2022-05-10"},
            {"status", status}};
}

// Collects each card line's text in order, so a whole card is checked with one ordered QCOMPARE
// against an expected list.
QStringList lineTexts(const RowCard& card) {
    QStringList out;
    for (const RowCard::Line& line : card.lines) {
        out << line.text;
    }
    return out;
}
// Action names in card order; the expected lists are ordered, so a swapped button fails the
// comparison.
QStringList actionNames(const RowCard& card) {
    QStringList out;
    for (const RowAction& action : card.actions) {
        out << action.name;
    }
    return out;
}

}  // namespace

// `init` resets the backend before each slot and `cleanup` leaves a blank screen after it; only
// `saleCustomer` and `sale` outlive a slot, found once in `initTestCase` and reused by the eye,
// search and delete tests.
class TestDueLists : public AppTest {
    Q_OBJECT
    // The customer with an entry a sale made, and that sale's id.
    QString saleCustomer;
    // Compared with the `id_transaksi_kasir` of the requests the receipt screen makes.
    QString sale;

    // The tester is parented to the model, so it lives as long as the model and checks every
    // change signal, including the first load, because it is attached before the push.
    template <typename Page>
    Page* openPage(Page* page, bool rows = true) {
        new QAbstractItemModelTester(page->list()->model(),
                                     QAbstractItemModelTester::FailureReportingMode::QtTest,
                                     page->list()->model());
        // Leaves this page as the only screen, so `nav->topScreen()` checks later refer to it or
        // to what it opened.
        nav->pushAndRemoveAll(page);
        if (rows) {
            // QTRY_VERIFY returns from its enclosing function on failure, which needs a void
            // function; the lambda gives it one, so a failed wait marks the test failed while
            // openPage still returns the page.
            [&] { QTRY_VERIFY(page->list()->model()->rowCount() > 0); }();
        }
        return page;
    }

    // The customer of the entry a sale made, with that entry's sale id.
    std::pair<QString, QString> customerWithSaleEntry() {
        // Walks the store-credit list a page at a time, blocking on each reply with `wait`, and
        // returns the first row whose sale id is not "0". It stops after 20 pages, on a failed
        // reply or on the last page, and then returns an empty pair, which `initTestCase` reports.
        Repository repository;
        for (int page = 1; page <= 20; ++page) {
            const auto r = wait(repository.getlistKasbon(page));
            if (!r.ok()) {
                break;
            }
            for (const ResultKasbonModel& row : r->rows()) {
                if (row.id_transaksi_kasir != "0") {
                    return {row.id_pelanggan, row.id_transaksi_kasir};
                }
            }
            // With `maxpage` 3 this asks pages 1, 2 and 3 and stops before asking page 4.
            if (page >= r->maxpage) {
                break;
            }
        }
        return {};
    }

    // Scrolling first puts the row in the viewport so its `visualRect` is usable; `processEvents`
    // lets the scroll settle before the rectangle is read.
    void tapRow(PagedListView* list, int row) {
        QListView* view = list->listView();
        view->scrollTo(view->model()->index(row, 0));
        QCoreApplication::processEvents();
        // Left of the texts, on the card: clear of any action.
        const QRect r = view->visualRect(view->model()->index(row, 0));
        // For a row 900 pixels wide this clicks 300 pixels from its left edge, at its vertical
        // centre.
        ListDriver::click(view->viewport(), QPoint(r.left() + r.width() / 3, r.center().y()));
    }

    // Null when the top screen is not an alert, so callers QVERIFY it before use.
    AlertDialog* topAlert() const { return qobject_cast<AlertDialog*>(nav->top()); }

private slots:
    // Runs once: owner sign-in, a 1000 by 760 window, and the search for a sale-made entry in the
    // demo data.
    void initTestCase() {
        setUpSignedIn(Role::Owner);
        openApp(1000, 760);
        std::tie(saleCustomer, sale) = customerWithSaleEntry();
        QVERIFY2(!saleCustomer.isEmpty(), "a demo entry made by a sale");
    }
    // Queued replies, recorded requests and deletes from one test would otherwise carry into the
    // next.
    void init() { resetBackend(); }
    void cleanup() {
        // A blank widget replaces every screen the test opened, and the wait keeps a snackbar from
        // one test still showing when the next starts.
        nav->pushAndRemoveAll(new QWidget);
        QTRY_COMPARE(Snackbar::currentText(nav), QString());
        // Undoes the 1400-pixel widening some tests do, so each test starts at the same layout.
        app->resize(1000, 760);
    }
    void cleanupTestCase() { closeApp(); }

    // The five lines of an entry: the amount as sent, "Ket: " before the note,
    // a paid state named only for "1" and "2"; the eye for every sale id but "0".
    void entryCards_data() {
        // One card per row: the JSON sent, the five expected line texts and the expected action
        // names.
        QTest::addColumn<QJsonObject>("row");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("actions");
        const QStringList withEye{"Lihat", "Edit", "Hapus"};
        const QStringList withoutEye{"Edit", "Hapus"};
        QTest::newRow("by hand, empty note, unpaid")
            << entry(11, "0", "", "1")
            << QStringList{"Ani Lestari", "150000", "10/05/2022", "Ket: ", "Belum Lunas"}
            << withoutEye;
        // Sale id 0 and status 2 sent as JSON numbers still give no eye and "Lunas", so both types
        // are read alike.
        QTest::newRow("by hand as a number")
            << entry(12, 0, "Titip", 2)
            << QStringList{"Ani Lestari", "150000", "10/05/2022", "Ket: Titip", "Lunas"}
            << withoutEye;
        QTest::newRow("made by a sale, paid")
            << entry(13, "57", "Beras 5 kg", "2")
            << QStringList{"Ani Lestari", "150000", "10/05/2022", "Ket: Beras 5 kg", "Lunas"}
            << withEye;
        // An empty sale id is not "0", so the eye shows; status "3" gives an empty state line.
        QTest::newRow("empty sale id, unknown state")
            << entry(14, "", QJsonValue::Null, "3")
            << QStringList{"Ani Lestari", "150000", "10/05/2022", "Ket: ", ""} << withEye;
        QTest::newRow("no state") << entry(15, "8", "x", QJsonValue::Null)
                                  << QStringList{"Ani Lestari", "150000", "10/05/2022", "Ket: x",
                                                 ""}
                                  << withEye;
    }
    void entryCards() {
        QFETCH(QJsonObject, row);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, actions);
        // The next request to the detail endpoint gets this body instead of the backend's data, so
        // the page shows exactly this one row.
        backend->failNext(kDetail, Fault::body(200, pageBody({row}, 1, 1)));
        auto* page = openPage(new KasbondetailPage("3"));
        const RowCard card = page->list()->model()->card(0);
        QCOMPARE(lineTexts(card), lines);
        QCOMPARE(actionNames(card), actions);
        // Delete is drawn in the failure colour, edit in amber and any other action, the eye here,
        // in blue.
        for (const RowAction& action : card.actions) {
            const QColor expected = action.name == RowAction::kDelete ? Theme::failure()
                                    : action.name == RowAction::kEdit ? Theme::amber()
                                                                      : Theme::blue();
            QCOMPARE(action.color, expected);
        }
        // A tap beside the buttons opens nothing.
        tapRow(page->list(), 0);
        // Lets any navigation the tap started run before checking that the page is still on top.
        QCoreApplication::processEvents();
        QCOMPARE(nav->topScreen(), page);
    }

    // The customer's entries, one of them made by a sale: its eye opens that
    // sale's receipt; a hand-made entry has none.
    void eyeOpensTheSaleReceipt() {
        const QString customer = saleCustomer;
        auto* page = openPage(new KasbondetailPage(customer));
        PagedListView* list = page->list();
        // The first detail request carries the customer the page was built with.
        QCOMPARE(backend->requestsTo(kDetail)[0].queryValue("id_pelanggan"), customer);
        int saleRow = -1;
        int handRow = -1;
        // The sale's entry may be on a later page.
        for (int tries = 0; saleRow < 0 && tries < 5; ++tries) {
            for (int i = 0; i < list->model()->rowCount(); ++i) {
                const QStringList names = actionNames(list->model()->card(i));
                if (names.contains(RowAction::kView)) {
                    // Keeps the first eye row found; each pass rescans from row 0, so later passes
                    // cannot move it.
                    saleRow = saleRow < 0 ? i : saleRow;
                } else if (handRow < 0) {
                    handRow = i;
                }
            }
            if (saleRow < 0) {
                const int rows = list->model()->rowCount();
                ListDriver::scrollBarToEnd(list);
                // Each scroll to the end must add rows; if no more come, the wait fails instead of
                // looping through the remaining tries.
                QTRY_VERIFY(list->model()->rowCount() > rows);
            }
        }
        QVERIFY(saleRow >= 0);
        QVERIFY2(handRow >= 0, "a hand-made entry beside it");
        // Brings the sale's entry into view for the screenshot.
        list->listView()->scrollTo(list->model()->index(saleRow, 0));
        screenshot(app.get(), "kasbondetail_entries");
        app->resize(1400, 760);
        // The menu stands beside the list at this width.
        QTRY_VERIFY(page->list()->width() < 1400 * 4 / 5 + 10);
        screenshot(app.get(), "kasbondetail_entries_1400");

        // Only requests made after the eye tap are then searched for the sale id.
        backend->clearRequests();
        QVERIFY(ListDriver::clickAction(list, saleRow, RowAction::kView));
        QTRY_COMPARE(Pages::nameOf(nav->topScreen()), QStringLiteral("struk"));
        auto* receipt = qobject_cast<struk*>(nav->topScreen());
        QVERIFY(receipt);
        QTRY_VERIFY(!receipt->tableRows().isEmpty());
        bool asked = false;
        // Any request carrying the sale id counts, whatever endpoint it went to.
        for (const auto& request : backend->requests()) {
            asked = asked || request.queryValue("id_transaksi_kasir") == sale;
        }
        QVERIFY(asked);
        // Back returns to the same page instance, not a reloaded one.
        nav->back();
        QCOMPARE(nav->topScreen(), page);
        // A hand-made row has no eye, so `clickAction` finds nothing to press and returns false.
        QVERIFY(!ListDriver::clickAction(list, handRow, RowAction::kView));
    }

    // The search asks the customer's search endpoint with the whole text and
    // finds the entries due that day; an emptied field shows them all again.
    void searchByDueDate() {
        const QString customer = saleCustomer;
        auto* page = openPage(new KasbondetailPage(customer));
        const ResultKasbonModel* first = nullptr;
        // The cast assumes the list's model holds `ResultKasbonModel` rows.
        auto* model = static_cast<PagedRowsModel<ResultKasbonModel>*>(page->list()->model());
        first = &model->at(0);
        // The day is copied because the search replaces the model's rows and `first` no longer
        // points at valid data after that.
        const QString day = first->tanggal_jatuhtempo;
        // The unfiltered count, expected back once the field is cleared.
        const int all = model->rowCount();
        backend->clearRequests();
        QTest::keyClicks(page->list()->searchField(), day);
        // The shown keyword equals the full day only once the reply for the whole text has shown.
        QTRY_COMPARE(page->list()->controller()->shownKeyword(), day);
        // One request per keystroke; they may arrive in any order, and after
        // the whole text's reply has shown.
        QTRY_COMPARE(backend->requestsTo(kDetailSearch).size(), day.size());
        const auto requests = backend->requestsTo(kDetailSearch);
        const auto whole = std::find_if(requests.begin(), requests.end(), [&](const auto& r) {
            return r.queryValue("keyword") == day;
        });
        QVERIFY(whole != requests.end());
        // The pairs are compared in order, so the parameter order of the request matters as well
        // as its values.
        QCOMPARE(whole->query, (QList<QPair<QString, QString>>{
                                   {"id_toko", QString::number(LocalBackend::kHeadOfficeStoreId)},
                                   {"id_pelanggan", customer},
                                   {"page", "1"},
                                   {"keyword", day}}));
        QVERIFY(model->rowCount() > 0);
        // Every row shown must be due on that day and belong to this customer.
        for (const ResultKasbonModel& row : model->rows()) {
            QCOMPARE(row.tanggal_jatuhtempo, day);
            QCOMPARE(row.id_pelanggan, customer);
        }
        backend->clearRequests();
        page->list()->searchField()->clear();
        QTRY_COMPARE(model->rowCount(), all);
        // Clearing reloads from the plain detail endpoint, once, not from the search endpoint.
        QCOMPARE(backend->requestsTo(kDetail).size(), 1);
    }

    // A delete shows the same customer's entries fresh, without the entry; a
    // refused one leaves the entry listed.
    void deleteEntry_data() {
        // A default `Fault()` queues nothing and is never passed to `failNext`, so the backend
        // performs the delete.
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<QString>("message");  // when not deleted
        const QString gagal = QStringLiteral("Gagal Menghapus Data");
        QTest::newRow("deleted") << Fault() << true << QString();
        QTest::newRow("gagal") << Fault::successFalse() << false << gagal;
        // A 422 status is shown with the same message as a reply with success false.
        QTest::newRow("status 422") << Fault::status(422) << false << gagal;
        // An error status may follow a delete the server made: not called failed.
        QTest::newRow("status 500")
            << Fault::status(500) << false << QStringLiteral("Data Belum Pasti Terhapus, Periksa Koneksi Internet");
    }
    void deleteEntry() {
        QFETCH(Fault, fault);
        QFETCH(bool, deleted);
        QFETCH(QString, message);
        const QString customer = saleCustomer;
        auto* page = openPage(new KasbondetailPage(customer));
        auto* model = static_cast<PagedRowsModel<ResultKasbonModel>*>(page->list()->model());
        // A hand-made entry: the sale's one stays for the other cases.
        int row = 0;
        // Skips rows made by a sale; the QVERIFY after it fails if the first page has only
        // sale-made entries.
        while (row < model->rowCount() && model->at(row).id_transaksi_kasir != "0") {
            ++row;
        }
        QVERIFY(row < model->rowCount());
        // The id is copied before the delete, since a successful one replaces the page and its
        // model.
        const QString victim = model->at(row).id;
        QVERIFY(ListDriver::clickAction(page->list(), row, RowAction::kDelete));
        AlertDialog* alert = topAlert();
        QVERIFY(alert);
        QCOMPARE(alert->title(), QStringLiteral("Hapus Data Ini"));
        // Queued after the dialog opens and before confirming, so it meets only the destroy
        // request.
        if (!deleted) {
            backend->failNext(kKasbonDestroy, fault);
        }
        QVERIFY(click(alert, "Hapus"));
        QTRY_COMPARE(backend->requestsTo(kKasbonDestroy).size(), 1);
        // The destroy request sends exactly one field, `id_kasbon`.
        QCOMPARE(fieldNames(backend->requestsTo(kKasbonDestroy)[0]), QStringList{"id_kasbon"});
        QCOMPARE(backend->requestsTo(kKasbonDestroy)[0].fieldValue("id_kasbon"), victim);
        if (!deleted) {
            QTRY_COMPARE(lastSnackbarText(), message);
            QCOMPARE(nav->topScreen(), page);
            // A refused delete does not reload: the same row still holds the same entry.
            QCOMPARE(model->at(row).id, victim);
            return;
        }
        QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Berhasil Menghapus Data"));
        // Success pushes a new page instance for the same customer instead of refreshing the old
        // one.
        auto* fresh = qobject_cast<KasbondetailPage*>(nav->topScreen());
        QVERIFY(fresh && fresh != page);
        QCOMPARE(fresh->idPelanggan(), customer);
        // Without waiting for the first page, an empty model would pass the loop below without
        // checking any row.
        QTRY_VERIFY(!fresh->list()->controller()->isFirstPending());
        const auto* rows = static_cast<PagedRowsModel<ResultKasbonModel>*>(fresh->list()->model());
        for (const ResultKasbonModel& row : rows->rows()) {
            QVERIFY(row.id != victim);
        }
    }

    // No entries: "Kasbon Kosong"; the add button opens a blank form whichever
    // customer shows, and the pencil the entry's form.
    void emptyEntriesAndButtons() {
        // With an empty body no row arrives, so openPage is told not to wait for rows.
        backend->failNext(kDetail, Fault::body(200, pageBody({}, 1, 1)));
        auto* page = openPage(new KasbondetailPage("3"), false);
        QTRY_VERIFY(page->list()->emptyLabel()->isVisible());
        QCOMPARE(page->list()->emptyLabel()->text(), QStringLiteral("Kasbon Kosong"));
        QTest::mouseClick(page->list()->addButton(), Qt::LeftButton);
        auto* form = qobject_cast<KasbonaddPage*>(nav->topScreen());
        QVERIFY(form);
        // The form is read only after it loads; an empty customer value means none is preselected,
        // though the list was for customer 3.
        QTRY_VERIFY(form->loaded());
        QCOMPARE(form->pelanggan()->value(), QString());

        // A second queued reply for the second page, with one hand-made entry whose id the edit
        // form must carry.
        backend->failNext(kDetail, Fault::body(200, pageBody({entry(41, "0", "a", "1")}, 1, 1)));
        page = openPage(new KasbondetailPage("3"));
        QVERIFY(ListDriver::clickAction(page->list(), 0, RowAction::kEdit));
        auto* edit = qobject_cast<KasboneditPage*>(nav->topScreen());
        QVERIFY(edit);
        QCOMPARE(edit->idKasbon(), QStringLiteral("41"));
    }

    // The next page comes from the due endpoint of the first, also while searching.
    void duePagesFromTheSameEndpoint_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("keyword");
        QTest::newRow("payables") << "hutang"
                                  << "";
        QTest::newRow("payables searched") << "hutang"
                                           << "a";
        QTest::newRow("store credit") << "kasbon"
                                      << "";
        QTest::newRow("store credit searched") << "kasbon"
                                               << "a";
    }
    void duePagesFromTheSameEndpoint() {
        QFETCH(QString, kind);
        QFETCH(QString, keyword);
        // For kind "kasbon" and keyword "a" this gives "app/v1/kasbon/listjatuhtemposearch".
        const QString endpoint =
            "app/v1/" + kind + "/listjatuhtempo" + (keyword.isEmpty() ? "" : "search");
        QJsonArray first;
        QJsonArray second;
        // Rows 1 to 10 form page 1 and rows 11 and 12 page 2; each lender name is distinct so the
        // first line of row 10 shows which page it came from.
        for (int i = 1; i <= 12; ++i) {
            QJsonObject row = entry(i, "0", "", "1");
            row.insert("pemberi_pinjaman", QString("Pemberi %1").arg(i));
            (i <= 10 ? first : second).append(row);
        }
        // Queued replies are taken in order: the first request to the endpoint gets page 1 and the
        // second gets page 2.
        backend->failNext(endpoint, Fault::body(200, pageBody(first, 1, 2)));
        backend->failNext(endpoint, Fault::body(200, pageBody(second, 2, 2)));
        QWidget* screen =
            Pages::create(kind == "hutang" ? "HutangjatuhtempoPage" : "KasbonjatuhtempoPage");
        PagedListView* list = screen->findChild<PagedListView*>();
        nav->pushAndRemoveAll(screen);
        // Typing sends the list to the search endpoint, so in the searched cases both queued pages
        // go to that endpoint.
        if (!keyword.isEmpty()) {
            QTest::keyClicks(list->searchField(), keyword);
        }
        // Ten rows from page 1, and two pages known from its `last_page`.
        QTRY_COMPARE(list->model()->rowCount(), 10);
        QTRY_COMPARE(list->controller()->maxpage(), 2);
        // Reaching the end of the list is what asks for page 2.
        ListDriver::scrollBarToEnd(list);
        QTRY_COMPARE(list->model()->rowCount(), 12);
        const auto requests = backend->requestsTo(endpoint);
        // The second request asks page 2 with the same keyword and store, so paging stays on the
        // search endpoint while a search is shown.
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests[1].queryValue("page"), QStringLiteral("2"));
        QCOMPARE(requests[1].queryValue("keyword"), keyword);
        QCOMPARE(requests[1].queryValue("id_toko"),
                 QString::number(LocalBackend::kHeadOfficeStoreId));
        // Appended after the first page's rows.
        QCOMPARE(ListDriver::firstLine(list, 10),
                 kind == "hutang" ? QStringLiteral("Pemberi 11") : QStringLiteral("Ani Lestari"));
    }

    // What the rows and buttons of each due list open.
    void dueHutangRows() {
        auto* page = openPage(new HutangjatuhtempoPage);
        // The due payables list has no add button.
        QVERIFY(!page->list()->addButton());
        const RowCard card = page->list()->model()->card(0);
        QCOMPARE(card.lines.size(), 1);
        QCOMPARE(actionNames(card), QStringList({"Edit", "Hapus"}));
        // Edit here is blue, unlike the amber edit on a customer's entries.
        QCOMPARE(card.actions[0].color, Theme::blue());
        auto* model = static_cast<PagedRowsModel<ResultHutangModel>*>(page->list()->model());
        const QString id = model->at(0).id;
        // The single line is the lender, or empty when the row has none.
        QCOMPARE(card.lines[0].text, model->at(0).pemberi_pinjaman.value_or(QString()));
        screenshot(app.get(), "hutangjatuhtempo");
        app->resize(1400, 760);
        // The menu stands beside the list at this width.
        QTRY_VERIFY(page->list()->width() < 1400 * 4 / 5 + 10);
        screenshot(app.get(), "hutangjatuhtempo_1400");

        tapRow(page->list(), 0);
        // Tapping the row opens the payable's detail screen, found by its registered name.
        QTRY_COMPARE(Pages::nameOf(nav->topScreen()), QStringLiteral("HutangdetailPage"));
        nav->back();
        // After going back, the pencil opens the edit form for the same payable id.
        QVERIFY(ListDriver::clickAction(page->list(), 0, RowAction::kEdit));
        auto* edit = qobject_cast<HutangeditPage*>(nav->topScreen());
        QVERIFY(edit);
        QCOMPARE(edit->idHutang(), id);
    }
    void dueKasbonRows() {
        auto* page = openPage(new KasbonjatuhtempoPage);
        const RowCard card = page->list()->model()->card(0);
        // Due store-credit cards have no buttons: the single line is the customer's name and
        // tapping opens the edit form.
        QVERIFY(card.actions.isEmpty());
        auto* model = static_cast<PagedRowsModel<ResultKasbonModel>*>(page->list()->model());
        QCOMPARE(lineTexts(card), QStringList{model->at(0).nama_pelanggan});
        const QString id = model->at(0).id;
        screenshot(app.get(), "kasbonjatuhtempo");
        app->resize(1400, 760);
        // The menu stands beside the list at this width.
        QTRY_VERIFY(page->list()->width() < 1400 * 4 / 5 + 10);
        screenshot(app.get(), "kasbonjatuhtempo_1400");

        tapRow(page->list(), 0);
        auto* edit = qobject_cast<KasboneditPage*>(nav->topScreen());
        QVERIFY(edit);
        QCOMPARE(edit->idKasbon(), id);
        nav->back();
        // Unlike the due payables, this list has an add button, opening the blank add form.
        QVERIFY(page->list()->addButton());
        QTest::mouseClick(page->list()->addButton(), Qt::LeftButton);
        QVERIFY(qobject_cast<KasbonaddPage*>(nav->topScreen()));
    }

    // A delete on the due payables shows the due payables fresh, never the
    // list of every payable.
    void dueHutangDelete() {
        // The first payable is deleted with no queued fault, so the backend carries it out.
        auto* page = openPage(new HutangjatuhtempoPage);
        auto* model = static_cast<PagedRowsModel<ResultHutangModel>*>(page->list()->model());
        const QString victim = model->at(0).id;
        QVERIFY(ListDriver::clickAction(page->list(), 0, RowAction::kDelete));
        QVERIFY(topAlert());
        QVERIFY(click(topAlert(), "Hapus"));
        QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Berhasil Menghapus Data"));
        QCOMPARE(backend->requestsTo(kHutangDestroy)[0].fieldValue("id_hutang"), victim);
        // The screen after the delete must be a new due-payables page, and the victim must be
        // absent once its first page loads.
        auto* fresh = qobject_cast<HutangjatuhtempoPage*>(nav->topScreen());
        QVERIFY(fresh && fresh != page);
        QTRY_VERIFY(!fresh->list()->controller()->isFirstPending());
        const auto* rows = static_cast<PagedRowsModel<ResultHutangModel>*>(fresh->list()->model());
        for (const ResultHutangModel& row : rows->rows()) {
            QVERIFY(row.id != victim);
        }
    }

    // Each case pairs a registered screen name with the endpoint its first load calls and the text
    // shown when that load is empty.
    void emptyDueLists_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("empty");
        QTest::newRow("payables") << "HutangjatuhtempoPage"
                                  << "app/v1/hutang/listjatuhtempo"
                                  << "Hutang Jatuh Tempo Kosong";
        QTest::newRow("store credit") << "KasbonjatuhtempoPage"
                                      << "app/v1/kasbon/listjatuhtempo"
                                      << "Kasbon Kosong";
    }
    void emptyDueLists() {
        QFETCH(QString, screen);
        QFETCH(QString, endpoint);
        QFETCH(QString, empty);
        // Queued before the screen is created, so its first load gets the empty page.
        backend->failNext(endpoint, Fault::body(200, pageBody({}, 1, 1)));
        QWidget* page = Pages::create(screen);
        nav->pushAndRemoveAll(page);
        // The list is looked up among the screen's children, since `Pages::create` returns a plain
        // `QWidget`.
        PagedListView* list = page->findChild<PagedListView*>();
        QTRY_VERIFY(list->emptyLabel()->isVisible());
        QCOMPARE(list->emptyLabel()->text(), empty);
    }
};

QTEST_MAIN(TestDueLists)
#include "tst_due_lists.moc"
