// The branch area on the real screens: the shell and its tab, the branch list
// of a head office, the new-branch form and its check by the backend.

#include <QAbstractItemModelTester>
#include <QBuffer>
#include <QCheckBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "apiservice/error_text.h"
#include "apiservice/session_store.h"
#include "app/my_app.h"
#include "app_test.h"
#include "json_of.h"
#include "models/cabang_model.h"
#include "pages/cabang/cabang_list_model.h"
#include "pages/cabang/cabang_page.h"
#include "pages/daftar/store_fields.h"
#include "widgets/page_registry.h"
#include "test_support.h"
#include "widgets/alert_dialog.h"
#include "widgets/desktop_panel_body.h"
#include "widgets/menu.h"
#include "widgets/navigator.h"
#include "widgets/snackbar.h"

using namespace TestSupport;
using localbackend::Fault;
using localbackend::LocalBackend;

// Lets a Role be held in a QVariant, which QTest data columns and QFETCH need for any type they
// carry.
Q_DECLARE_METATYPE(TestSupport::Role)

namespace {

// The snackbar colour for refused checks and failed validations, compared against
// lastSnackbarColor().
const QColor kRed(0xD3, 0x2F, 0x2F);
// The snackbar colour for a branch the backend accepts as valid.
const QColor kGreen(0x2E, 0x7D, 0x32);

}  // namespace

// Each test starts from init: the backend is reset, the owner of the head office is signed in, and
// the window is 1000 by 720. The field holds the branch store's photo as first seeded. init writes
// it back after every reset, so a test that replaces the photo leaves the next test the seeded
// value.
class TestCabang : public AppTest {
    Q_OBJECT
    QJsonValue branchPhoto;  // as seeded

    // Replaces the whole navigator stack with a new CabangPage from the registry, so every call
    // builds a new shell and list. It returns the shell's current page as a CabanghomePage. The
    // result is null if the top is not a CabangPage or its page is of another kind. Most callers
    // dereference it without a check.
    CabanghomePage* openBranches(const QString& index = "0") {
        nav->pushAndRemoveAll(Pages::create("CabangPage", {{"index", index}}));
        auto* shell = qobject_cast<CabangPage*>(nav->top());
        return shell ? qobject_cast<CabanghomePage*>(shell->currentPage()) : nullptr;
    }
    // Reaches the form the way a user does, through the list's add button, so the form sits on the
    // stack above the shell. The result is null if something else ends up on top.
    DaftarcabangPage* openForm() {
        CabanghomePage* list = openBranches();
        QTest::mouseClick(list->addButton(), Qt::LeftButton);
        return qobject_cast<DaftarcabangPage*>(nav->top());
    }
    // Types all seven form texts in the form's order. The name keeps its trailing space, which
    // validationSendsTheBranchData expects to be sent untouched. Email, password and confirmation
    // come from the caller, so cases can use a taken address or a confirmation that differs.
    void fill(StoreFields* f, const QString& email, const QString& password,
              const QString& confirmation) {
        type(f->nama(), "Cabang Kota Gede ");
        type(f->alamat(), "Jl. Kemasan No. 8, Kotagede");
        type(f->phone(), "0274 123456");
        type(f->email(), email);
        type(f->slogan(), "Dekat di Hati");
        type(f->password(), password);
        type(f->konfirmasiPassword(), confirmation);
    }

private slots:
    // The backend and the app are built once for the run. The photo is read right after the
    // backend is set up, before any test can change it.
    void initTestCase() {
        setUpBackend();
        openApp();
        branchPhoto = backend->store(LocalBackend::kBranchStoreId).value("photo");
    }
    // The session is cleared before the backend reset, so no stored token from the last test
    // reaches the fresh backend. The QTRY waits until no snackbar shows, so a message left by
    // signing in is not read as the test's own.
    void init() {
        clearSession();
        resetBackend();
        backend->setStoreField(LocalBackend::kBranchStoreId, "photo", branchPhoto);
        // This is the size every test starts from. headOfficeSeesItsBranches widens the window
        // past it and waits for the body's panel.
        app->resize(1000, 720);
        signIn(Role::Owner);
        QTRY_COMPARE(Snackbar::currentText(nav), QString());
    }
    void cleanupTestCase() { closeApp(); }

