// The discount and tax operations, both sides from one table: what the backend
// receives (path, keys and fields in order, no store id where the record's id
// names it, none at all in an activation when none is stored), the typed "none
// active" of the active read, and what the local backend accepts and refuses.

#include <QTest>

#include "apiservice/repository.h"
#include "apiservice/session_store.h"
#include "client_test.h"
#include "json_of.h"
#include "models/diskon_model.h"
#include "models/diskonaktif_model.h"
#include "models/diskonedit_model.h"
#include "models/pajak_model.h"
#include "models/pajakaktif_model.h"
#include "models/pajakedit_model.h"

using localbackend::Fault;
using localbackend::LocalBackend;
using localbackend::RecordedRequest;
using namespace TestSupport;

namespace {

// One side's operations, so one test body serves both.
template <typename Page, typename Edit, typename Aktif>
struct Side {
    using PageType = Page;
    using EditType = Edit;
    // The text that onSide compares against. Tests also splice it into paths, field names and JSON
    // keys, so "diskon" yields "diskon/list", "id_diskon" and "jenis_diskon".
    QString word;
    // Each member is a pointer to a Repository member function. A test calls it as
    // (r.*s.list)(page) on a Repository of its own, and the type fixes the arguments, here the
    // page number.
    QCoro::Task<Result<Page>> (Repository::*list)(int);
    QCoro::Task<Result<Page>> (Repository::*search)(int, QString);
    // Tests pass the name, amount and kind in that order, for example ("  Promo ", "10.000",
    // "nominal").
    QCoro::Task<Result<ResponseData>> (Repository::*add)(QString, QString, QString);
    QCoro::Task<Result<Edit>> (Repository::*edit)(QString);
    // Tests pass the record id first, then the name, amount and kind.
    QCoro::Task<WriteResult> (Repository::*update)(QString, QString, QString, QString);
    QCoro::Task<WriteResult> (Repository::*destroy)(QString);
    // An empty optional means "none active", which the code keeps apart from a refusal or an
    // error. describe relies on that split.
    QCoro::Task<Result<std::optional<Aktif>>> (Repository::*active)();
    QCoro::Task<WriteResult> (Repository::*activate)(QString);
};

// Aggregate initialisation fills members in declaration order. destroy and activate share one
// signature, so swapping those two lines would still compile but would call the wrong operation.
const Side<DiskonModel, DiskoneditModel, DiskonaktifModel> kDiskon{"diskon",
                                                                   &Repository::getlistDiskon,
                                                                   &Repository::getlistDiskonsearch,
                                                                   &Repository::addDiskon,
                                                                   &Repository::editDiskon,
                                                                   &Repository::updateDiskon,
                                                                   &Repository::deletedDiskon,
                                                                   &Repository::getDiskonaktif,
                                                                   &Repository::diskonAktif};
// Same order as kDiskon. Each test body runs once per side by picking one of these two objects.
const Side<PajakModel, PajakeditModel, PajakaktifModel> kPajak{"pajak",
                                                               &Repository::getlistPajak,
                                                               &Repository::getlistPajaksearch,
                                                               &Repository::addPajak,
                                                               &Repository::editPajak,
                                                               &Repository::updatePajak,
                                                               &Repository::deletedPajak,
                                                               &Repository::getPajakaktif,
                                                               &Repository::pajakAktif};

// Runs `f` with the side named by `word`.
template <typename F>
void onSide(const QString& word, F f) {
    // Any word other than the discount word selects the tax side, including a misspelled one.
    // Because f is generic, it is instantiated once for each Side type.
    if (word == kDiskon.word) {
        f(kDiskon);
    } else {
        f(kPajak);
    }
}

// "key=value" for every query key or form field, in order.
QStringList sentPairs(const RecordedRequest& r) {
    // The pairs keep the recorded order, so comparisons check both content and order. For example,
    // update on the discount side gives id_diskon=7, nama=Promo, diskon=12.5abc,
    // jenis_diskon=persen.
    QStringList pairs;
    // A GET carries its data in the query, while every other method is read from its form fields.
    // A POST's query string is therefore never inspected.
    if (r.method == QLatin1String("GET")) {
        for (const auto& [key, value] : r.query) {
            pairs << key + '=' + value;
        }
        return pairs;
    }
    for (const auto& f : r.fields) {
        // Field values are recorded as bytes and are decoded as UTF-8 here, so the comparison sees
        // decoded text, not the wire encoding.
        pairs << f.name + '=' + QString::fromUtf8(f.value);
    }
    return pairs;
}

// What an active read yielded, as a line to compare.
template <typename Aktif>
QString describe(const Result<std::optional<Aktif>>& r) {
    // Order matters: a refusal (gagal) is checked before an error, and both come before the empty
    // optional. A failed read never reaches the dereference below.
    if (r.isGagal()) {
        return QStringLiteral("gagal");
    }
    if (r.isError()) {
        return QStringLiteral("error");
    }
    if (!r.get()) {
        return QStringLiteral("none active");
    }
    const Aktif& a = *r.get();
    // For name "Promo Gajian", amount 10 and kind "persen" this gives "Promo Gajian|10|persen".
    // amount() is used as text directly, and a missing amount shows as "null" in the rows below.
    return a.nama.value_or("<absent>") + '|' + a.amount() + '|' + a.kind().value_or("<absent>");
}

}  // namespace

