// Stock additions on the real screen against the local backend: the product
// rows with their photos, the quantity dialog and its checks, the outcomes of
// the save, the barcode scan through a scanner set by the test, and the photo
// requests of a fling through a long list.

#include <qcoro/qcorosignal.h>
#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QToolButton>

#include "app/my_app.h"
#include "app_test.h"
#include "list_driver.h"
#include "models/kategori_model.h"
#include "widgets/page_registry.h"
#include "pages/penambahanstok/penambahanstok_page.h"
#include "platform/barcode_scanner.h"
#include "test_support.h"
#include "widgets/alert_dialog.h"
#include "widgets/form.h"
#include "widgets/image_loader.h"
#include "widgets/loading_page.h"
#include "widgets/navigator.h"
#include "widgets/paged_list.h"
#include "widgets/row_photos.h"
#include "widgets/snackbar.h"
#include "widgets/theme.h"

using namespace TestSupport;
using localbackend::Fault;
using localbackend::LocalBackend;
using localbackend::RecordedRequest;

namespace {

// Paths as the backend records them, without a leading slash: the product list read, the search
// read and the store of one stock addition; requestsTo and failNext take them as keys.
const QString kList = QStringLiteral("app/v1/barang/list");
const QString kSearch = QStringLiteral("app/v1/barang/listsearch");
const QString kStock = QStringLiteral("app/v1/penambahanstok/store");

// A page of 1,000 products: every other one with a photo, rows 0 and 2 sharing one.
QByteArray thousandRows() {
    QJsonArray rows;
    for (int i = 0; i < 1000; ++i) {
        QJsonValue photo = QJsonValue::Null;
        // Only even rows get a photo, and rows 0 and 2 share one address, so the once-per-address
        // check in the fling has a duplicate to collapse; for example row 10 gets "p10.png" and
        // row 11 a null photo.
        if (i % 2 == 0) {
            photo =
                i == 0 || i == 2 ? QStringLiteral("shared.png") : QStringLiteral("p%1.png").arg(i);
        }
        // Prices and stock are the same on every row; the barcode is "0" followed by the index, so
        // it keeps a leading zero.
        rows.append(QJsonObject{{"id", i + 1},
                                {"nama", QStringLiteral("Barang %1").arg(i)},
                                {"photo", photo},
                                {"barcode", QStringLiteral("0%1").arg(i)},
                                {"harga_dasar", 1000},
                                {"harga_jual", 1500},
                                {"stok", 3}});
    }
    // current_page and last_page both 1, so the whole list arrives as one page and no further page
    // is asked for.
    const QJsonObject page{{"data", rows}, {"current_page", 1}, {"last_page", 1}};
    return QJsonDocument(QJsonObject{{"success", true}, {"data", page}})
        .toJson(QJsonDocument::Compact);
}

}  // namespace

using ScanKind = BarcodeScanner::Scan::Outcome;
// Needed so QTest::addColumn and QFETCH in scan_data and scan can carry the scan outcome.
Q_DECLARE_METATYPE(ScanKind)

class TestPenambahanstok : public AppTest {
    Q_OBJECT
    int store = 0;

    // The model tester is parented to the model, so it checks every change of the list for as long
    // as the model lives and goes with it.
    PenambahanstokPage* openPage() {
        auto* page = new PenambahanstokPage;
        new QAbstractItemModelTester(page->list()->model(),
                                     QAbstractItemModelTester::FailureReportingMode::QtTest,
                                     page->list()->model());
        nav->pushAndRemoveAll(page);
        // The QTRY macro returns from its enclosing function on failure, so it runs inside a void
        // lambda; on failure the case is marked failed and the page is still returned.
        [&] { QTRY_VERIFY(page->list()->model()->rowCount() > 0); }();
        return page;
    }

    // The image paths asked of the backend since the last clear, in order.
    QStringList imageRequests() const {
        QStringList paths;
        for (const RecordedRequest& r : backend->requests()) {
            if (r.path.startsWith(QLatin1String("/images/barang/"))) {
                paths << r.path.mid(1);
            }
        }
        return paths;
    }

    // Rows whose cards stand at least partly in the viewport.
    static QList<int> rowsInView(QListView* view) {
        // visualRect and the viewport rect are both in viewport coordinates, so a row shown only
        // in part still counts; every row is checked, 1,000 in the fling.
        QList<int> rows;
        const int count = view->model()->rowCount();
        for (int i = 0; i < count; ++i) {
            if (view->visualRect(view->model()->index(i, 0)).intersects(view->viewport()->rect())) {
                rows << i;
            }
        }
        return rows;
    }

