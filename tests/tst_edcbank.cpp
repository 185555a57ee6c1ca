// The card-terminal form on the real screen against the local backend: the
// banks, the required fields, what the card pad receives (the card number
// masked), and the pad's read of the lines it will sell.

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMutex>
#include <QPushButton>
#include <QTest>

#include "app/my_app.h"
#include "app_test.h"
#include "backend_replies.h"
#include "log_capture.h"
#include "pages/kasir/edcbank_page.h"
#include "pages/kasir/pad_lines.h"
#include "pages/kasir/papannomor_page.h"
#include "widgets/page_registry.h"
#include "test_support.h"
#include "widgets/navigator.h"

using namespace TestSupport;
using localbackend::Fault;
using localbackend::LocalBackend;

namespace {

const QString kBanks = QStringLiteral("app/v1/edcbank/list");
const QString kLines = QStringLiteral("app/v1/keranjang/showdetail");

// Builds one cart line as the cart-detail reply carries it. `harga` and `qty` are QJsonValue so a
// row can pass numbers or strings, as padLines_data does with "2500" and "1". The store id is
// always the head office's.
QJsonObject line(int id, const QJsonValue& harga, const QJsonValue& qty) {
    return {{"id", id},       {"nama", QStringLiteral("Barang %1").arg(id)},
            {"harga", harga}, {"photo", QJsonValue::Null},
            {"qty", qty},     {"id_toko", LocalBackend::kHeadOfficeStoreId}};
}

}  // namespace

// Every test starts from a fresh backend in init(). cleanup() releases any held reply first and
// then replaces the whole screen stack with a bare widget, waiting until every reply is taken, so
// a late reply from one test cannot land on the next test's screens.
class TestEdcbank : public AppTest {
    Q_OBJECT

    // The form as the cart hands it over, with its banks arrived (or failed).
    EdcbankPage* openForm(qint64 diskon = 1000, qint64 pajak = 500, qint64 total = 12000) {
        // The defaults 1000, 500 and 12000 are the amounts banksAndHandover expects the pad to
        // receive unchanged. `jenis_pembayaran` is always 1 here.
        auto* page = qobject_cast<EdcbankPage*>(Pages::create(
            QStringLiteral("EdcbankPage"),
            {{"diskon", diskon}, {"pajak", pajak}, {"total", total}, {"jenis_pembayaran", 1}}));
        nav->pushAndRemoveAll(page);
        // The QTRY macros end their enclosing function with a plain `return;` on failure, which
        // cannot compile in a function returning EdcbankPage*. Wrapping them in a void lambda
        // keeps them usable here.
        [&] {
            // Waits for exactly one bank-list request, then for its reply (banks or fault) to be
            // consumed, so callers see the drop-down in its final state.
            QTRY_COMPARE(backend->requestsTo(kBanks).size(), 1);
            QTRY_VERIFY(repliesTaken());
        }();
        return page;
    }

    // The defaults are valid entries for all three fields; tests override only the argument they
    // vary, usually the card number.
    void fillNumbers(EdcbankPage* page, const QString& kartu = QStringLiteral("5264221187340021"),
                     const QString& trace = QStringLiteral("004127"),
                     const QString& approval = QStringLiteral("731021")) {
        type(page->noKartu(), kartu);
        type(page->traceNo(), trace);
        type(page->approvalCode(), approval);
    }

    // Returns the top screen cast to the pad page. A nullptr therefore means the click opened no
    // pad and the form stayed on top; requiredFields and noBanks rely on this.
    PapannomorPage* pressLanjut(EdcbankPage* page) {
        QTest::mouseClick(page->lanjut(), Qt::LeftButton);
        return qobject_cast<PapannomorPage*>(nav->topScreen());
    }

private slots:
    // Signs in as a cashier and opens the app once for the whole class; only the backend and the
    // screen stack are reset between tests.
    void initTestCase() {
        setUpSignedIn(Role::Cashier);
        openApp();
    }
    // A fresh backend clears faults queued by failNext and the request counts checked with
    // requestsTo.
    void init() { resetBackend(); }
    void cleanup() {
        // Held replies are released before the stack is cleared, so the cart read held in
        // padLinesNotReadYet is delivered and drained rather than left pending.
        backend->releaseHeld();
        nav->pushAndRemoveAll(new QWidget);
        QTRY_VERIFY(repliesTaken());
    }
    void cleanupTestCase() { closeApp(); }

