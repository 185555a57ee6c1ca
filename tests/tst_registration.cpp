// The road to a new store on the real screens: e-mail verification by PIN, the
// registration form with its photo and terms, and the forgotten-password
// screens of the store and the cashier; every way a step can fail.

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <mutex>

#include "apiservice/error_text.h"
#include "apiservice/session_store.h"
#include "app/my_app.h"
#include "app_test.h"
#include "pages/daftar/daftartoko_page.h"
#include "pages/daftar/store_fields.h"
#include "pages/login/login_page.h"
#include "pages/lupapassword/lupapassword_page.h"
#include "widgets/page_registry.h"
#include "pages/verifikasiemail/verifikasiemail_page.h"
#include "platform/file_picker.h"
#include "test_support.h"
#include "widgets/alert_dialog.h"
#include "widgets/bottom_sheet.h"
#include "widgets/loading_page.h"
#include "widgets/navigator.h"
#include "widgets/snackbar.h"

using namespace TestSupport;
using localbackend::Fault;
using localbackend::LocalBackend;

namespace {

const QColor kRed(0xD3, 0x2F, 0x2F);
const QColor kGreen(0x2E, 0x7D, 0x32);

}  // namespace

// Drives the registration screens through the navigator that AppTest provides, talking to the
// local backend. Before each test function and each data row, init clears the session, resets the
// backend and points the picker back at the logo. Several tests call failNext so that the
// backend's next reply on a path fails in a chosen way.
class TestRegistration : public AppTest {
    Q_OBJECT
    FakePicker picker;
    // Holds the logo PNG for the whole run. It is filled once in initTestCase and goes away with
    // the test object.
    QTemporaryDir dir;
    // The picker's default file. photoChoice and the unreadable-photo row change picker.next, so
    // init sets it back to this path before every test.
    QString logo;  // a PNG the picker hands out
    // The backend calls the mail handler, which appends under this lock. The first test takes the
    // same lock to read the last mail.
    std::mutex mailLock;
    // Only ever appended to, never cleared between tests, so a test can only rely on the entry it
    // has just caused.
    QStringList mails;  // "<to>: <text>", as the backend would send them

