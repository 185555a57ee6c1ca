// The payable and store-credit forms on the real screens against the local
// backend: their required fields, what a save sends (in order, the due date as
// picked or as held), what follows a save, refusals and transport failures, the
// loads that fail, the date picker's bounds and language, and the amount's filter.

#include <QCalendarWidget>
#include <QComboBox>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>
#include <QTimeZone>
#include <QToolButton>

#include "apiservice/repository.h"
#include "app/my_app.h"
#include "app_test.h"
#include "models/hutang_model.h"
#include "models/hutangedit_model.h"
#include "models/kasbon_model.h"
#include "models/kasbonedit_model.h"
#include "models/pelanggan_model_select.h"
#include "pages/kasbon/kasbondetail_page.h"
#include "widgets/page_registry.h"
#include "test_support.h"
#include "widgets/date_picker.h"
#include "widgets/form.h"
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

// The backend paths these forms write to and read from. `requestsTo` and `failNext` match requests
// by these exact strings, so each one has to equal what the client sends.
const QString kHutangStore = QStringLiteral("app/v1/hutang/store");
const QString kHutangUpdate = QStringLiteral("app/v1/hutang/update");
const QString kHutangEdit = QStringLiteral("app/v1/hutang/edit");
const QString kKasbonStore = QStringLiteral("app/v1/kasbon/store");
const QString kKasbonUpdate = QStringLiteral("app/v1/kasbon/update");
const QString kKasbonEdit = QStringLiteral("app/v1/kasbon/edit");
const QString kKasbonDetail = QStringLiteral("app/v1/kasbon/detail");
const QString kPelangganSelect = QStringLiteral("app/v1/pelanggan/listselect");
// The shape of the due date in a sent request, as in "2022-05-20 00:00:00.000". It is 23
// characters long, which is the length `addFormSendsItsOpeningMoment` checks before parsing.
const QString kSentFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");

// Screen names ending in "editPage" are edit forms, and the match is case-sensitive. For example,
// "KasboneditPage" gives true and "KasbonaddPage" gives false.
bool isEdit(const QString& screen) {
    return screen.endsWith(QLatin1String("editPage"));
}
// Only screens whose names start with "Kasbon" take the store-credit paths. Every other screen is
// treated as a payable.
bool isKasbon(const QString& screen) {
    return screen.startsWith(QLatin1String("Kasbon"));
}
// Picks one of four write paths from the two name tests. For example, "HutangaddPage" gives
// kHutangStore and "KasboneditPage" gives kKasbonUpdate.
QString writePath(const QString& screen) {
    if (isKasbon(screen)) {
        return isEdit(screen) ? kKasbonUpdate : kKasbonStore;
    }
    return isEdit(screen) ? kHutangUpdate : kHutangStore;
}
// The path where an edit form reads its record. Callers use it only for edit screens, because an
// add form has no record to read.
QString editPath(const QString& screen) {
    return isKasbon(screen) ? kKasbonEdit : kHutangEdit;
}
// The text fields of each form, in screen order.
QStringList textLabels(const QString& screen) {
    // The store-credit form has only these two text fields; it has a customer dropdown instead of
    // lender, address and phone. `savedFieldsInOrder` depends on this order when it matches values
    // to labels.
    if (isKasbon(screen)) {
        return {"Nominal", "Keterangan"};
    }
    return {"Nominal", "Pemberi Pinjaman", "Alamat", "Phone", "Keterangan"};
}

// Finds a field by an object name equal to its visible label. The result is null if no such field
// exists, and callers dereference it without checking.
TextField* textField(QWidget* form, const QString& label) {
    return form->findChild<TextField*>(label);
}
DropdownField* dropdown(QWidget* form, const QString& name) {
    return form->findChild<DropdownField*>(name);
}
TextField* dueField(QWidget* form) {
    return textField(form, QStringLiteral("Tanggal Jatuh Tempo"));
}
// The save button and the date button are found by object name, not by their text.
QPushButton* simpan(QWidget* form) {
    return form->findChild<QPushButton*>(QStringLiteral("simpan"));
}
QPushButton* pilih(QWidget* form) {
    return form->findChild<QPushButton*>(QStringLiteral("pilihTanggal"));
}

// The fields of a request as name=value, in order.
QStringList sent(const RecordedRequest& request) {
    // Keeps both the order and the values the backend recorded, with each value decoded from
    // UTF-8. Comparing two of these lists therefore checks field order too; for example, a field
    // nominal holding "5000" becomes "nominal=5000".
    QStringList out;
    for (const auto& f : request.fields) {
        out << f.name + '=' + QString::fromUtf8(f.value);
    }
    return out;
}

}  // namespace

// Drives the real form screens through the app's navigator against the local backend. The record
// ids and customer list it reads once at the start are shared by every test that follows.
class TestDueForms : public AppTest {
    Q_OBJECT
    QList<PelangganModelSelect> customers;
    // The id of the first payable on page 1, read once in initTestCase. Several tests save over
    // this same record, so its stored state changes as the run goes on.
    QString hutangId;
    // The first store-credit entry on page 1. `editSavedUnchanged` and
    // `changedCustomerLeadsToTheirEntries` change its stored state for the tests after them.
    QString kasbonId;

    // The form on a stack of its own; an edit form of the record `id`.
    QWidget* open(const QString& screen, const QString& id = {}) {
        // Only edit screens get an id argument, under "id_kasbon" or "id_hutang". An add screen
        // opens with empty arguments, so any id passed for it is ignored.
        Pages::Args args;
        if (isEdit(screen)) {
            args.insert(isKasbon(screen) ? "id_kasbon" : "id_hutang", id);
        }
        QWidget* form = Pages::create(screen, args);
        // Clearing the stack means each test begins with this form alone under the navigator,
        // whatever the previous test left open.
        nav->pushAndRemoveAll(form);
        return form;
    }