    // The list is read without any query, the first bank is chosen, and a
    // second one chosen by hand goes to the pad by name with the cart's
    // amounts unchanged; the form stays beneath the pad.
    void banksAndHandover() {
        EdcbankPage* page = openForm();
        // An empty raw query means the list is fetched with no query string at all.
        QCOMPARE(backend->requestsTo(kBanks).first().rawQuery, QByteArray());
        QCOMPARE(page->bank()->choices().size(), 4);
        QCOMPARE(page->bank()->shownText(), QStringLiteral("Bank Merapi"));
        QCOMPARE(page->bank()->value(), QStringLiteral("Bank Merapi"));
        QCOMPARE(page->bank()->hint(), QStringLiteral("Tambah Bank*"));
        QCOMPARE(page->windowTitle(), QStringLiteral("EDC BANK"));

        // The combo box needs focus for the Down key to reach it; one Down moves from the first
        // bank to the second.
        page->bank()->box()->setFocus();
        QTest::keyClick(page->bank()->box(), Qt::Key_Down);
        QCOMPARE(page->bank()->value(), QStringLiteral("Bank Samudra"));
        fillNumbers(page);
        PapannomorPage* pad = pressLanjut(page);
        QVERIFY(pad);
        QCOMPARE(pad->diskon(), 1000);
        QCOMPARE(pad->pajak(), 500);
        QCOMPARE(pad->total(), 12000);
        QCOMPARE(pad->jenisPembayaran(), 1);
        QCOMPARE(pad->edcBank(), QStringLiteral("Bank Samudra"));
        QCOMPARE(pad->traceNo(), QStringLiteral("004127"));
        QCOMPARE(pad->approvalCode(), QStringLiteral("731021"));
        QCOMPARE(pad->windowTitle(), QStringLiteral("Sorvina"));
        // The pad is pushed over the form rather than replacing it, so back() returns to the same
        // form page.
        QVERIFY(nav->contains(page));
        nav->back();
        QCOMPARE(nav->topScreen(), page);
    }

    // Each row names, by their labels, the fields to leave empty; the names must match
    // TextField::label() exactly, since requiredFields matches on them.
    void requiredFields_data() {
        QTest::addColumn<QStringList>("empty");
        QTest::newRow("trace") << QStringList{"Trace NO"};
        QTest::newRow("card") << QStringList{"No Kartu"};
        QTest::newRow("approval") << QStringList{"Approval Code"};
        QTest::newRow("all three") << QStringList{"No Kartu", "Trace NO", "Approval Code"};
    }
    // An empty field shows its label and " Harus Diisi" under it and opens
    // nothing; the others carry no message. A blank passes: nothing is trimmed.
    void requiredFields() {
        QFETCH(QStringList, empty);
        EdcbankPage* page = openForm();
        // Puts a single blank in every field first, then clears only the named ones. The untouched
        // fields hold just " ", which shows the check does not trim.
        fillNumbers(page, QStringLiteral(" "));
        for (TextField* field : {page->noKartu(), page->traceNo(), page->approvalCode()}) {
            if (empty.contains(field->label())) {
                field->edit()->clear();
            }
        }
        QCOMPARE(pressLanjut(page), nullptr);
        QCOMPARE(nav->topScreen(), page);
        for (TextField* field : {page->noKartu(), page->traceNo(), page->approvalCode()}) {
            // The expected message is the field's own label followed by " Harus Diisi" for each
            // emptied field, and an empty string for every other field.
            QCOMPARE(field->error(), empty.contains(field->label())
                                         ? field->label() + QStringLiteral(" Harus Diisi")
                                         : QString());
        }
        // The first bank was chosen automatically when the list arrived, so the bank field never
        // carries a message here.
        QCOMPARE(page->bank()->error(), QString());
        if (empty.size() == 3) {
            screenshot(app.get(), "edcbank_messages");
        }
    }