    // Scrolls the row into view first, since a row outside the viewport has no place to click.
    AlertDialog* tapRow(PenambahanstokPage* page, int row) {
        QListView* view = page->list()->listView();
        view->scrollTo(view->model()->index(row, 0));
        // Lets the scroll take effect before the row's rectangle is read, or the click could land
        // on its old place.
        QCoreApplication::processEvents();
        const QRect r = view->visualRect(view->model()->index(row, 0));
        ListDriver::click(view->viewport(), r.center());
        // Whatever dialog the page holds after the click; the caller checks it, since a missed
        // click leaves none.
        return page->dialog();
    }

private slots:
    void initTestCase() {
        // Signs in as the owner; the owner's store id names the folder of every photo address and
        // selects the products the cases compare with.
        setUpSignedIn(Role::Owner);
        store = backend->storeIdOf(LocalBackend::kOwnerEmail);
        openApp();
    }
    void init() {
        // Each case starts from the seeded backend and an empty image cache, so a photo loaded in
        // an earlier case is asked for again and imageRequests counts only this case.
        resetBackend();
        ImageLoader::clearCache();
        BarcodeScanner::setInstance(nullptr);  // the desktop scanner: no camera here
    }
    void cleanup() {
        // The scan cases set a FakeScanner that lives on their stack; the instance is cleared
        // before it is destroyed.
        BarcodeScanner::setInstance(nullptr);
        closeScreens();
    }
    void cleanupTestCase() { closeApp(); }

    // Rows show the product's texts; rows in view with a photo ask for it once,
    // under the store's folder; rows without one keep the plain circle.
    void rowsWithPhotos() {
        // Built through the page registry by name, which also checks that the name resolves to
        // this page class.
        auto* page = qobject_cast<PenambahanstokPage*>(Pages::create("PenambahanstokPage"));
        QVERIFY(page);
        nav->pushAndRemoveAll(page);
        // The seeded store has 10 products.
        QTRY_COMPARE(page->list()->model()->rowCount(), 10);
        QCOMPARE(page->list()->searchField()->placeholderText(),
                 QStringLiteral("Cari Barang / Barcode"));
        // Each row's display text holds five lines split on newlines: name, barcode, both prices
        // and the stock.
        const QStringList first = page->list()->model()->index(0, 0).data().toString().split('\n');
        const QJsonObject beras = backend->products(store).at(0);
        QCOMPARE(first, QStringList({"Beras Pandan Wangi 5 kg", beras.value("barcode").toString(),
                                     "Harga Dasar: Rp 61.000,00", "Harga Jual: Rp 68.000,00",
                                     "Stok: 24"}));
        // Waits for the first photo request and then for no photo still pending, so every request
        // of the rows in view has been recorded before counting.
        QTRY_VERIFY(!imageRequests().isEmpty());
        QTRY_VERIFY(page->photos()->pending().isEmpty());
        // The expected addresses are those of rows in view whose product has a photo string; rows
        // with a null photo add nothing.
        QSet<QString> expected;
        for (const int row : rowsInView(page->list()->listView())) {
            const QJsonValue photo = backend->products(store).at(row).value("photo");
            if (photo.isString()) {
                expected << QStringLiteral("images/barang/%1/%2").arg(store).arg(photo.toString());
            }
        }
        const QStringList asked = imageRequests();
        QCOMPARE(QSet<QString>(asked.begin(), asked.end()), expected);
        // Equal sets alone would hide a photo asked for twice; equal sizes show each address was
        // asked once.
        QCOMPARE(asked.size(), expected.size());
        screenshot(app.get(), "penambahanstok_list");
    }

