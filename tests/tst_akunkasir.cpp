// Cashier accounts on the real screens: deleting from the list, the add form
// (and the new cashier signing in), the edit form, each with the backend's
// refusals and transport failures. Screenshots of the list and the forms.

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "app/my_app.h"
#include "app_test.h"
#include "list_driver.h"
#include "models/auth_model.h"
#include "pages/akunkasir/akunkasir_page.h"
#include "pages/akunkasir/akunkasiradd_page.h"
#include "pages/akunkasir/akunkasiredit_page.h"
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
using localbackend::RecordedRequest;

namespace {

// Paths the cashier pages call, used both to arm a fault on the next call to a path and to read
// back what the backend recorded for it.
const QString kStore = QStringLiteral("app/v1/akunkasir/store");
const QString kUpdate = QStringLiteral("app/v1/akunkasir/update");
const QString kDestroy = QStringLiteral("app/v1/akunkasir/destroy");
const QString kEdit = QStringLiteral("app/v1/akunkasir/edit");

// Clears before typing, so the text replaces whatever the page loaded or a previous fill left
// rather than being appended to it; keyClicks sends real key events, one per character.
void fill(TextField* field, const QString& text) {
    field->edit()->clear();
    QTest::keyClicks(field->edit(), text);
}

}  // namespace

// Each slot drives the real pages through the shared navigator against the local backend. The
// backend is reset and the screens are closed around every slot, so accounts deleted or added by
// one test do not reach the next.
class TestAkunkasir : public AppTest {
    Q_OBJECT

    AkunkasirPage* openList() {
        // The model tester is parented to the model, so it lives and dies with that list. The
        // QtTest reporting mode turns any breach of the item-model contract during the test into a
        // failure of the current slot.
        auto* page = new AkunkasirPage;
        new QAbstractItemModelTester(page->list()->model(),
                                     QAbstractItemModelTester::FailureReportingMode::QtTest,
                                     page->list()->model());
        // pushAndRemoveAll leaves this list as the only screen, which the later checks on an entry
        // count of one rely on.
        nav->pushAndRemoveAll(page);
        // QTRY_VERIFY returns from its enclosing function on failure, which cannot compile in a
        // function returning a pointer. The void lambda takes that return instead, and the page is
        // still handed back.
        [&] { QTRY_VERIFY(page->list()->model()->rowCount() > 0); }();
        return page;
    }

    // Null whenever the topmost entry is anything other than an AlertDialog, for example a loading
    // overlay or a plain screen.
    AlertDialog* topAlert() const { return qobject_cast<AlertDialog*>(nav->top()); }

    // The first row's delete asked and confirmed or not; the alert it showed.
    AlertDialog* askDelete(AkunkasirPage* page, int row) {
        // clickAction reports false when that row's action cannot be clicked. The caller then gets
        // null, and its QVERIFY(alert) fails instead of a later dereference crashing.
        if (!ListDriver::clickAction(page->list(), row, RowAction::kDelete)) {
            return nullptr;
        }
        return topAlert();
    }

    // Tapping the list's add button should push the add form. The cast yields null if some other
    // screen ends up on top.
    AkunkasiraddPage* openAddForm(AkunkasirPage* list) {
        QTest::mouseClick(list->list()->addButton(), Qt::LeftButton);
        return qobject_cast<AkunkasiraddPage*>(nav->topScreen());
    }

private slots:
    // Signing in as owner and opening the app happen once for the whole run. Only the backend and
    // the screens are reset per slot.
    void initTestCase() {
        setUpSignedIn(Role::Owner);
        openApp();
    }
    void init() { resetBackend(); }
    void cleanup() { closeScreens(); }
    void cleanupTestCase() { closeApp(); }