    // Three ways the list yields no banks: a reply with success false, an HTTP 500, and a
    // successful reply holding an empty array. Each row expects the same outcome.
    void noBanks_data() {
        QTest::addColumn<Fault>("fault");
        QTest::newRow("gagal") << Fault::successFalse();
        QTest::newRow("error") << Fault::status(500);
        QTest::newRow("empty") << Fault::body(200, reply(QJsonArray()));
    }
    // Without banks the drop-down stays at its hint and "Lanjut" stops at
    // "Bank* Harus Diisi" even with every number filled.
    void noBanks() {
        QFETCH(Fault, fault);
        // The fault applies to the next request to the bank list, which openForm sends.
        backend->failNext(kBanks, fault);
        EdcbankPage* page = openForm();
        QCOMPARE(page->bank()->choices().size(), 0);
        QCOMPARE(page->bank()->value(), QString());
        fillNumbers(page);
        QCOMPARE(pressLanjut(page), nullptr);
        // Only the bank field reports a message; the filled numbers carry none.
        QCOMPARE(page->bank()->error(), QStringLiteral("Bank* Harus Diisi"));
        QCOMPARE(page->noKartu()->error(), QString());
        if (QByteArray(QTest::currentDataTag()) == "gagal") {
            screenshot(app.get(), "edcbank_no_banks");
        }
    }