    // The seeded head office has two branches. The first is active and has a photo. The second is
    // inactive and has none.
    void headOfficeSeesItsBranches() {
        CabanghomePage* page = openBranches();
        QVERIFY(page);
        QCOMPARE(page->appBar() != nullptr, true);
        CabangListModel* model = page->model();
        // The tester watches the model for the rest of the test and turns any breach of the
        // item-model rules into a QtTest failure while rows arrive.
        QAbstractItemModelTester tester(model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The list arrives asynchronously, so the row count is polled rather than read once.
        QTRY_COMPARE(model->rowCount(), 2);
        QTRY_VERIFY(page->list()->isVisible());
        QVERIFY(!page->emptyLabel()->isVisible());
        const QModelIndex first = model->index(0);
        // The display role holds the name alone. Every other text role carries its label, as in
        // "Phone : " followed by the number.
        QCOMPARE(first.data().toString(), QStringLiteral("Toko Sumber Rejeki Cabang Godean"));
        QCOMPARE(first.data(CabangListModel::AlamatRole).toString(),
                 QStringLiteral("Alamat : Jl. Godean Km 7 No. 3, Sidoarum, Godean, Sleman, DI "
                                "Yogyakarta"));
        QCOMPARE(first.data(CabangListModel::PhoneRole).toString(),
                 QStringLiteral("Phone : 081327881204"));
        QCOMPARE(first.data(CabangListModel::EmailRole).toString(),
                 QStringLiteral("Email : cabang@sorvina.local"));
        QCOMPARE(first.data(CabangListModel::AkunRole).toString(), QStringLiteral("Akun : Aktif"));
        QCOMPARE(model->index(1).data(CabangListModel::AkunRole).toString(),
                 QStringLiteral("Akun : Nonaktif"));
        // The photo comes from the image host; the branch without one keeps its circle.
        QTRY_VERIFY(!first.data(CabangListModel::PhotoRole).value<QImage>().isNull());
        QVERIFY(model->index(1).data(CabangListModel::PhotoRole).value<QImage>().isNull());
        screenshot(app.get(), "cabang-list");

        // Opening the list sends exactly one request. Its whole query is the head office's
        // id_toko, and it carries a bearer token.
        const auto sent = backend->requestsTo("app/v1/cabang");
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].rawQuery,
                 "id_toko=" + QByteArray::number(LocalBackend::kHeadOfficeStoreId));
        QVERIFY(sent[0].header("authorization").startsWith("Bearer "));