    // The form with its reads answered (or failed).
    QWidget* openLoaded(const QString& screen, const QString& id = {}) {
        QWidget* form = open(screen, id);
        // An edit form reads its record. An add form is waited on for the customer list, except
        // HutangaddPage, which skips the wait below.
        const QString read = isEdit(screen) ? editPath(screen) : kPelangganSelect;
        if (screen != QLatin1String("HutangaddPage")) {
            // QTRY_VERIFY returns from the enclosing function when it fails, which cannot compile
            // inside a function that returns a pointer. Running it in a void lambda records the
            // failure and still lets the form be returned.
            [&] { QTRY_VERIFY(!backend->requestsTo(read).isEmpty()); }();
        }
        // Waits until every reply is taken, so the fields hold the read data (or its failure)
        // before the caller looks at them.
        [] { QTRY_VERIFY(repliesTaken()); }();
        return form;
    }

    DatePicker* openPicker(QWidget* form) {
        // The picker is expected to be pushed on top of the form. `qobject_cast` gives null if
        // anything else is on top, and callers check for that.
        QTest::mouseClick(pilih(form), Qt::LeftButton);
        return qobject_cast<DatePicker*>(nav->top());
    }

    void pick(QWidget* form, const QDate& day) {
        DatePicker* picker = openPicker(form);
        QVERIFY(picker);
        // Selects the day directly on the calendar and then confirms with OK. Afterwards the
        // picker must be gone, leaving the form on top again.
        picker->calendar()->setSelectedDate(day);
        QTest::mouseClick(picker->okButton(), Qt::LeftButton);
        QCOMPARE(nav->top(), form);
    }

    void choose(DropdownField* field, const QString& value) {
        const QList<DropdownField::Choice> choices = field->choices();
        // Matches on a choice's value, not its shown text. The index found is the combo box
        // position of that choice.
        for (int i = 0; i < choices.size(); ++i) {
            if (choices[i].value == value) {
                // As a click in the open list does.
                field->box()->setCurrentIndex(i);
                // A programmatic `setCurrentIndex` does not emit QComboBox's `activated` signal,
                // which a real click does. Emitting it here lets the field react as it would to a
                // user's pick.
                emit field->box()->activated(i);
                QCOMPARE(field->value(), value);
                return;
            }
        }
        // Reached only when no choice carries the requested value, for example when the customer
        // list failed to load.
        QFAIL(qPrintable("no choice " + value));
    }

    // The stored state of a record, through the client's own reads.
    HutangeditModel storedHutang(const QString& id) {
        // Reads the record through the client's repository, not the UI, so the test sees what the
        // backend stores. On failure it records the problem and returns a default-constructed
        // model.
        Repository repository;
        const auto r = wait(repository.editHutang(id));
        [&] { QVERIFY2(r.ok(), qPrintable(r.failureText())); }();
        return r.ok() ? *r : HutangeditModel{};
    }
    KasboneditModel storedKasbon(const QString& id) {
        Repository repository;
        const auto r = wait(repository.editKasbon(id));
        [&] { QVERIFY2(r.ok(), qPrintable(r.failureText())); }();
        return r.ok() ? *r : KasboneditModel{};
    }

private slots:
    // Signs in as owner and opens the window at 1000×760, the size cleanup returns to. At least
    // two customers are required so that one test can choose a customer other than the default and
    // another can switch a record's customer.
    void initTestCase() {
        setUpSignedIn(Role::Owner);
        openApp(1000, 760);
        Repository repository;
        const auto select = wait(repository.getlistPelangganselect());
        QVERIFY2(select.ok() && select->size() >= 2, "two demo customers at least");
        customers = *select;
        // Only the first row of each list is used. Its id is the record the edit tests open and
        // change.
        const auto hutang = wait(repository.getlistHutang(1));
        QVERIFY(hutang.ok() && !hutang->rows().isEmpty());
        hutangId = hutang->rows().first().id;
        const auto kasbon = wait(repository.getlistKasbon(1));
        QVERIFY(kasbon.ok() && !kasbon->rows().isEmpty());
        kasbonId = kasbon->rows().first().id;
    }
    void init() {
        // A reply the last test left on its way lands before the record is cleared.
        QTRY_VERIFY(TestSupport::repliesTaken());
        // Clears leftovers from the previous test. A fault it never triggered would otherwise hit
        // this test's first matching request, and old requests would inflate every `requestsTo`
        // count.
        backend->clearFaults();
        backend->clearRequests();
    }
    void cleanup() {
        // Replaces the whole stack with an empty widget so no form outlives its test. The wait for
        // an empty snackbar keeps the next test's `snackbarTexts` free of this one's messages, and
        // widening tests get the default size back.
        nav->pushAndRemoveAll(new QWidget);
        QTRY_COMPARE(Snackbar::currentText(nav), QString());
        app->resize(1000, 760);
    }
    void cleanupTestCase() { closeApp(); }