    // "Batal" and a tap beside the alert delete nothing.
    void deleteAsksFirst() {
        AkunkasirPage* page = openList();
        const QStringList before = ListDriver::rowTexts(page->list());
        AlertDialog* alert = askDelete(page, 1);
        QVERIFY(alert);
        QCOMPARE(alert->kind(), AlertDialog::Kind::Error);
        QCOMPARE(alert->title(), QStringLiteral("Hapus Data Ini"));
        QCOMPARE(alert->text(), QStringLiteral("Anda Akan Menghapus Data Ini"));
        QVERIFY(alert->button("Batal"));
        QVERIFY(alert->button("Hapus"));
        settle(app.get());  // slid in
        screenshot(app.get(), "akunkasir_delete_alert");
        // A click at (5,5) of the alert lands beside its card. The next check shows that such a
        // tap leaves the alert open and on top.
        QTest::mouseClick(alert, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(topAlert(), alert);
        QTest::mouseClick(alert->button("Batal"), Qt::LeftButton);
        QTRY_VERIFY(!alert->isOpen());
        QTRY_VERIFY(repliesTaken());  // a request sent would have been answered, so recorded
        QCOMPARE(backend->requestsTo(kDestroy).size(), 0);
        QCOMPARE(nav->topScreen(), page);
        QCOMPARE(ListDriver::rowTexts(page->list()), before);
    }

    // "Hapus": the loading dialog, the delete of that row's account, the green
    // text and a fresh list in place of the old one.
    void deleteThenFreshList() {
        AkunkasirPage* page = openList();
        // The list shows the newest accounts first, so row r holds seeded[size - 1 - r]. Row 2 is
        // therefore seeded[size - 3], the element used for the id.
        const QString victimName = ListDriver::firstLine(page->list(), 2);
        const auto seeded = backend->cashiers(LocalBackend::kHeadOfficeStoreId);
        const QString victimId = QString::number(seeded[seeded.size() - 3].value("id").toInt());
        AlertDialog* alert = askDelete(page, 2);
        QVERIFY(alert);
        // A held fault keeps the destroy reply pending, so the loading overlay can be seen before
        // releaseHeld lets the reply through.
        backend->failNext(kDestroy, Fault::held());
        QTest::mouseClick(alert->button("Hapus"), Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<LoadingOverlay*>(nav->top()));
        QTRY_COMPARE(backend->requestsTo(kDestroy).size(), 1);
        backend->releaseHeld();
        // The page records the id of the row that was confirmed. It must match the id taken from
        // the seeded data for the same row.
        QCOMPARE(page->idKasir(), victimId);
        QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Berhasil Menghapus Data"));
        QCOMPARE(lastSnackbarColor(), Theme::success());
        QVERIFY(!qobject_cast<LoadingOverlay*>(nav->top()));
        const auto requests = backend->requestsTo(kDestroy);
        QCOMPARE(requests.size(), 1);
        QCOMPARE(fieldNames(requests[0]), QStringList({"id_kasir"}));
        QCOMPARE(requests[0].fieldValue("id_kasir"), victimId);
        // An empty object from the backend means no cashier with that id remains.
        QVERIFY(backend->cashier(victimId.toInt()).isEmpty());

        auto* fresh = qobject_cast<AkunkasirPage*>(nav->topScreen());
        QVERIFY(fresh && fresh != page);
        QVERIFY(!nav->contains(page));  // no stale list stays beneath
        QCOMPARE(nav->entries().size(), 1);
        // The new list must still fill ten rows after the delete, so the store starts this test
        // with at least eleven cashiers.
        QTRY_VERIFY(fresh->list()->model()->rowCount() == 10);
        QVERIFY(!ListDriver::rowTexts(fresh->list()).join('\n').contains(victimName));
    }

    // The deleted cashier cannot sign in any more.
    void deletedCashierCannotSignIn() {
        AkunkasirPage* page = openList();
        const int last = page->list()->model()->rowCount() - 1;
        // The oldest account is the demo cashier; page 1 holds the newest ten.
        const auto seeded = backend->cashiers(LocalBackend::kHeadOfficeStoreId);
        // Same newest-first mapping as the delete test: with ten rows, last is 9 and the victim is
        // seeded[size - 10], the oldest account shown on page 1.
        const QJsonObject victim = seeded[seeded.size() - 1 - last];
        AlertDialog* alert = askDelete(page, last);
        QVERIFY(alert);
        QTest::mouseClick(alert->button("Hapus"), Qt::LeftButton);
        QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Berhasil Menghapus Data"));
        // A separate Repository signs in outside the UI, with the password this test expects the
        // seeded cashier to have. A failed result shows the account is really gone from the
        // backend.
        Repository repository;
        const auto login =
            wait(repository.loginkasir(victim.value("email").toString(), "kasir12345"));
        QVERIFY(login.isGagal());
    }

    // A dropped connection leaves it unknown whether the account went: not "Gagal".
    void deleteFails_data() {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("message");
        const QString gagal = QStringLiteral("Gagal Menghapus Data");
        // A success=false reply and a 422 are definite refusals, so "Gagal" is shown. The 500 and
        // dropped-connection rows get the uncertain text instead.
        QTest::newRow("gagal") << Fault::successFalse("Akun Kasir Tidak Ditemukan") << gagal;
        QTest::newRow("status 422") << Fault::status(422) << gagal;
        // An error status may follow a delete the server made: not called failed.
        QTest::newRow("status 500") << Fault::status(500) << QStringLiteral("Data Belum Pasti Terhapus, Periksa Koneksi Internet");
        QTest::newRow("connection dropped")
            << Fault::drop()
            << QStringLiteral("Data Belum Pasti Terhapus, Periksa Koneksi Internet");
    }
    // Each row deletes row 0 with its fault armed on destroy. Afterwards the same list must still
    // be the only screen, no loading overlay may be left, and the row count must be unchanged.
    void deleteFails() {
        QFETCH(Fault, fault);
        QFETCH(QString, message);
        AkunkasirPage* page = openList();
        const int rows = page->list()->model()->rowCount();
        AlertDialog* alert = askDelete(page, 0);
        QVERIFY(alert);
        backend->failNext(kDestroy, fault);
        QTest::mouseClick(alert->button("Hapus"), Qt::LeftButton);
        QTRY_COMPARE(lastSnackbarText(), message);
        QCOMPARE(lastSnackbarColor(), Theme::failure());
        QVERIFY(!qobject_cast<LoadingOverlay*>(nav->top()));
        QCOMPARE(nav->topScreen(), page);
        QCOMPARE(page->list()->model()->rowCount(), rows);
        QCOMPARE(nav->entries().size(), 1);
    }

    // Tapping "Simpan" on an empty form must flag each required field with its label plus " Harus
    // Diisi", for example "Nama Harus Diisi", and send no store request.
    void addFormChecksItsFields() {
        AkunkasirPage* list = openList();
        AkunkasiraddPage* form = openAddForm(list);
        QVERIFY(form);
        QCOMPARE(form->appBar()->title(), QStringLiteral("Tambah Akun Kasir"));
        QTest::mouseClick(form->simpan(), Qt::LeftButton);
        const QList<std::pair<TextField*, QString>> fields = {
            {form->nama(), "Nama"},         {form->phone(), "Phone"},
            {form->email(), "Email"},       {form->alamat(), "Alamat"},
            {form->password(), "Password"}, {form->konfirmasi(), "Konfirmasi Password"}};
        for (const auto& [field, label] : fields) {
            QCOMPARE(field->label(), label);
            QCOMPARE(field->error(), label + " Harus Diisi");
        }
        QVERIFY(form->password()->edit()->echoMode() == QLineEdit::Password);
        QVERIFY(form->konfirmasi()->edit()->echoMode() == QLineEdit::Password);
        screenshot(app.get(), "akunkasiradd_required");
        QTRY_VERIFY(repliesTaken());  // a request sent would have been answered, so recorded
        QCOMPARE(backend->requestsTo(kStore).size(), 0);
    }

    // Exact texts: case and a trailing space make a difference.
    void passwordsMustBeTheSame_data() {
        QTest::addColumn<QString>("confirmation");
        // Differs from the password "rahasia123" only by its capital R, so the comparison must be
        // exact and not case-insensitive.
        QTest::newRow("case") << "Rahasia123";
        QTest::newRow("trailing space") << "rahasia123 ";
    }
    void passwordsMustBeTheSame() {
        QFETCH(QString, confirmation);
        // The list is opened only so its add button exists. The form is what the test works with.
        AkunkasiraddPage* form = openAddForm(openList());
        fill(form->nama(), "Tono");
        fill(form->phone(), "0812");
        fill(form->email(), "tono@sorvina.local");
        fill(form->alamat(), "Jl. Mawar");
        fill(form->password(), "rahasia123");
        fill(form->konfirmasi(), confirmation);
        QTest::mouseClick(form->simpan(), Qt::LeftButton);
        QTRY_COMPARE(lastSnackbarText(),
                     QStringLiteral("Password dan Konfirmasi Password Tidak Sama"));
        QCOMPARE(lastSnackbarColor(), Theme::failure());
        QTRY_VERIFY(repliesTaken());  // a request sent would have been answered, so recorded
        QCOMPARE(backend->requestsTo(kStore).size(), 0);
    }

    // A saved account: the fields in order, no confirmation, the green text, a
    // fresh list in place of the stale list and the form, and the new cashier
    // signs in.
    void addAccount() {
        AkunkasirPage* list = openList();
        AkunkasiraddPage* form = openAddForm(list);
        fill(form->nama(), "Tono Wijaya");
        fill(form->phone(), "081234500099");
        fill(form->email(), "tono@sorvina.local");
        // An address containing "&" and a comma checks that the value reaches the request
        // unchanged, as the alamat comparison below requires.
        fill(form->alamat(), "Jl. Mawar No. 5 & 6, Sleman");
        fill(form->password(), "rahasia123");
        fill(form->konfirmasi(), "rahasia123");
        screenshot(app.get(), "akunkasiradd_filled");
        QTest::mouseClick(form->simpan(), Qt::LeftButton);
        QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Berhasil Menyimpan Data"));
        const auto requests = backend->requestsTo(kStore);
        QCOMPARE(requests.size(), 1);
        // Order and membership both count: the confirmation is checked on the form and never sent,
        // and id_toko comes first.
        QCOMPARE(fieldNames(requests[0]),
                 QStringList({"id_toko", "nama", "phone", "email", "alamat", "password"}));
        QCOMPARE(requests[0].fieldValue("id_toko"),
                 QString::number(LocalBackend::kHeadOfficeStoreId));
        QCOMPARE(requests[0].fieldValue("alamat"), QStringLiteral("Jl. Mawar No. 5 & 6, Sleman"));
        QCOMPARE(requests[0].fieldValue("password"), QStringLiteral("rahasia123"));

        auto* fresh = qobject_cast<AkunkasirPage*>(nav->topScreen());
        QVERIFY(fresh && fresh != list);
        // Neither the form nor the stale list may stay beneath. The fresh list must be the single
        // entry.
        QVERIFY(!nav->contains(form));
        QVERIFY(!nav->contains(list));
        QCOMPARE(nav->entries().size(), 1);
        // The new account is the newest, so it lands in row 0 once the fresh list loads.
        QTRY_COMPARE(ListDriver::firstLine(fresh->list(), 0), QStringLiteral("Tono Wijaya"));

        // Signing in with the typed e-mail and password proves the account is usable. id_toko must
        // be the head-office store the owner saved it under.
        Repository repository;
        const auto login = wait(repository.loginkasir("tono@sorvina.local", "rahasia123"));
        QVERIFY2(login.ok(), qPrintable(login.failureText()));
        QCOMPARE(login->id_toko, QString::number(LocalBackend::kHeadOfficeStoreId));
    }

    // A refusal shows the server's own text; a transport failure a text of ours;
    // the form keeps what was typed.
    void addRefused_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("alamat");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("shown");
        const QString fresh = "baru@sorvina.local";
        QTest::newRow("e-mail taken")
            << LocalBackend::kCashierEmail << "Jl. Mawar" << Fault() << "Email Sudah Terdaftar";
        // Spaces pass the form's check; the backend has its own.
        QTest::newRow("address of spaces")
            << fresh << "   " << Fault() << "Data Akun Kasir Belum Lengkap";
        QTest::newRow("server message with markup")
            << fresh << "Jl. Mawar" << Fault::successFalse("<b>Kuota</b> akun kasir habis")
            << "<b>Kuota</b> akun kasir habis";
        QTest::newRow("status 500")
            << fresh << "Jl. Mawar" << Fault::status(500) << "Gagal Menyimpan Data";
        QTest::newRow("connection dropped")
            << fresh << "Jl. Mawar" << Fault::drop() << "Gagal Menyimpan Data";
    }
    void addRefused() {
        QFETCH(QString, email);
        QFETCH(QString, alamat);
        QFETCH(Fault, fault);
        QFETCH(QString, shown);
        AkunkasirPage* list = openList();
        AkunkasiraddPage* form = openAddForm(list);
        fill(form->nama(), "Tono");
        fill(form->phone(), "0812");
        fill(form->email(), email);
        fill(form->alamat(), alamat);
        fill(form->password(), "rahasia123");
        fill(form->konfirmasi(), "rahasia123");
        // A Status fault with code 200 is not armed, so that request meets the backend's own
        // checks, which is what produces "Email Sudah Terdaftar" and "Data Akun Kasir Belum
        // Lengkap".
        if (fault.kind != Fault::Kind::Status || fault.statusCode != 200) {
            backend->failNext(kStore, fault);
        }
        QTest::mouseClick(form->simpan(), Qt::LeftButton);
        // Exactly one store request is sent in every row, so these refusals all happen after the
        // form's own checks have passed.
        QTRY_COMPARE(backend->requestsTo(kStore).size(), 1);
        QTRY_COMPARE(lastSnackbarText(), shown);
        QCOMPARE(lastSnackbarColor(), Theme::failure());
        QCOMPARE(nav->topScreen(), form);
        // The typed e-mail and password stay in place, so the user can correct and resend without
        // retyping.
        QCOMPARE(form->email()->text(), email);
        QCOMPARE(form->password()->text(), QStringLiteral("rahasia123"));
        QVERIFY(!qobject_cast<LoadingOverlay*>(nav->top()));
    }

