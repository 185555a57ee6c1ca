// Categories on the real screens against the local backend: the list, adding,
// renaming and deleting, each with the backend's refusals and a server error,
// and the forms' messages. Screenshots of the list and both forms.

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "app/my_app.h"
#include "app_test.h"
#include "list_driver.h"
#include "models/kategori_model.h"
#include "pages/kategori/kategori_page.h"
#include "pages/kategori/kategoriadd_page.h"
#include "pages/kategori/kategoriedit_page.h"
#include "widgets/page_registry.h"
#include "test_support.h"
#include "widgets/alert_dialog.h"
#include "widgets/app_bar.h"
#include "widgets/loading_page.h"
#include "widgets/navigator.h"
#include "widgets/paged_list.h"
#include "widgets/snackbar.h"
#include "widgets/theme.h"

using namespace TestSupport;
using localbackend::Fault;
using localbackend::LocalBackend;

namespace {

const QString kList = QStringLiteral("app/v1/kategori/list");
const QString kStore = QStringLiteral("app/v1/kategori/store");
const QString kEdit = QStringLiteral("app/v1/kategori/edit");
const QString kUpdate = QStringLiteral("app/v1/kategori/update");
const QString kDestroy = QStringLiteral("app/v1/kategori/destroy");

}  // namespace

class TestKategori : public AppTest {
    Q_OBJECT
    int store = 0;

    KategoriPage* openList() {
        auto* page = new KategoriPage;
        new QAbstractItemModelTester(page->list()->model(),
                                     QAbstractItemModelTester::FailureReportingMode::QtTest,
                                     page->list()->model());
        nav->pushAndRemoveAll(page);
        [&] { QTRY_VERIFY(page->list()->model()->rowCount() > 0); }();
        return page;
    }

    // The id, as the backend holds it, of the category on a row of page 1.
    QString idOfRow(int row) const {
        return backend->categories(store).at(row).value("id").toVariant().toString();
    }

    KategorieditPage* openEditForm(KategoriPage* list, int row) {
        if (!ListDriver::clickAction(list->list(), row, RowAction::kEdit)) {
            return nullptr;
        }
        return qobject_cast<KategorieditPage*>(nav->topScreen());
    }

private slots:
    void initTestCase() {
        setUpSignedIn(Role::Owner);
        store = backend->storeIdOf(LocalBackend::kOwnerEmail);
        openApp();
    }
    void init() { resetBackend(); }
    void cleanup() { closeScreens(); }
    void cleanupTestCase() { closeApp(); }