    // Every digit except the last four becomes '*', while separators such as blanks and dashes
    // stay in place. "98765" gives "*8765"; four digits or fewer, or no digits, pass unchanged.
    void cardNumberMasked_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("handed");
        QTest::newRow("sixteen digits") << "5264221187340021"
                                        << "************0021";
        QTest::newRow("grouped by blanks") << "5264 2211 8734 0021"
                                           << "**** **** **** 0021";
        QTest::newRow("grouped by dashes") << "4111-1111-1111-1234"
                                           << "****-****-****-1234";
        QTest::newRow("five digits") << "98765"
                                     << "*8765";
        QTest::newRow("four digits") << "0021"
                                     << "0021";
        QTest::newRow("three digits") << "021"
                                      << "021";
        QTest::newRow("no digits") << "abc"
                                   << "abc";
    }
    // Only the last four digits reach the pad; the number is never written to
    // the log on the way, nor while the pad reads its lines.
    void cardNumberMasked() {
        QFETCH(QString, typed);
        QFETCH(QString, handed);
        // Capture starts before the form opens, so everything logged from the form's load through
        // the pad's read is checked.
        LogCapture log;
        EdcbankPage* page = openForm();
        fillNumbers(page, typed);
        PapannomorPage* pad = pressLanjut(page);
        QVERIFY(pad);
        QCOMPARE(pad->noKartu(), handed);
        // The masked number is checked both through the pad's getter and in the arguments the pad
        // was created with.
        QCOMPARE(pad->args().value("no_kartu").toString(), handed);
        // Waits until the pad's read has ended, as Read or Failed, so anything it logs is in the
        // capture.
        QTRY_VERIFY(pad->lines()->state() != PadLines::State::NotRead);
        // The part that should be hidden is the typed text minus its last four characters.
        // "5264221187340021" gives "526422118734"; "98765" gives "9"; "0021" gives "".
        const QString hidden = typed.chopped(qMin<qsizetype>(4, typed.size()));
        // An empty fragment is contained in every message, and a one-character fragment in most.
        // Only fragments of at least four characters are searched for.
        if (hidden.size() >= 4) {
            for (const QString& message : LogCapture::lines()) {
                QVERIFY2(!message.contains(hidden), qPrintable(message));
                QVERIFY2(!message.contains(typed), qPrintable(message));
            }
        }
    }

    // The state column holds the enum as an int, converted by `s` below. The ids column is the
    // pad's joined cart ids, empty when nothing was read.
    void padLines_data() {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("ids");
        QTest::addColumn<qint64>("subtotal");
        QTest::addColumn<bool>("hasLines");
        const auto s = [](PadLines::State state) { return int(state); };
        // Prices and quantities may arrive as strings. 5000 × 2 + 2500 × 1 = 12500.
        QTest::newRow("two lines")
            << Fault::body(200, reply(QJsonArray{line(12, 5000, 2), line(13, "2500", "1")}))
            << s(PadLines::State::Read) << "12, 13" << qint64(12500) << true;
        // 15000 × 2 = 30000.
        QTest::newRow("one line") << Fault::body(200, reply(QJsonArray{line(7, 15000, 2)}))
                                  << s(PadLines::State::Read) << "7" << qint64(30000) << true;
        // An empty cart reads successfully (Read, with no lines), unlike the two failures below.
        QTest::newRow("empty") << Fault::body(200, reply(QJsonArray())) << s(PadLines::State::Read)
                               << "" << qint64(0) << false;
        QTest::newRow("gagal") << Fault::successFalse() << s(PadLines::State::Failed) << ""
                               << qint64(0) << false;
        QTest::newRow("error") << Fault::status(500) << s(PadLines::State::Failed) << ""
                               << qint64(0) << false;
        // "2.500" is not a whole number, so the whole read fails. The valid first line is dropped
        // too: no ids and a subtotal of 0.
        QTest::newRow("price unreadable")
            << Fault::body(200, reply(QJsonArray{line(12, 5000, 2), line(13, "2.500", 1)}))
            << s(PadLines::State::Failed) << "" << qint64(0) << false;
        // 4611686018427387904 is 2^62; times 2 it is 2^63, one past the qint64 maximum, so the
        // subtotal overflows and the read fails.
        QTest::newRow("sum out of range")
            << Fault::body(200, reply(QJsonArray{line(12, "4611686018427387904", 2)}))
            << s(PadLines::State::Failed) << "" << qint64(0) << false;
    }
    // The pad reads its lines once when it opens: the ids joined by ", " and
    // its own subtotal, and tells a failed read from an empty cart.
    void padLines() {
        QFETCH(Fault, fault);
        QFETCH(int, state);
        QFETCH(QString, ids);
        QFETCH(qint64, subtotal);
        QFETCH(bool, hasLines);
        EdcbankPage* page = openForm();
        fillNumbers(page);
        // Queued after openForm, so the fault hits the pad's cart request and not the bank list.
        backend->failNext(kLines, fault);
        PapannomorPage* pad = pressLanjut(page);
        QVERIFY(pad);
        PadLines* lines = pad->lines();
        QTRY_COMPARE(int(lines->state()), state);
        QCOMPARE(lines->idKeranjang(), ids);
        QCOMPARE(lines->subtotal(), subtotal);
        QCOMPARE(lines->hasLines(), hasLines);
        // Once every reply is taken, a single cart request shows the pad read its lines only once.
        QTRY_VERIFY(repliesTaken());
        QCOMPARE(backend->requestsTo(kLines).size(), 1);
    }

    // Before the reply the pad holds no lines and says it has not read them;
    // the demo cashier's own cart then arrives as the backend holds it.
    void padLinesNotReadYet() {
        EdcbankPage* page = openForm();
        fillNumbers(page);
        // A held fault keeps the reply back until releaseHeld(), so the pad's state can be seen
        // before any answer.
        backend->failNext(kLines, Fault::held());
        PapannomorPage* pad = pressLanjut(page);
        QVERIFY(pad);
        // Waits for the request to be sent; with its reply held, the pad must still report NotRead
        // with no ids.
        QTRY_COMPARE(backend->requestsTo(kLines).size(), 1);
        QCOMPARE(pad->lines()->state(), PadLines::State::NotRead);
        QVERIFY(!pad->lines()->hasLines());
        QCOMPARE(pad->lines()->idKeranjang(), QString());
        backend->releaseHeld();
        QTRY_COMPARE(pad->lines()->state(), PadLines::State::Read);
        QStringList ids;
        qint64 sum = 0;
        // Rebuilds the expected result from the backend's own data: the head-office cart lines
        // belonging to the demo cashier, each priced by its product's `harga_jual` times its
        // `qty`, with products matched on `id_barang`.
        for (const QJsonObject& cart : backend->cartLines(LocalBackend::kHeadOfficeStoreId)) {
            if (cart.value("id_kasir").toInt() != LocalBackend::kCashierId) {
                continue;
            }
            ids << QString::number(cart.value("id").toInt());
            for (const QJsonObject& p : backend->products(LocalBackend::kHeadOfficeStoreId)) {
                if (p.value("id") == cart.value("id_barang")) {
                    sum += p.value("harga_jual").toInteger() * cart.value("qty").toInteger();
                }
            }
        }
        // The backend's data holds three lines for this cashier; this row checks that count as
        // well as the join and the sum.
        QCOMPARE(ids.size(), 3);
        QCOMPARE(pad->lines()->idKeranjang(), ids.join(", "));
        QCOMPARE(pad->lines()->subtotal(), sum);
    }
};

QTEST_MAIN(TestEdcbank)
#include "tst_edcbank.moc"
