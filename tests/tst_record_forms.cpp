// The customer and supplier forms and the customer, supplier and payable
// screens on the real screens against the local backend: the messages of an
// empty form, what a save sends and where it ends, a refused save, the loading
// of an edit form, the cart drawer's "+ Pelanggan", and what the read-only
// screens show. Screenshots of a customer form with its messages, a supplier
// edit form and a payable.

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "app/my_app.h"
#include "app_test.h"
#include "list_driver.h"
#include "models/pelanggan_model.h"
#include "models/supplier_model.h"
#include "pages/hutang/hutangdetail_page.h"
#include "widgets/page_registry.h"
#include "pages/pelanggan/pelanggan_page.h"
#include "pages/pelanggan/pelangganadd_page.h"
#include "pages/pelanggan/pelanggandetail_page.h"
#include "pages/pelanggan/pelangganedit_page.h"
#include "pages/supplier/supplier_page.h"
#include "pages/supplier/supplieradd_page.h"
#include "pages/supplier/supplierdetail_page.h"
#include "pages/supplier/supplieredit_page.h"
#include "test_support.h"
#include "widgets/app_bar.h"
#include "widgets/end_drawer.h"
#include "widgets/form.h"
#include "pages/kasir/keranjang/keranjang_page.h"
#include "widgets/loading_page.h"
#include "widgets/navigator.h"
#include "widgets/paged_list.h"
#include "widgets/snackbar.h"
#include "widgets/theme.h"

using namespace TestSupport;
using localbackend::Fault;
using localbackend::LocalBackend;

namespace {

// Builds a backend path by putting "app/v1/" before the given tail. For example,
// path("supplier/edit") gives "app/v1/supplier/edit". That is the key that failNext and requestsTo
// use to find requests.
QString path(const char* p) {
    return QStringLiteral("app/v1/") + QLatin1String(p);
}

// The labels in the order each form and detail screen must list its fields. frames and details
// compare whole lists, so both the order and the count matter.
const QStringList kCustomerLabels = {"Nama Pelanggan", "Alamat", "Phone"};
const QStringList kSupplierLabels = {"Nama", "Alamat", "Phone", "Keterangan"};

// Collects each field's current text in field order, so a whole form can be checked against one
// expected list in a single comparison.
QStringList texts(const QList<TextField*>& fields) {
    QStringList t;
    for (TextField* f : fields) {
        t << f->text();
    }
    return t;
}

// Collects each field's message in field order. A field without a message gives an empty string,
// and emptyForm relies on that.
QStringList errors(const QList<TextField*>& fields) {
    QStringList t;
    for (TextField* f : fields) {
        t << f->error();
    }
    return t;
}

}  // namespace

// One app signed in as the owner serves every test. init resets the backend before each test and
// cleanup closes the screens after it, so each test starts from the backend's seeded records with
// no screens left over.
class TestRecordForms : public AppTest {
    Q_OBJECT

    // The id of the first customer or supplier of the store, as the list has it.
    QString firstId(const QString& kind) {
        // Asks through a Repository directly rather than through a screen. It returns an empty id
        // when the request fails or the store has no rows; callers check for that before opening
        // an edit form.
        Repository repository;
        if (kind == "pelanggan") {
            const Result<PelangganModel> page = wait(repository.getlistPelanggan(1));
            return page.ok() && !page->rows().isEmpty() ? page->rows()[0].id : QString();
        }
        const Result<SupplierModel> page = wait(repository.getlistSupplier(1));
        return page.ok() && !page->rows().isEmpty() ? page->rows()[0].id : QString();
    }

    // The argument key is chosen by the screen's prefix. "Pelanggan…" screens get id_pelanggan and
    // every other screen gets id_supplier. An add form still receives the key, with an empty id. A
    // null result, from an unknown screen or one that is not a RecordFormPage, is returned without
    // being pushed.
    RecordFormPage* openForm(const QString& screen, const QString& id = {}) {
        const QString key = screen.startsWith("Pelanggan") ? "id_pelanggan" : "id_supplier";
        auto* form = qobject_cast<RecordFormPage*>(Pages::create(screen, {{key, id}}));
        if (form) {
            nav->pushAndRemoveAll(form);
        }
        return form;
    }