        // At 1280 wide the body grows a panel. settle lets the layout finish before the
        // screenshot.
        app->resize(1280, 760);
        QTRY_VERIFY(page->body()->panel());
        settle(app.get());
        screenshot(app.get(), "cabang-list-desktop");
    }

    // A photo's file name is one path segment on the image host, whatever it holds.
    void branchPhotoNameIsEncoded() {
        // Space, '#', '?' and '%' would each otherwise end or change the path. Percent-encoded
        // they become %20, %23, %3F and %25, as the path checked below shows.
        const QString name = QStringLiteral("cabang #2?50%.png");
        // Real PNG bytes are served so the PhotoRole image is non-null only if the download
        // decodes.
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        backend->putFile("images/toko/" + name, png);
        backend->setStoreField(LocalBackend::kBranchStoreId, "photo", name);
        CabanghomePage* page = openBranches();
        QTRY_COMPARE(page->model()->rowCount(), 2);
        QTRY_VERIFY(
            !page->model()->index(0).data(CabangListModel::PhotoRole).value<QImage>().isNull());
        // The lookup uses the raw name. The request's path is then compared in its encoded form.
        const auto asked = backend->requestsTo("images/toko/" + name);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].path, QStringLiteral("/images/toko/cabang%20%232%3F50%25.png"));
    }

    // Every opening reads the list again; a photo seen before comes from the
    // image cache and must still be whole.
    void reopenedListShowsThePhotosAgain() {
        // Each pass builds a new shell through pushAndRemoveAll, so the photo of the second and
        // third pass can only come from an earlier load.
        for (int i = 0; i < 3; ++i) {
            CabanghomePage* page = openBranches();
            QTRY_COMPARE(page->model()->rowCount(), 2);
            QTRY_VERIFY(
                !page->model()->index(0).data(CabangListModel::PhotoRole).value<QImage>().isNull());
        }
        // The list itself is never reused: three openings, three requests.
        QCOMPARE(backend->requestsTo("app/v1/cabang").size(), 3);
    }

    // Rows cover the shell's own index, higher numbers, an empty text and a non-number. Each row
    // is named by its index.
    void anyIndexOpensHome_data() {
        QTest::addColumn<QString>("index");
        for (const char* index : {"0", "1", "2", "", "x"}) {
            QTest::newRow(index) << index;
        }
    }
    // The shell has one tab, home, whatever index it is given. tabButton(1) returning null shows
    // no second tab exists.
    void anyIndexOpensHome() {
        QFETCH(QString, index);
        CabanghomePage* page = openBranches(index);
        QVERIFY(page);
        auto* shell = qobject_cast<CabangPage*>(nav->top());
        QCOMPARE(shell->currentTab(), CabangPage::TabItem::home);
        QCOMPARE(shell->tabButton(0)->text(), QStringLiteral("Home"));
        QVERIFY(!shell->tabButton(1));
        // Tapping the shown tab keeps its screen and list.
        QTest::mouseClick(shell->tabButton(0), Qt::LeftButton);
        // The same page pointer means the click neither rebuilt the screen nor replaced its model.
        QCOMPARE(shell->currentPage(), page);
    }

    // A branch store has no branches: the menu does not offer them, and the
    // screen opened anyway lists none.
    void branchStoreDoesNotSeeBranches() {
        // The session of the owner from init is dropped before the branch owner signs in.
        clearSession();
        signIn(Role::BranchOwner);
        nav->pushAndRemoveAll(Pages::create("HomePage"));
        MenuPage* menu = qobject_cast<Scaffold*>(nav->top())->openDrawer()->menu();
        // storeKind is filled asynchronously. Entry 1 is then checked two ways: the menu's own
        // flag and the button's visibility within the menu.
        QTRY_COMPARE(menu->storeKind(), QStringLiteral("Cabang"));
        QVERIFY(!menu->isShown(1));
        QVERIFY(!menu->entryButton(1)->isVisibleTo(menu));

        // Opening the screen anyway still sends one list request. The answer leaves no rows, and
        // the empty label shows its text.
        CabanghomePage* page = openBranches();
        QTRY_VERIFY(page->listAnswered());
        QCOMPARE(backend->requestsTo("app/v1/cabang").size(), 1);
        QCOMPARE(page->model()->rowCount(), 0);
        QVERIFY(page->emptyLabel()->isVisible());
        QCOMPARE(page->emptyLabel()->text(), QStringLiteral("Cabang Kosong"));
    }

    // A list that cannot be read is not reported: "Cabang Kosong" stays.
    void unreadableListStaysEmpty_data() {
        // Each fault is applied once to the next list request: a refusal, a server error, a body
        // that is not JSON, and a data field that is an object instead of an array.
        QTest::addColumn<Fault>("fault");
        QTest::newRow("refused") << Fault::successFalse();
        QTest::newRow("server error") << Fault::status(500);
        QTest::newRow("not json") << Fault::malformed();
        QTest::newRow("data not a list") << Fault::body(200, R"({"success":true,"data":{}})");
    }
    void unreadableListStaysEmpty() {
        QFETCH(Fault, fault);
        backend->failNext("app/v1/cabang", fault);
        CabanghomePage* page = openBranches();
        // The empty label shows before any answer arrives, and it still shows once the failed
        // answer is handled.
        QVERIFY(page->emptyLabel()->isVisible());
        QTRY_VERIFY(page->listAnswered());
        QCOMPARE(backend->requestsTo("app/v1/cabang").size(), 1);
        QVERIFY(page->emptyLabel()->isVisible());
        // No snackbar is raised for any of these faults.
        QCOMPARE(snackbarTexts(), QStringList());
    }

    // The account state reads "Aktif" for "1" alone, whatever the JSON kind.
    void accountState_data() {
        // Only the number 1 and the text "1" read as active. 2, "0", 1.5, null and a missing key
        // all read as inactive.
        QTest::addColumn<QJsonValue>("status");
        QTest::addColumn<QString>("shown");
        QTest::newRow("number 1") << QJsonValue(1) << "Akun : Aktif";
        QTest::newRow("text 1") << QJsonValue("1") << "Akun : Aktif";
        QTest::newRow("2") << QJsonValue(2) << "Akun : Nonaktif";
        QTest::newRow("0") << QJsonValue("0") << "Akun : Nonaktif";
        QTest::newRow("1.5") << QJsonValue(1.5) << "Akun : Nonaktif";
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << "Akun : Nonaktif";
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << "Akun : Nonaktif";
    }
    void accountState() {
        QFETCH(QJsonValue, status);
        QFETCH(QString, shown);
        // The smallest row the model reads. status_akun is left out entirely for the "absent" case
        // rather than set to undefined.
        QJsonObject row{{"id", 9}, {"nama", "X"}, {"photo", QJsonValue::Null}};
        if (!status.isUndefined()) {
            row.insert("status_akun", status);
        }
        CabangListModel model;
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The model is fed directly, with no page or backend in between.
        model.setRows({CabangModel::fromJson(JsonOf(row))});
        QCOMPARE(model.index(0).data(CabangListModel::AkunRole).toString(), shown);
        // A numeric id is kept as text.
        QCOMPARE(model.rows()[0].id, QStringLiteral("9"));
    }

    // Only the first failing check is told: the fields, the passwords, the terms.
    void formChecksInOrder_data() {
        // "both" breaks the password check and the terms together, yet only the password message
        // shows, so passwords are checked before the terms. "case differs" shows the comparison is
        // case-sensitive. "empty" raises no snackbar at all, only field errors.
        QTest::addColumn<bool>("filled");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<bool>("agreed");
        QTest::addColumn<QString>("shown");
        const QString mismatch = "Password dan Konfirmasi Password Tidak Sama";
        QTest::newRow("empty") << false << "" << true << "";
        QTest::newRow("both") << true << "lain12345" << false << mismatch;
        QTest::newRow("case differs") << true << "Rahasia123" << true << mismatch;
        QTest::newRow("terms not accepted")
            << true << "rahasia123" << false << "Syarat dan Ketentuan Belum Disetujui";
    }
    void formChecksInOrder() {
        QFETCH(bool, filled);
        QFETCH(QString, confirmation);
        QFETCH(bool, agreed);
        QFETCH(QString, shown);
        DaftarcabangPage* page = openForm();
        QVERIFY(page);
        if (filled) {
            fill(page->fields(), "kotagede@warung.id", "rahasia123", confirmation);
        }
        // The agreement is set in every case, even the empty one, so an empty form fails on its
        // fields and not on the terms.
        page->fields()->agreement()->setChecked(agreed);
        QTest::mouseClick(page->registerButton(), Qt::LeftButton);
        QCOMPARE(lastSnackbarText(), shown);
        if (!filled) {
            QStringList errors;
            // findChildren yields the fields in the order they were made, so the list can be
            // compared in form order.
            for (auto* f : page->findChildren<TextField*>()) {
                errors << f->error();
            }
            QCOMPARE(errors,
                     QStringList({"Nama Toko Harus Diisi", "Alamat Harus Diisi",
                                  "Phone Harus Diisi", "Email Harus Diisi", "Slogan Harus Diisi",
                                  "Password Harus Diisi", "Konfirmasi Password Harus Diisi"}));
            settle(app.get());  // the fields make room for their messages
            screenshot(app.get(), "daftar-cabang-empty");
        } else {
            // Every case that reaches the snackbar shows it in red.
            QCOMPARE(lastSnackbarColor(), kRed);
        }
        // No failing check lets a validation request out.
        QVERIFY(backend->requestsTo("app/v1/cabang/validasi").isEmpty());
    }

    // The six texts as typed, with the bearer and without the store id or the
    // confirmation; a valid branch is told in green and the form stays.
    void validationSendsTheBranchData() {
        DaftarcabangPage* page = openForm();
        // The leading space in the email and the trailing space in the name must reach the backend
        // unchanged.
        fill(page->fields(), " baru@cabang.id", "rahasia123", "rahasia123");
        // A real click toggles the box through the widget, unlike setChecked in the other tests.
        QTest::mouseClick(page->fields()->agreement(), Qt::LeftButton);
        screenshot(app.get(), "daftar-cabang-filled");
        QTest::mouseClick(page->registerButton(), Qt::LeftButton);
        QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Data cabang valid"));
        QCOMPARE(lastSnackbarColor(), kGreen);
        // On success the form stays on top with its texts intact.
        QCOMPARE(nav->top(), page);
        QCOMPARE(page->fields()->nama()->text(), QStringLiteral("Cabang Kota Gede "));

        const auto sent = backend->requestsTo("app/v1/cabang/validasi");
        QCOMPARE(sent.size(), 1);
        QStringList names;
        for (const auto& f : sent[0].fields) {
            names << f.name;
        }
        // Exactly six fields, in this order: no confirmation and no store id.
        QCOMPARE(names, QStringList({"nama", "alamat", "phone", "email", "slogan", "password"}));
        QCOMPARE(sent[0].fieldValue("nama"), QStringLiteral("Cabang Kota Gede "));
        QCOMPARE(sent[0].fieldValue("email"), QStringLiteral(" baru@cabang.id"));
        QCOMPARE(sent[0].fieldValue("phone"), QStringLiteral("0274 123456"));
        QVERIFY(sent[0].header("authorization").startsWith("Bearer "));
        // Nothing is created from a validation.
        QVERIFY(backend->store(5).isEmpty());
    }

    // Anything but a success is red, and a 401 is not refreshed.
    void failedValidation_data() {
        // "address taken" uses the seeded branch owner's email, and its refusal comes from the
        // backend's own answer, with slow(0) as its fault. The other rows force a status or a
        // malformed body on any email, and their text comes from ErrorText.
        QTest::addColumn<QString>("email");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("shown");
        QTest::newRow("address taken")
            << LocalBackend::kBranchOwnerEmail << Fault::slow(0) << "Email sudah terdaftar";
        QTest::newRow("401") << "a@b.id" << Fault::status(401) << ErrorText::httpStatus(401);
        QTest::newRow("500") << "a@b.id" << Fault::status(500) << ErrorText::httpStatus(500);
        QTest::newRow("not json") << "a@b.id" << Fault::malformed() << ErrorText::notJsonObject();
    }
    void failedValidation() {
        QFETCH(QString, email);
        QFETCH(Fault, fault);
        QFETCH(QString, shown);
        DaftarcabangPage* page = openForm();
        fill(page->fields(), email, "rahasia123", "rahasia123");
        page->fields()->agreement()->setChecked(true);
        // The count is taken before the press, so a refresh after a 401 would show up as a change.
        const int refreshes = backend->refreshCount();
        backend->failNext("app/v1/cabang/validasi", fault);
        QTest::mouseClick(page->registerButton(), Qt::LeftButton);
        QTRY_COMPARE(lastSnackbarText(), shown);
        QCOMPARE(lastSnackbarColor(), kRed);
        QCOMPARE(nav->top(), page);
        // The button is enabled again after a failure, so the user can resend.
        QVERIFY(page->registerButton()->isEnabled());
        QCOMPARE(backend->refreshCount(), refreshes);
        QCOMPARE(backend->requestsTo("app/v1/cabang/validasi").size(), 1);
    }

    // No loading dialog here, but a second press does not send again.
    void validationIsSentOnce() {
        DaftarcabangPage* page = openForm();
        fill(page->fields(), "sekali@cabang.id", "rahasia123", "rahasia123");
        page->fields()->agreement()->setChecked(true);
        // The held reply keeps the request open until releaseHeld, so the disabled state can be
        // seen.
        backend->failNext("app/v1/cabang/validasi", Fault::held());
        QTest::mouseClick(page->registerButton(), Qt::LeftButton);
        QCOMPARE(nav->top(), page);
        // QAbstractButton::click does nothing on a disabled button. The second press therefore
        // sends nothing.
        QVERIFY(!page->registerButton()->isEnabled());
        page->registerButton()->click();
        // The QTRY waits for the single request to reach the backend before it is released.
        QTRY_COMPARE(backend->requestsTo("app/v1/cabang/validasi").size(), 1);
        backend->releaseHeld();
        QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Data cabang valid"));
        QCOMPARE(backend->requestsTo("app/v1/cabang/validasi").size(), 1);
    }

    void termsOfTheBranchForm() {
        // Only the first terms request fails. The form still marks the terms as answered.
        backend->failNext("app/v1/syaratketentuan", Fault::status(500));
        DaftarcabangPage* page = openForm();
        QTRY_VERIFY(page->fields()->termsAnswered());
        QCOMPARE(backend->requestsTo("app/v1/syaratketentuan").size(), 1);
        QTest::mouseClick(page->fields()->termsButton(), Qt::LeftButton);
        auto* alert = qobject_cast<AlertDialog*>(nav->top());
        QCOMPARE(alert->title(), QStringLiteral("Syarat dan Ketentuan"));
        // After the failure the dialog opens with an empty text, and TUTUP closes it back to the
        // form.
        QCOMPARE(alert->text(), QString());
        QTest::mouseClick(buttonIn(alert, "TUTUP"), Qt::LeftButton);
        QCOMPARE(nav->top(), page);

        // A new form asks again and gets the terms, so the earlier failure is not remembered.
        DaftarcabangPage* fresh = openForm();
        QTRY_VERIFY(!fresh->fields()->syaratketentuan().isEmpty());
    }

    // The drawer of the list belongs to the shell on the stack: a menu choice
    // replaces nothing but the drawer, and a signed-out user leaves the shell.
    void drawerOfTheTab() {
        CabanghomePage* page = openBranches();
        QWidget* shell = nav->top();
        MenuPage* menu = page->openDrawer()->menu();
        // The menu's host is the shell on the stack, not the home page inside it.
        QCOMPARE(menu->hostScreen(), shell);
        QTRY_VERIFY(!menu->storeName().isEmpty());
        // Choosing entry 3 leaves two entries with the shell still at the bottom.
        QTest::mouseClick(menu->entryButton(3), Qt::LeftButton);
        QCOMPARE(nav->entries().size(), 2);
        QCOMPARE(nav->entries()[0], shell);

        page = openBranches();
        // The removal is waited for. Once the stored username is gone, opening the drawer alone
        // counts as signed out and leaves only the main menu page.
        wait(SessionStore::instance().remove(Keys::username));
        page->openDrawer();
        QTRY_COMPARE(topName(nav), QStringLiteral("MenuutamaPage"));
        QCOMPARE(nav->entries().size(), 1);
    }
};

QTEST_MAIN(TestCabang)
#include "tst_cabang.moc"
