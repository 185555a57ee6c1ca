// The cashier's account tab: a cashier's own fields, the required name, the
// e-mail never sent, saving (only a success counts); the owner's "Anda Bukan
// Kasir" alert, back to the cashier, and signing out to sign in as a cashier.

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "apiservice/session_store.h"
#include "app/my_app.h"
#include "app_test.h"
#include "pages/kasir/akunkasirlogin_page.h"
#include "widgets/page_registry.h"
#include "test_support.h"
#include "widgets/alert_dialog.h"
#include "widgets/app_bar.h"
#include "widgets/navigator.h"
#include "widgets/snackbar.h"

using namespace TestSupport;
using localbackend::Fault;
using localbackend::LocalBackend;
using localbackend::RecordedRequest;

namespace {

const QString kEdit = QStringLiteral("app/v1/akunkasir/edit");
const QString kUpdate = QStringLiteral("app/v1/akunkasir/update");

void fill(TextField* field, const QString& text) {
    field->edit()->clear();
    QTest::keyClicks(field->edit(), text);
}

}  // namespace

class TestAkunkasirlogin : public AppTest {
    Q_OBJECT
    QStringList kasirIndexes;  // the index of each cashier shell made, in order

    // The tab over a cashier's home, as the shell stands on the stack.
    AkunkasirloginPage* open() {
        nav->pushAndRemoveAll(Pages::create("KasirPage", {{"index", "0"}}));
        auto* page = new AkunkasirloginPage;
        nav->push(page);
        return page;
    }
    AkunkasirloginPage* openAsCashier() {
        AkunkasirloginPage* page = open();
        [&] { QTRY_COMPARE(page->nama()->text(), QStringLiteral("Rina Marlina")); }();
        return page;
    }
    AlertDialog* openAsOwner() {
        clearSession();
        signIn(Role::Owner);
        AkunkasirloginPage* page = open();
        [&] { QTRY_VERIFY(page->notCashierAlert()); }();
        return page->notCashierAlert();
    }

private slots:
    void initTestCase() {
        setUpBackend();
        // The shell stands in as a bare screen that tells which tab it was opened on.
        Pages::registerPage("KasirPage", [this](const Pages::Args& args) {
            kasirIndexes << args.value("index").toString();
            auto* shell = new QWidget;
            shell->setObjectName("KasirPage");
            return shell;
        });
        openApp();
    }
    void init() {
        clearSession();
        signIn(Role::Cashier);
        resetBackend();
    }
    void cleanup() { closeScreens(); }
    void cleanupTestCase() { closeApp(); }

    void cashierFields() {
        AkunkasirloginPage* page = openAsCashier();
        const QJsonObject account = backend->cashier(LocalBackend::kCashierId);
        QCOMPARE(page->appBar()->title(), QStringLiteral("Akun"));
        QCOMPARE(page->idKasir(), QString::number(LocalBackend::kCashierId));
        QCOMPARE(backend->requestsTo(kEdit).first().query,
                 (QList<QPair<QString, QString>>{
                     {"id_kasir", QString::number(LocalBackend::kCashierId)}}));
        QCOMPARE(page->phone()->text(), account.value("phone").toString());
        QCOMPARE(page->email()->text(), account.value("email").toString());
        QCOMPARE(page->alamat()->text(), account.value("alamat").toString());
        QVERIFY(page->email()->edit()->isReadOnly());
        QVERIFY(!page->notCashierAlert());
        screenshot(app.get(), "akunkasirlogin_cashier");
    }

    // An emptied name stops at its message; nothing is sent.
    void emptyName() {
        AkunkasirloginPage* page = openAsCashier();
        page->nama()->edit()->clear();
        QTest::mouseClick(page->simpan(), Qt::LeftButton);
        QCOMPARE(page->nama()->error(), QStringLiteral("Nama Kasir Harus Diisi"));
        QCOMPARE(page->phone()->error(), QString());
        QTRY_VERIFY(repliesTaken());
        QCOMPARE(backend->requestsTo(kUpdate).size(), 0);
    }

    // The saved account shows on a fresh account tab; the e-mail is not sent.
    void save() {
        AkunkasirloginPage* page = openAsCashier();
        const QString email = page->email()->text();
        fill(page->nama(), "Rina M.");
        fill(page->phone(), "081200001111");
        fill(page->alamat(), "Jl. Kaliurang Km 5");
        QTest::mouseClick(page->simpan(), Qt::LeftButton);
        QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Berhasil Menyimpan Data"));
        const auto requests = backend->requestsTo(kUpdate);
        QCOMPARE(requests.size(), 1);
        QCOMPARE(fieldNames(requests[0]), (QStringList{"id_kasir", "nama", "phone", "alamat"}));
        QCOMPARE(requests[0].fieldValue("id_kasir"), QString::number(LocalBackend::kCashierId));
        const QJsonObject saved = backend->cashier(LocalBackend::kCashierId);
        QCOMPARE(saved.value("nama").toString(), QStringLiteral("Rina M."));
        QCOMPARE(saved.value("email").toString(), email);
        // A fresh cashier shell on its account tab, in place of the old one.
        QCOMPARE(Pages::nameOf(nav->topScreen()), QStringLiteral("KasirPage"));
        QCOMPARE(nav->entries().size(), 1);
        QCOMPARE(kasirIndexes.last(), QStringLiteral("2"));
        // Back to the seeded name for the cases after.
        AkunkasirloginPage* again = open();
        QTRY_COMPARE(again->nama()->text(), QStringLiteral("Rina M."));
        fill(again->nama(), "Rina Marlina");
        QTest::mouseClick(again->simpan(), Qt::LeftButton);
        QTRY_COMPARE(backend->cashier(LocalBackend::kCashierId).value("nama").toString(),
                     QStringLiteral("Rina Marlina"));
    }