// Each test function runs against the local backend, signed in once for the whole run.
class TestDiskonPajakRequests : public ClientTest {
    Q_OBJECT
    QString store;  // the head office's id, as sent

    // Gives a test that varies only by side one row per side, named by its word.
    void addSides() {
        QTest::addColumn<QString>("side");
        for (const QString& word : {kDiskon.word, kPajak.word}) {
            QTest::newRow(qPrintable(word)) << word;
        }
    }

private slots:
    void initTestCase() {
        // Signing in happens once per run. QTest calls init before every row of every test
        // function, so each row starts from a reset backend.
        setUpSignedIn(Role::Owner);
        // Kept as text because the client sends the store id as a string field.
        store = QString::number(LocalBackend::kHeadOfficeStoreId);
    }
    void init() { resetBackend(); }
    void cleanupTestCase() { clearSession(); }

    // Every operation of both sides as the backend receives it. "<w>" stands for
    // the side's word, "<store>" for the stored store id.
    void requests_data() {
        QTest::addColumn<QString>("side");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("sent");
        for (const QString& w : {kDiskon.word, kPajak.word}) {
            // Adds a row named, for example, "pajak update" and fills the first two columns. It
            // returns the row so the call site can chain the method, path and pairs.
            const auto row = [&](const char* operation) -> QTestData& {
                return QTest::addRow("%s %s", qPrintable(w), operation)
                       << w << QString::fromLatin1(operation);
            };
            // Page 3 is sent as given, after the store id.
            row("list") << "GET"
                        << "<w>/list" << QStringList{"id_toko=<store>", "page=3"};
            // The keyword holds spaces, "&" and "+". It is compared after decoding and must still
            // arrive as one value.
            row("search") << "GET"
                          << "<w>/listsearch"
                          << QStringList{"id_toko=<store>", "page=1", "keyword=akhir pekan & +1"};
            // The name keeps its padding and the amount keeps its dots: the client sends them
            // unchanged. The validation rows show the backend refuses "10.000" as a nominal
            // amount, but it is still sent once.
            row("add") << "POST"
                       << "<w>/store"
                       << QStringList{"id_toko=<store>", "nama=  Promo ", "<w>=10.000",
                                      "jenis_<w>=nominal"};
            // Edit, update and delete send only the record id, with no store id.
            row("edit") << "GET"
                        << "<w>/edit" << QStringList{"id_<w>=7"};
            row("update") << "POST"
                          << "<w>/update"
                          << QStringList{"id_<w>=7", "nama=Promo", "<w>=12.5abc",
                                         "jenis_<w>=persen"};
            row("delete") << "POST"
                          << "<w>/destroy" << QStringList{"id_<w>=7"};
            // There is no slash between the word and "aktif", so the discount side's path is
            // "diskonaktif/show".
            row("active") << "GET"
                          << "<w>aktif/show" << QStringList{"id_toko=<store>"};
            row("activate") << "POST"
                            << "<w>aktif/store" << QStringList{"id_toko=<store>", "id_<w>=7"};
        }
    }
    // Sends one operation through the chosen side and checks the single request the backend
    // recorded.
    void requests() {
        QFETCH(QString, side);
        QFETCH(QString, operation);
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QStringList, sent);
        onSide(side, [&](const auto& s) {
            Repository r;
            // Results are ignored here; only the recorded request is checked. An operation name
            // that matches no branch falls through to activate.
            if (operation == "list") {
                wait((r.*s.list)(3));
            } else if (operation == "search") {
                wait((r.*s.search)(1, "akhir pekan & +1"));
            } else if (operation == "add") {
                wait((r.*s.add)("  Promo ", "10.000", "nominal"));
            } else if (operation == "edit") {
                wait((r.*s.edit)("7"));
            } else if (operation == "update") {
                wait((r.*s.update)("7", "Promo", "12.5abc", "persen"));
            } else if (operation == "delete") {
                wait((r.*s.destroy)("7"));
            } else if (operation == "active") {
                wait((r.*s.active)());
            } else {
                wait((r.*s.activate)("7"));
            }
        });
        // The fetched column is a local copy, so replacing "<w>" changes only this row's
        // expectation.
        path.replace("<w>", side);
        const auto requests = backend->requestsTo("app/v1/" + path);
        // Exactly one request: no repeat and no second call to the same path.
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].method, method);
        // The two placeholders are distinct, so substituting the store first and the side second
        // gives the same result as the reverse order.
        sent.replaceInStrings("<store>", store);
        sent.replaceInStrings("<w>", side);
        QCOMPARE(sentPairs(requests[0]), sent);
        if (method == QLatin1String("GET")) {
            // Encoded value by value: "+" and "&" must not read as a space or a new key.
            QVERIFY(!requests[0].rawQuery.contains('+'));
        }
    }

    // With no store id stored the activation leaves the field out; the list
    // still sends it empty.
    void noStoredStore_data() { addSides(); }
    void noStoredStore() {
        QFETCH(QString, side);
        // Removes the stored store id before either call. The stored value is put back below.
        wait(SessionStore::instance().remove(Keys::idToko));
        onSide(side, [&](const auto& s) {
            Repository r;
            // The activation is still sent (it is counted below), but the backend refuses it.
            const WriteResult set = wait((r.*s.activate)("7"));
            QVERIFY(set.isGagal());  // the backend wants to know the store
            wait((r.*s.list)(1));
        });
        // Restored before the checks. A failing QCOMPARE returns from the function, and later
        // tests need the store id.
        wait(SessionStore::instance().setValue(Keys::idToko, store));
        const auto set = backend->requestsTo("app/v1/" + side + "aktif/store");
        QCOMPARE(set.size(), 1);
        // The activation sends only the record id, with no empty store field.
        QCOMPARE(sentPairs(set[0]), QStringList{"id_" + side + "=7"});
        const auto list = backend->requestsTo("app/v1/" + side + "/list");
        QCOMPARE(list.size(), 1);
        // The list still sends id_toko, with an empty value.
        QCOMPARE(sentPairs(list[0]), (QStringList{"id_toko=", "page=1"}));
    }

    // The active read: a record (amounts as the server writes them), no active
    // entry as a value that is no record, a refusal, a failure, and a 401 that
    // one refresh and one repeat answer.
    void activeRead_data() {
        QTest::addColumn<QString>("side");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<int>("sends");
        QTest::addColumn<QString>("expected");
        for (const QString& w : {kDiskon.word, kPajak.word}) {
            // Latin-1 bytes of the word, used in row names and spliced into the JSON bodies as
            // keys.
            const QByteArray k = w.toLatin1();
            // Wraps data in a success envelope with status 200. Each row below varies only what
            // sits under "data".
            const auto body = [&](const QByteArray& data) {
                return Fault::body(200, R"({"success":true,"data":)" + data + "}");
            };
            // On the tax side the body reads {"nama":"Promo
            // Gajian","pajak":10,"jenis_pajak":"persen"}. The numeric amount is held as the text
            // "10".
            QTest::addRow("%s record", k.data()) << w
                                                 << body(R"({"nama":"Promo Gajian",")" + k +
                                                         R"(":10,"jenis_)" + k + R"(":"persen"})")
                                                 << 1 << "Promo Gajian|10|persen";
            QTest::addRow("%s decimal amount", k.data())
                << w
                << body(R"({"nama":"Lebaran",")" + k + R"(":12.5,"jenis_)" + k + R"(":"persen"})")
                << 1 << "Lebaran|12.5|persen";
            // An empty object is still a record. The name and kind are absent and the amount reads
            // "null", which differs from the "none active" of the next two rows.
            QTest::addRow("%s missing fields", k.data())
                << w << body("{}") << 1 << "<absent>|null|<absent>";
            QTest::addRow("%s data null", k.data()) << w << body("null") << 1 << "none active";
            QTest::addRow("%s data missing", k.data())
                << w << Fault::body(200, R"({"success":true})") << 1 << "none active";
            // A string under "data" is neither a record nor null, so the read ends as an error,
            // not as "none active".
            QTest::addRow("%s data neither record nor null", k.data())
                << w << body(R"("Promo")") << 1 << "error";
            // A refusal from the server is reported as gagal, kept apart from a transport or
            // status error.
            QTest::addRow("%s success false", k.data())
                << w << Fault::successFalse("Tidak ada") << 1 << "gagal";
            // A 500 is sent once and does not trigger a refresh.
            QTest::addRow("%s server error", k.data()) << w << Fault::status(500) << 1 << "error";
            // The repeat gets the backend's own answer: the demo's active discount,
            // and no active tax.
            QTest::addRow("%s 401 refreshed and repeated", k.data())
                << w << Fault::status(401) << 2
                << (w == kDiskon.word ? "Promo Gajian|10|persen" : "none active");
        }
    }
    // Each row makes one active read and checks the result, how many times the path was hit, and
    // how many refreshes happened.
    void activeRead() {
        QFETCH(QString, side);
        QFETCH(Fault, fault);
        QFETCH(int, sends);
        QFETCH(QString, expected);
        const QString path = "app/v1/" + side + "aktif/show";
        // Only the next request to this path gets the fault. On a 401 the repeat reaches the
        // normal backend.
        backend->failNext(path, fault);
        // Earlier tests may already have refreshed, so only the difference is compared.
        const int refreshes = backend->refreshCount();
        onSide(side, [&](const auto& s) {
            Repository r;
            QCOMPARE(describe(wait((r.*s.active)())), expected);
        });
        QCOMPARE(backend->requestsTo(path).size(), sends);
        // One send means no refresh. Two sends (the 401 row) mean exactly one refresh between
        // them.
        QCOMPARE(backend->refreshCount() - refreshes, sends - 1);
    }

    // A row as the records hold it and give it back: numbers as their text, the
    // name and kind absent when missing. The edit record reads alike.
    void records_data() {
        QTest::addColumn<QString>("side");
        QTest::addColumn<QByteArray>("json");   // "<w>" stands for the side's word
        QTest::addColumn<QStringList>("held");  // id, id_toko, nama, amount, kind
        for (const QString& w : {kDiskon.word, kPajak.word}) {
            const QByteArray k = w.toLatin1();
            // Numbers in the JSON are held as their text, so 12 becomes "12".
            QTest::addRow("%s numbers", k.data())
                << w
                << QByteArray(R"({"id":12,"id_toko":7,"nama":"PPN","<w>":15,"jenis_<w>":"persen"})")
                << QStringList{"12", "7", "PPN", "15", "persen"};
            // String values are kept exactly, including a single-space name and the dotted
            // "10.000".
            QTest::addRow("%s texts as sent", k.data())
                << w
                << QByteArray(
                       R"({"id":"12","id_toko":"7","nama":" ","<w>":"10.000","jenis_<w>":"nominal"})")
                << QStringList{"12", "7", " ", "10.000", "nominal"};
            // Missing ids and amount read as "null", while the name and kind are absent.
            QTest::addRow("%s missing", k.data())
                << w << QByteArray("{}")
                << QStringList{"null", "null", "<absent>", "null", "<absent>"};
            // Explicit nulls are held the same way as missing keys.
            QTest::addRow("%s nulls", k.data())
                << w << QByteArray(R"({"id":1,"nama":null,"<w>":null,"jenis_<w>":null})")
                << QStringList{"1", "null", "<absent>", "null", "<absent>"};
        }
    }
    void records() {
        QFETCH(QString, side);
        QFETCH(QByteArray, json);
        QFETCH(QStringList, held);
        // replace edits the fetched array in place, so keys such as "<w>" become "diskon" or
        // "pajak" before parsing.
        const JsonOf object(json.replace("<w>", side.toLatin1()));
        onSide(side, [&](const auto& s) {
            using Page = typename std::decay_t<decltype(s)>::PageType;
            using Edit = typename std::decay_t<decltype(s)>::EditType;
            // Generic, so it reads both the list row and the edit record through the same members.
            const auto heldBy = [](const auto& r) {
                return QStringList{r.id, r.id_toko, r.nama.value_or("<absent>"), r.amount(),
                                   r.kind().value_or("<absent>")};
            };
            // The page's row type and the edit type must parse one object to the same five values.
            const typename Page::Row row = Page::Row::fromJson(object);
            QCOMPARE(heldBy(row), held);
            QCOMPARE(heldBy(Edit::fromJson(object)), held);
            // Given back under the same five keys, a name or kind absent as null.
            const QJsonObject back = row.toJson();
            // The amount and kind are keyed by the side's word, for example "pajak" and
            // "jenis_pajak".
            QStringList keys{"id", "id_toko", "nama", side, "jenis_" + side};
            keys.sort();  // QJsonObject sorts its keys
            QCOMPARE(back.keys(), keys);
            // Round trip: parsing the written object gives the same values. Absent name or kind
            // written as null come back absent.
            QCOMPARE(heldBy(Page::Row::fromJson(JsonOf(back))), held);
        });
    }

    // The demo's first page as the records hold it: numbers as their text.
    void demoPage() {
        // Reads the demo data directly, without faults, and checks paging and how amounts are
        // held.
        Repository r;
        const Result<DiskonModel> diskon = wait(r.getlistDiskon(1));
        QVERIFY(diskon.ok());
        QCOMPARE(diskon->page, 1);
        QCOMPARE(diskon->maxpage, 2);
        QCOMPARE(diskon->rows().size(), 10);
        // The third row of the first discount page.
        const ResultDiskonModel& lebaran = diskon->rows()[2];
        QCOMPARE(lebaran.nama, QString("Diskon Lebaran"));
        QCOMPARE(lebaran.diskon, QString("12.5"));
        QCOMPARE(lebaran.jenis_diskon, QString("persen"));
        // The demo's discounts belong to the head office, whose id is in the member store.
        QCOMPARE(lebaran.id_toko, store);
        const Result<PajakModel> pajak = wait(r.getlistPajak(1));
        QVERIFY(pajak.ok());
        QCOMPARE(pajak->maxpage, 1);
        QStringList taxes;
        for (const ResultPajakModel& row : pajak->rows()) {
            // Each entry joins name, amount and kind. The fixed amount 2000 appears as plain text.
            taxes << *row.nama + ' ' + row.pajak + ' ' + *row.jenis_pajak;
        }
        QCOMPARE(taxes, (QStringList{"PPN 11 persen", "Pajak Restoran 10 persen",
                                     "Biaya Layanan 2000 nominal"}));
        // A page past the last returns no rows but still echoes page 2 and maxpage 1.
        const Result<PajakModel> past = wait(r.getlistPajak(2));
        QVERIFY(past.ok());
        QVERIFY(past->rows().isEmpty());
        QCOMPARE(past->page, 2);
        QCOMPARE(past->maxpage, 1);
    }

    void search_data() { addSides(); }
    void search() {
        QFETCH(QString, side);
        onSide(side, [&](const auto& s) {
            Repository r;
            // The expected names show that the upper-case keyword with a trailing space matches
            // the discount names. On the tax side, "pajak" matches "Pajak Restoran" but not "PPN".
            const auto found = wait((r.*s.search)(1, side == kDiskon.word ? "DISKON " : "pajak"));
            QVERIFY(found.ok());
            QStringList names;
            for (const auto& row : found->rows()) {
                names << *row.nama;
            }
            QCOMPARE(names, side == kDiskon.word
                                ? QStringList({"Diskon Akhir Pekan", "Diskon Lebaran",
                                               "Diskon Ulang Tahun Toko", "Diskon Pelajar",
                                               "Diskon Awal Bulan"})
                                : QStringList({"Pajak Restoran"}));
        });
    }

    // What the backend takes as an amount for its kind; a refusal carries its message.
    void validation_data() {
        QTest::addColumn<QString>("side");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("accepted");
        for (const QString& w : {kDiskon.word, kPajak.word}) {
            const QByteArray k = w.toLatin1();
            // The rows below show that persen accepts whole and decimal numbers, while nominal
            // accepts only whole numbers.
            QTest::addRow("%s whole percentage", k.data()) << w << "10"
                                                           << "persen" << true;
            QTest::addRow("%s decimal percentage", k.data()) << w << "12.5"
                                                             << "persen" << true;
            QTest::addRow("%s whole sum", k.data()) << w << "5000"
                                                    << "nominal" << true;
            QTest::addRow("%s sum with thousands dots", k.data()) << w << "10.000"
                                                                  << "nominal" << false;
            QTest::addRow("%s decimal sum", k.data()) << w << "2.5"
                                                      << "nominal" << false;
            QTest::addRow("%s letters", k.data()) << w << "abc"
                                                  << "persen" << false;
            QTest::addRow("%s empty", k.data()) << w << ""
                                                << "persen" << false;
            // A trailing point with no digits, a comma, or a kind in a different case ("Persen")
            // is refused.
            QTest::addRow("%s point without decimals", k.data()) << w << "5."
                                                                 << "persen" << false;
            QTest::addRow("%s comma", k.data()) << w << "12,5"
                                                << "persen" << false;
            QTest::addRow("%s other kind", k.data()) << w << "10"
                                                     << "Persen" << false;
            QTest::addRow("%s no kind", k.data()) << w << "10"
                                                  << "" << false;
        }
    }
    void validation() {
        QFETCH(QString, side);
        QFETCH(QString, amount);
        QFETCH(QString, kind);
        QFETCH(bool, accepted);
        // Shadows the QString member with the int that adjustments takes.
        const int store = LocalBackend::kHeadOfficeStoreId;
        // Reads the id of the last stored entry for this side and store as text. A newly added
        // entry is expected to appear there.
        const auto lastId = [&] {
            return QString::number(backend->adjustments(side, store).last().value("id").toInt());
        };
        onSide(side, [&](const auto& s) {
            Repository r;
            // A known-good entry first, so there is an id to update and a baseline for lastId.
            QVERIFY(wait((r.*s.add)("Uji", "1", "nominal"))->isSukses());
            const QString good = lastId();
            const Result<ResponseData> added = wait((r.*s.add)("Uji", amount, kind));
            QVERIFY(added.ok());
            QCOMPARE(added->isSukses(), accepted);
            QVERIFY(!added->message.isEmpty());  // the server's text, either way
            // The last id moves only if the add stored a new entry.
            QCOMPARE(lastId() != good, accepted);
            if (accepted) {
                // Removes the accepted entry so later rows start from the same data.
                QVERIFY(wait((r.*s.destroy)(lastId())).ok());
            }
            // The update checks alike.
            QCOMPARE(wait((r.*s.update)(good, "Uji", amount, kind)).ok(), accepted);
            QVERIFY(wait((r.*s.destroy)(good)).ok());
        });
    }

    // A new entry made active, read back, edited, then deleted: the store is
    // left with none active.
    void lifecycle_data() { addSides(); }
    void lifecycle() {
        QFETCH(QString, side);
        const int store = LocalBackend::kHeadOfficeStoreId;
        onSide(side, [&](const auto& s) {
            Repository r;
            // A decimal percentage, which the validation rows accept.
            QVERIFY(wait((r.*s.add)("Promo Uji", "7.5", "persen"))->isSukses());
            const QString id =
                QString::number(backend->adjustments(side, store).last().value("id").toInt());
            // The new id becomes the store's active entry, replacing the demo's.
            QVERIFY(wait((r.*s.activate)(id)).ok());
            QCOMPARE(describe(wait((r.*s.active)())), QString("Promo Uji|7.5|persen"));
            // Edits the active entry. The next active read reflects the new name, amount and kind.
            QVERIFY(wait((r.*s.update)(id, "Promo Ubah", "2500", "nominal")).ok());
            QCOMPARE(describe(wait((r.*s.active)())), QString("Promo Ubah|2500|nominal"));
            const auto edited = wait((r.*s.edit)(id));
            QVERIFY(edited.ok());
            QCOMPARE(edited->id, id);
            QCOMPARE(edited->nama, QString("Promo Ubah"));
            QCOMPARE(edited->amount(), QString("2500"));
            QCOMPARE(edited->kind(), QString("nominal"));
            QVERIFY(wait((r.*s.destroy)(id)).ok());
            // Deleting the active entry leaves the store with none active (0).
            QCOMPARE(backend->activeAdjustment(side, store), 0);
            QCOMPARE(describe(wait((r.*s.active)())), QString("none active"));
            // The deleted id can no longer be read back.
            QVERIFY(wait((r.*s.edit)(id)).isGagal());
        });
        // Leave the demo's active discount as it was for the other tests.
        if (side == kDiskon.word) {
            Repository r;
            QVERIFY(wait(r.diskonAktif("1")).ok());
        }
    }

    // Another store's ids are refused; the branch has none of its own.
    void otherStore_data() { addSides(); }
    void otherStore() {
        QFETCH(QString, side);
        // Switches to a branch owner, whose list is empty and whose reads and writes of id "1" are
        // refused.
        clearSession();
        signIn(Role::BranchOwner);
        onSide(side, [&](const auto& s) {
            Repository r;
            const auto list = wait((r.*s.list)(1));
            QVERIFY(list.ok());
            QVERIFY(list->rows().isEmpty());
            QCOMPARE(describe(wait((r.*s.active)())), QString("none active"));
            // Id "1" belongs to the head office. Each of these writes is refused.
            QVERIFY(wait((r.*s.edit)("1")).isGagal());
            QVERIFY(wait((r.*s.update)("1", "Curian", "1", "persen")).isGagal());
            QVERIFY(wait((r.*s.activate)("1")).isGagal());
            QVERIFY(wait((r.*s.destroy)("1")).isGagal());
        });
        // Signs back in as owner so later tests run with the head office's session.
        clearSession();
        signIn(Role::Owner);
        // The head office's first entry still has its demo name, so the refused update ("Curian")
        // and delete left it untouched.
        const auto head = backend->adjustments(side, LocalBackend::kHeadOfficeStoreId);
        QCOMPARE(head.first().value("nama").toString(),
                 side == kDiskon.word ? QString("Promo Gajian") : QString("PPN"));
    }
};

// The class is declared in this file with Q_OBJECT, so the moc output included below is needed for
// the slots to run.
QTEST_MAIN(TestDiskonPajakRequests)
#include "tst_diskon_pajak_requests.moc"