    // Nothing was sent to `path` by now: a request asked for after any such
    // send is recorded after it, and the backend answers in order.
    void sentNothingTo(const QString& to) {
        // The supplier list is asked for whatever the path being checked is; only the timing of
        // its reply matters.
        Repository repository;
        wait(repository.getlistSupplier(1));
        QCOMPARE(backend->requestsTo(to).size(), 0);
    }

private slots:
    // The sign-in comes before openApp, so the app opens already signed in as the owner.
    void initTestCase() {
        setUpSignedIn(Role::Owner);
        openApp();
    }
    void init() { resetBackend(); }
    void cleanup() { closeScreens(); }
    void cleanupTestCase() { closeApp(); }

    // ---- Forms ----

    // Each form's frame: add forms go back, edit forms carry the side menu.
    void frames_data() {
        // When menu is true, the form must carry a "menuButton" and show no back button. When it
        // is false, it must be the other way round.
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<bool>("menu");
        QTest::newRow("add customer") << "PelangganaddPage"
                                      << "Tambah Pelanggan" << kCustomerLabels << false;
        QTest::newRow("edit customer") << "PelangganeditPage"
                                       << "Edit Pelanggan" << kCustomerLabels << true;
        QTest::newRow("add supplier") << "SupplieraddPage"
                                      << "Tambah Supplier" << kSupplierLabels << false;
        QTest::newRow("edit supplier") << "SuppliereditPage"
                                       << "Edit Supplier" << kSupplierLabels << true;
    }
    void frames() {
        QFETCH(QString, screen);
        QFETCH(QString, title);
        QFETCH(QStringList, labels);
        QFETCH(bool, menu);
        // A plain widget goes below the form, so the form is pushed onto a stack that has a page
        // to go back to.
        nav->pushAndRemoveAll(new QWidget);
        auto* form = qobject_cast<RecordFormPage*>(Pages::create(screen, {}));
        QVERIFY(form);
        nav->push(form);
        QCOMPARE(form->appBar()->title(), title);
        QStringList shown;
        for (TextField* f : form->fields()) {
            shown << f->label();
        }
        QCOMPARE(shown, labels);
        // The menu button is looked up by object name. Its presence must equal menu, and the back
        // button must be both present and visible exactly when there is no menu.
        QCOMPARE(bool(form->findChild<QToolButton*>("menuButton")), menu);
        QCOMPARE(form->appBar()->backButton() && form->appBar()->backButton()->isVisible(), !menu);
        QCOMPARE(form->simpan()->text(), QStringLiteral("Simpan"));
    }