    // The pencil opens the row's account; only name, phone and address go back.
    void editAccount() {
        AkunkasirPage* list = openList();
        const auto seeded = backend->cashiers(LocalBackend::kHeadOfficeStoreId);
        // Row 1 maps to seeded[size - 2] under the newest-first order of the list.
        const QJsonObject account = seeded[seeded.size() - 2];
        const QString id = QString::number(account.value("id").toInt());
        QVERIFY(ListDriver::clickAction(list->list(), 1, RowAction::kEdit));
        auto* form = qobject_cast<AkunkasireditPage*>(nav->topScreen());
        QVERIFY(form);
        QCOMPARE(form->idKasir(), id);
        QCOMPARE(form->appBar()->title(), QStringLiteral("Edit Akun Kasir"));
        // The fields fill only after the edit reply arrives, so the first comparison waits. The
        // rest can be read at once after it.
        QTRY_COMPARE(form->nama()->text(), account.value("nama").toString());
        QCOMPARE(form->phone()->text(), account.value("phone").toString());
        QCOMPARE(form->email()->text(), account.value("email").toString());
        QCOMPARE(form->alamat()->text(), account.value("alamat").toString());
        // The account is loaded through the edit path with id_kasir as a query parameter, not as a
        // form field.
        QCOMPARE(backend->requestsTo(kEdit).first().query,
                 (QList<QPair<QString, QString>>{{"id_kasir", id}}));
        QVERIFY(form->email()->edit()->isReadOnly());
        screenshot(app.get(), "akunkasiredit");

        fill(form->nama(), "Nama Baru");
        fill(form->alamat(), "Alamat Baru");
        QTest::mouseClick(form->simpan(), Qt::LeftButton);
        QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Berhasil Menyimpan Data"));
        const auto requests = backend->requestsTo(kUpdate);
        QCOMPARE(requests.size(), 1);
        // The read-only e-mail is not sent. The server copy keeps its e-mail, as the next check
        // confirms.
        QCOMPARE(fieldNames(requests[0]), QStringList({"id_kasir", "nama", "phone", "alamat"}));
        QCOMPARE(requests[0].fieldValue("id_kasir"), id);
        QCOMPARE(requests[0].fieldValue("nama"), QStringLiteral("Nama Baru"));
        QCOMPARE(backend->cashier(id.toInt()).value("email"), account.value("email"));
        auto* fresh = qobject_cast<AkunkasirPage*>(nav->topScreen());
        QVERIFY(fresh && fresh != list);
        QTRY_COMPARE(fresh->list()->model()->rowCount(), 10);
        // The edited account keeps its place at row 1 and shows the new name.
        QCOMPARE(ListDriver::firstLine(fresh->list(), 1), QStringLiteral("Nama Baru"));
    }