    // Rows far from the view are estimated from the list's outline: it must
    // follow the card, whatever the prices hold.
    // Both product lists: the stock additions and the catalogue itself.
    void outlineFollowsTheCard_data() {
        // Each row names the page registered under that name.
        QTest::addColumn<QString>("screen");
        QTest::newRow("stock") << "PenambahanstokPage";
        QTest::newRow("catalogue") << "BarangPage";
    }
    // Each case's fields overwrite the defaults of one row: a text price, a null name, a negative
    // price, an empty barcode.
    void outlineFollowsTheCard() {
        QFETCH(QString, screen);
        QJsonArray rows;
        const QList<QJsonObject> cases = {
            {{"nama", "Gula Pasir 1 kg"}, {"harga_dasar", 1234567}, {"harga_jual", 0}},
            {{"nama", QJsonValue::Null}, {"harga_dasar", -1500}, {"harga_jual", 999}},
            {{"nama", "Teh"}, {"harga_dasar", "12.5"}, {"harga_jual", "gratis"}},
            {{"nama", "Kopi"}, {"harga_dasar", 1000}, {"harga_jual", 1000000}, {"barcode", ""}},
            {{"nama", "Susu"}, {"harga_dasar", "15000.00"}, {"harga_jual", 250.0}},
        };
        for (qsizetype i = 0; i < cases.size(); ++i) {
            QJsonObject row{{"id", i + 1},
                            {"photo", QJsonValue::Null},
                            {"barcode", "8991234"},
                            {"stok", 12345}};
            for (auto it = cases[i].begin(); it != cases[i].end(); ++it) {
                row.insert(it.key(), it.value());
            }
            rows.append(row);
        }
        const QJsonObject body{{"data", rows}, {"current_page", 1}, {"last_page", 1}};
        // A fault carrying status 200 and a body makes the next list read answer with these five
        // rows.
        backend->failNext(
            kList, Fault::body(200, QJsonDocument(QJsonObject{{"success", true}, {"data", body}})
                                        .toJson(QJsonDocument::Compact)));
        QWidget* page = Pages::create(screen);
        nav->pushAndRemoveAll(page);
        // Both screens hold a PagedListView, so the same check runs on either.
        PagedListModel* model = page->findChild<PagedListView*>()->model();
        QTRY_COMPARE(model->rowCount(), int(cases.size()));
        for (int r = 0; r < model->rowCount(); ++r) {
            const RowCard card = model->card(r);
            RowCardOutline outline;
            // Each line's style, gap and text length in the outline must match the real card built
            // for the row.
            QVERIFY(model->outline(r, outline));
            QCOMPARE(outline.numbered, card.numbered);
            QCOMPARE(outline.actions, int(card.actions.size()));
            QCOMPARE(outline.badges.size(), card.badges.size());
            QCOMPARE(outline.lines.size(), card.lines.size());
            for (qsizetype i = 0; i < card.lines.size(); ++i) {
                QCOMPARE(outline.lines[i].style, card.lines[i].style);
                QCOMPARE(outline.lines[i].gapAfter, card.lines[i].gapAfter);
                QCOMPARE(outline.lines[i].length, card.lines[i].text.size());
            }
        }
    }

    // Emptying the field reads the whole list again, as every list does.
    void emptySearchReadsTheList() {
        PenambahanstokPage* page = openPage();
        QTest::keyClicks(page->list()->searchField(), "gula");
        // Typing "gula" leaves one matching product.
        QTRY_COMPARE(page->list()->model()->rowCount(), 1);
        backend->clearRequests();
        page->list()->searchField()->clear();
        QTRY_COMPARE(page->list()->model()->rowCount(), 10);
        // Clearing the field must read the list again, not search with an empty keyword.
        QCOMPARE(backend->requestsTo(kSearch).size(), 0);
        QCOMPARE(backend->requestsTo(kList).size(), 1);
    }