    // "Simpan" on an empty form shows every field's message at once and sends nothing.
    void emptyForm_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("store");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("customer") << "PelangganaddPage"
                                  << "pelanggan/store"
                                  << QStringList({"Nama Pelanggan Harus Diisi",
                                                  "Alamat Harus Diisi", "Phone Harus Diisi"});
        QTest::newRow("supplier") << "SupplieraddPage"
                                  << "supplier/store"
                                  << QStringList({"Nama Harus Diisi", "Alamat Harus Diisi",
                                                  "Phone Harus Diisi", "Keterangan Harus Diisi"});
    }
    void emptyForm() {
        QFETCH(QString, screen);
        QFETCH(QString, store);
        QFETCH(QStringList, messages);
        RecordFormPage* form = openForm(screen);
        QVERIFY(form);
        // This first press is on a form whose every field is still empty.
        QTest::mouseClick(form->simpan(), Qt::LeftButton);
        QCOMPARE(errors(form->fields()), messages);
        // No loading overlay on top means the save never started.
        QVERIFY(!qobject_cast<LoadingOverlay*>(nav->top()));
        if (screen == "PelangganaddPage") {
            screenshot(app.get(), "pelangganadd_messages");
        }
        // Filling all but the last leaves only the last one's message.
        for (int i = 0; i + 1 < form->fields().size(); ++i) {
            type(form->fields()[i], "x");
        }
        QTest::mouseClick(form->simpan(), Qt::LeftButton);
        // For the customer form's three fields, left becomes {"", "", "Phone Harus Diisi"}: one
        // empty message for each filled field, then the last field's message.
        QStringList left(messages.size() - 1, QString());
        left << messages.last();
        QCOMPARE(errors(form->fields()), left);
        // Both presses must have ended without a request to the kind's store endpoint.
        sentNothingTo(path(qPrintable(store)));
    }

    // The texts go exactly as typed, blanks and letters in the phone included;
    // the save ends on a fresh list of the kind, which shows the record.
    void saves_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("write");
        // The first name is the key sent ahead of the typed values. Edits send id_pelanggan or
        // id_supplier, and adds send id_toko.
        QTest::addColumn<QStringList>("fields");  // sent, in order
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("list");
        // Leading and trailing blanks, "&" and "=" in the address, and letters in the phone all
        // test that values go out unchanged, neither trimmed nor split.
        const QStringList customer = {"  Bu Sri ", "Jl. Melati & Mawar = 2 ", "08 12-ab"};
        const QStringList supplier = {" UD Maju", "Jl. Kaliurang", "0274 88", "  ditrim? tidak "};
        QTest::newRow("edit customer")
            << "PelangganeditPage"
            << "pelanggan/update" << QStringList({"id_pelanggan", "nama", "alamat", "phone"})
            << customer << "PelangganPage";
        QTest::newRow("add customer")
            << "PelangganaddPage"
            << "pelanggan/store" << QStringList({"id_toko", "nama", "alamat", "phone"}) << customer
            << "PelangganPage";
        QTest::newRow("edit supplier")
            << "SuppliereditPage"
            << "supplier/update"
            << QStringList({"id_supplier", "nama", "alamat", "phone", "keterangan"}) << supplier
            << "SupplierPage";
        QTest::newRow("add supplier")
            << "SupplieraddPage"
            << "supplier/store" << QStringList({"id_toko", "nama", "alamat", "phone", "keterangan"})
            << supplier << "SupplierPage";
    }
    void saves() {
        QFETCH(QString, screen);
        QFETCH(QString, write);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, typed);
        QFETCH(QString, list);
        // The kind of edit is taken from the screen name. An edit needs an existing id, and an
        // empty one fails the test before any form opens.
        const bool edit = screen.contains("edit");
        const QString id =
            edit ? firstId(screen.startsWith("Pelanggan") ? "pelanggan" : "supplier") : QString();
        QVERIFY(!edit || !id.isEmpty());
        // A QPointer is used because the save may delete the form when it replaces it with the
        // list. The later check of !form depends on the pointer becoming null.
        QPointer<RecordFormPage> form = openForm(screen, id);
        QVERIFY(form);
        if (edit) {
            // The test waits for the stored record to fill the first field before typing.
            // Otherwise the late load would overwrite the typed text, as editLoads shows it does.
            QTRY_VERIFY(!form->fields()[0]->text().isEmpty());
            if (screen == "SuppliereditPage") {
                screenshot(app.get(), "supplieredit_loaded");
            }
        }
        // The customer form has three fields and the supplier form four, matching the sizes of the
        // typed lists, so every field is overwritten.
        for (int i = 0; i < typed.size(); ++i) {
            type(form->fields()[i], typed[i]);
        }
        QTest::mouseClick(form->simpan(), Qt::LeftButton);
        QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Berhasil Menyimpan Data"));
        QCOMPARE(lastSnackbarColor(), Theme::success());
        const auto sent = backend->requestsTo(path(qPrintable(write)));
        // Exactly one POST must reach the write endpoint, with its field names in the listed
        // order.
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].method, QStringLiteral("POST"));
        QCOMPARE(fieldNames(sent[0]), fields);
        QStringList values;
        // mid(1) skips the key field, and the remaining values are compared in order. For example,
        // the customer address must arrive with its "&", its "=" and its trailing blank intact.
        for (const QString& f : fields.mid(1)) {
            values << sent[0].fieldValue(f);
        }
        QCOMPARE(values, typed);
        // Only an edit sends the record's own id. An add's id_toko value is not checked here.
        if (edit) {
            QCOMPARE(sent[0].fieldValue(fields[0]), id);
        }
        // The save must end on a list of the row's kind, and the old form must be either deleted
        // (the QPointer is null) or off the navigator's stack.
        auto* fresh = qobject_cast<RecordListPage*>(nav->topScreen());
        QVERIFY(fresh);
        QCOMPARE(Pages::nameOf(fresh), list);
        QVERIFY(!form || !nav->contains(form));
        // The search uses the trimmed name, but the row must show the name exactly as typed,
        // blanks included, which shows the stored name was not trimmed.
        fresh->list()->searchField()->setText(typed[0].trimmed());
        QTRY_VERIFY(ListDriver::rowTexts(fresh->list()).contains(typed[0]));
    }

    // A refused save keeps the form and its values; "Simpan" sends the same again.
    void refusedSave_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("write");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("message");
        const QString gagal = QStringLiteral("Gagal Menyimpan Data");
        QTest::newRow("customer gagal") << "PelangganaddPage"
                                        << "pelanggan/store" << Fault::successFalse() << gagal;
        QTest::newRow("customer 500") << "PelangganaddPage"
                                      << "pelanggan/store" << Fault::status(500) << gagal;
        QTest::newRow("supplier gagal") << "SuppliereditPage"
                                        << "supplier/update" << Fault::successFalse() << gagal;
        // Unknown whether it was saved: not "Gagal".
        QTest::newRow("supplier dropped")
            << "SuppliereditPage"
            << "supplier/update" << Fault::drop()
            << QStringLiteral("Data Belum Pasti Tersimpan, Periksa Koneksi Internet");
    }
    void refusedSave() {
        QFETCH(QString, screen);
        QFETCH(QString, write);
        QFETCH(Fault, fault);
        QFETCH(QString, message);
        // Only supplier edits appear among the refused rows, so the supplier's first id serves
        // every edit row.
        const QString id = screen.contains("edit") ? firstId("supplier") : QString();
        RecordFormPage* form = openForm(screen, id);
        QVERIFY(form);
        if (!id.isEmpty()) {
            QTRY_VERIFY(!form->fields()[0]->text().isEmpty());
        }
        for (int i = 0; i < form->fields().size(); ++i) {
            // Each field is overwritten with "isi 0", "isi 1" and so on, including the fields an
            // edit has just loaded.
            type(form->fields()[i], QStringLiteral("isi %1").arg(i));
        }
        const QStringList before = texts(form->fields());
        // The fault applies only to the next request to that path.
        backend->failNext(path(qPrintable(write)), fault);
        QTest::mouseClick(form->simpan(), Qt::LeftButton);
        QTRY_COMPARE(lastSnackbarText(), message);
        QCOMPARE(lastSnackbarColor(), Theme::failure());
        // The overlay must be gone before the form can be checked as the top screen with its texts
        // unchanged.
        QTRY_VERIFY(!qobject_cast<LoadingOverlay*>(nav->top()));
        QCOMPARE(nav->topScreen(), form);
        QCOMPARE(texts(form->fields()), before);

        // The second save is also refused, so the form stays open and only the two requests need
        // comparing.
        backend->failNext(path(qPrintable(write)), Fault::successFalse());
        QTest::mouseClick(form->simpan(), Qt::LeftButton);
        // The test waits for the second request, then checks that it carries the same field names
        // and the same value for each as the first.
        QTRY_COMPARE(backend->requestsTo(path(qPrintable(write))).size(), 2);
        const auto sent = backend->requestsTo(path(qPrintable(write)));
        QCOMPARE(fieldNames(sent[1]), fieldNames(sent[0]));
        for (const QString& f : fieldNames(sent[0])) {
            QCOMPARE(sent[1].fieldValue(f), sent[0].fieldValue(f));
        }
    }

    // The stored record replaces what was typed before it came; a missing text
    // empties its field.
    void editLoads() {
        // The reply is held until releaseHeld, which leaves time to type into a field before the
        // record arrives. Its alamat is null.
        backend->failNext(path("supplier/edit"),
                          Fault::heldBody(200,
                                          R"({"success":true,"data":{"id":5,"nama":"UD Tani Makmur",
                                          "alamat":null,"phone":"0274 123","keterangan":"Pupuk"}})"));
        RecordFormPage* form = openForm("SuppliereditPage", "5");
        QVERIFY(form);
        // Text is typed into the second field while the load is still held.
        QTest::keyClicks(form->fields()[1]->edit(), "diketik");
        QTRY_COMPARE(backend->requestsTo(path("supplier/edit")).size(), 1);
        backend->releaseHeld();
        // After the release, the typed "diketik" is gone: the null alamat has emptied the second
        // field.
        QTRY_COMPARE(texts(form->fields()),
                     QStringList({"UD Tani Makmur", "", "0274 123", "Pupuk"}));
        const auto asked = backend->requestsTo(path("supplier/edit"));
        QCOMPARE(asked.size(), 1);
        // The query is exactly id_supplier=5, the key openForm chose for a supplier screen.
        QCOMPARE(asked[0].rawQuery, QByteArray("id_supplier=5"));
    }

    // An edit record that cannot be read leaves every field empty, quietly, and
    // "Simpan" stops at the messages.
    void editUnreadable_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("load");
        QTest::addColumn<QString>("write");
        QTest::addColumn<Fault>("fault");
        QTest::newRow("customer gagal") << "PelangganeditPage"
                                        << "pelanggan/edit"
                                        << "pelanggan/update" << Fault::successFalse();
        QTest::newRow("customer 500") << "PelangganeditPage"
                                      << "pelanggan/edit"
                                      << "pelanggan/update" << Fault::status(500);
        QTest::newRow("supplier not json") << "SuppliereditPage"
                                           << "supplier/edit"
                                           << "supplier/update" << Fault::malformed();
        QTest::newRow("supplier data null")
            << "SuppliereditPage"
            << "supplier/edit"
            << "supplier/update" << Fault::body(200, R"({"success":true,"data":null})");
    }
    void editUnreadable() {
        QFETCH(QString, screen);
        QFETCH(QString, load);
        QFETCH(QString, write);
        QFETCH(Fault, fault);
        backend->failNext(path(qPrintable(load)), fault);
        RecordFormPage* form = openForm(screen, "5");
        QVERIFY(form);
        // The test waits for the load request, then for its reply to be consumed. processEvents
        // then lets any queued handling of the reply run before the fields are read.
        QTRY_COMPARE(backend->requestsTo(path(qPrintable(load))).size(), 1);
        QTRY_VERIFY(repliesTaken());
        QCoreApplication::processEvents();
        // Every field must be empty, with one empty string for each field the form has.
        QCOMPARE(texts(form->fields()), QStringList(form->fields().size(), QString()));
        QCOMPARE(snackbarTexts(), QStringList());
        // Because the fields are empty, the save stops at the messages. The first field's message
        // is checked, and nothing may reach the write path.
        QTest::mouseClick(form->simpan(), Qt::LeftButton);
        QVERIFY(!form->fields()[0]->error().isEmpty());
        sentNothingTo(path(qPrintable(write)));
    }

    // "+ Pelanggan" in the cart drawer opens the real form; a save ends on a
    // fresh customer list, and going back finds the drawer as it was left.
    void addFromTheCartDrawer() {
        // A named plain widget stands under the drawer, so the drawer has a screen to open over.
        auto* host = new QWidget;
        host->setObjectName("Host");
        nav->pushAndRemoveAll(host);
        auto* drawerPage = qobject_cast<KeranjangPage*>(Pages::create("KeranjangPage"));
        QVERIFY(drawerPage);
        auto* drawer = new EndDrawer(drawerPage);
        drawer->open(host);
        // The drawer has fully slid in when the page's right edge is at the drawer's last pixel
        // column, since QRect::right is left + width - 1.
        QTRY_COMPARE(drawerPage->geometry().right(), drawer->width() - 1);
        // Checking the store-credit box leads to customer choices being loaded. The test waits
        // until at least one has come.
        drawerPage->kasbonBox()->setChecked(true);
        QTRY_VERIFY(drawerPage->pelangganField()->choices().size() > 0);
        // The number of choices is kept to compare against after coming back from the form.
        const int choices = drawerPage->pelangganField()->choices().size();
        drawerPage->tambahPelangganButton()->click();
        // The button must have put a real add form on top of the navigator.
        auto* form = qobject_cast<PelangganaddPage*>(nav->topScreen());
        QVERIFY(form);
        QCOMPARE(form->appBar()->title(), QStringLiteral("Tambah Pelanggan"));
        type(form->field("Nama Pelanggan"), "Pak Joko");
        type(form->field("Alamat"), "Jl. Godean");
        type(form->field("Phone"), "0811");
        QTest::mouseClick(form->simpan(), Qt::LeftButton);
        QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Berhasil Menyimpan Data"));
        // After the save, a customer list must be the top screen.
        QTRY_VERIFY(qobject_cast<PelangganPage*>(nav->topScreen()));
        // Going back must find the drawer visible with the box still checked and the same number
        // of choices. listselect must have been asked only once, so coming back did not reload the
        // choices.
        nav->back();
        QTRY_VERIFY(drawerPage->isVisible());
        QVERIFY(drawerPage->kasbonBox()->isChecked());
        QCOMPARE(drawerPage->pelangganField()->choices().size(), choices);
        QCOMPARE(backend->requestsTo(path("pelanggan/listselect")).size(), 1);
    }

    // ---- The read-only screens ----

    void details_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("read");
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QStringList>("shown");
        // This record has no alamat member at all, and the Alamat field must show empty.
        QTest::newRow("customer without address")
            << "PelanggandetailPage"
            << "id_pelanggan"
            << "pelanggan/detail"
            << QByteArray(R"({"id":9,"nama":"Ibu Siti Aminah","phone":"0812 2"})")
            << kCustomerLabels << QStringList({"Ibu Siti Aminah", "", "0812 2"});
        QTest::newRow("supplier")
            << "SupplierdetailPage"
            << "id_supplier"
            << "supplier/detail"
            << QByteArray(R"({"id":9,"nama":"Koperasi Karya Bersama","alamat":"Mlati",
                          "phone":"0274","keterangan":"Gula"})")
            << kSupplierLabels << QStringList({"Koperasi Karya Bersama", "Mlati", "0274", "Gula"});
        // The seven labels of a payable, in the order the screen must list them.
        const QStringList payable = {"Nominal",    "Pemberi Pinjaman",    "Alamat", "Phone",
                                     "Keterangan", "Tanggal Jatuh Tempo", "Status"};
        // The number 150000 shows as "150000", the null alamat shows empty, the due date-time
        // shows as day/month/year without its time, and status "1" shows "Belum Lunas".
        QTest::newRow("payable") << "HutangdetailPage"
                                 << "id_hutang"
                                 << "hutang/detail"
                                 << QByteArray(
                                        R"({"id":9,"nominal":150000,"pemberi_pinjaman":"Pak Darmo",
                          "alamat":null,"phone":"0813","keterangan":"Modal",
                          "tanggal_jatuhtempo":"2024-05-10 00:00:00","status":"1"})")
                                 << payable
                                 << QStringList({"150000", "Pak Darmo", "", "0813", "Modal",
                                                 "10/05/2024", "Belum Lunas"});
    }
    void details() {
        QFETCH(QString, screen);
        QFETCH(QString, key);
        QFETCH(QString, read);
        QFETCH(QByteArray, record);
        QFETCH(QStringList, labels);
        QFETCH(QStringList, shown);
        // The record is wrapped as {"success":true,"data":<record>} and served as the next reply
        // to the read path.
        backend->failNext(path(qPrintable(read)),
                          Fault::body(200, R"({"success":true,"data":)" + record + "}"));
        // A plain widget goes below the page, so kembali has somewhere to return to.
        auto* below = new QWidget;
        nav->pushAndRemoveAll(below);
        // The id "9" goes in under the kind's key, and the query must then be exactly key=9, for
        // example id_hutang=9.
        auto* page = qobject_cast<RecordDetailPage*>(Pages::create(screen, {{key, "9"}}));
        QVERIFY(page);
        nav->push(page);
        QStringList shownLabels;
        for (TextField* f : page->fields()) {
            shownLabels << f->label();
        }
        QCOMPARE(shownLabels, labels);
        QTRY_COMPARE(texts(page->fields()), shown);
        const auto asked = backend->requestsTo(path(qPrintable(read)));
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].rawQuery, key.toLatin1() + "=9");
        // Read only: typing changes nothing.
        QTest::keyClicks(page->fields()[0]->edit(), "x");
        QCOMPARE(page->fields()[0]->text(), shown[0]);
        if (screen == "HutangdetailPage") {
            screenshot(app.get(), "hutangdetail");
        }
        // kembali must pop the detail screen and leave the widget below it on top.
        QTest::mouseClick(page->kembali(), Qt::LeftButton);
        QTRY_COMPARE(nav->topScreen(), below);
    }

    // Only "1" and "2" say whether a payable is paid.
    void payableStatus_data() {
        // Each member ends in a comma, so it splices in just before "tanggal_jatuhtempo". An empty
        // array leaves the member out entirely.
        QTest::addColumn<QByteArray>("status");  // the JSON member, or empty: none
        QTest::addColumn<QString>("shown");
        QTest::newRow("1") << QByteArray(R"("status":"1",)") << "Belum Lunas";
        QTest::newRow("number 1") << QByteArray(R"("status":1,)") << "Belum Lunas";
        QTest::newRow("2") << QByteArray(R"("status":"2",)") << "Lunas";
        QTest::newRow("number 2") << QByteArray(R"("status":2,)") << "Lunas";
        QTest::newRow("3") << QByteArray(R"("status":"3",)") << "";
        QTest::newRow("empty") << QByteArray(R"("status":"",)") << "";
        QTest::newRow("null") << QByteArray(R"("status":null,)") << "";
        QTest::newRow("missing") << QByteArray() << "";
    }
    void payableStatus() {
        QFETCH(QByteArray, status);
        QFETCH(QString, shown);
        // For example, the row "number 2" builds
        // {"success":true,"data":{"id":3,"nominal":"5","status":2,"tanggal_jatuhtempo":…}} and
        // must show "Lunas".
        backend->failNext(path("hutang/detail"),
                          Fault::body(200, R"({"success":true,"data":{"id":3,"nominal":"5",)" +
                                               status + R"("tanggal_jatuhtempo":"2024-05-10"}})"));
        auto* page = qobject_cast<RecordDetailPage*>(
            Pages::create("HutangdetailPage", {{"id_hutang", "3"}}));
        QVERIFY(page);
        nav->pushAndRemoveAll(page);
        // The Nominal field showing "5" marks the record as loaded, so Status is read only after
        // that.
        QTRY_COMPARE(page->field("Nominal")->text(), QStringLiteral("5"));
        QCOMPARE(page->field("Status")->text(), shown);
    }

    // A record that cannot be read leaves the fields empty without a word.
    void detailUnreadable_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("read");
        QTest::addColumn<Fault>("fault");
        QTest::newRow("customer gagal") << "PelanggandetailPage"
                                        << "pelanggan/detail" << Fault::successFalse();
        QTest::newRow("supplier 500") << "SupplierdetailPage"
                                      << "supplier/detail" << Fault::status(500);
        // A payable without a due date counts as unreadable: every field stays empty even though
        // nominal and status came.
        QTest::newRow("payable without due date")
            << "HutangdetailPage"
            << "hutang/detail"
            << Fault::body(200, R"({"success":true,"data":{"id":3,"nominal":"5","status":"2"}})");
    }
    void detailUnreadable() {
        QFETCH(QString, screen);
        QFETCH(QString, read);
        QFETCH(Fault, fault);
        backend->failNext(path(qPrintable(read)), fault);
        auto* below = new QWidget;
        nav->pushAndRemoveAll(below);
        // The page is created without arguments, yet exactly one read request must still go out.
        auto* page = qobject_cast<RecordDetailPage*>(Pages::create(screen, {}));
        QVERIFY(page);
        nav->push(page);
        QTRY_COMPARE(backend->requestsTo(path(qPrintable(read))).size(), 1);
        // The test waits for the reply to be consumed and lets queued handling run before checking
        // that every field is empty and no snackbar was shown.
        QTRY_VERIFY(repliesTaken());
        QCoreApplication::processEvents();
        QCOMPARE(texts(page->fields()), QStringList(page->fields().size(), QString()));
        QCOMPARE(snackbarTexts(), QStringList());
        QTest::mouseClick(page->kembali(), Qt::LeftButton);
        QTRY_COMPARE(nav->topScreen(), below);
    }
};

// Runs the test class's slots in declaration order, with the data rows of each slot.
QTEST_MAIN(TestRecordForms)
#include "tst_record_forms.moc"