    void editFails_data() {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("message");
        const QString gagal = QStringLiteral("Gagal Menyimpan Data");
        // successFalse with no text, unlike the delete row, so the page's own "Gagal" text is what
        // must appear.
        QTest::newRow("gagal") << Fault::successFalse() << gagal;
        QTest::newRow("status 422") << Fault::status(422) << gagal;
        // An error status may follow a save the server made: not called failed.
        QTest::newRow("status 500") << Fault::status(500) << QStringLiteral("Data Belum Pasti Tersimpan, Periksa Koneksi Internet");
    }
    void editFails() {
        QFETCH(Fault, fault);
        QFETCH(QString, message);
        // Opened directly for the seeded cashier, with no list beneath it.
        auto* form = new AkunkasireditPage(QString::number(LocalBackend::kCashierId));
        nav->pushAndRemoveAll(form);
        // The load must finish before typing, or the arriving account could overwrite the typed
        // phone.
        QTRY_COMPARE(form->nama()->text(), QStringLiteral("Rina Marlina"));
        backend->failNext(kUpdate, fault);
        fill(form->phone(), "0899");
        QTest::mouseClick(form->simpan(), Qt::LeftButton);
        QTRY_COMPARE(lastSnackbarText(), message);
        // On any failure the form stays on top with the typed phone intact.
        QCOMPARE(nav->topScreen(), form);
        QCOMPARE(form->phone()->text(), QStringLiteral("0899"));
    }