    // The e-mail screen asks for a PIN for `typed`; returns the PIN screen that
    // the alert's "OK" opens.
    VerifikasiemailverifikasiPage* requestPin(const QString& typed) {
        // Pushed on top of whatever the navigator already holds, so the caller's screens stay
        // beneath the e-mail screen.
        auto* add = qobject_cast<VerifikasiemailaddPage*>(Pages::create("VerifikasiemailaddPage"));
        nav->push(add);
        type(add->emailField(), typed);
        QTest::mouseClick(add->sendButton(), Qt::LeftButton);
        // QTRY_VERIFY returns from its function on failure, so it runs inside a void lambda to be
        // usable in a function that returns a pointer. When it fails, the test is marked failed
        // and the cast below gives null.
        [&] { QTRY_VERIFY(qobject_cast<AlertDialog*>(nav->top())); }();
        click(nav->top(), "OK");
        // Null when the alert's "OK" did not open a PIN screen. wrongPinDoesNotOpenTheForm checks
        // the result with QVERIFY.
        return qobject_cast<VerifikasiemailverifikasiPage*>(nav->top());
    }
    DaftartokoPage* openForm(const QString& email) {
        // pushAndRemoveAll leaves the form as the only entry. The address reaches the page as its
        // "email" parameter, not by typing.
        nav->pushAndRemoveAll(Pages::create("DaftartokoPage", {{"email", email}}));
        return qobject_cast<DaftartokoPage*>(nav->top());
    }
    // Fills every field the form checks itself except the e-mail, which comes from openForm.
    // Password and confirmation are separate so rows can make them differ.
    void fill(StoreFields* f, const QString& password, const QString& confirmation) {
        type(f->nama(), "Warung Bu Sri");
        type(f->alamat(), "Jl. Magelang Km 4, Sleman");
        type(f->phone(), "081234567890");
        type(f->slogan(), "Murah dan Dekat");
        type(f->password(), password);
        type(f->konfirmasiPassword(), confirmation);
    }
    // The camera button as a person uses it: the INFO alert, "OK", the sheet, "Gallery".
    void choosePhoto(DaftartokoPage* page) {
        QTest::mouseClick(page->cameraButton(), Qt::LeftButton);
        // The INFO alert must be on top right after the click, with no waiting. QVERIFY ends the
        // helper here otherwise.
        auto* info = qobject_cast<AlertDialog*>(nav->top());
        QVERIFY(info);
        QCOMPARE(info->title(), QStringLiteral("INFO"));
        click(info, "OK");
        QVERIFY(qobject_cast<BottomSheet*>(nav->top()));
        // "Gallery" asks the FakePicker, which hands out picker.next. When a file comes back the
        // sheet closes; a cancelled pick leaves it open, as photoChoice shows.
        click(nav->top(), "Gallery");
    }

private slots:
    // Runs once before all tests: the backend, mail capture, the app, the picker and the logo
    // file, in that order.
    void initTestCase() {
        setUpBackend();
        // Each mail is kept as "<to>: <text>", the exact form the first test compares against.
        backend->setMailHandler([this](const QString& to, const QString& text) {
            std::lock_guard lock(mailLock);
            mails << to + ": " + text;
        });
        openApp();
        // Replaces the platform picker for the whole run. cleanupTestCase detaches it before the
        // app is destroyed.
        FilePicker::setInstance(&picker);
        // The temporary directory must exist before a path inside it is used.
        QVERIFY(dir.isValid());
        // The file name holds a space. registeredStoreSignsIn checks that the multipart filename
        // keeps it unchanged.
        logo = dir.filePath("logo warung.png");
        // A logo on white, as the INFO alert asks.
        QImage image(96, 72, QImage::Format_RGB32);
        // A white image with a filled circle. The format is chosen by the ".png" suffix when
        // saving.
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setBrush(QColor(0x1e, 0x88, 0xe5));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QRect(28, 16, 40, 40));
        // The painter is ended before the image is saved, so the image is no longer being painted
        // on.
        painter.end();
        // Every photo test needs this file, so a failed save stops the run here.
        QVERIFY(image.save(logo));
    }
    void init() {
        // Runs before each test function and each data row, so no session or backend state carries
        // over.
        clearSession();
        resetBackend();
        // Resets both picker fields, since photoChoice and the unreadable-photo row change them.
        picker.next = logo;
        picker.picks = 0;
        // A message of the last test must not pass for one of this test.
        QTRY_COMPARE(Snackbar::currentText(nav), QString());
    }
    void cleanupTestCase() {
        // Detached before app.reset() so the app never holds the picker after this point.
        FilePicker::setInstance(nullptr);
        app.reset();
        clearSession();
    }

    // From "Daftar" on the store sign-in to a new store that signs in; nothing
    // is popped on the way and no request of the road carries sign-in state.
    void registeredStoreSignsIn() {
        // The store sign-in is the only entry, and it must still be the bottom one at the end of
        // the road.
        nav->pushAndRemoveAll(Pages::create("LogintokoPage"));
        auto* firstLogin = nav->top();
        click(firstLogin, "Daftar");
        QCOMPARE(topName(nav), QStringLiteral("VerifikasiemailaddPage"));
        screenshot(app.get(), "verifikasi-email");
        auto* add = qobject_cast<VerifikasiemailaddPage*>(nav->top());

        // Sent as typed; the PIN screen gets the address the backend answered with.
        type(add->emailField(), "  Sri@Warung.id ");
        QTest::mouseClick(add->sendButton(), Qt::LeftButton);
        // Sending is asynchronous, so the test waits until the verification alert is on top.
        QTRY_VERIFY(qobject_cast<AlertDialog*>(nav->top()));
        auto* alert = qobject_cast<AlertDialog*>(nav->top());
        QCOMPARE(alert->title(), QStringLiteral("Verifikasi Email"));
        // The alert names the address as the backend normalised it, lower case and trimmed. The
        // request checked next carries the raw typed text with its spaces and capitals.
        QVERIFY(alert->text().contains("sri@warung.id"));
        QCOMPARE(backend->requestsTo("app/v1/verifikasiemail/store")[0].fieldValue("email"),
                 QStringLiteral("  Sri@Warung.id "));
        click(alert, "OK");
        auto* pinPage = qobject_cast<VerifikasiemailverifikasiPage*>(nav->top());
        QVERIFY(pinPage);
        // The PIN screen takes the backend's address, not what was typed, and does not let it be
        // edited.
        QCOMPARE(pinPage->emailField()->text(), QStringLiteral("sri@warung.id"));
        QVERIFY(pinPage->emailField()->edit()->isReadOnly());

        // The PIN the backend stored for the normalised address. It must be six characters and
        // must match the mail just sent.
        const QString pin = backend->verificationPin("sri@warung.id");
        QCOMPARE(pin.size(), 6);
        {
            std::lock_guard lock(mailLock);
            // The mail text names the app and carries the PIN; the lock is held only for this
            // read.
            QCOMPARE(mails.last(), "sri@warung.id: PIN verifikasi Sorvina: " + pin);
        }
        type(pinPage->pinField(), pin);
        // The PIN field shows its text as typed instead of masking it.
        QCOMPARE(pinPage->pinField()->edit()->echoMode(), QLineEdit::Normal);
        screenshot(app.get(), "verifikasi-pin");
        QTest::mouseClick(pinPage->verifyButton(), Qt::LeftButton);
        // A correct PIN pushes the form above the PIN screen. The stack check further down shows
        // nothing was removed.
        QTRY_COMPARE(topName(nav), QStringLiteral("DaftartokoPage"));
        QCOMPARE(lastSnackbarText(), QStringLiteral("Email berhasil diverifikasi"));
        QCOMPARE(lastSnackbarColor(), kGreen);
        auto* form = qobject_cast<DaftartokoPage*>(nav->top());
        // The form's e-mail comes from the verification step and is read-only, so fill() never has
        // to type it.
        QCOMPARE(form->fields()->email()->text(), QStringLiteral("sri@warung.id"));
        QVERIFY(form->fields()->email()->edit()->isReadOnly());

        fill(form->fields(), "rahasia123", "rahasia123");
        choosePhoto(form);
        // Choosing a file closes the sheet itself, returning the form to the top.
        QCOMPARE(topName(nav), QStringLiteral("DaftartokoPage"));  // the sheet closed
        QCOMPARE(form->photo(), logo);
        // The picker was asked for exactly these two extensions, in this order.
        QCOMPARE(picker.extensions, QStringList({"jpg", "png"}));
        // The agreement box starts unchecked, so one click ticks it.
        QTest::mouseClick(form->fields()->agreement(), Qt::LeftButton);
        QVERIFY(form->fields()->agreement()->isChecked());
        screenshot(app.get(), "daftar-toko-filled");
        QTest::mouseClick(form->registerButton(), Qt::LeftButton);
        // A successful registration pushes the store sign-in on top of the form.
        QTRY_COMPARE(topName(nav), QStringLiteral("LogintokoPage"));
        QCOMPARE(lastSnackbarText(), QStringLiteral("Pendaftaran Berhasil"));
        QCOMPARE(lastSnackbarColor(), kGreen);

        // One multipart request: the photo from its file, then the texts as typed.
        const auto sent = backend->requestsTo("app/v1/toko/store");
        QCOMPARE(sent.size(), 1);
        // Field order in the multipart body: the photo file first, then the texts. The
        // confirmation is not sent.
        QCOMPARE(fieldNames(sent[0]),
                 QStringList({"photo", "nama", "alamat", "phone", "email", "slogan", "password"}));
        const auto& photo = sent[0].fields[0];
        QVERIFY(photo.isFile);
        QCOMPARE(photo.filename, QStringLiteral("logo warung.png"));
        // The file part has a generic content type, not one derived from the ".png" suffix.
        QCOMPARE(photo.contentType, QStringLiteral("application/octet-stream"));
        QFile file(logo);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file part carries the bytes of the file on disk, unchanged.
        QCOMPARE(photo.value, file.readAll());
        QCOMPARE(sent[0].fieldValue("email"), QStringLiteral("sri@warung.id"));
        QCOMPARE(sent[0].fieldValue("nama"), QStringLiteral("Warung Bu Sri"));
        for (const char* path : {"app/v1/verifikasiemail/store",
                                 "app/v1/verifikasiemail/verifikasi", "app/v1/toko/store"}) {
            const auto r = backend->requestsTo(path)[0];
            QVERIFY(!r.hasHeader("authorization"));
            QVERIFY(!r.hasField("id_toko"));
        }
        // stored() yields "<absent>" for a missing key, so registration wrote no sign-in data.
        QCOMPARE(stored(Keys::username), QStringLiteral("<absent>"));  // nothing stored

        // The road stays beneath: every screen and the verification alert.
        QStringList names;
        for (QWidget* w : nav->entries()) {
            // Alerts have no useful object name, so they are listed as "alert". Other entries are
            // listed by object name.
            names << (qobject_cast<AlertDialog*>(w) ? QStringLiteral("alert") : w->objectName());
        }
        // Six entries: nothing was popped on the way, and the stack both starts and ends with a
        // store sign-in.
        QCOMPARE(names,
                 QStringList({"LogintokoPage", "VerifikasiemailaddPage", "alert",
                              "VerifikasiemailverifikasiPage", "DaftartokoPage", "LogintokoPage"}));

        // The sign-in on top is the one the registration pushed, not the first one.
        auto* login = qobject_cast<LoginPage*>(nav->top());
        type(login->emailField(), "sri@warung.id");
        type(login->passwordField(), "rahasia123");
        QTest::mouseClick(login->loginButton(), Qt::LeftButton);
        QTRY_COMPARE(topName(nav), QStringLiteral("HomePage"));
        // The stored idToko must name the store the backend just created from the form.
        const QString idToko = stored(Keys::idToko);
        QCOMPARE(backend->store(idToko.toInt()).value("nama").toString(),
                 QStringLiteral("Warung Bu Sri"));
        // A store sign-in stores idKasir as "0".
        QCOMPARE(stored(Keys::idKasir), QStringLiteral("0"));
    }

    void wrongPinDoesNotOpenTheForm() {
        // requestPin pushes onto whatever init left, so the PIN screen ends up above the alert.
        VerifikasiemailverifikasiPage* page = requestPin("pin@warung.id");
        QVERIFY(page);
        const QString pin = backend->verificationPin("pin@warung.id");
        // Picks a wrong PIN that differs from the real one: "000000", unless that is the real PIN,
        // then "111111".
        const QString wrong = pin == "000000" ? "111111" : "000000";
        // Three attempts: wrong digits, the right PIN with a trailing space, and a single
        // character. Each is sent exactly as typed, so nothing is trimmed or length-checked first.
        for (const QString& attempt : {wrong, pin + " ", QString("x")}) {
            // Waits for the previous snackbar to go, so the count and text checked below belong to
            // this attempt.
            QTRY_COMPARE(Snackbar::currentText(nav), QString());
            const int shown = snackbarsShown();
            type(page->pinField(), attempt);
            QTest::mouseClick(page->verifyButton(), Qt::LeftButton);
            // Exactly one new snackbar per attempt.
            QTRY_COMPARE(snackbarsShown(), shown + 1);
            QCOMPARE(lastSnackbarText(), QStringLiteral("PIN verifikasi salah"));
            QCOMPARE(lastSnackbarColor(), kRed);
            QCOMPARE(nav->top(), page);
            // The button is enabled again after each refusal, so another attempt can be made.
            QVERIFY(page->verifyButton()->isEnabled());
            // The latest verification request carries the attempt unchanged, trailing space
            // included.
            QCOMPARE(
                backend->requestsTo("app/v1/verifikasiemail/verifikasi").last().fieldValue("pin"),
                attempt);
        }
        // The right PIN still works afterwards.
        type(page->pinField(), pin);
        // After three refusals the correct PIN still opens the form, so failed attempts are not
        // counted against it.
        QTest::mouseClick(page->verifyButton(), Qt::LeftButton);
        QTRY_COMPARE(topName(nav), QStringLiteral("DaftartokoPage"));
    }

    // Back from the PIN screen shows the alert again; its "OK" opens a fresh
    // PIN screen for the same address.
    void backFromThePinScreenShowsTheAlert() {
        // requestPin leaves the verification alert beneath the PIN screen.
        VerifikasiemailverifikasiPage* first = requestPin("lagi@warung.id");
        // A partial PIN on the first screen that must not reach the second.
        type(first->pinField(), "12");
        // Popping the PIN screen uncovers the alert still on the stack, not the e-mail screen.
        QVERIFY(nav->pop());
        auto* alert = qobject_cast<AlertDialog*>(nav->top());
        QVERIFY(alert && alert->isVisible());
        click(alert, "OK");
        auto* second = qobject_cast<VerifikasiemailverifikasiPage*>(nav->top());
        // A new page object, not the old one shown again.
        QVERIFY(second && second != first);
        QCOMPARE(second->emailField()->text(), QStringLiteral("lagi@warung.id"));
        // Empty, so the "12" typed on the first screen is gone.
        QCOMPARE(second->pinField()->text(), QString());
    }

    // Only a success leads on: a refusal shows the server's text, anything
    // else its error text; the loading dialog closes and the screen stays.
    void verificationFailuresStayOnTheScreen_data() {
        // pinStep chooses which request fails: false is the e-mail request, true is the PIN
        // request.
        QTest::addColumn<bool>("pinStep");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("shown");
        // Each fault is used twice, once per step. Row names get the prefix "email: " or "pin: ".
        for (bool pinStep : {false, true}) {
            const QByteArray step = pinStep ? "pin: " : "email: ";
            // A reply with success false shows its message itself.
            QTest::newRow(step + "refused")
                << pinStep << Fault::successFalse("Email diblokir") << "Email diblokir";
            QTest::newRow(step + "500")
                << pinStep << Fault::status(500) << ErrorText::httpStatus(500);
            // A 401 is shown like any HTTP error. The test compares refreshCount to prove no token
            // refresh was tried.
            QTest::newRow(step + "401, no refresh")
                << pinStep << Fault::status(401) << ErrorText::httpStatus(401);
            QTest::newRow(step + "not json")
                << pinStep << Fault::malformed() << ErrorText::notJsonObject();
            // The address in data must be text. An object there counts as unexpected data, even
            // with success true.
            QTest::newRow(step + "address not text")
                << pinStep << Fault::body(200, R"({"success":true,"data":{"email":"a@b"}})")
                << ErrorText::unexpectedData();
            // A success with no data is unexpected data too.
            QTest::newRow(step + "no address")
                << pinStep << Fault::body(200, R"({"success":true,"message":"ok"})")
                << ErrorText::unexpectedData();
            // A refusal whose message is not text shows the generic text instead.
            QTest::newRow(step + "message not text")
                << pinStep << Fault::body(200, R"({"success":false,"message":["salah"]})")
                << ErrorText::unexpectedData();
        }
    }
    void verificationFailuresStayOnTheScreen() {
        QFETCH(bool, pinStep);
        QFETCH(Fault, fault);
        QFETCH(QString, shown);
        // Starts from a single sign-in screen so earlier tests leave nothing beneath.
        nav->pushAndRemoveAll(Pages::create("LogintokoPage"));
        QWidget* page = nullptr;
        QPushButton* button = nullptr;
        QString path;
        if (pinStep) {
            // requestPin already sent one e-mail request before the fault is armed, so the fault
            // hits only the PIN request.
            auto* p = requestPin("gagal@warung.id");
            // The real PIN is typed, so only the injected fault can make this step fail.
            type(p->pinField(), backend->verificationPin("gagal@warung.id"));
            page = p;
            button = p->verifyButton();
            path = "app/v1/verifikasiemail/verifikasi";
        } else {
            auto* p =
                qobject_cast<VerifikasiemailaddPage*>(Pages::create("VerifikasiemailaddPage"));
            nav->push(p);
            type(p->emailField(), "gagal@warung.id");
            page = p;
            button = p->sendButton();
            path = "app/v1/verifikasiemail/store";
        }
        const int refreshes = backend->refreshCount();
        // Armed before the click, so the very next request to path gets the fault.
        backend->failNext(path, fault);
        QTest::mouseClick(button, Qt::LeftButton);
        // The reply is asynchronous, so the test waits for the expected text.
        QTRY_COMPARE(lastSnackbarText(), shown);
        QCOMPARE(lastSnackbarColor(), kRed);
        QCOMPARE(nav->top(), page);  // no loading dialog, no alert, no next screen
        QVERIFY(button->isEnabled());
        // One request: a failure is never retried.
        QCOMPARE(backend->requestsTo(path).size(), 1);
        // No token refresh happened, for any fault, including 401.
        QCOMPARE(backend->refreshCount(), refreshes);
    }

    // A success without a message shows the alert without text; an empty
    // address reaches the PIN screen, which then stops at its empty field.
    void verificationRepliesTakenAsSent() {
        nav->pushAndRemoveAll(Pages::create("VerifikasiemailaddPage"));
        // A success whose data is an empty string is accepted as an address.
        backend->failNext("app/v1/verifikasiemail/store",
                          Fault::body(200, R"({"success":true,"data":""})"));
        auto* add = qobject_cast<VerifikasiemailaddPage*>(nav->top());
        type(add->emailField(), "kosong@warung.id");
        QTest::mouseClick(add->sendButton(), Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<AlertDialog*>(nav->top()));
        // The reply had no message, so the alert's text is empty.
        QCOMPARE(qobject_cast<AlertDialog*>(nav->top())->text(), QString());
        click(nav->top(), "OK");
        auto* pinPage = qobject_cast<VerifikasiemailverifikasiPage*>(nav->top());
        type(pinPage->pinField(), "123456");
        QTest::mouseClick(pinPage->verifyButton(), Qt::LeftButton);
        // The PIN screen checks its own e-mail field on the click. The empty address from the
        // reply fails that check right away, with no waiting.
        QCOMPARE(pinPage->emailField()->error(), QStringLiteral("Email Harus Diisi"));
        // The check stopped the request, so nothing was sent.
        QVERIFY(backend->requestsTo("app/v1/verifikasiemail/verifikasi").isEmpty());
    }

    // Every form of the road marks each empty field and sends nothing.
    void emptyFieldsAreMarked_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("messages");
        // Each row gives the button text to click and the expected field errors, in order.
        QTest::newRow("email") << "VerifikasiemailaddPage"
                               << "Kirim" << QStringList{"Email Harus Diisi"};
        QTest::newRow("pin") << "VerifikasiemailverifikasiPage"
                             << "Verifikasi" << QStringList{"Email Harus Diisi", "PIN Harus Diisi"};
        QTest::newRow("registration") << "DaftartokoPage"
                                      << "Daftar"
                                      << QStringList{"Nama Toko Harus Diisi",
                                                     "Alamat Harus Diisi",
                                                     "Phone Harus Diisi",
                                                     "Email Harus Diisi",
                                                     "Slogan Harus Diisi",
                                                     "Password Harus Diisi",
                                                     "Konfirmasi Password Harus Diisi"};
        QTest::newRow("reset toko") << "LupapasswordtokoPage"
                                    << "Reset Password" << QStringList{"Email Harus Diisi"};
        QTest::newRow("reset kasir") << "LupapasswordkasirPage"
                                     << "Reset Password" << QStringList{"Email Harus Diisi"};
    }
    void emptyFieldsAreMarked() {
        QFETCH(QString, screen);
        QFETCH(QString, button);
        QFETCH(QStringList, messages);
        // Every screen is created with an empty "email" parameter, so the read-only e-mail fields
        // of the PIN screen and the form start empty.
        nav->pushAndRemoveAll(Pages::create(screen, {{"email", ""}}));
        QWidget* page = nav->top();
        click(page, button);
        QStringList shown;
        // Collects the error of every TextField on the page. The list must equal messages exactly,
        // order included.
        for (auto* f : page->findChildren<TextField*>()) {
            shown << f->error();
        }
        QCOMPARE(shown, messages);
        QCOMPARE(nav->top(), page);
        // Empty fields are reported on the fields only, never as a snackbar.
        QCOMPARE(snackbarTexts(), QStringList());
        if (screen == "DaftartokoPage") {
            settle(app.get());  // the fields make room for their messages
            screenshot(app.get(), "daftar-toko-empty");
        }
        // No POST may appear at all; on failure the path is shown. Requests with other methods are
        // not counted.
        for (const auto& r : backend->requests()) {
            QVERIFY2(r.method != "POST", qPrintable(r.path));
        }
    }

    // After the fields pass, only the first failing check is told, in the order
    // passwords, photo, terms.
    void registrationChecksInOrder_data() {
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<bool>("photo");
        QTest::addColumn<bool>("agreed");
        QTest::addColumn<QString>("shown");
        const QString mismatch = "Password dan Konfirmasi Password Tidak Sama";
        // With every check failing, only the password mismatch is reported, since it comes first.
        QTest::newRow("all three") << "lain12345" << false << false << mismatch;
        // The comparison is case-sensitive.
        QTest::newRow("case differs") << "RAHASIA123" << true << true << mismatch;
        // A trailing space counts, so the passwords are not trimmed.
        QTest::newRow("trailing space") << "rahasia123 " << true << true << mismatch;
        // With matching passwords, a missing photo is reported before unchecked terms.
        QTest::newRow("no photo, terms not accepted")
            << "rahasia123" << false << false << "Foto Tidak Boleh Kosong";
        QTest::newRow("terms not accepted")
            << "rahasia123" << true << false << "Syarat Ketentuan Harus Disetujui";
    }
    void registrationChecksInOrder() {
        QFETCH(QString, confirmation);
        QFETCH(bool, photo);
        QFETCH(bool, agreed);
        QFETCH(QString, shown);
        // openForm clears the stack, so the form is the only entry.
        DaftartokoPage* page = openForm("cek@warung.id");
        fill(page->fields(), "rahasia123", confirmation);
        if (photo) {
            choosePhoto(page);
        }
        // Set directly instead of clicked, so the result does not depend on the box's starting
        // state.
        page->fields()->agreement()->setChecked(agreed);
        QTest::mouseClick(page->registerButton(), Qt::LeftButton);
        // These checks run during the click itself, so no waiting is needed.
        QCOMPARE(lastSnackbarText(), shown);
        QCOMPARE(lastSnackbarColor(), kRed);
        QCOMPARE(nav->top(), page);
        QVERIFY(backend->requestsTo("app/v1/toko/store").isEmpty());
    }

    // A registration that does not succeed closes the loading dialog, shows red
    // and keeps the form; "Pendaftaran Berhasil" never shows.
    void failedRegistrationStaysOnTheForm_data() {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("shown");
        QTest::newRow("refused by the backend")
            << Fault::slow(0) << "Email belum diverifikasi";  // never verified
        QTest::newRow("server error") << Fault::status(500) << ErrorText::httpStatus(500);
        QTest::newRow("401, no refresh") << Fault::status(401) << ErrorText::httpStatus(401);
        QTest::newRow("not the envelope") << Fault::malformed() << ErrorText::notJsonObject();
        // A dropped connection shows the connection error text, carrying the transport's message.
        QTest::newRow("dropped") << Fault::drop()
                                 << ErrorText::connection("connection closed by the server");
        // The expected text for this row is set inside the test, from the copied file's name.
        QTest::newRow("unreadable photo") << Fault::slow(0) << "";
    }
    void failedRegistrationStaysOnTheForm() {
        QFETCH(Fault, fault);
        QFETCH(QString, shown);
        // This row needs extra setup, so it is recognised by its data tag.
        const bool unreadable = QString(QTest::currentDataTag()) == "unreadable photo";
        // A separate directory, so its file can be deleted after picking without touching the
        // shared logo.
        QTemporaryDir gone;
        if (unreadable) {
            picker.next = gone.filePath("hilang.png");
            // Copying the logo gives the picker a real file to hand out under the new name.
            QVERIFY(QFile::copy(logo, *picker.next));
            // The error names only the file name, not its directory.
            shown = ErrorText::unreadableFile("hilang.png");
        }
        const int refreshes = backend->refreshCount();
        backend->failNext("app/v1/toko/store", fault);
        DaftartokoPage* page = openForm("belum@warung.id");
        fill(page->fields(), "rahasia123", "rahasia123");
        choosePhoto(page);
        if (unreadable) {
            // Removed after picking, so the form holds a path whose file is gone by the time it
            // sends.
            QVERIFY(QFile::remove(*picker.next));
        }
        page->fields()->agreement()->setChecked(true);
        QTest::mouseClick(page->registerButton(), Qt::LeftButton);
        QTRY_COMPARE(lastSnackbarText(), shown);
        QCOMPARE(lastSnackbarColor(), kRed);
        QCOMPARE(nav->top(), page);
        QVERIFY(page->registerButton()->isEnabled());
        QCOMPARE(page->fields()->nama()->text(), QStringLiteral("Warung Bu Sri"));
        QCOMPARE(page->fields()->password()->text(), QStringLiteral("rahasia123"));
        // The photo path is still set after the failure.
        QVERIFY(!page->photo().isEmpty());
        QVERIFY(page->fields()->agreement()->isChecked());
        QCOMPARE(backend->refreshCount(), refreshes);
        // With the file gone nothing is sent; every other row sends exactly one request.
        QCOMPARE(backend->requestsTo("app/v1/toko/store").size(), unreadable ? 0 : 1);
    }

    // Each row is one form whose request is held while the test tries to send it again.
    void formsAreSentOnce_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("path");
        QTest::newRow("email") << "VerifikasiemailaddPage"
                               << "app/v1/verifikasiemail/store";
        QTest::newRow("pin") << "VerifikasiemailverifikasiPage"
                             << "app/v1/verifikasiemail/verifikasi";
        QTest::newRow("registration") << "DaftartokoPage"
                                      << "app/v1/toko/store";
        QTest::newRow("reset") << "LupapasswordkasirPage"
                               << "app/v1/resetpassword/kasir/email";
    }
    void formsAreSentOnce() {
        QFETCH(QString, screen);
        QFETCH(QString, path);
        // All four screens get the same "email" parameter. It fills the read-only e-mail of the
        // PIN screen and the form.
        nav->pushAndRemoveAll(Pages::create(screen, {{"email", "sekali@warung.id"}}));
        QWidget* page = nav->top();
        QPushButton* send = nullptr;
        if (auto* p = qobject_cast<VerifikasiemailaddPage*>(page)) {
            type(p->emailField(), "sekali@warung.id");
            send = p->sendButton();
        } else if (auto* p = qobject_cast<VerifikasiemailverifikasiPage*>(page)) {
            type(p->pinField(), "123456");
            send = p->verifyButton();
        } else if (auto* p = qobject_cast<DaftartokoPage*>(page)) {
            fill(p->fields(), "rahasia123", "rahasia123");
            choosePhoto(p);
            p->fields()->agreement()->setChecked(true);
            send = p->registerButton();
        } else if (auto* p = qobject_cast<LupapasswordPage*>(page)) {
            // A known cashier address, so the reset is granted once the reply is released.
            type(p->emailField(), LocalBackend::kCashierEmail);
            send = p->resetButton();
        }
        // A held reply stays back until releaseHeld, keeping the request open.
        backend->failNext(path, Fault::held());
        QTest::mouseClick(send, Qt::LeftButton);
        // The loading overlay is on top right after the click.
        QVERIFY(qobject_cast<LoadingOverlay*>(nav->top()));
        // The send button is disabled while its request is open.
        QVERIFY(!send->isEnabled());
        // A programmatic click and Return in the page's first line edit are two more ways to send.
        // Neither may start a second request.
        send->click();
        QTest::keyClick(page->findChild<QLineEdit*>(), Qt::Key_Return);
        // Waits until the first request has actually reached the backend.
        QTRY_COMPARE(backend->requestsTo(path).size(), 1);
        backend->releaseHeld();
        QTRY_VERIFY(!qobject_cast<LoadingOverlay*>(nav->top()));
        // The outcome differs by screen, a snackbar or an alert. Either shows the reply was
        // handled.
        QTRY_VERIFY(snackbarsShown() > 0 || qobject_cast<AlertDialog*>(nav->top()));
        // Still one request after the reply, so nothing was queued to go out later.
        QCOMPARE(backend->requestsTo(path).size(), 1);
    }

    // "BATAL" keeps the photo; a cancelled pick leaves the sheet open; only
    // "jpg" and "png" files are offered on a desktop; delete empties the circle.
    void photoChoice() {
        DaftartokoPage* page = openForm("foto@warung.id");
        QTest::mouseClick(page->cameraButton(), Qt::LeftButton);
        // "BATAL" on the INFO alert returns to the form without calling the picker.
        click(nav->top(), "BATAL");
        QCOMPARE(nav->top(), page);
        QCOMPARE(picker.picks, 0);

        // An empty next makes the picker report a cancelled pick.
        picker.next.reset();
        QTest::mouseClick(page->cameraButton(), Qt::LeftButton);
        click(nav->top(), "OK");
        auto* sheet = qobject_cast<BottomSheet*>(nav->top());
        QVERIFY(sheet);
        // The sheet offers no "Camera" button in this run.
        QVERIFY(!buttonIn(sheet, "Camera"));
        click(sheet, "Gallery");
        QCOMPARE(picker.picks, 1);
        QCOMPARE(nav->top(), sheet);  // cancelled: still open
        QVERIFY(page->photo().isEmpty());
        picker.next = logo;
        click(sheet, "Gallery");
        QCOMPARE(nav->top(), page);
        QCOMPARE(page->photo(), logo);
        // The photo circle shows the chosen image.
        QVERIFY(page->photoCircle()->hasImage());

        QTest::mouseClick(page->cameraButton(), Qt::LeftButton);
        click(nav->top(), "BATAL");
        // Cancelling a later change keeps the photo already chosen.
        QCOMPARE(page->photo(), logo);
        QTest::mouseClick(page->deleteButton(), Qt::LeftButton);
        QVERIFY(page->photo().isEmpty());
        QVERIFY(!page->photoCircle()->hasImage());
        QTest::mouseClick(page->deleteButton(), Qt::LeftButton);  // nothing to delete
        QVERIFY(page->photo().isEmpty());
    }

    // The terms come from the backend; the box can be ticked without reading them.
    void termsAreReadFromTheBackend() {
        // The terms request is held, so the first opening finds no text yet.
        backend->failNext("app/v1/syaratketentuan", Fault::held());
        DaftartokoPage* page = openForm("syarat@warung.id");
        QTest::mouseClick(page->fields()->termsButton(), Qt::LeftButton);
        auto* early = qobject_cast<AlertDialog*>(nav->top());
        QCOMPARE(early->title(), QStringLiteral("Syarat dan Ketentuan"));
        // Opened before the reply, the alert has its title but an empty text.
        QCOMPARE(early->text(), QString());
        click(early, "TUTUP");
        // The request goes out when the form opens; the test waits until the backend holds it.
        QTRY_COMPARE(backend->requestsTo("app/v1/syaratketentuan").size(), 1);
        backend->releaseHeld();
        // Once the reply is released, the text is stored on the fields.
        QTRY_VERIFY(!page->fields()->syaratketentuan().isEmpty());
        QTest::mouseClick(page->fields()->termsButton(), Qt::LeftButton);
        auto* terms = qobject_cast<AlertDialog*>(nav->top());
        // A second opening shows the text that arrived.
        QVERIFY(terms->text().startsWith("1. Pendaftar adalah pemilik"));
        // A long text scrolls inside an alert that fits the window, once slid in.
        QTRY_VERIFY(terms->findChild<QWidget*>("alertCard")->geometry().bottom() <=
                    terms->height());
        screenshot(app.get(), "syarat-ketentuan");
        click(terms, "TUTUP");
        QCOMPARE(nav->top(), page);

        const auto sent = backend->requestsTo("app/v1/syaratketentuan");
        // Exactly one request for both openings, so the text is not fetched again.
        QCOMPARE(sent.size(), 1);
        QVERIFY(!sent[0].hasHeader("authorization"));
        // The terms are fetched with no sign-in header and no query.
        QVERIFY(sent[0].query.isEmpty());
    }

    void registrationLinks_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("target");
        QTest::newRow("login") << "Login"
                               << "LogintokoPage";
        QTest::newRow("forgot") << "Lupa password ?"
                                << "LupapasswordtokoPage";
    }
    void registrationLinks() {
        QFETCH(QString, link);
        QFETCH(QString, target);
        // Each link pushes its target above the form. Popping it returns to the same form, with
        // the text typed before leaving still there.
        DaftartokoPage* page = openForm("link@warung.id");
        type(page->fields()->nama(), "Tetap");
        click(page, link);
        QCOMPARE(topName(nav), target);
        QVERIFY(nav->pop());
        QCOMPARE(page->fields()->nama()->text(), QStringLiteral("Tetap"));
    }

    // The store screen has the registration link; the cashier screen does not.
    void forgotPasswordScreens_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("login");
        QTest::addColumn<bool>("registration");
        QTest::newRow("toko") << "LupapasswordtokoPage"
                              << "Lupa Password Toko"
                              << "LogintokoPage" << true;
        QTest::newRow("kasir") << "LupapasswordkasirPage"
                               << "Lupa Password Kasir"
                               << "LoginkasirPage" << false;
    }
    void forgotPasswordScreens() {
        QFETCH(QString, screen);
        QFETCH(QString, title);
        QFETCH(QString, login);
        QFETCH(bool, registration);
        // The sign-in of the row's kind is the only entry.
        nav->pushAndRemoveAll(Pages::create(login));
        click(nav->top(), "Lupa password ?");
        QCOMPARE(topName(nav), screen);
        QWidget* page = nav->top();
        // The screen's title label is looked up by the object name "roadTitle".
        QCOMPARE(page->findChild<QLabel*>("roadTitle")->text(), title);
        screenshot(app.get(), screen);
        // Only the store screen has the registration link.
        QCOMPARE(buttonIn(page, "Belum Memiliki Akun ?") != nullptr, registration);
        if (registration) {
            click(page, "Belum Memiliki Akun ?");
            // The link opens the e-mail screen; popping it returns to the reset screen.
            QCOMPARE(topName(nav), QStringLiteral("VerifikasiemailaddPage"));
            QVERIFY(nav->pop());
        }
        // "Login" pushes a sign-in above the reset screen instead of replacing it.
        click(page, "Login");
        QCOMPARE(topName(nav), login);
        QVERIFY(nav->pop());
        // The reset screen is still beneath the sign-in.
        QCOMPARE(nav->top(), page);
    }

    // A reset for an unknown address shows the server's text in red; a granted
    // one its text in the alert, whose "OK" opens the sign-in of the same kind.
    void resetPassword_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("known");
        QTest::addColumn<QString>("login");
        QTest::newRow("toko") << "LupapasswordtokoPage"
                              << "app/v1/resetpassword/toko/email" << LocalBackend::kOwnerEmail
                              << "LogintokoPage";
        QTest::newRow("kasir") << "LupapasswordkasirPage"
                               << "app/v1/resetpassword/kasir/email" << LocalBackend::kCashierEmail
                               << "LoginkasirPage";
    }
    void resetPassword() {
        QFETCH(QString, screen);
        QFETCH(QString, path);
        QFETCH(QString, known);
        QFETCH(QString, login);
        nav->pushAndRemoveAll(Pages::create(screen));
        auto* page = qobject_cast<LupapasswordPage*>(nav->top());

        // The other kind's address is unknown here.
        const QString other = screen == "LupapasswordtokoPage" ? LocalBackend::kCashierEmail
                                                               : LocalBackend::kOwnerEmail;
        // The address of the other kind, which this screen's backend path does not know.
        type(page->emailField(), other);
        QTest::mouseClick(page->resetButton(), Qt::LeftButton);
        // The backend's refusal text is shown in red.
        QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Email tidak terdaftar"));
        QCOMPARE(lastSnackbarColor(), kRed);
        QCOMPARE(nav->top(), page);
        // A refused address stays in the field.
        QCOMPARE(page->emailField()->text(), other);

        // The second request fails with 503 and shows the HTTP error text.
        backend->failNext(path, Fault::status(503));
        QTest::mouseClick(page->resetButton(), Qt::LeftButton);
        QTRY_COMPARE(lastSnackbarText(), ErrorText::httpStatus(503));
        QCOMPARE(nav->top(), page);

        type(page->emailField(), known);
        // Return in the field sends like the button.
        QTest::keyClick(page->emailField()->edit(), Qt::Key_Return);
        QTRY_VERIFY(qobject_cast<AlertDialog*>(nav->top()));
        auto* alert = qobject_cast<AlertDialog*>(nav->top());
        QCOMPARE(alert->title(), QStringLiteral("Reset Password"));
        // The alert's text names the address that was typed.
        QCOMPARE(alert->text(), "Link reset password telah dikirim ke " + known);
        click(alert, "OK");
        // "OK" pushes the sign-in of the same kind above the alert.
        QCOMPARE(topName(nav), login);
        QVERIFY(nav->pop());
        // The alert stays beneath the sign-in and is still visible after the pop.
        QCOMPARE(nav->top(), alert);
        QVERIFY(alert->isVisible());

        const auto sent = backend->requestsTo(path);
        // Three requests: the unknown address, the 503, and the known address.
        QCOMPARE(sent.size(), 3);
        for (const auto& r : sent) {
            // Each request carries only the e-mail field and no sign-in header.
            QCOMPARE(fieldNames(r), QStringList{"email"});
            QVERIFY(!r.hasHeader("authorization"));
        }
    }

    // Spaces are a value: sent unchanged.
    void resetSendsTheAddressAsTyped() {
        nav->pushAndRemoveAll(Pages::create("LupapasswordtokoPage"));
        auto* page = qobject_cast<LupapasswordPage*>(nav->top());
        // Three spaces are not treated as empty. They are sent unchanged, and the backend knows no
        // such address.
        type(page->emailField(), "   ");
        QTest::mouseClick(page->resetButton(), Qt::LeftButton);
        QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Email tidak terdaftar"));
        QCOMPARE(backend->requestsTo("app/v1/resetpassword/toko/email")[0].fieldValue("email"),
                 QStringLiteral("   "));
    }

    // A reply that arrives after its screen closed touches nothing.
    void replyAfterTheScreenClosed() {
        // A sign-in beneath the e-mail screen, so removing that screen leaves a page on top.
        nav->pushAndRemoveAll(Pages::create("LogintokoPage"));
        nav->push(Pages::create("VerifikasiemailaddPage"));
        auto* add = qobject_cast<VerifikasiemailaddPage*>(nav->top());
        type(add->emailField(), "tutup@warung.id");
        backend->failNext("app/v1/verifikasiemail/store", Fault::held());
        settle(app.get());  // a click lands on the button once the new screen is laid out
        QTest::mouseClick(add->sendButton(), Qt::LeftButton);
        // The loading overlay covers the e-mail screen while its request is held.
        QVERIFY(qobject_cast<LoadingOverlay*>(nav->top()));
        // The e-mail screen is removed while its request is still open.
        nav->remove(add);
        // Waits for the request to reach the backend before the reply is released.
        QTRY_COMPARE(backend->requestsTo("app/v1/verifikasiemail/store").size(), 1);
        backend->releaseHeld();
        // The reply still closes the loading overlay.
        QTRY_VERIFY(!qobject_cast<LoadingOverlay*>(nav->top()));
        // The slow reply has been taken.
        QTRY_VERIFY(repliesTaken());
        // No alert or PIN screen was pushed for the closed screen, so the sign-in is on top.
        QCOMPARE(topName(nav), QStringLiteral("LogintokoPage"));
    }
};

// QTEST_MAIN makes the application object and runs the private slots. The moc include is needed
// because Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(TestRegistration)
#include "tst_registration.moc"