    // "Simpan" on a form with nothing filled, or whose record could not be read:
    // every field's message, no status choice, no request and no dialog.
    void emptyFormMessages_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<Fault>("loadFault");
        // Each entry is "field=message". An empty message means the field must show no error.
        QTest::addColumn<QStringList>("messages");  // field=message, "" for none
        const QStringList hutang = {"Nominal=Nominal Harus Diisi",
                                    "Pemberi Pinjaman=Pemberi Pinjaman Harus Diisi",
                                    "Alamat=Alamat Harus Diisi", "Phone=Phone Harus Diisi",
                                    "Keterangan=Keterangan Harus Diisi"};
        const QStringList kasbon = {"Nominal=Nominal Harus Diisi",
                                    "Pelanggan=Pelanggan* Harus Diisi",
                                    "Keterangan=Keterangan Harus Diisi"};
        // An edit form without its record also has no due date and no status choices. Those two
        // fields then report their own messages, with the asterisk in the label text.
        const QStringList unread = {"Tanggal Jatuh Tempo=Tanggal Jatuh Tempo* Harus Diisi",
                                    "Status=Status* Harus Diisi"};
        // An add form holds today's date from the start: no message there.
        QTest::newRow("new payable")
            << "HutangaddPage" << Fault() << hutang + QStringList{"Tanggal Jatuh Tempo="};
        QTest::newRow("new store credit")
            << "KasbonaddPage" << Fault() << kasbon + QStringList{"Tanggal Jatuh Tempo="};
        QTest::newRow("payable refused")
            << "HutangeditPage" << Fault::successFalse() << hutang + unread;
        // A record that arrives with success true but an unreadable due date ("besok") counts as
        // not read. Its nominal and lender stay empty too, as the checks on the fields below
        // require.
        QTest::newRow("payable with no date")
            << "HutangeditPage"
            << Fault::body(200, R"({"success":true,"data":{"id":1,"nominal":"5000",)"
                                R"("pemberi_pinjaman":"Bu Sri","tanggal_jatuhtempo":"besok",)"
                                R"("status":"1"}})")
            << hutang + unread;
        QTest::newRow("store credit refused")
            << "KasboneditPage" << Fault::successFalse() << kasbon + unread;
        QTest::newRow("store credit status 500")
            << "KasboneditPage" << Fault::status(500) << kasbon + unread;
    }
    void emptyFormMessages() {
        QFETCH(QString, screen);
        QFETCH(Fault, loadFault);
        QFETCH(QStringList, messages);
        if (isEdit(screen)) {
            // The fault is used on the next request to the record's read path only. Add rows carry
            // a default Fault and skip this step.
            backend->failNext(editPath(screen), loadFault);
        }
        // An add screen ignores the id, because `open` passes one only to edit screens.
        QWidget* form = openLoaded(screen, isKasbon(screen) ? kasbonId : hutangId);
        if (isEdit(screen)) {
            // None of a failed or unreadable record may leak into the fields. Every text field,
            // the due date and the status choices must stay empty.
            for (const QString& label : textLabels(screen)) {
                QCOMPARE(textField(form, label)->text(), QString());
            }
            QCOMPARE(dueField(form)->text(), QString());
            QVERIFY(dropdown(form, "Status")->choices().isEmpty());
        }
        QTest::mouseClick(simpan(form), Qt::LeftButton);
        for (const QString& entry : messages) {
            // The name is everything before the first '='. The message is the rest, which can be
            // empty: for example, "Tanggal Jatuh Tempo=" expects no error on that field.
            const QString name = entry.section('=', 0, 0);
            const QString message = entry.section('=', 1);
            // Looking fields up as FormInput covers text fields and dropdowns alike, as the
            // "Pelanggan" and "Status" entries show.
            FormInput* field = form->findChild<FormInput*>(name);
            QVERIFY2(field, qPrintable(name));
            QCOMPARE(field->error(), message);
        }
        // The file name comes from the screen and the data tag, for example
        // "hutangaddpage_new_payable".
        screenshot(app.get(), screen.toLower() + "_" +
                                  QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'));
        QTRY_VERIFY(repliesTaken());  // a request sent would have been answered, so recorded
        // Nothing is written: neither a store nor an update request was made.
        QCOMPARE(backend->requestsTo(writePath(screen)).size(), 0);
        QCOMPARE(nav->top(), form);
        QCOMPARE(snackbarTexts(), QStringList());
    }

    // A filled form sends its fields in order, the picked day as its start, and
    // then shows the screen that follows a save.
    void savedFieldsInOrder_data() {
        QTest::addColumn<QString>("screen");
        // Placeholders are filled after the save: "@" becomes the record's id and "#" the customer
        // that was chosen.
        QTest::addColumn<QStringList>("expected");  // name=value; "@" is the record's id
        QTest::addColumn<QString>("next");
        // New records carry the head-office store id as id_toko.
        const QString store = QString::number(LocalBackend::kHeadOfficeStoreId);
        // A picked day is sent at its start of day, with milliseconds.
        const QString due = "tanggal_jatuhtempo=2022-05-20 00:00:00.000";
        // Values are sent exactly as typed. The lender's leading and trailing spaces and the '&'
        // in the address are not trimmed or escaped in the recorded value, and a new payable is
        // sent with status 1.
        QTest::newRow("new payable") << "HutangaddPage"
                                     << QStringList{"id_toko=" + store,
                                                    "nominal=1250000",
                                                    "pemberi_pinjaman= Bu Sri ",
                                                    "alamat=Jl. Mawar 5 & 6",
                                                    "phone=0812 555",
                                                    "keterangan=Modal stok ",
                                                    due,
                                                    "status=1"}
                                     << "HutangPage";
        // An update sends id_hutang where a new payable sends id_toko. The status is the chosen
        // "2".
        QTest::newRow("payable changed") << "HutangeditPage"
                                         << QStringList{"id_hutang=@",
                                                        "nominal=1250000",
                                                        "pemberi_pinjaman= Bu Sri ",
                                                        "alamat=Jl. Mawar 5 & 6",
                                                        "phone=0812 555",
                                                        "keterangan=Modal stok ",
                                                        due,
                                                        "status=2"}
                                         << "HutangPage";
        // A new store credit also sends id_transaksi_kasir=0 between the customer and the
        // description.
        QTest::newRow("new store credit") << "KasbonaddPage"
                                          << QStringList{"id_toko=" + store,
                                                         "nominal=1250000",
                                                         "id_pelanggan=#",
                                                         "id_transaksi_kasir=0",
                                                         "keterangan=Modal stok ",
                                                         due,
                                                         "status=1"}
                                          << "KasbonPage";
        // An update of a store credit leads to that customer's entries instead of the list.
        QTest::newRow("store credit changed")
            << "KasboneditPage" << QStringList{"id_kasbon=@",
                                               "nominal=1250000",
                                               "id_pelanggan=#",
                                               "keterangan=Modal stok ",
                                               due,
                                               "status=2"}
            << "KasbondetailPage";
    }
    void savedFieldsInOrder() {
        QFETCH(QString, screen);
        QFETCH(QStringList, expected);
        QFETCH(QString, next);
        const QString id = isKasbon(screen) ? kasbonId : hutangId;
        QWidget* form = openLoaded(screen, id);
        // The values line up with the payable labels. The store-credit form has only Nominal and
        // Keterangan, so Keterangan always takes the last value; otherwise the store-credit form's
        // Keterangan, at index 1, would get " Bu Sri ".
        const QStringList values = {"1250000", " Bu Sri ", "Jl. Mawar 5 & 6", "0812 555",
                                    "Modal stok "};
        const QStringList labels = textLabels(screen);
        for (int i = 0; i < labels.size(); ++i) {
            const QString value = labels[i] == "Keterangan" ? values.last() : values[i];
            type(textField(form, labels[i]), value);
            // Reading the field back shows it kept the typed text, including its surrounding
            // spaces.
            QCOMPARE(textField(form, labels[i])->text(), value);
        }
        // The last customer: not the first, so a default could not pass.
        const QString customer = customers.last().id;
        if (isKasbon(screen)) {
            choose(dropdown(form, "Pelanggan"), customer);
        }
        if (isEdit(screen)) {
            // "2" differs from the status a new record gets, so the sent value must come from this
            // choice.
            choose(dropdown(form, "Status"), "2");
        }
        pick(form, QDate(2022, 5, 20));
        // The field shows the picked day as dd/MM/yyyy.
        QCOMPARE(dueField(form)->text(), QStringLiteral("20/05/2022"));
        if (isEdit(screen)) {
            screenshot(app.get(), screen.toLower() + "_filled");
        }
        QTest::mouseClick(simpan(form), Qt::LeftButton);
        QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Berhasil Menyimpan Data"));
        QCOMPARE(lastSnackbarColor(), Theme::success());
        const auto requests = backend->requestsTo(writePath(screen));
        QCOMPARE(requests.size(), 1);
        // The id and the customer replace their placeholders in the expected list. No other
        // expected value contains "@" or "#".
        expected.replaceInStrings("@", id).replaceInStrings("#", customer);
        QCOMPARE(sent(requests[0]), expected);
        // The loading overlay must not still cover the screen once the save has finished.
        QVERIFY(!qobject_cast<LoadingOverlay*>(nav->top()));
        QTRY_COMPARE(Pages::nameOf(nav->topScreen()), next);
        // Only the store-credit edit leads to KasbondetailPage. That page must be for the customer
        // chosen in the form.
        if (auto* entries = qobject_cast<KasbondetailPage*>(nav->topScreen())) {
            QCOMPARE(entries->idPelanggan(), customer);
        }
    }

    // Saved without a pick, an add form sends the moment it opened, to the
    // millisecond; its field shows that day.
    void addFormSendsItsOpeningMoment_data() {
        QTest::addColumn<QString>("screen");
        QTest::newRow("payable") << "HutangaddPage";
        QTest::newRow("store credit") << "KasbonaddPage";
    }
    void addFormSendsItsOpeningMoment() {
        QFETCH(QString, screen);
        // The times taken before and after opening bound the moment the form holds. The sent value
        // must fall between them to the millisecond.
        const QDateTime before = QDateTime::currentDateTime();
        QWidget* form = openLoaded(screen);
        const QDateTime after = QDateTime::currentDateTime();
        for (const QString& label : textLabels(screen)) {
            // The minimum that passes validation: an amount of 5000 and "x" in every other text
            // field.
            type(textField(form, label), label == "Nominal" ? "5000" : "x");
        }
        if (isKasbon(screen)) {
            choose(dropdown(form, "Pelanggan"), customers.first().id);
        }
        const QString shown = dueField(form)->text();
        QTest::mouseClick(simpan(form), Qt::LeftButton);  // the form goes with the save
        QTRY_COMPARE(backend->requestsTo(writePath(screen)).size(), 1);
        const QString text =
            backend->requestsTo(writePath(screen))[0].fieldValue("tanggal_jatuhtempo");
        // 23 characters is the full "yyyy-MM-dd HH:mm:ss.zzz" shape, so milliseconds are included.
        QCOMPARE(text.size(), 23);
        // Parsed as local time, like the two `currentDateTime` bounds it is compared with.
        const QDateTime moment = QDateTime::fromString(text, kSentFormat);
        QVERIFY2(moment.isValid(), qPrintable(text));
        QVERIFY2(before <= moment && moment <= after, qPrintable(text));
        // The day the field showed before saving is the day of the moment sent.
        QCOMPARE(shown, moment.toString("dd/MM/yyyy"));
    }

    // An edit form saved as it opened sends the record back as stored: its
    // amount, texts, due date and paid state; "Lunas" shows for status 2.
    void editSavedUnchanged_data() {
        QTest::addColumn<QString>("screen");
        QTest::newRow("payable") << "HutangeditPage";
        QTest::newRow("store credit") << "KasboneditPage";
    }
    void editSavedUnchanged() {
        QFETCH(QString, screen);
        Repository repository;
        // A time of day, not a day's start: the backend keeps whole seconds.
        const QDateTime due(QDate(2023, 2, 28), QTime(14, 30, 5));
        QString customer;
        if (isKasbon(screen)) {
            // Reuses the record's own customer, so only the values below change.
            customer = storedKasbon(kasbonId).id_pelanggan;
            // Sets a known stored state through the client: amount 77000, a description, the due
            // date at 14:30:05, and status 2 (paid).
            const auto set = wait(repository.updateKasbon(kasbonId, 77000, customer.toLongLong(),
                                                          "Tempo akhir bulan", due, 2));
            QVERIFY2(set.ok(), qPrintable(set.failureText()));
        } else {
            const auto set = wait(repository.updateHutang(hutangId.toLongLong(), 150000, "Bu Sri",
                                                          "Jl. Mawar", "0812", "Modal", due, 2));
            QVERIFY2(set.ok(), qPrintable(set.failureText()));
        }
        // The setup update above was recorded too. Clearing it makes the counts below see only
        // what the form sends.
        backend->clearRequests();
        QWidget* form = openLoaded(screen, isKasbon(screen) ? kasbonId : hutangId);
        // The field fills only after the read is answered, so this waits for the stored day.
        QTRY_COMPARE(dueField(form)->text(), QStringLiteral("28/02/2023"));
        DropdownField* status = dropdown(form, "Status");
        QCOMPARE(status->value(), QStringLiteral("2"));
        QCOMPARE(status->shownText(), QStringLiteral("Lunas"));
        // There are exactly two status choices, and the first is unpaid, with value "1". The
        // stored "2" shows as "Lunas".
        QCOMPARE(status->choices().size(), 2);
        QCOMPARE(status->choices()[0].text, QStringLiteral("Belum Lunas"));
        QCOMPARE(status->choices()[0].value, QStringLiteral("1"));
        // The picker opens at the stored day.
        DatePicker* picker = openPicker(form);
        QVERIFY(picker);
        QCOMPARE(picker->calendar()->selectedDate(), QDate(2023, 2, 28));
        // Cancelling must leave the held date and time untouched for the save below.
        QTest::mouseClick(picker->cancelButton(), Qt::LeftButton);

        QTest::mouseClick(simpan(form), Qt::LeftButton);
        QTRY_COMPARE(backend->requestsTo(writePath(screen)).size(), 1);
        const QStringList fields = sent(backend->requestsTo(writePath(screen))[0]);
        // The stored time of day goes back unchanged. An unchanged save does not reduce the due
        // date to the start of its day.
        const QString dueSent = "tanggal_jatuhtempo=2023-02-28 14:30:05.000";
        if (isKasbon(screen)) {
            QCOMPARE(fields, QStringList({"id_kasbon=" + kasbonId, "nominal=77000",
                                          "id_pelanggan=" + customer,
                                          "keterangan=Tempo akhir bulan", dueSent, "status=2"}));
            // After the save the store-credit edit opens that customer's entries.
            QTRY_COMPARE(Pages::nameOf(nav->topScreen()), QStringLiteral("KasbondetailPage"));
            QCOMPARE(qobject_cast<KasbondetailPage*>(nav->topScreen())->idPelanggan(), customer);
        } else {
            QCOMPARE(fields, QStringList({"id_hutang=" + hutangId, "nominal=150000",
                                          "pemberi_pinjaman=Bu Sri", "alamat=Jl. Mawar",
                                          "phone=0812", "keterangan=Modal", dueSent, "status=2"}));
        }
    }

    // A due date as the server writes it back: kept on its wall clock in every
    // zone of the shop. Three saves without a pick, each of a form opened on
    // what the server stored from the save before (the sent wall clock with its
    // zone mark, as it echoes it), send the same text and show the same day.
    void unchangedSavesKeepTheDueDate_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("due");  // as the record first arrives
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("sent");
        // The same due day in three shapes: UTC-marked with microseconds, with an explicit +07:00
        // offset, and with no zone. Each shape is expected to send the wall-clock text "2027-01-29
        // 00:00:00.000".
        const struct {
            const char* tag;
            const char* due;
            const char* sent;
        } dues[] = {
            {"zoned", "2027-01-29T00:00:00.000000Z", "2027-01-29 00:00:00.000"},
            {"offset", "2027-01-29T07:00:00+07:00", "2027-01-29 00:00:00.000"},
            {"no zone", "2027-01-29 00:00:00", "2027-01-29 00:00:00.000"},
        };
        // The zones use standard zone ids, set through TZ. There are five hours below UTC, UTC
        // itself and seven hours above.
        const struct {
            const char* tag;
            const char* id;
        } zones[] = {{"UTC-5", "America/Bogota"}, {"UTC", "UTC"}, {"UTC+7", "Asia/Jakarta"}};
        // This makes 18 rows: two screens, three due shapes and three zones, with tags like
        // "HutangeditPage zoned UTC-5".
        for (const QString screen : {"HutangeditPage", "KasboneditPage"}) {
            for (const auto& d : dues) {
                for (const auto& z : zones) {
                    QTest::addRow("%s %s %s", qPrintable(screen), d.tag, z.tag)
                        << screen << QByteArray(z.id) << QString::fromLatin1(d.due)
                        << QStringLiteral("29/01/2027") << QString::fromLatin1(d.sent);
                }
            }
        }
    }
    void unchangedSavesKeepTheDueDate() {
        QFETCH(QString, screen);
        QFETCH(QByteArray, zone);
        QFETCH(QString, due);
        QFETCH(QString, shown);
        QFETCH(QString, sent);
        // The scope guard puts TZ back, or removes it if it was unset, on every exit, including an
        // early return from a failed check. A later test must not run in this zone.
        const QByteArray before = qgetenv("TZ");
        const auto restore = qScopeGuard([&] {
            if (before.isNull()) {
                qunsetenv("TZ");
            } else {
                qputenv("TZ", before);
            }
        });
        qputenv("TZ", zone);
        // Confirms the process actually took the new zone before anything is compared.
        QVERIFY(QTimeZone::systemTimeZoneId() == zone);
        const bool kasbon = isKasbon(screen);
        const QString id = kasbon ? kasbonId : hutangId;
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        // Pictured before and after the saves where the shift once showed.
        const bool pictured =
            tag.contains(QLatin1String(" zoned UTC")) && !tag.endsWith(QLatin1String(" UTC"));
        const auto picture = [&](const char* when) {
            if (pictured) {
                // File names avoid '+' and '-'. For example, "UTC+7" becomes "UTCp7", giving
                // "kasboneditpage_due_UTCp7_before".
                const QString zoneName = tag.section(' ', -1).replace('+', 'p').replace('-', 'm');
                screenshot(app.get(), QStringLiteral("%1_due_%2_%3")
                                          .arg(screen.toLower(), zoneName, QLatin1String(when)));
            }
        };
        QString served = due;
        // Three save-and-reload rounds. The fourth load only checks and pictures what the third
        // save left.
        for (int load = 1; load <= 4; ++load) {
            // A full record is served each round, with `served` as its due date and status 1. Its
            // fields depend on the form type.
            QJsonObject record{{"id", id},
                               {"nominal", "150000"},
                               {"keterangan", "Tempo"},
                               {"tanggal_jatuhtempo", served},
                               {"status", "1"}};
            if (kasbon) {
                record.insert("id_pelanggan", customers.first().id);
                record.insert("nama_pelanggan", customers.first().nama.value_or(QString()));
            } else {
                record.insert("pemberi_pinjaman", "Bu Sri");
                record.insert("alamat", "Jl. Mawar");
                record.insert("phone", "0812");
            }
            // A fault carrying a 200 body stands in for the next read's answer, so the form opens
            // on exactly this record.
            backend->failNext(
                editPath(screen),
                Fault::body(200, QJsonDocument(QJsonObject{{"success", true}, {"data", record}})
                                     .toJson(QJsonDocument::Compact)));
            QWidget* form = openLoaded(screen, id);
            QTRY_COMPARE(dueField(form)->text(), shown);
            if (load == 1) {
                picture("before");
            }
            if (load == 4) {
                picture("after_three_saves");
                break;
            }
            QTest::mouseClick(simpan(form), Qt::LeftButton);
            // init cleared the requests, so after round n there are exactly n writes.
            QTRY_COMPARE(backend->requestsTo(writePath(screen)).size(), load);
            QCOMPARE(backend->requestsTo(writePath(screen)).last().fieldValue("tanggal_jatuhtempo"),
                     sent);
            // Lets the save's reply land before the next fault is queued and the form reopened.
            QTRY_VERIFY(repliesTaken());
            // What the server keeps of the save and writes back with its zone mark.
            served = sent;
            // Rewrites the sent text in the server's UTC-marked shape. The space at index 10
            // becomes 'T' and "000Z" is appended, so "2027-01-29 00:00:00.000" turns into
            // "2027-01-29T00:00:00.000000Z".
            served.replace(10, 1, QLatin1Char('T')).append(QStringLiteral("000Z"));
        }
    }

    // Another customer chosen: the save leads to that customer's entries, read
    // from the backend for that customer.
    void changedCustomerLeadsToTheirEntries() {
        const QString before = storedKasbon(kasbonId).id_pelanggan;
        QString other;
        // Takes the last customer whose id differs from the stored one. initTestCase made sure
        // there are at least two.
        for (const PelangganModelSelect& c : customers) {
            if (c.id != before) {
                other = c.id;
            }
        }
        QVERIFY(!other.isEmpty());
        QWidget* form = openLoaded("KasboneditPage", kasbonId);
        QTRY_COMPARE(dropdown(form, "Pelanggan")->value(), before);
        choose(dropdown(form, "Pelanggan"), other);
        // Cleared after the form has loaded, so the detail reads checked below are those caused by
        // the save.
        backend->clearRequests();
        QTest::mouseClick(simpan(form), Qt::LeftButton);
        QTRY_COMPARE(Pages::nameOf(nav->topScreen()), QStringLiteral("KasbondetailPage"));
        auto* entries = qobject_cast<KasbondetailPage*>(nav->topScreen());
        QCOMPARE(entries->idPelanggan(), other);
        QTRY_VERIFY(!backend->requestsTo(kKasbonDetail).isEmpty());
        // The entries page asks the backend for the newly chosen customer, passed as a query
        // value.
        QCOMPARE(backend->requestsTo(kKasbonDetail)[0].queryValue("id_pelanggan"), other);
        // The change is stored as well as shown.
        QCOMPARE(storedKasbon(kasbonId).id_pelanggan, other);
    }

    // A refusal or a transport failure: the red text, the form as it was, and
    // "Simpan" again sends the very same request. A dropped update is not
    // called failed (it may have been saved); a dropped add was looked for.
    void failedSaveKeepsTheForm_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("message");
        const QString gagal = QStringLiteral("Gagal Menyimpan Data");
        // One add form and one edit form, each with four failures. Only the 500 and dropped rows
        // differ between them.
        for (const QString screen : {"HutangaddPage", "KasboneditPage"}) {
            QTest::addRow("%s gagal", qPrintable(screen))
                << screen << Fault::successFalse() << gagal;
            QTest::addRow("%s status 422", qPrintable(screen))
                << screen << Fault::status(422) << gagal;
            // An error status may follow a save the server made: a new payable is
            // looked for (and not found), a changed entry is not called failed.
            QTest::addRow("%s status 500", qPrintable(screen))
                << screen << Fault::status(500)
                << (screen == QLatin1String("HutangaddPage")
                        ? gagal
                        : QStringLiteral("Data Belum Pasti Tersimpan, Periksa Koneksi Internet"));
            QTest::addRow("%s dropped", qPrintable(screen))
                << screen << Fault::drop()
                << (screen == QLatin1String("HutangaddPage")
                        ? gagal
                        : QStringLiteral("Data Belum Pasti Tersimpan, Periksa Koneksi Internet"));
        }
    }
    void failedSaveKeepsTheForm() {
        QFETCH(QString, screen);
        QFETCH(Fault, fault);
        QFETCH(QString, message);
        // The id matters only for KasboneditPage; HutangaddPage ignores it.
        QWidget* form = openLoaded(screen, kasbonId);
        for (const QString& label : textLabels(screen)) {
            // Fields get distinct texts such as "Keterangan baru", so the checks below can tell a
            // kept value from a cleared one.
            type(textField(form, label), label == "Nominal" ? "98000" : label + " baru");
        }
        pick(form, QDate(2024, 1, 31));
        // Only the first save meets the fault. The retry reaches the backend normally.
        backend->failNext(writePath(screen), fault);
        QTest::mouseClick(simpan(form), Qt::LeftButton);
        QTRY_COMPARE(lastSnackbarText(), message);
        QCOMPARE(lastSnackbarColor(), Theme::failure());
        QCOMPARE(nav->top(), form);
        // The form keeps what was typed and picked after a failure.
        QCOMPARE(textField(form, "Nominal")->text(), QStringLiteral("98000"));
        QCOMPARE(textField(form, "Keterangan")->text(), QStringLiteral("Keterangan baru"));
        QCOMPARE(dueField(form)->text(), QStringLiteral("31/01/2024"));

        QTest::mouseClick(simpan(form), Qt::LeftButton);
        QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Berhasil Menyimpan Data"));
        const auto requests = backend->requestsTo(writePath(screen));
        // The failed save and the retry are the only two writes, and they carry the same fields in
        // the same order.
        QCOMPARE(requests.size(), 2);
        QCOMPARE(sent(requests[1]), sent(requests[0]));
        // The picked day is sent at its start of day.
        QVERIFY(sent(requests[0]).contains("tanggal_jatuhtempo=2024-01-31 00:00:00.000"));
    }

    // Without its customer choices the store-credit edit form never asks for
    // its entry: an entry it could not show the customer of.
    void kasboneditWithoutChoicesAsksNoEntry_data() {
        QTest::addColumn<Fault>("fault");
        QTest::newRow("gagal") << Fault::successFalse();
        QTest::newRow("status 500") << Fault::status(500);
    }
    void kasboneditWithoutChoicesAsksNoEntry() {
        QFETCH(Fault, fault);
        // The customer list fails, by refusal or by server error.
        backend->failNext(kPelangganSelect, fault);
        QWidget* form = open("KasboneditPage", kasbonId);
        // Asking again after every reply is taken shows there was no retry.
        QTRY_COMPARE(backend->requestsTo(kPelangganSelect).size(), 1);
        QTRY_VERIFY(repliesTaken());
        QCOMPARE(backend->requestsTo(kPelangganSelect).size(), 1);
        // The record is never read, so none of its values or status choices reach the form.
        QCOMPARE(backend->requestsTo(kKasbonEdit).size(), 0);
        QCOMPARE(textField(form, "Nominal")->text(), QString());
        QVERIFY(dropdown(form, "Status")->choices().isEmpty());
        QCOMPARE(snackbarTexts(), QStringList());
    }

    // No customers at all: "Simpan" stops at the customer, and "Tambah
    // Pelanggan" still opens the customer form.
    void kasbonaddWithoutCustomers() {
        // A successful reply with an empty customer list.
        backend->failNext(kPelangganSelect, Fault::body(200, R"({"success":true,"data":[]})"));
        QWidget* form = openLoaded("KasbonaddPage");
        type(textField(form, "Nominal"), "5000");
        type(textField(form, "Keterangan"), "Kopi");
        QTest::mouseClick(simpan(form), Qt::LeftButton);
        // Only the customer is flagged, because the amount and description were filled.
        QCOMPARE(dropdown(form, "Pelanggan")->error(), QStringLiteral("Pelanggan* Harus Diisi"));
        QCOMPARE(textField(form, "Nominal")->error(), QString());
        QTRY_VERIFY(repliesTaken());
        QCOMPARE(backend->requestsTo(kKasbonStore).size(), 0);
        // Finds and clicks the button by its text; a false result means it was not found.
        QVERIFY(click(form, "Tambah Pelanggan"));
        QTRY_COMPARE(Pages::nameOf(nav->topScreen()), QStringLiteral("PelangganaddPage"));
        nav->back();
        QCOMPARE(nav->topScreen(), form);
        // Coming back from the customer form does not reload the list.
        QCOMPARE(backend->requestsTo(kPelangganSelect).size(), 1);  // not read again
    }

    // The calendar ends at 1 January 2000 and 1 January 2100; a cancel keeps
    // the held date and its text.
    void pickerBounds() {
        QWidget* form = openLoaded("HutangaddPage");
        // Sets a held date to start from, so the checks below can tell it from today.
        pick(form, QDate(2031, 7, 4));
        DatePicker* picker = openPicker(form);
        QVERIFY(picker);
        QCOMPARE(picker->calendar()->selectedDate(), QDate(2031, 7, 4));
        // The test expects a date past either end to land on that end, not to leave the earlier
        // date.
        picker->calendar()->setSelectedDate(QDate(1999, 12, 31));
        QCOMPARE(picker->calendar()->selectedDate(), QDate(2000, 1, 1));
        picker->calendar()->setSelectedDate(QDate(2100, 1, 2));
        QCOMPARE(picker->calendar()->selectedDate(), QDate(2100, 1, 1));
        screenshot(app.get(), "hutangadd_date_picker");
        // The same open picker is pictured again at the wide width.
        app->resize(1400, 760);
        QTRY_COMPARE(app->width(), 1400);
        screenshot(app.get(), "hutangadd_date_picker_1400");
        QTest::mouseClick(picker->cancelButton(), Qt::LeftButton);
        QCOMPARE(nav->top(), form);
        QCOMPARE(dueField(form)->text(), QStringLiteral("04/07/2031"));
        // The field takes no typing: the date sent is the one it shows.
        QVERIFY(dueField(form)->edit()->isReadOnly());

        // The due field is filled only by the picker, so the text fields are enough to pass
        // validation.
        for (const QString& label : textLabels("HutangaddPage")) {
            type(textField(form, label), label == "Nominal" ? "5000" : "x");
        }
        QTest::mouseClick(simpan(form), Qt::LeftButton);
        QTRY_COMPARE(backend->requestsTo(kHutangStore).size(), 1);
        // The sent date is the held day at its start, not the clamped days tried while the picker
        // was open.
        QCOMPARE(backend->requestsTo(kHutangStore)[0].fieldValue("tanggal_jatuhtempo"),
                 QStringLiteral("2031-07-04 00:00:00.000"));
    }

    // The calendar names days and months in Indonesian: whole day names where
    // the window is wide enough, short ones in a narrow window. The picked day
    // is still written "dd/MM/yyyy".
    void pickerSpeaksIndonesian_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QStringList>("days");
        QTest::newRow("wide") << 1000 << QStringList{"Minggu", "Senin", "Selasa", "Rabu",
                                                     "Kamis",  "Jumat", "Sabtu"};
        // At 400 pixels wide the short day names are expected.
        QTest::newRow("narrow") << 400
                                << QStringList{"Min", "Sen", "Sel", "Rab", "Kam", "Jum", "Sab"};
    }
    void pickerSpeaksIndonesian() {
        QFETCH(int, width);
        QFETCH(QStringList, days);
        QWidget* form = openLoaded("HutangaddPage");
        // The resize is applied later, so the test waits for the new width before opening the
        // picker.
        app->resize(width, 760);
        QTRY_COMPARE(app->width(), width);
        DatePicker* picker = openPicker(form);
        QVERIFY(picker);
        picker->calendar()->setSelectedDate(QDate(2025, 12, 1));
        // `qt_calendar_monthbutton` and `qt_calendar_calendarview` are QCalendarWidget's own
        // internal child names. They let the test read the month title and the day grid.
        auto* month = picker->calendar()->findChild<QToolButton*>("qt_calendar_monthbutton");
        QVERIFY(month);
        QCOMPARE(month->text(), QStringLiteral("Desember"));
        auto* grid = picker->calendar()->findChild<QTableView*>("qt_calendar_calendarview");
        QVERIFY(grid);
        // Row 0 of the grid's model holds the day names. Seven columns are expected, so the grid
        // has no week-number column.
        const auto header = [grid] {
            QStringList names;
            for (int column = 0; column < grid->model()->columnCount(); ++column) {
                names << grid->model()->index(0, column).data().toString();
            }
            return names;
        };
        // Waits, since the names can change as the layout settles to the new width.
        QTRY_COMPARE(header(), days);
        // Each name has room in its column.
        for (int column = 0; column < days.size(); ++column) {
            QVERIFY2(
                grid->columnWidth(column) >= grid->fontMetrics().horizontalAdvance(days[column]),
                qPrintable(days[column]));
        }
        screenshot(app.get(), QStringLiteral("date_picker_%1").arg(QTest::currentDataTag()));
        QTest::mouseClick(picker->okButton(), Qt::LeftButton);
        QCOMPARE(dueField(form)->text(), QStringLiteral("01/12/2025"));
        // Returns to the default width so the rest of the test and cleanup start from it.
        app->resize(1000, 760);
        QTRY_COMPARE(app->width(), 1000);
    }

    // A window in another language (a calendar moved under it would turn
    // Monday-first but keep its highlight on the old cell, a day off): the
    // picker still speaks Indonesian and marks the held day, under its own
    // day's name, and "OK" keeps that day.
    void pickerMarksTheHeldDayInAnyWindow_data() {
        QTest::addColumn<QLocale>("window");
        QTest::newRow("C, Monday first") << QLocale::c();
        QTest::newRow("German, Monday first") << QLocale(QLocale::German, QLocale::Germany);
        QTest::newRow("English, Sunday first") << QLocale(QLocale::English, QLocale::UnitedStates);
    }
    void pickerMarksTheHeldDayInAnyWindow() {
        QFETCH(QLocale, window);
        const QLocale indonesian(QLocale::Indonesian, QLocale::Indonesia);
        QWidget* form = openLoaded("HutangaddPage");
        pick(form, QDate(2027, 1, 29));
        // The window's language is set only while the picker is built and removed right after, so
        // it affects nothing else.
        app->setLocale(window);
        DatePicker* picker = openPicker(form);
        app->unsetLocale();
        QVERIFY(picker);
        QCalendarWidget* calendar = picker->calendar();
        QCOMPARE(calendar->locale(), indonesian);
        // The week starts on Sunday whatever the window's language.
        QCOMPARE(calendar->firstDayOfWeek(), Qt::Sunday);
        QCOMPARE(calendar->selectedDate(), QDate(2027, 1, 29));
        auto* grid = calendar->findChild<QTableView*>("qt_calendar_calendarview");
        QVERIFY(grid);
        // Exactly one cell is marked, and it shows 29.
        const QModelIndexList marked = grid->selectionModel()->selectedIndexes();
        QCOMPARE(marked.size(), 1);
        QCOMPARE(marked[0].data().toString(), QStringLiteral("29"));
        // The marked cell's column header must name Friday, in full or short form. That way the
        // highlight sits under the held day's own name and not one column off.
        const QString column = grid->model()->index(0, marked[0].column()).data().toString();
        QVERIFY2(column == indonesian.dayName(Qt::Friday) ||
                     column == indonesian.dayName(Qt::Friday, QLocale::ShortFormat),
                 qPrintable(column));
        QTest::mouseClick(picker->okButton(), Qt::LeftButton);
        QCOMPARE(dueField(form)->text(), QStringLiteral("29/01/2027"));
    }

    // "Nominal" keeps digits only, at most fifteen of them.
    void nominalTakesDigitsOnly_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // Dots, commas, signs and letters are dropped, keeping the digits in order. For example,
        // "-Rp 20k" keeps "20".
        QTest::newRow("thousands point") << "1.500.000"
                                         << "1500000";
        QTest::newRow("decimal comma") << "12,5"
                                       << "125";
        QTest::newRow("sign and letters") << "-Rp 20k"
                                          << "20";
        // The sixteenth digit is refused, keeping the first fifteen.
        QTest::newRow("sixteen digits") << "1234567890123456"
                                        << "123456789012345";
    }
    void nominalTakesDigitsOnly() {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QWidget* form = open("HutangaddPage");
        TextField* nominal = textField(form, "Nominal");
        // Key clicks go through the line edit's own input handling, so the filter acts as it does
        // on real typing.
        QTest::keyClicks(nominal->edit(), typed);
        QCOMPARE(nominal->text(), kept);
    }

    // Each form filled, at the wide desktop width too.
    void wideScreenshots() {
        // Each form is pictured at the wide desktop width.
        app->resize(1400, 760);
        QTRY_COMPARE(app->width(), 1400);
        for (const QString screen :
             {"HutangaddPage", "HutangeditPage", "KasbonaddPage", "KasboneditPage"}) {
            QWidget* form = openLoaded(screen, isKasbon(screen) ? kasbonId : hutangId);
            // Add forms are saved empty first, so their pictures show the field messages. Edit
            // forms are pictured as loaded with their record.
            if (!isEdit(screen)) {
                QTest::mouseClick(simpan(form), Qt::LeftButton);
            }
            screenshot(app.get(), screen.toLower() + "_1400");
        }
    }
};

QTEST_MAIN(TestDueForms)
#include "tst_due_forms.moc"