    // The menu's entry opens the real list: the store's categories, numbered.
    void listFromTheMenu() {
        QWidget* screen = Pages::create("KategoriPage");
        auto* page = qobject_cast<KategoriPage*>(screen);
        QVERIFY(page);
        nav->pushAndRemoveAll(page);
        QTRY_COMPARE(page->list()->model()->rowCount(), 6);
        QCOMPARE(page->appBar()->title(), QStringLiteral("Kategori"));
        QCOMPARE(ListDriver::firstLine(page->list(), 0), QStringLiteral("Sembako"));
        QCOMPARE(ListDriver::firstLine(page->list(), 5), QStringLiteral("Alat Tulis"));
        QCOMPARE(page->list()->searchField()->placeholderText(), QStringLiteral("Cari Kategori"));
        const auto asked = backend->requestsTo(kList);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].queryValue("id_toko"), QString::number(store));
    }

    void emptyStoreShowsItsText() {
        backend->failNext(kList, Fault::body(200, R"({"success":true,"data":{"data":[],
            "current_page":1,"last_page":1}})"));
        auto* page = new KategoriPage;
        nav->pushAndRemoveAll(page);
        QTRY_COMPARE(backend->requestsTo(kList).size(), 1);
        QTRY_VERIFY(page->list()->emptyLabel()->isVisible());
        QCOMPARE(page->list()->emptyLabel()->text(), QStringLiteral("Kategori Kosong"));
    }

    // An empty name is refused under the field with the add form's text; a name
    // of spaces passes and is sent as typed; the save ends on a fresh list.
    void addCategory() {
        KategoriPage* list = openList();
        QTest::mouseClick(list->list()->addButton(), Qt::LeftButton);
        auto* form = qobject_cast<KategoriaddPage*>(nav->topScreen());
        QVERIFY(form);
        QCOMPARE(form->appBar()->title(), QStringLiteral("Tambah Kategori"));
        QTest::mouseClick(form->simpan(), Qt::LeftButton);
        QCOMPARE(form->nama()->error(), QStringLiteral("Nama Kategori Harus Diisi"));
        QTRY_VERIFY(form->isVisible());
        screenshot(app.get(), "kategoriadd_required");
        QCOMPARE(backend->requestsTo(kStore).size(), 0);

        type(form->nama(), "  Jajanan Pasar ");
        backend->failNext(kStore, Fault::held());
        QTest::mouseClick(form->simpan(), Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<LoadingOverlay*>(nav->top()));
        QTRY_COMPARE(backend->requestsTo(kStore).size(), 1);
        backend->releaseHeld();
        QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Berhasil Menyimpan Data"));
        QCOMPARE(lastSnackbarColor(), Theme::success());
        const auto sent = backend->requestsTo(kStore);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(fieldNames(sent[0]), QStringList({"id_toko", "nama"}));
        QCOMPARE(sent[0].fieldValue("nama"), QStringLiteral("  Jajanan Pasar "));
        // The stale list and the form make way for one fresh list.
        auto* fresh = qobject_cast<KategoriPage*>(nav->topScreen());
        QVERIFY(fresh && !nav->contains(list) && !nav->contains(form));
        QCOMPARE(nav->entries().size(), 1);
        QTRY_COMPARE(fresh->list()->model()->rowCount(), 7);
        QCOMPARE(ListDriver::firstLine(fresh->list(), 6), QStringLiteral("  Jajanan Pasar "));
    }

    void addRefused_data() {
        QTest::addColumn<Fault>("fault");
        QTest::newRow("success false") << Fault::successFalse("Nama Kategori Sudah Ada");
        QTest::newRow("status 500") << Fault::status(500);
    }
    void addRefused() {
        QFETCH(Fault, fault);
        auto* form = new KategoriaddPage;
        nav->pushAndRemoveAll(form);
        type(form->nama(), "Sayur");
        backend->failNext(kStore, fault);
        QTest::mouseClick(form->simpan(), Qt::LeftButton);
        QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Gagal Menyimpan Data"));
        QCOMPARE(lastSnackbarColor(), Theme::failure());
        QVERIFY(!qobject_cast<LoadingOverlay*>(nav->top()));
        QCOMPARE(nav->topScreen(), form);
        QCOMPARE(form->nama()->text(), QStringLiteral("Sayur"));
    }

    // The stored name replaces what was typed before it came; the edit form
    // refuses an empty name with its own text, and sends only the id and name.
    void editCategory() {
        KategoriPage* list = openList();
        const QString id = idOfRow(1);
        backend->failNext(kEdit, Fault::held());
        KategorieditPage* form = openEditForm(list, 1);
        QVERIFY(form);
        QCOMPARE(form->idKategori(), id);
        QTest::keyClicks(form->nama()->edit(), "ketikan");
        QTRY_COMPARE(backend->requestsTo(kEdit).size(), 1);
        backend->releaseHeld();
        QTRY_COMPARE(form->nama()->text(), QStringLiteral("Minuman"));
        const auto loaded = backend->requestsTo(kEdit);
        QCOMPARE(loaded.size(), 1);
        QCOMPARE(loaded[0].rawQuery, QByteArray("id_kategori=") + id.toLatin1());

        form->nama()->edit()->clear();
        QTest::mouseClick(form->simpan(), Qt::LeftButton);
        QCOMPARE(form->nama()->error(), QStringLiteral("Kategori* Harus Diisi"));
        screenshot(app.get(), "kategoriedit_required");
        QCOMPARE(backend->requestsTo(kUpdate).size(), 0);

        type(form->nama(), "Minuman Dingin");
        QTest::mouseClick(form->simpan(), Qt::LeftButton);
        QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Berhasil Menyimpan Data"));
        const auto sent = backend->requestsTo(kUpdate);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(fieldNames(sent[0]), QStringList({"id_kategori", "nama"}));
        QCOMPARE(sent[0].fieldValue("id_kategori"), id);
        auto* fresh = qobject_cast<KategoriPage*>(nav->topScreen());
        QVERIFY(fresh);
        QTRY_COMPARE(ListDriver::firstLine(fresh->list(), 1), QStringLiteral("Minuman Dingin"));
    }

    // Only "sukses" counts: a refusal or a server error is reported as a failure
    // and the form stays with its text.
    void editRefused_data() {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("shown");
        const QString gagal = QStringLiteral("Gagal Menyimpan Data");
        QTest::newRow("success false") << Fault::successFalse("Kategori Tidak Ditemukan") << gagal;
        QTest::newRow("status 422") << Fault::status(422) << gagal;
        // An error status may follow a save the server made: not called failed.
        QTest::newRow("status 500")
            << Fault::status(500) << QStringLiteral("Data Belum Pasti Tersimpan, Periksa Koneksi Internet");
    }
    void editRefused() {
        QFETCH(Fault, fault);
        QFETCH(QString, shown);
        auto* form = new KategorieditPage(idOfRow(0));
        nav->pushAndRemoveAll(form);
        QTRY_COMPARE(form->nama()->text(), QStringLiteral("Sembako"));
        type(form->nama(), "Bahan Pokok");
        backend->failNext(kUpdate, fault);
        QTest::mouseClick(form->simpan(), Qt::LeftButton);
        QTRY_COMPARE(lastSnackbarText(), shown);
        QCOMPARE(lastSnackbarColor(), Theme::failure());
        QCOMPARE(nav->topScreen(), form);
        QCOMPARE(form->nama()->text(), QStringLiteral("Bahan Pokok"));
        QCOMPARE(backend->categories(store).at(0).value("nama").toString(),
                 QStringLiteral("Sembako"));
    }

    // A failed load, or an id that is no number, leaves the field empty and quiet.
    void editLoadFails_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("requests");
        QTest::newRow("refused") << "999999" << 1;
        QTest::newRow("not a number") << "12a" << 0;
    }
    void editLoadFails() {
        QFETCH(QString, id);
        QFETCH(int, requests);
        backend->clearRequests();
        auto* form = new KategorieditPage(id);
        nav->pushAndRemoveAll(form);
        // The list read below is sent after any edit load, and the backend answers in order.
        Repository repository;
        wait(repository.getlistKategori(1));
        QCOMPARE(backend->requestsTo(kEdit).size(), requests);
        QCoreApplication::processEvents();
        QCOMPARE(form->nama()->text(), QString());
        QCOMPARE(snackbarTexts(), QStringList());
    }

    void deleteOutcomes_data() {
        QTest::addColumn<Fault>("fault");  // status 200: no fault
        QTest::addColumn<QString>("shown");
        QTest::newRow("deleted") << Fault::status(200) << "Berhasil Menghapus Data";
        QTest::newRow("success false") << Fault::successFalse() << "Gagal Menghapus Data";
        QTest::newRow("status 422") << Fault::status(422) << "Gagal Menghapus Data";
        // An error status may follow a delete the server made: not called failed.
        QTest::newRow("status 500")
            << Fault::status(500) << "Data Belum Pasti Terhapus, Periksa Koneksi Internet";
    }
    void deleteOutcomes() {
        QFETCH(Fault, fault);
        QFETCH(QString, shown);
        QPointer<KategoriPage> list = openList();
        const int rows = list->list()->model()->rowCount();
        const QString id = idOfRow(rows - 1);
        QVERIFY(ListDriver::clickAction(list->list(), rows - 1, RowAction::kDelete));
        auto* alert = qobject_cast<AlertDialog*>(nav->top());
        QVERIFY(alert);
        QCOMPARE(alert->title(), QStringLiteral("Hapus Data Ini"));
        backend->failNext(kDestroy, fault);
        QTest::mouseClick(alert->button("Hapus"), Qt::LeftButton);
        QTRY_COMPARE(lastSnackbarText(), shown);
        const auto sent = backend->requestsTo(kDestroy);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(fieldNames(sent[0]), QStringList({"id_kategori"}));
        QCOMPARE(sent[0].fieldValue("id_kategori"), id);
        const bool deleted = fault.statusCode == 200 && fault.kind == Fault::Kind::Status;
        if (deleted) {
            // The stale list makes way for a fresh one.
            auto* fresh = qobject_cast<KategoriPage*>(nav->topScreen());
            QVERIFY(fresh && !nav->contains(list));
            QTRY_COMPARE(fresh->list()->model()->rowCount(), rows - 1);
        } else {
            QCOMPARE(nav->topScreen(), list.data());
            QCOMPARE(list->idKategori(), id);
            QCOMPARE(list->list()->model()->rowCount(), rows);
        }
    }

    // Looked at by a person: the list beside the menu panel and without it.
    void screenshots() {
        KategoriPage* list = openList();
        screenshot(app.get(), "kategori_list_1000");
        app->resize(1400, 800);
        QTRY_VERIFY(list->list()->width() < 1400 * 4 / 5 + 10);
        QTRY_VERIFY(list->list()->listView()->viewport()->width() > 800);
        screenshot(app.get(), "kategori_list_1400");
        app->resize(1000, 720);
    }
};

QTEST_MAIN(TestKategori)
#include "tst_kategori.moc"