    // An account that cannot be loaded leaves the fields empty; "Simpan" stops
    // at the required fields, the read-only e-mail included.
    void editOfAnAccountThatCannotBeLoaded_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<Fault>("fault");
        // "999" is not a cashier of this store, so the backend itself refuses the load with no
        // fault armed. The 500 row fails the load of a real cashier.
        QTest::newRow("not of this store") << "999" << Fault();
        QTest::newRow("status 500")
            << QString::number(LocalBackend::kCashierId) << Fault::status(500);
    }
    void editOfAnAccountThatCannotBeLoaded() {
        QFETCH(QString, id);
        QFETCH(Fault, fault);
        // Only the status code is checked here, so a default Fault with code 200 arms nothing.
        if (fault.statusCode != 200) {
            backend->failNext(kEdit, fault);
        }
        auto* form = new AkunkasireditPage(id);
        nav->pushAndRemoveAll(form);
        QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Gagal Menampilkan Data"));
        // Every editable required field is filled, leaving only the empty read-only e-mail to
        // block the save.
        fill(form->nama(), "Ada");
        fill(form->phone(), "1");
        fill(form->alamat(), "Ada");
        QTest::mouseClick(form->simpan(), Qt::LeftButton);
        // The e-mail error appears at once on the tap, while the filled name carries none.
        QCOMPARE(form->email()->error(), QStringLiteral("Email Harus Diisi"));
        QCOMPARE(form->nama()->error(), QString());
        QTRY_VERIFY(repliesTaken());  // a request sent would have been answered, so recorded
        QCOMPARE(backend->requestsTo(kUpdate).size(), 0);
    }

    // Looked at by a person: the list on a narrow and on a desktop-wide window.
    void screenshots() {
        openList();
        settle(app.get());
        screenshot(app.get(), "akunkasir_list");
        // 1280 by 800 gives the desktop-wide layout for the second screenshot.
        app->resize(1280, 800);
        settle(app.get());
        screenshot(app.get(), "akunkasir_list_desktop");
        app->resize(1000, 720);
    }
};

// Runs the private slots in declaration order. Each slot with a _data companion runs once per data
// row.
QTEST_MAIN(TestAkunkasir)
#include "tst_akunkasir.moc"