    void quantity_data() {
        QTest::addColumn<QString>("typed");
        // A non-empty message means the page refuses the input itself; an empty one means the
        // request goes out.
        QTest::addColumn<QString>("message");  // under the field; the dialog stays
        QTest::addColumn<QString>("snackbar");
        // The expected change of the product's stock at the backend.
        QTest::addColumn<int>("added");
        QTest::newRow("empty") << ""
                               << " Jumlah Harus Diisi"
                               << "" << 0;
        QTest::newRow("five") << "5"
                              << ""
                              << "Berhasil Menyimpan Data" << 5;
        QTest::newRow("letters") << "abc"
                                 << "Jumlah Harus Berupa Angka"
                                 << "" << 0;
        QTest::newRow("decimal") << "2,5"
                                 << "Jumlah Harus Berupa Angka"
                                 << "" << 0;
        // "-3" passes the page's own checks and is sent, then refused by the backend, so stock
        // stays as it was.
        QTest::newRow("negative, refused by the backend") << "-3"
                                                          << ""
                                                          << "Gagal Menyimpan Data" << 0;
    }
    void quantity() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, snackbar);
        QFETCH(int, added);
        // QPointer because a successful save replaces the page, deleting this one.
        QPointer<PenambahanstokPage> page = openPage();
        // Row 2 of the seeded products, the one the dialog names.
        const QJsonObject product = backend->products(store).at(2);
        const qint64 before = product.value("stok").toInteger();
        AlertDialog* dialog = tapRow(page, 2);
        QVERIFY(dialog);
        QCOMPARE(dialog->title(), QStringLiteral("Penambahan Stok"));
        QCOMPARE(dialog->findChild<QLabel*>("namaBarang")->text(),
                 QStringLiteral("Telur Ayam 1 kg"));
        type(page->jumlahField(), typed);
        QTest::mouseClick(dialog->button("Simpan"), Qt::LeftButton);
        if (!message.isEmpty()) {
            QCOMPARE(page->jumlahField()->error(), message);
            QVERIFY(dialog->isOpen());
            QCOMPARE(backend->requestsTo(kStock).size(), 0);
            // The alert grows with the message: it stands whole under the box,
            // the buttons under it, all inside the card.
            auto* card = dialog->findChild<QWidget*>("alertCard");
            // The message label is found among the field's children by its text; the last match is
            // kept.
            QLabel* shown = nullptr;
            for (QLabel* l : page->jumlahField()->findChildren<QLabel*>()) {
                if (l->text() == message) {
                    shown = l;
                }
            }
            QVERIFY(shown && shown->isVisible());
            // Maps a widget's rectangle into the card's coordinates so label, edit box and button
            // can be compared in one frame.
            const auto in = [card](const QWidget* w) {
                return QRect(w->mapTo(card, QPoint(0, 0)), w->size());
            };
            QPushButton* simpan = dialog->button("Simpan");
            // The label stands at least as tall as its size hint, lies below the edit box, the
            // button lies below the label, and the button stays inside the card.
            const auto laidOut = [&] {
                return shown->height() >= shown->sizeHint().height() &&
                       in(shown).top() > in(page->jumlahField()->edit()).bottom() &&
                       in(simpan).top() > in(shown).bottom() && card->rect().contains(in(simpan));
            };
            // Polled, because the dialog's layout may settle only after further events.
            QTRY_VERIFY(laidOut());
            screenshot(app.get(), QStringLiteral("penambahanstok_message_%1")
                                      .arg(QString::fromLatin1(QTest::currentDataTag())));
            return;
        }
        QTRY_COMPARE(lastSnackbarText(), snackbar);
        // Either the page is gone, has no dialog, or its dialog has closed.
        QVERIFY(!page || !page->dialog() || !page->dialog()->isOpen());
        const auto sent = backend->requestsTo(kStock);
        QCOMPARE(sent.size(), 1);
        // The store request carries exactly these three fields, in this order.
        QCOMPARE(fieldNames(sent[0]), QStringList({"id_toko", "id_barang", "stok"}));
        QCOMPARE(sent[0].fieldValue("id_barang"), QString::number(product.value("id").toInt()));
        // The quantity is sent exactly as typed, for example "-3".
        QCOMPARE(sent[0].fieldValue("stok"), typed);
        // With 5 typed, a product starting at 3 would end at 8; a refusal leaves it at 3.
        QCOMPARE(backend->products(store).at(2).value("stok").toInteger(), before + added);
        if (added > 0) {
            QCOMPARE(lastSnackbarColor(), Theme::success());
            // The stale list makes way for a fresh one.
            auto* fresh = qobject_cast<PenambahanstokPage*>(nav->topScreen());
            QVERIFY(fresh && !nav->contains(page));
            QTRY_VERIFY(fresh->list()->model()->rowCount() > 2);
            // section from index 4 takes the fifth display line, the stock, from the row of the
            // fresh list.
            QCOMPARE(fresh->list()->model()->index(2, 0).data().toString().section('\n', 4),
                     QStringLiteral("Stok: %1").arg(before + added));
        } else {
            QCOMPARE(lastSnackbarColor(), Theme::failure());
            QCOMPARE(nav->topScreen(), page.data());
            // After a refusal the page still holds the chosen product's id.
            QCOMPARE(page->chosenId(), QString::number(product.value("id").toInt()));
        }
    }

    // Only "sukses" counts: a refusal or a server error leaves the screen and
    // keeps the quantity for the next dialog.
    void saveFails_data() {
        QTest::addColumn<Fault>("fault");
        QTest::newRow("success false") << Fault::successFalse("Barang Tidak Ditemukan");
        QTest::newRow("status 500") << Fault::status(500);
    }
    void saveFails() {
        QFETCH(Fault, fault);
        PenambahanstokPage* page = openPage();
        AlertDialog* dialog = tapRow(page, 0);
        // The quantity is typed before the failure is set, so only the store request fails.
        type(page->jumlahField(), "12");
        backend->failNext(kStock, fault);
        QTest::mouseClick(dialog->button("Simpan"), Qt::LeftButton);
        QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Gagal Menyimpan Data"));
        // No loading overlay may stay on top after the failure.
        QVERIFY(!qobject_cast<LoadingOverlay*>(nav->top()));
        QCOMPARE(nav->topScreen(), page);
        dialog = tapRow(page, 1);
        QVERIFY(dialog);
        // The quantity field is the page's own, so a second dialog opens with the "12" typed in
        // the first.
        QCOMPARE(page->jumlahField()->text(), QStringLiteral("12"));
    }

    // "Batal" sends nothing; the next dialog shows what was typed in the last.
    void dialogKeepsTheQuantity() {
        PenambahanstokPage* page = openPage();
        AlertDialog* dialog = tapRow(page, 3);
        QTest::keyClicks(page->jumlahField()->edit(), "24");
        // Waits until the dialog's card fits inside the dialog before the screenshot.
        QTRY_VERIFY(dialog->findChild<QWidget*>("alertCard")->geometry().bottom() <
                    dialog->height());
        screenshot(app.get(), "penambahanstok_dialog");
        QTest::mouseClick(dialog->button("Batal"), Qt::LeftButton);
        QTRY_VERIFY(!page->dialog() || !page->dialog()->isOpen());
        QCOMPARE(backend->requestsTo(kStock).size(), 0);
        tapRow(page, 4);
        QVERIFY(page->dialog());
        QCOMPARE(page->jumlahField()->text(), QStringLiteral("24"));
    }

    // A code goes into the search field as read and is searched; a failed scan
    // says so and leaves the field; a cancel changes nothing.
    void scan_data() {
        QTest::addColumn<ScanKind>("kind");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("snackbar");
        // A code goes into the field as read, leading zeros kept; a cancel or a failure leaves the
        // "teh" typed before.
        QTest::newRow("code with leading zeros") << ScanKind::Code << "0047114852"
                                                 << "";
        QTest::newRow("cancelled") << ScanKind::Cancelled << "teh"
                                   << "";
        QTest::newRow("platform error") << ScanKind::Failed << "teh"
                                        << "Scan Barcode Gagal";
    }
    void scan() {
        QFETCH(ScanKind, kind);
        QFETCH(QString, field);
        QFETCH(QString, snackbar);
        FakeScanner scanner;
        // Every outcome carries the same code, so only the outcome kind decides what the field
        // shows.
        scanner.next = {kind, QStringLiteral("0047114852")};
        BarcodeScanner::setInstance(&scanner);
        PenambahanstokPage* page = openPage();
        QTest::keyClicks(page->list()->searchField(), "teh");
        // Three letters typed give three search requests, one per keystroke.
        QTRY_COMPARE(backend->requestsTo(kSearch).size(), 3);
        // Clearing here lets the counts below hold only what the scan caused.
        backend->clearRequests();
        QTest::mouseClick(page->scanButton(), Qt::LeftButton);
        QCOMPARE(scanner.cancelText, QStringLiteral("Cancel"));
        QTRY_COMPARE(page->list()->searchField()->text(), field);
        if (kind == ScanKind::Code) {
            QTRY_COMPARE(backend->requestsTo(kSearch).size(), 1);
            QCOMPARE(backend->requestsTo(kSearch)[0].queryValue("keyword"), field);
        }
        if (!snackbar.isEmpty()) {
            QTRY_COMPARE(lastSnackbarText(), snackbar);
            QCOMPARE(lastSnackbarColor(), Theme::failure());
        }
        // Nothing else is searched after the scan's outcome.
        Repository probe;
        // A category list read is awaited before counting, so searches the scan had sent by then
        // have been recorded.
        wait(probe.getlistKategoriselect());
        QCOMPARE(backend->requestsTo(kSearch).size(), kind == ScanKind::Code ? 1 : 0);
    }

    // The desktop scanner without a camera fails as a platform error does.
    void noScannerFails() {
        PenambahanstokPage* page = openPage();
        QTest::mouseClick(page->scanButton(), Qt::LeftButton);
        QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Scan Barcode Gagal"));
        QCOMPARE(page->list()->searchField()->text(), QString());
    }

    // A scan that ends after its screen closed changes nothing.
    void lateScanResult() {
        FakeScanner scanner;
        // A held scanner keeps its result until release is called.
        scanner.held = true;
        scanner.next = BarcodeScanner::Scan::read(QStringLiteral("8991002101234"));
        BarcodeScanner::setInstance(&scanner);
        QPointer<PenambahanstokPage> page = openPage();
        QTest::mouseClick(page->scanButton(), Qt::LeftButton);
        // Replacing the stack destroys the page, which the QPointer then shows as null.
        nav->pushAndRemoveAll(new QWidget);
        QTRY_VERIFY(!page);
        backend->clearRequests();
        // The code arrives only after the page has gone.
        scanner.release();
        QCoreApplication::processEvents();
        Repository probe;
        wait(probe.getlistKategoriselect());
        QCOMPARE(backend->requestsTo(kSearch).size(), 0);
        QCOMPARE(snackbarTexts(), QStringList());
    }

    // A fling through 1,000 rows asks only for the photos of rows that came into
    // view, once per address; a photo still loading when its row leaves is
    // aborted.
    void flingAsksOnlyForRowsSeen() {
        // The next list read answers with the 1,000 rows.
        backend->failNext(kList, Fault::body(200, thousandRows()));
        // The first photo of the second screen answers slowly: it is aborted below.
        backend->failNext(QStringLiteral("images/barang/%1/p10.png").arg(store),
                          Fault::slow(20000));
        auto* page = new PenambahanstokPage;
        nav->pushAndRemoveAll(page);
        QTRY_COMPARE(page->list()->model()->rowCount(), 1000);
        QListView* view = page->list()->listView();
        QSet<int> seen;
        // Collects every row that stood in view at any look, after pending events have laid out
        // the scroll.
        const auto look = [&] {
            QCoreApplication::processEvents();
            const QList<int> now = rowsInView(view);
            seen.unite(QSet<int>(now.begin(), now.end()));
        };
        // The shared photo of rows 0 and 2 being asked for shows the first screen's photos have
        // been requested.
        QTRY_VERIFY(
            imageRequests().contains(QStringLiteral("images/barang/%1/shared.png").arg(store)));
        look();
        // To row 10, where the slow photo is asked for...
        view->scrollTo(view->model()->index(10, 0), QAbstractItemView::PositionAtTop);
        look();
        // Finds the pending address of the slow photo; an empty URL means it was never asked for.
        const QUrl slow = [&] {
            for (const QUrl& u : page->photos()->pending()) {
                if (u.path().endsWith("/p10.png"))
                    return u;
            }
            return QUrl();
        }();
        QVERIFY(!slow.isEmpty());
        // ...then a fling: big steps, most rows never stand in view.
        QScrollBar* bar = view->verticalScrollBar();
        // Twelve jumps of a twelfth of the range each, for example step 6 at half of it, so most
        // rows never stand in view.
        for (int step = 1; step <= 12; ++step) {
            bar->setValue(bar->maximum() * step / 12);
            look();
        }
        // The slow photo must leave the pending set once its row has scrolled away.
        QTRY_VERIFY(!page->photos()->pending().contains(slow));
        QTRY_VERIFY(page->photos()->pending().isEmpty());
        QSet<QString> allowed;
        // Only even rows seen can have asked for a photo; rows 0 and 2 give the one shared
        // address.
        for (const int row : seen) {
            if (row % 2 == 0) {
                allowed << QStringLiteral("images/barang/%1/%2")
                               .arg(store)
                               .arg(row == 0 || row == 2 ? QStringLiteral("shared.png")
                                                         : QStringLiteral("p%1.png").arg(row));
            }
        }
        const QStringList asked = imageRequests();
        const QSet<QString> distinct(asked.begin(), asked.end());
        // Rows 0 and 2 share an address, so a second request for it would make the sizes differ.
        QCOMPARE(asked.size(), distinct.size());  // one request per address
        // Every address asked for belongs to a row that stood in view.
        QVERIFY2(allowed.contains(distinct), qPrintable(asked.join(' ')));
        // Bounds on the work a fling causes: fewer than 100 photo requests and fewer than 200 rows
        // ever shown.
        QVERIFY(asked.size() < 100);
        QVERIFY(seen.size() < 200);
    }
};

// Runs the cases with a full application object, needed for the widgets.
QTEST_MAIN(TestPenambahanstok)
#include "tst_penambahanstok.moc"