    // Only a success is one: a refusal or an error text keeps the form as typed.
    // No reply leaves it unknown whether the change was saved: not "Gagal".
    void saveFails_data() {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("message");
        const QString gagal = QStringLiteral("Gagal Menyimpan Data");
        QTest::newRow("gagal") << Fault::successFalse() << gagal;
        // The server's own refusal is a failure; an error status of its own
        // (or a gateway's) may follow a save it made: not called failed.
        QTest::newRow("status 422") << Fault::status(422) << gagal;
        QTest::newRow("status 500")
            << Fault::status(500)
            << QStringLiteral("Data Belum Pasti Tersimpan, Periksa Koneksi Internet");
        QTest::newRow("a gateway's 504 page")
            << Fault::gateway(504)
            << QStringLiteral("Data Belum Pasti Tersimpan, Periksa Koneksi Internet");
        QTest::newRow("no reply") << Fault::drop()
                                  << QStringLiteral(
                                         "Data Belum Pasti Tersimpan, Periksa Koneksi Internet");
    }
    void saveFails() {
        QFETCH(Fault, fault);
        QFETCH(QString, message);
        AkunkasirloginPage* page = openAsCashier();
        backend->failNext(kUpdate, fault);
        fill(page->phone(), "0899");
        QTest::mouseClick(page->simpan(), Qt::LeftButton);
        QTRY_COMPARE(lastSnackbarText(), message);
        QCOMPARE(nav->topScreen(), page);
        QCOMPARE(page->phone()->text(), QStringLiteral("0899"));
    }

    // A failed read leaves the fields empty, and "Simpan" stops at them.
    void failedRead() {
        backend->failNext(kEdit, Fault::status(500));
        AkunkasirloginPage* page = open();
        QTRY_COMPARE(backend->requestsTo(kEdit).size(), 1);
        QTRY_VERIFY(repliesTaken());
        QCOMPARE(page->nama()->text(), QString());
        QTest::mouseClick(page->simpan(), Qt::LeftButton);
        QCOMPARE(page->email()->error(), QStringLiteral("Email Harus Diisi"));
        QTRY_VERIFY(repliesTaken());
        QCOMPARE(backend->requestsTo(kUpdate).size(), 0);
    }

    // The owner has no cashier account: the alert, and nothing read.
    void ownerAlert() {
        AlertDialog* alert = openAsOwner();
        QCOMPARE(alert->kind(), AlertDialog::Kind::Error);
        QCOMPARE(alert->title(), QStringLiteral("Anda Bukan Kasir"));
        QCOMPARE(
            alert->text(),
            QStringLiteral("Anda Login Bukan Sebagai Kasir, Jika belum buat Akun Kasir "
                           "Silahkan Buat di menu Akun Kasir, Keluar dan Login Sebagai Kasir"));
        QVERIFY(alert->button("Kembali"));
        QVERIFY(alert->button("Login Kasir"));
        // The back action and a tap beside it leave it open.
        QTest::keyClick(nav->window(), Qt::Key_Escape);
        QTest::mouseClick(alert, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(nav->top(), alert);
        settle(app.get());  // slid in, for the picture only
        screenshot(app.get(), "akunkasirlogin_owner_alert");
        QTRY_VERIFY(repliesTaken());
        QCOMPARE(backend->requestsTo(kEdit).size(), 0);
    }

    // "Kembali": a fresh cashier home in place of the shell and its alert.
    void ownerBack() {
        AlertDialog* alert = openAsOwner();
        QTest::mouseClick(alert->button("Kembali"), Qt::LeftButton);
        QTRY_COMPARE(Pages::nameOf(nav->top()), QStringLiteral("KasirPage"));
        QCOMPARE(nav->entries().size(), 1);
        QCOMPARE(kasirIndexes.last(), QStringLiteral("0"));
        QCOMPARE(stored(Keys::idKasir), QStringLiteral("0"));
    }

    // "Login Kasir": the whole sign-in state and the transaction token gone,
    // then the chooser alone on the stack.
    void ownerSignsOut() {
        AlertDialog* alert = openAsOwner();
        QVERIFY(wait(SessionStore::instance().setValue(Keys::trxToken, "trx")).ok());
        QTest::mouseClick(alert->button("Login Kasir"), Qt::LeftButton);
        QTRY_COMPARE(Pages::nameOf(nav->top()), QStringLiteral("MenuutamaPage"));
        QCOMPARE(nav->entries().size(), 1);
        // What the next start of the program finds.
        SessionStore::instance().resetForTests(SessionStore::instance().preferenceFilePath());
        for (const QString& key : SessionStore::signInKeys() + QStringList{Keys::trxToken}) {
            QCOMPARE(stored(key), QStringLiteral("<absent>"));
        }
    }
};

QTEST_MAIN(TestAkunkasirlogin)
#include "tst_akunkasirlogin.moc"
