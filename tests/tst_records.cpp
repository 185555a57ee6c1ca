// Customer, supplier, payable and store-credit records as the backend's replies
// make them, their operations as the backend receives them, and the local
// backend's records: demo rows, due lists, checks of writes, another store's
// ids, exports.

#include <QJsonArray>
#include <QScopeGuard>
#include <QTest>

#include "apiservice/api.h"
#include "apiservice/http_client.h"
#include "apiservice/repository.h"
#include "apiservice/session_store.h"
#include "client_test.h"
#include "json_of.h"
#include "models/date_text.h"
#include "models/hutang_model.h"
#include "models/hutangdetail_model.h"
#include "models/hutangedit_model.h"
#include "models/kasbon_model.h"
#include "models/kasbonedit_model.h"
#include "models/keranjang_model.h"
#include "models/pelanggan_model.h"
#include "models/pelanggan_model_select.h"
#include "models/pelanggandetail_model.h"
#include "models/pelangganedit_model.h"
#include "models/supplier_model.h"
#include "models/supplierdetail_model.h"
#include "models/supplieredit_model.h"
#include "spreadsheet.h"

using localbackend::Fault;
using localbackend::LocalBackend;
using localbackend::RecordedRequest;
using namespace TestSupport;

namespace {

// Marker shown for an optional text that holds no value, so a missing field and an empty one
// compare differently in the expected column: the "note missing" row expects this marker, while
// the "note empty" row expects "".
const QString kAbsent = QStringLiteral("<absent>");

// Turns an optional field into comparable text. A held value appears as itself, even when empty,
// and no value appears as kAbsent.
QString shown(const std::optional<QString>& value) {
    return value.value_or(kAbsent);
}

// What an operation yielded: the picked text of its value, or how it failed.
template <typename T, typename Pick>
QString outcome(const Result<T>& result, Pick pick) {
    // The two failure kinds are checked before pick runs, so pick only ever sees a result that
    // holds a value. The rows below expect "gagal" when the reply's success is not boolean true,
    // and "error" when the reply could not be read into the model.
    if (result.isGagal()) {
        return QStringLiteral("gagal");
    }
    if (result.isError()) {
        return QStringLiteral("error");
    }
    // Picks run without checking for rows, so these rows' replies carry at least one row. The
    // empty-page rows use a pick that counts rows or calls firstRow instead.
    return pick(*result);
}

// Writes carry no value worth showing, so every write compares as one of three plain words:
// "sukses", "gagal" or "error".
QString outcome(const WriteResult& result) {
    return outcome(result, [](const Sukses&) { return QStringLiteral("sukses"); });
}

// Reads one field of the first row through a pointer to member, such as
// &ResultKasbonModel::id_transaksi_kasir. An empty list gives "<no rows>", so a reply without rows
// fails the comparison instead of indexing past the end.
QString firstRow(const QList<ResultKasbonModel>& rows, QString ResultKasbonModel::*field) {
    return rows.isEmpty() ? QStringLiteral("<no rows>") : rows[0].*field;
}

// One operation run to completion, with what it yielded in words.
struct Call {
    QString path;  // relative to the API base
    // Runs the operation on the given repository and returns its outcome in words. The request
    // rows ignore this text and return an empty string.
    std::function<QString(Repository&)> run;
};

// "key=value" for every query key or form field, in order.
QStringList sentPairs(const RecordedRequest& r) {
    // A GET is compared by its query pairs and any other method by its form fields, so each row
    // checks only what its method carries.
    QStringList pairs;
    if (r.method == QLatin1String("GET")) {
        // Pairs keep the order in which they were recorded, so the expected lists also pin the
        // order of keys, not just their presence.
        for (const auto& [key, value] : r.query) {
            pairs << key + '=' + value;
        }
        return pairs;
    }
    // Form values are recorded as bytes and are read as UTF-8 for the comparison.
    for (const auto& f : r.fields) {
        pairs << f.name + '=' + QString::fromUtf8(f.value);
    }
    return pairs;
}

// Wraps rows in the paged shape that the list operations read: success true, rows under data.data,
// current_page 2 and last_page 3. With these numbers the "empty page" row reads back as "0 rows,
// page 2 of 3".
QByteArray page(const QByteArray& rows) {
    return R"({"success":true,"data":{"data":[)" + rows + R"(],"current_page":2,"last_page":3}})";
}

// A single-record reply with success true and the given JSON as data, used for the detail, edit,
// choice-list and count operations.
QByteArray record(const QByteArray& data) {
    return R"({"success":true,"data":)" + data + "}";
}

// A picked day with no time of day. The request rows expect it sent as "2022-05-20 00:00:00.000".
const QDateTime kPickedDay(QDate(2022, 5, 20), QTime(0, 0));
// A clock time with milliseconds. It is sent as "2022-05-20 14:03:07.045", so 45 ms is written
// with three digits after the point.
const QDateTime kClockTime(QDate(2022, 5, 20), QTime(14, 3, 7, 45));

}  // namespace

// Registers Call so that it can be a column of the QTest data tables and be read back with QFETCH.
Q_DECLARE_METATYPE(Call)

class TestRecords : public ClientTest {
    Q_OBJECT
    QString store;  // the head office's id, as sent

private slots:
    // One owner session serves the whole class. The store id is looked up from the owner's email,
    // so request rows can put it where they write "<store>".
    void initTestCase() {
        setUpSignedIn(Role::Owner);
        store = QString::number(backend->storeIdOf(LocalBackend::kOwnerEmail));
    }
    // QtTest calls this before every test function and before each data row, so each case starts
    // from what resetBackend leaves.
    void init() { resetBackend(); }
    // Ends the owner session once the last test function has run.
    void cleanupTestCase() { clearSession(); }

    // The demo records: three pages of customers, the due rows in the due lists,
    // one customer's entries on two pages with one made by the demo sale on
    // credit, whose receipt lines are there.
    void demoRecords() {
        Repository r;
        const auto customers = wait(r.getlistPelanggan(3));
        QVERIFY(customers.ok());
        // The customer list has three pages, and the last of them holds 8 rows.
        QCOMPARE(customers->maxpage, 3);
        QCOMPARE(customers->resultpelangganmodel.size(), 8);
        QCOMPARE(wait(r.getlistSupplier(2))->resultsuppliermodel.size(), 2);
        // Page 1 of all payables holds 9 rows, while the due list below holds only 2 of them.
        QCOMPARE(wait(r.getlistHutang(1))->resulthutangmodel.size(), 9);
        const auto duePayables = wait(r.getlistHutangjatuhtempo(1));
        QCOMPARE(duePayables->resulthutangmodel.size(), 2);
        // Each due row is still at status "1". Its due date, in the shown dd/MM/yyyy form, is no
        // later than today.
        for (const ResultHutangModel& row : duePayables->resulthutangmodel) {
            QCOMPARE(row.status, QStringLiteral("1"));
            QVERIFY(QDate::fromString(row.tanggal_jatuhtempo, "dd/MM/yyyy") <=
                    QDate::currentDate());
        }
        // The count operation answers with text that agrees with the 2 due payable rows.
        QCOMPARE(*wait(r.getjumlahjatuhtempoHutang()), QStringLiteral("2"));
        QCOMPARE(wait(r.getlistKasbonjatuhtempo(1))->resultkasbonmodel.size(), 3);
        // The store-credit count likewise agrees with the 3 rows of its due list.
        QCOMPARE(*wait(r.getjumlahjatuhtempoKasbon()), QStringLiteral("3"));

        // The store-credit list names each customer owing once.
        const auto owing = wait(r.getlistKasbon(1));
        QCOMPARE(owing->resultkasbonmodel.size(), 8);
        // The first customer owing is Siti, and her id is used to fetch her own entries.
        const QString siti = owing->resultkasbonmodel[0].id_pelanggan;
        QCOMPARE(owing->resultkasbonmodel[0].nama_pelanggan, QStringLiteral("Ibu Siti Aminah"));
        const auto first = wait(r.getlistdetailKasbon(siti, 1));
        // Her entries span two pages, with one entry on page 2.
        QCOMPARE(first->maxpage, 2);
        QCOMPARE(wait(r.getlistdetailKasbon(siti, 2))->resultkasbonmodel.size(), 1);
        const QString sale = first->resultkasbonmodel[0].id_transaksi_kasir;
        // Her newest entry was made by a sale: its sale id is not "0", and the receipt for that
        // sale is not empty.
        QVERIFY(sale != QLatin1String("0"));
        QVERIFY(!wait(r.getStruk(sale))->isEmpty());
        // Her second entry was made by hand, so its sale id is "0".
        QCOMPARE(first->resultkasbonmodel[1].id_transaksi_kasir, QStringLiteral("0"));
    }

    // One customer's entries are found by the due date as shown, the note or
    // the amount; another customer's are not.
    void entriesSearch_data() {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<int>("found");
        // Searching matches the due date as shown (dd/MM/yyyy), any part of it, the note
        // regardless of case, and the amount. The stored yyyy-MM-dd form and another customer's
        // note match nothing.
        QTest::newRow("due date as shown") << "10/05/2022" << 1;
        QTest::newRow("part of a due date") << "05/2022" << 1;
        QTest::newRow("note, any case") << "SUSU uht" << 1;
        QTest::newRow("amount") << "97500" << 1;
        QTest::newRow("a date as stored is no shown date") << "2022-05-10" << 0;
        QTest::newRow("another customer's note") << "Belanja hajatan" << 0;
    }
    void entriesSearch() {
        QFETCH(QString, keyword);
        QFETCH(int, found);
        Repository r;
        // Siti's id is found by searching for her name, not by her position in the list.
        const QString siti =
            wait(r.getlistKasbonsearch(1, "Siti"))->resultkasbonmodel[0].id_pelanggan;
        // The customer id, the page and the keyword are passed as given, and the row's count is
        // checked after the reply has been read.
        const auto entries = wait(r.getlistdetailKasbonsearch(siti, 1, keyword));
        QVERIFY(entries.ok());
        QCOMPARE(entries->resultkasbonmodel.size(), found);
    }

    // One reply per case, through the operation that reads it.
    void replies_data() {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("expected");
        // Each Call below names the endpoint whose next reply is replaced by the row's body. Its
        // pick shows only the field that the row checks.
        const auto customers =
            Call{"pelanggan/list", [](Repository& r) {
                     return outcome(wait(r.getlistPelanggan(1)), [](const PelangganModel& m) {
                         return m.resultpelangganmodel[0].id;
                     });
                 }};
        const auto customerName = Call{
            "pelanggan/listsearch", [](Repository& r) {
                return outcome(wait(r.getlistPelanggansearch(1, "x")), [](const PelangganModel& m) {
                    // The name goes through shown, so a name missing from the reply would read as
                    // "<absent>".
                    return shown(m.resultpelangganmodel[0].nama);
                });
            }};
        const auto supplierNote =
            Call{"supplier/list", [](Repository& r) {
                     return outcome(wait(r.getlistSupplier(1)), [](const SupplierModel& m) {
                         return shown(m.resultsuppliermodel[0].keterangan);
                     });
                 }};
        const auto payable =
            Call{"hutang/list", [](Repository& r) {
                     return outcome(wait(r.getlistHutang(1)), [](const HutangModel& m) {
                         const auto& row = m.resulthutangmodel[0];
                         // Amount, note and shown due date are joined with " | " so that one row
                         // checks all three fields at once.
                         return row.nominal + " | " + shown(row.keterangan) + " | " +
                                row.tanggal_jatuhtempo;
                     });
                 }};
        const auto credit = Call{
            "kasbon/list", [](Repository& r) {
                return outcome(wait(r.getlistKasbon(1)), [](const KasbonModel& m) {
                    return firstRow(m.resultkasbonmodel, &ResultKasbonModel::id_transaksi_kasir);
                });
            }};
        const auto creditPage =
            Call{"kasbon/detail", [](Repository& r) {
                     // The customer id and page passed here do not matter, because the reply is
                     // fixed by the row; page and maxpage come from the reply's current_page and
                     // last_page.
                     return outcome(wait(r.getlistdetailKasbon("3", 2)), [](const KasbonModel& m) {
                         return QString::number(m.resultkasbonmodel.size()) + " rows, page " +
                                QString::number(m.page) + " of " + QString::number(m.maxpage);
                     });
                 }};
        const auto creditEdit =
            Call{"kasbon/edit", [](Repository& r) {
                     return outcome(wait(r.editKasbon("5")), [](const KasboneditModel& m) {
                         // Shows both the due date as displayed and the date-time held for sending
                         // back, rendered by DateText::sendText as yyyy-MM-dd HH:mm:ss.zzz.
                         return m.tanggal_jatuhtempo + " | " + DateText::sendText(m.jatuhtempo) +
                                " | " + m.status;
                     });
                 }};
        const auto payableDetail =
            Call{"hutang/detail", [](Repository& r) {
                     return outcome(wait(r.getdetailHutang("5")), [](const HutangdetailModel& m) {
                         return shown(m.pemberi_pinjaman) + " | " + m.tanggal_jatuhtempo;
                     });
                 }};
        const auto choices =
            Call{"pelanggan/listselect", [](Repository& r) {
                     return outcome(wait(r.getlistPelangganselect()),
                                    [](const QList<PelangganModelSelect>& l) {
                                        // Only the count of choices is shown, so an empty list
                                        // gives "0 choices".
                                        return QString::number(l.size()) + " choices";
                                    });
                 }};
        const auto dueCount = Call{"kasbon/jatuhtempojumlah", [](Repository& r) {
                                       return outcome(wait(r.getjumlahjatuhtempoKasbon()),
                                                      [](const QString& n) { return n; });
                                   }};
        const auto write = Call{"kasbon/store", [](Repository& r) {
                                    // The arguments are irrelevant to the outcome, since the row's
                                    // reply alone decides the result.
                                    return outcome(wait(r.addKasbon(1, 1, 0, "", kPickedDay)));
                                }};

        // Ids are read as text. A missing id and a null id both read as "null", and a 20-digit id
        // is kept exactly as written, although it exceeds the signed 64-bit maximum of
        // 9223372036854775807 and cannot be held exactly as a double.
        QTest::newRow("id as a number") << customers << page(R"({"id":12})") << "12";
        QTest::newRow("id missing") << customers << page(R"({"nama":"A"})") << "null";
        QTest::newRow("id null") << customers << page(R"({"id":null})") << "null";
        QTest::newRow("id past 64 bits")
            << customers << page(R"({"id":12345678901234567890})") << "12345678901234567890";
        // A number where text is expected reads as its digits.
        QTest::newRow("name sent as a number") << customerName << page(R"({"nama":123})") << "123";
        // A missing note stays without a value, while an empty note reads as "".
        QTest::newRow("note missing is no text") << supplierNote << page(R"({"id":1})") << kAbsent;
        QTest::newRow("note empty") << supplierNote << page(R"({"keterangan":""})") << "";
        // Worked example: nominal 750 reads as "750", the missing note as "<absent>", and
        // "2022-05-10" as "10/05/2022".
        QTest::newRow("amount as a number, due date bare")
            << payable << page(R"({"nominal":750,"tanggal_jatuhtempo":"2022-05-10"})")
            << "750 | <absent> | 10/05/2022";
        // A midnight time of day is dropped, so this row reads the same as the bare date above.
        QTest::newRow("due date at midnight reads as the bare date")
            << payable
            << page(
                   R"({"nominal":"750","keterangan":null,"tanggal_jatuhtempo":"2022-05-10 00:00:00"})")
            << "750 | <absent> | 10/05/2022";
        // One unreadable row makes the whole page an error; the readable row next to it is not
        // returned on its own.
        QTest::newRow("one empty due date makes the whole page unreadable")
            << payable << page(R"({"tanggal_jatuhtempo":"2022-05-10"},{"tanggal_jatuhtempo":""})")
            << "error";
        // The due date must be present and must be text; a number such as 20220510 is not read as
        // a date.
        QTest::newRow("due date missing") << payable << page(R"({"nominal":1})") << "error";
        QTest::newRow("due date not a text")
            << payable << page(R"({"tanggal_jatuhtempo":20220510})") << "error";
        // A sale id of 0 and of "0" both read as "0", but a missing sale id reads as "null", so an
        // entry made by hand stays distinct from an unknown one.
        QTest::newRow("sale id 0")
            << credit << page(R"({"id_transaksi_kasir":0,"tanggal_jatuhtempo":"2022-05-10"})")
            << "0";
        QTest::newRow("sale id \"0\"")
            << credit << page(R"({"id_transaksi_kasir":"0","tanggal_jatuhtempo":"2022-05-10"})")
            << "0";
        QTest::newRow("sale id missing is not 0")
            << credit << page(R"({"tanggal_jatuhtempo":"2022-05-10"})") << "null";
        // An empty page is still read, with its page numbers.
        QTest::newRow("empty page")
            << creditPage
            << QByteArray(R"({"success":true,"data":{"data":[],"current_page":2,"last_page":3}})")
            << "0 rows, page 2 of 3";
        // Rows given as an object instead of a list cannot be read, so the result is an error.
        QTest::newRow("page rows not a list")
            << creditPage
            << QByteArray(R"({"success":true,"data":{"data":{},"current_page":1,"last_page":1}})")
            << "error";
        // Only boolean true counts as success: the text "true", a missing key and the number 1 all
        // give "gagal".
        QTest::newRow("success as text")
            << credit
            << QByteArray(R"({"success":"true","data":{"data":[],"current_page":1,"last_page":1}})")
            << "gagal";
        QTest::newRow("success missing")
            << credit << QByteArray(R"({"data":{"data":[],"current_page":1,"last_page":1}})")
            << "gagal";
        QTest::newRow("success as 1") << write << QByteArray(R"({"success":1})") << "gagal";
        // A write needs nothing but success true; any data it carries is ignored.
        QTest::newRow("write without data")
            << write << QByteArray(R"({"success":true})") << "sukses";
        QTest::newRow("write with any data")
            << write << QByteArray(R"({"success":true,"data":[1,2]})") << "sukses";
        // Worked example: "2022-05-20 13:45:10" is shown as "20/05/2022" and held as "2022-05-20
        // 13:45:10.000", and the status number 2 reads as "2".
        QTest::newRow("edit keeps the date-time it read")
            << creditEdit
            << record(
                   R"({"id":5,"nominal":1,"tanggal_jatuhtempo":"2022-05-20 13:45:10","status":2,"nama_pelanggan":"A"})")
            << "20/05/2022 | 2022-05-20 13:45:10.000 | 2";
        // An edit record without a due date cannot be read.
        QTest::newRow("edit with no date") << creditEdit << record(R"({"id":5})") << "error";
        // An ISO date-time with "T" is shown as its bare date.
        QTest::newRow("detail")
            << payableDetail
            << record(
                   R"({"pemberi_pinjaman":"UD Tani","tanggal_jatuhtempo":"2022-05-10T08:00:00"})")
            << "UD Tani | 10/05/2022";
        // A detail reply must be an object, so an array gives an error.
        QTest::newRow("detail not an object") << payableDetail << record("[]") << "error";
        QTest::newRow("empty choice list") << choices << record("[]") << "0 choices";
        // A count sent as the number 0 reads as "0".
        QTest::newRow("due count of none") << dueCount << record("0") << "0";
        // success false gives "gagal" even when data holds a count.
        QTest::newRow("due count refused")
            << dueCount << QByteArray(R"({"success":false,"data":3})") << "gagal";
    }
    void replies() {
        QFETCH(Call, call);
        QFETCH(QByteArray, reply);
        QFETCH(QString, expected);
        Repository repository;
        // The next request to the path, under the "app/v1/" prefix, is answered with status 200
        // and the row's body.
        backend->failNext("app/v1/" + call.path, Fault::body(200, reply));
        QCOMPARE(call.run(repository), expected);
    }

    // A due date keeps the server's wall clock, whatever the shop's zone: one
    // written with a zone is read on the UTC clock (17:00 UTC stays on the 9th
    // at UTC+7), alike in every record file, and the edit records hold it to
    // be sent back as it was.
    void dueDatesOnTheServersClock_data() {
        // Worked example: "2022-05-10T06:30:00+07:00" is 23:30 UTC on the 9th, so it is shown as
        // "09/05/2022" and held as "2022-05-09 23:30:00.000". A value with no zone is kept as
        // written.
        QTest::addColumn<QString>("due");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("held");
        QTest::newRow("UTC evening") << "2022-05-09T17:00:00.000000Z"
                                     << "09/05/2022"
                                     << "2022-05-09 17:00:00.000";
        QTest::newRow("offset") << "2022-05-10T06:30:00+07:00"
                                << "09/05/2022"
                                << "2022-05-09 23:30:00.000";
        QTest::newRow("no zone") << "2022-05-10 06:30:00"
                                 << "10/05/2022"
                                 << "2022-05-10 06:30:00.000";
    }
    void dueDatesOnTheServersClock() {
        QFETCH(QString, due);
        QFETCH(QString, shown);
        QFETCH(QString, held);
        const QByteArray before = qgetenv("TZ");
        // With TZ set to UTC+7, any reading on the local clock would move the UTC evening row to
        // the 10th.
        qputenv("TZ", "Asia/Jakarta");
        // The guard puts TZ back even when a QCOMPARE returns early. isNull tells a variable that
        // was unset apart from one that was set but empty, and an unset variable is removed again.
        const auto restore = qScopeGuard([&] {
            if (before.isNull()) {
                qunsetenv("TZ");
            } else {
                qputenv("TZ", before);
            }
        });
        // One object holding only the due date is read by every record type that carries a due
        // date.
        const JsonOf json(QJsonObject{{"tanggal_jatuhtempo", due}});
        QCOMPARE(ResultHutangModel::fromJson(json)->tanggal_jatuhtempo, shown);
        QCOMPARE(HutangdetailModel::fromJson(json)->tanggal_jatuhtempo, shown);
        QCOMPARE(ResultKasbonModel::fromJson(json)->tanggal_jatuhtempo, shown);
        const auto edit = HutangeditModel::fromJson(json);
        QCOMPARE(edit->tanggal_jatuhtempo, shown);
        // The edit records hold the date-time on the same UTC clock, to be sent back unchanged.
        QCOMPARE(DateText::sendText(edit->jatuhtempo), held);
        const auto creditEdit = KasboneditModel::fromJson(json);
        QCOMPARE(creditEdit->tanggal_jatuhtempo, shown);
        QCOMPARE(DateText::sendText(creditEdit->jatuhtempo), held);
    }

    // Rows render under their own field names, pages under their own keys, so
    // a rendering does not read back as a page.
    void renderings() {
        // A one-row page whose row has no id_transaksi_kasir and no keterangan.
        const auto page = KasbonModel::fromJson(JsonOf(R"({"data":[
            {"id":1,"id_toko":7,"id_pelanggan":3,"nominal":5000,"nama_pelanggan":"Ani",
             "tanggal_jatuhtempo":"2022-05-10","status":1}],"current_page":1,"last_page":2})"));
        QVERIFY(page);
        const QJsonObject json = page->toJson();
        // QJsonObject lists its keys in sorted order. The rendering uses maxpage and page, not the
        // reply's current_page and last_page.
        QCOMPARE(json.keys(), QStringList({"maxpage", "page", "resultkasbonmodel"}));
        const QJsonObject row = json.value("resultkasbonmodel").toArray().at(0).toObject();
        QCOMPARE(row.value("tanggal_jatuhtempo").toString(), QStringLiteral("10/05/2022"));
        // A missing sale id renders as the text "null", while a missing note renders as JSON null.
        QCOMPARE(row.value("id_transaksi_kasir").toString(), QStringLiteral("null"));
        QVERIFY(row.value("keterangan").isNull());
        // Reading the rendering back fails, because it has no "data" key.
        QVERIFY(!KasbonModel::fromJson(JsonOf(json)));
    }

    // Every operation as the backend receives it: method, path, the keys or
    // fields in order; the store id only where the table of each kind names it.
    void requests_data() {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QStringList>("sent");  // "<store>" stands for the store id
        // Wraps an operation whose result is thrown away; only the request that the backend
        // recorded is compared.
        const auto run = [](const char* path, auto f) {
            return Call{QString::fromLatin1(path), [f](Repository& r) {
                            f(r);
                            return QString();
                        }};
        };
        // A keyword holding "&", "=" and a space shows whether each value is encoded on its own.
        const QString keyword = QStringLiteral("a&b =c");
        // List rows send the store id, then the page.
        const QStringList listed{"id_toko=<store>", "page=2"};
        const QStringList searched{"id_toko=<store>", "page=1", "keyword=a&b =c"};

        QTest::newRow("customers")
            << run("pelanggan/list", [](Repository& r) { wait(r.getlistPelanggan(2)); }) << "GET"
            << listed;
        QTest::newRow("customer search") << run("pelanggan/listsearch", [=](Repository& r) {
            wait(r.getlistPelanggansearch(1, keyword));
        }) << "GET" << searched;
        QTest::newRow("customer choices")
            << run("pelanggan/listselect", [](Repository& r) { wait(r.getlistPelangganselect()); })
            << "GET" << QStringList{"id_toko=<store>"};
        QTest::newRow("customer detail")
            << run("pelanggan/detail", [](Repository& r) { wait(r.detailPelanggan("12")); })
            << "GET" << QStringList{"id_pelanggan=12"};
        QTest::newRow("customer edit")
            << run("pelanggan/edit", [](Repository& r) { wait(r.editPelanggan("12")); }) << "GET"
            << QStringList{"id_pelanggan=12"};
        // Texts are sent untrimmed: " Ani " keeps its spaces and an empty address is sent as
        // "alamat=".
        QTest::newRow("add customer, texts untrimmed") << run("pelanggan/store", [](Repository& r) {
            wait(r.addPelanggan(" Ani ", "", "0812"));
        }) << "POST" << QStringList{"id_toko=<store>", "nama= Ani ", "alamat=", "phone=0812"};
        // Updates and deletes name the record's own id and send no store id.
        QTest::newRow("update customer") << run("pelanggan/update", [](Repository& r) {
            wait(r.updatePelanggan("999", "Ani", "Jl. A", "1"));
        }) << "POST" << QStringList{"id_pelanggan=999", "nama=Ani", "alamat=Jl. A", "phone=1"};
        QTest::newRow("delete customer")
            << run("pelanggan/destroy", [](Repository& r) { wait(r.deletedPelanggan("999")); })
            << "POST" << QStringList{"id_pelanggan=999"};

        QTest::newRow("suppliers")
            << run("supplier/list", [](Repository& r) { wait(r.getlistSupplier(2)); }) << "GET"
            << listed;
        QTest::newRow("supplier search") << run("supplier/listsearch", [=](Repository& r) {
            wait(r.getlistSuppliersearch(1, keyword));
        }) << "GET" << searched;
        QTest::newRow("supplier detail")
            << run("supplier/detail", [](Repository& r) { wait(r.getdetailSupplier("4")); })
            << "GET" << QStringList{"id_supplier=4"};
        QTest::newRow("supplier edit")
            << run("supplier/edit", [](Repository& r) { wait(r.editSupplier("4")); }) << "GET"
            << QStringList{"id_supplier=4"};
        QTest::newRow("add supplier")
            << run("supplier/store",
                   [](Repository& r) { wait(r.addSupplier("UD A", "Jl. B", "02", " catatan ")); })
            << "POST"
            << QStringList{"id_toko=<store>", "nama=UD A", "alamat=Jl. B", "phone=02",
                           "keterangan= catatan "};
        QTest::newRow("update supplier")
            << run("supplier/update",
                   [](Repository& r) { wait(r.updateSupplier("999", "UD A", "", "", "")); })
            << "POST"
            << QStringList{"id_supplier=999", "nama=UD A", "alamat=", "phone=", "keterangan="};
        QTest::newRow("delete supplier")
            << run("supplier/destroy", [](Repository& r) { wait(r.deletedSupplier("999")); })
            << "POST" << QStringList{"id_supplier=999"};

        QTest::newRow("payables") << run("hutang/list", [](Repository& r) {
            wait(r.getlistHutang(2));
        }) << "GET" << listed;
        QTest::newRow("payable search") << run("hutang/listsearch", [=](Repository& r) {
            wait(r.getlistHutangsearch(1, keyword));
        }) << "GET" << searched;
        QTest::newRow("due payables") << run("hutang/listjatuhtempo", [](Repository& r) {
            wait(r.getlistHutangjatuhtempo(2));
        }) << "GET" << listed;
        QTest::newRow("due payable search")
            << run("hutang/listjatuhtemposearch",
                   [=](Repository& r) { wait(r.getlistHutangjatuhtemposearch(1, keyword)); })
            << "GET" << searched;
        QTest::newRow("due payable count") << run("hutang/jatuhtempojumlah", [](Repository& r) {
            wait(r.getjumlahjatuhtempoHutang());
        }) << "GET" << QStringList{"id_toko=<store>"};
        QTest::newRow("payable detail")
            << run("hutang/detail", [](Repository& r) { wait(r.getdetailHutang("3")); }) << "GET"
            << QStringList{"id_hutang=3"};
        QTest::newRow("payable edit")
            << run("hutang/edit", [](Repository& r) { wait(r.editHutang("3")); }) << "GET"
            << QStringList{"id_hutang=3"};
        // addHutang takes no status argument, yet "status=1" is sent; the picked day is sent with
        // a zero time.
        QTest::newRow("add payable: a picked day, status 1")
            << run("hutang/store",
                   [](Repository& r) {
                       wait(r.addHutang(1500000, "Koperasi", "Jl. C", "0274", "", kPickedDay));
                   })
            << "POST"
            << QStringList{"id_toko=<store>",
                           "nominal=1500000",
                           "pemberi_pinjaman=Koperasi",
                           "alamat=Jl. C",
                           "phone=0274",
                           "keterangan=",
                           "tanggal_jatuhtempo=2022-05-20 00:00:00.000",
                           "status=1"};
        // The arguments map to the fields in order. An amount of 0 is still sent as "nominal=0",
        // and the status passed, 2, is sent as given.
        QTest::newRow("update payable: a clock time, paid")
            << run("hutang/update",
                   [](Repository& r) {
                       wait(r.updateHutang(999, 0, "K", "A", "P", "N", kClockTime, 2));
                   })
            << "POST"
            << QStringList{"id_hutang=999",
                           "nominal=0",
                           "pemberi_pinjaman=K",
                           "alamat=A",
                           "phone=P",
                           "keterangan=N",
                           "tanggal_jatuhtempo=2022-05-20 14:03:07.045",
                           "status=2"};
        QTest::newRow("delete payable")
            << run("hutang/destroy", [](Repository& r) { wait(r.deletedHutang("999")); }) << "POST"
            << QStringList{"id_hutang=999"};

        QTest::newRow("store credit")
            << run("kasbon/list", [](Repository& r) { wait(r.getlistKasbon(2)); }) << "GET"
            << listed;
        QTest::newRow("store credit search") << run("kasbon/listsearch", [=](Repository& r) {
            wait(r.getlistKasbonsearch(1, keyword));
        }) << "GET" << searched;
        QTest::newRow("due store credit") << run("kasbon/listjatuhtempo", [](Repository& r) {
            wait(r.getlistKasbonjatuhtempo(2));
        }) << "GET" << listed;
        QTest::newRow("due store credit search")
            << run("kasbon/listjatuhtemposearch",
                   [=](Repository& r) { wait(r.getlistKasbonjatuhtemposearch(1, keyword)); })
            << "GET" << searched;
        QTest::newRow("due store credit count")
            << run("kasbon/jatuhtempojumlah",
                   [](Repository& r) { wait(r.getjumlahjatuhtempoKasbon()); })
            << "GET" << QStringList{"id_toko=<store>"};
        // One customer's entries carry the store id, the customer id and the page.
        QTest::newRow("one customer's entries")
            << run("kasbon/detail", [](Repository& r) { wait(r.getlistdetailKasbon("3", 2)); })
            << "GET" << QStringList{"id_toko=<store>", "id_pelanggan=3", "page=2"};
        QTest::newRow("one customer's entries searched")
            << run("kasbon/detailsearch",
                   [](Repository& r) { wait(r.getlistdetailKasbonsearch("3", 1, "10/05/2022")); })
            << "GET"
            << QStringList{"id_toko=<store>", "id_pelanggan=3", "page=1", "keyword=10/05/2022"};
        QTest::newRow("store-credit edit")
            << run("kasbon/edit", [](Repository& r) { wait(r.editKasbon("8")); }) << "GET"
            << QStringList{"id_kasbon=8"};
        // Sale id 0 is sent for an entry made by hand, and status 1 is added by the operation.
        QTest::newRow("add store credit by hand: sale 0, status 1")
            << run("kasbon/store",
                   [](Repository& r) { wait(r.addKasbon(50000, 3, 0, "Beras", kPickedDay)); })
            << "POST"
            << QStringList{"id_toko=<store>",  "nominal=50000",
                           "id_pelanggan=3",   "id_transaksi_kasir=0",
                           "keterangan=Beras", "tanggal_jatuhtempo=2022-05-20 00:00:00.000",
                           "status=1"};
        QTest::newRow("add store credit of a sale") << run("kasbon/store", [](Repository& r) {
            wait(r.addKasbon(50000, 3, 41, "", kClockTime));
        }) << "POST" << QStringList{"id_toko=<store>", "nominal=50000",
                                    "id_pelanggan=3",  "id_transaksi_kasir=41",
                                    "keterangan=",     "tanggal_jatuhtempo=2022-05-20 14:03:07.045",
                                    "status=1"};
        // An update sends no store id and no sale id.
        QTest::newRow("update store credit")
            << run("kasbon/update",
                   [](Repository& r) { wait(r.updateKasbon("999", 1, 3, "x", kPickedDay, 2)); })
            << "POST"
            << QStringList{"id_kasbon=999",
                           "nominal=1",
                           "id_pelanggan=3",
                           "keterangan=x",
                           "tanggal_jatuhtempo=2022-05-20 00:00:00.000",
                           "status=2"};
        QTest::newRow("delete store credit")
            << run("kasbon/destroy", [](Repository& r) { wait(r.deletedKasbon("999")); }) << "POST"
            << QStringList{"id_kasbon=999"};
    }
    void requests() {
        QFETCH(Call, call);
        QFETCH(QString, method);
        QFETCH(QStringList, sent);
        Repository repository;
        // The outcome is ignored here; only the recorded request counts.
        call.run(repository);
        const auto requests = backend->requestsTo("app/v1/" + call.path);
        // Exactly one request reaches the path, so an operation that sent twice would fail this
        // check.
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].method, method);
        // The "<store>" placeholders in the expected pairs are replaced with the id read in
        // initTestCase.
        sent.replaceInStrings("<store>", store);
        QCOMPARE(sentPairs(requests[0]), sent);
        if (method == QLatin1String("GET")) {
            // Encoded value by value: "&", "=" and " " must not split the keyword.
            QVERIFY(!requests[0].rawQuery.contains('+'));
            QVERIFY(!requests[0].rawQuery.contains(' '));
        }
    }

    // With no store stored, the requests that carry the store id carry it empty.
    void noStoredStore() {
        // The stored id is put back before the checks, so a failing QCOMPARE, which returns from
        // this function, does not leave later tests without a store.
        wait(SessionStore::instance().remove(Keys::idToko));
        Repository repository;
        wait(repository.getlistKasbon(1));
        wait(repository.addPelanggan("A", "B", "C"));
        wait(SessionStore::instance().setValue(Keys::idToko, store));
        // The GET sends id_toko first with an empty value, and the POST sends "id_toko=" first.
        QCOMPARE(backend->requestsTo("app/v1/kasbon/list").at(0).query.at(0),
                 (QPair<QString, QString>("id_toko", "")));
        QCOMPARE(sentPairs(backend->requestsTo("app/v1/pelanggan/store").at(0)).at(0),
                 QStringLiteral("id_toko="));
    }

    // A write refused for its token is sent once more after one refresh.
    void writeRepeatedAfterRefresh() {
        Repository repository;
        // A real customer from the choice list lets the write pass the service's checks, so that
        // only the token can refuse it.
        const qint64 customer = wait(repository.getlistPelangganselect())->at(0).id.toLongLong();
        const int refreshes = backend->refreshCount();
        // Expiring the tokens makes the first write fail because of its token.
        backend->expireAccessTokens();
        QCOMPARE(outcome(wait(repository.addKasbon(1000, customer, 0, "", kPickedDay))),
                 QStringLiteral("sukses"));
        // Exactly one refresh takes place.
        QCOMPARE(backend->refreshCount(), refreshes + 1);
        const auto sent = backend->requestsTo("app/v1/kasbon/store");
        QCOMPARE(sent.size(), 2);
        // The repeated write sends the same fields in the same order, under a new Authorization
        // header.
        QCOMPARE(sentPairs(sent[1]), sentPairs(sent[0]));
        QVERIFY(sent[1].header("Authorization") != sent[0].header("Authorization"));
    }

    // The writes are checked as the service checks them: an amount, a customer
    // and a sale of this store, a readable due date, the paid state 1 or 2.
    void writesChecked_data() {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QString>("expected");
        // The first customer owing and the newest of their entries; a payable.
        const auto customer = [](Repository& r) {
            return wait(r.getlistKasbon(1))->resultkasbonmodel[0].id_pelanggan.toLongLong();
        };
        // The id of that customer's first listed entry on page 1.
        const auto entry = [customer](Repository& r) {
            return wait(r.getlistdetailKasbon(QString::number(customer(r)), 1))
                ->resultkasbonmodel[0]
                .id;
        };
        const auto payable = [](Repository& r) {
            return wait(r.getlistHutang(1))->resulthutangmodel[0].id.toLongLong();
        };
        // These rows leave the path empty, because only the outcome of the write is compared.
        const auto call = [](auto f) {
            return Call{{}, [f](Repository& r) { return outcome(f(r)); }};
        };
        QTest::newRow("entry") << call([=](Repository& r) {
            return wait(r.addKasbon(1000, customer(r), 0, "", kPickedDay));
        }) << "sukses";
        QTest::newRow("entry of a sale of this store") << call([=](Repository& r) {
            // The sale id is taken from the customer's first listed entry, so the entry refers to
            // a sale that the store already holds.
            const QString sale = wait(r.getlistdetailKasbon(QString::number(customer(r)), 1))
                                     ->resultkasbonmodel[0]
                                     .id_transaksi_kasir;
            return wait(r.addKasbon(1000, customer(r), sale.toLongLong(), "", kPickedDay));
        }) << "sukses";
        // An id that is not among the store's records, which the service refuses with "gagal".
        QTest::newRow("entry of no such customer")
            << call([](Repository& r) { return wait(r.addKasbon(1000, 99999, 0, "", kPickedDay)); })
            << "gagal";
        QTest::newRow("entry of no such sale") << call([=](Repository& r) {
            return wait(r.addKasbon(1000, customer(r), 99999, "", kPickedDay));
        }) << "gagal";
        // An invalid QDateTime gives no readable due date, so the write is refused.
        QTest::newRow("entry without a due date") << call([=](Repository& r) {
            return wait(r.addKasbon(1000, customer(r), 0, "", QDateTime()));
        }) << "gagal";
        QTest::newRow("entry paid") << call([=](Repository& r) {
            return wait(r.updateKasbon(entry(r), 1000, customer(r), "", kClockTime, 2));
        }) << "sukses";
        // Status must be 1 or 2, so 3 is refused here and 0 is refused for a payable.
        QTest::newRow("entry status 3") << call([=](Repository& r) {
            return wait(r.updateKasbon(entry(r), 1000, customer(r), "", kClockTime, 3));
        }) << "gagal";
        QTest::newRow("entry moved to no such customer") << call([=](Repository& r) {
            return wait(r.updateKasbon(entry(r), 1000, 99999, "", kClockTime, 1));
        }) << "gagal";
        QTest::newRow("payable without a due date") << call([](Repository& r) {
            return wait(r.addHutang(1000, "Cek", "", "", "", QDateTime()));
        }) << "gagal";
        QTest::newRow("payable status 0") << call([=](Repository& r) {
            return wait(r.updateHutang(payable(r), 1000, "Cek", "", "", "", kPickedDay, 0));
        }) << "gagal";
    }
    void writesChecked() {
        QFETCH(Call, call);
        QFETCH(QString, expected);
        Repository repository;
        QCOMPARE(call.run(repository), expected);
    }

    // An amount is a whole number of Rupiah as the form sends it; any other
    // text is refused by both kinds of store.
    void amountsWhole_data() {
        QTest::addColumn<QString>("nominal");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("whole") << "15000" << true;
        QTest::newRow("zero") << "0" << true;
        QTest::newRow("decimal") << "12.5" << false;
        QTest::newRow("exponent") << "1e3" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blank around") << " 15000" << false;
        // A 20-digit amount exceeds 64 bits and is refused like any other text that is not a plain
        // whole number.
        QTest::newRow("beyond 64 bits") << "99999999999999999999" << false;
    }
    void amountsWhole() {
        QFETCH(QString, nominal);
        QFETCH(bool, accepted);
        Repository r;
        const QString customer = wait(r.getlistKasbon(1))->resultkasbonmodel[0].id_pelanggan;
        // Posts through Http directly, not Repository, so the nominal text reaches the service
        // exactly as written.
        const HeaderList bearer{{"Authorization", "Bearer " + stored(Keys::accessToken).toUtf8()}};
        const auto text = [](const char* name, const QString& value) {
            // A text field with only a name and a value; the last two parts are left empty.
            return FormField{FormField::Kind::Text, QString::fromLatin1(name), value, {}, {}};
        };
        const QList<FormField> entry{text("id_toko", store),
                                     text("nominal", nominal),
                                     text("id_pelanggan", customer),
                                     text("id_transaksi_kasir", "0"),
                                     text("keterangan", ""),
                                     text("tanggal_jatuhtempo", "2022-05-20 00:00:00.000"),
                                     text("status", "1")};
        const QList<FormField> payable{text("id_toko", store),
                                       text("nominal", nominal),
                                       text("pemberi_pinjaman", "Cek"),
                                       text("alamat", ""),
                                       text("phone", ""),
                                       text("keterangan", ""),
                                       text("tanggal_jatuhtempo", "2022-05-20 00:00:00.000"),
                                       text("status", "1")};
        // The same amount text goes to both stores. A refusal shows as success false inside a
        // status-200 reply, not as a different HTTP status.
        for (const auto& [path, fields] :
             {std::pair{"kasbon/store", entry}, std::pair{"hutang/store", payable}}) {
            const HttpReply reply = wait(
                Http::postMultipart(QUrl(Api::baseurl() + QLatin1String(path)), bearer, fields));
            QCOMPARE(reply.status, 200);
            QCOMPARE(QJsonDocument::fromJson(reply.body).object().value("success").toBool(),
                     accepted);
        }
    }

    // Another store's records are as unknown as missing ones, whoever asks.
    void otherStoresIdsRefused() {
        // Ids from the head office are read first, while the owner is signed in.
        Repository head;
        const auto owing = wait(head.getlistKasbon(1));
        const QString customer = owing->resultkasbonmodel[0].id_pelanggan;
        const QString entry = owing->resultkasbonmodel[0].id;
        const QString supplier = wait(head.getlistSupplier(1))->resultsuppliermodel[0].id;
        const QString payable = wait(head.getlistHutang(1))->resulthutangmodel[0].id;
        clearSession();
        // Signs in as the branch owner, whose own lists and due count are checked below.
        signIn(Role::BranchOwner);
        Repository branch;
        // The branch sees none of the head office's rows, and its due count reads "0".
        QVERIFY(wait(branch.getlistPelanggan(1))->resultpelangganmodel.isEmpty());
        QVERIFY(wait(branch.getlistKasbon(1))->resultkasbonmodel.isEmpty());
        QCOMPARE(*wait(branch.getjumlahjatuhtempoKasbon()), QStringLiteral("0"));
        // Each read, change or delete of a head-office id is refused with "gagal", the same answer
        // given for a missing record.
        QVERIFY(wait(branch.detailPelanggan(customer)).isGagal());
        QVERIFY(wait(branch.updatePelanggan(customer, "Diambil", "", "")).isGagal());
        QVERIFY(wait(branch.deletedPelanggan(customer)).isGagal());
        QVERIFY(wait(branch.editSupplier(supplier)).isGagal());
        QVERIFY(wait(branch.deletedSupplier(supplier)).isGagal());
        QVERIFY(wait(branch.getdetailHutang(payable)).isGagal());
        QVERIFY(wait(branch.deletedHutang(payable)).isGagal());
        QVERIFY(wait(branch.getlistdetailKasbon(customer, 1)).isGagal());
        QVERIFY(wait(branch.editKasbon(entry)).isGagal());
        QVERIFY(wait(branch.deletedKasbon(entry)).isGagal());
        // Even a new entry is refused when it names another store's customer.
        QVERIFY(wait(branch.addKasbon(1, customer.toLongLong(), 0, "", kPickedDay)).isGagal());
        clearSession();
        // Signed in as the owner again, the head office can still read the customer and the entry
        // that the branch tried to change and delete.
        signIn(Role::Owner);
        QVERIFY(wait(head.detailPelanggan(customer)).ok());
        QVERIFY(wait(head.editKasbon(entry)).ok());
    }

    // Each export is a workbook of the store's rows for the download token the
    // client is built with; another token is forbidden.
    void exports_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("firstColumn");
        // The minimum number of data rows for each export, and the header expected in its first
        // cell.
        QTest::newRow("customers") << "pelanggan" << 28 << "nama";
        QTest::newRow("suppliers") << "supplier" << 12 << "nama";
        QTest::newRow("payables") << "hutang" << 9 << "pemberi_pinjaman";
        QTest::newRow("store credit") << "kasbon" << 26 << "nama_pelanggan";
    }
    void exports() {
        QFETCH(QString, kind);
        QFETCH(int, rows);
        QFETCH(QString, firstColumn);
        const HeaderList bearer{{"Authorization", "Bearer " + stored(Keys::accessToken).toUtf8()}};
        // The export address takes the download token as a path segment and the store id as a
        // query.
        const QString address = Api::baseurl() + kind + "/export/";
        const HttpReply reply =
            wait(Http::get(QUrl(address + Api::downloadtoken() + "?id_toko=" + store), bearer));
        QCOMPARE(reply.status, 200);
        // The first sheet comes back as rows of cells, with the header row first.
        const auto sheet = localbackend::readFirstSheet(reply.body, "export.xlsx");
        QVERIFY(sheet);
        QCOMPARE(sheet->first().first(), firstColumn);
        // At least the demo rows: other cases of this program add some.
        QVERIFY2(sheet->size() - 1 >= rows, qPrintable(QString::number(sheet->size())));
        if (kind == QLatin1String("pelanggan")) {
            // A phone number keeps its leading zero.
            QVERIFY(sheet->at(1).at(2).startsWith('0'));
        }
        const HttpReply wrong =
            wait(Http::get(QUrl(address + QString(40, 'a') + "?id_toko=" + store), bearer));
        QCOMPARE(wrong.status, 403);
        const HttpReply otherStore =
            wait(Http::get(QUrl(address + Api::downloadtoken() + "?id_toko=12"), bearer));
        QCOMPARE(otherStore.status, 403);
    }

    // The due counts follow the rows until a test sets them.
    void dueCountsFollowRows() {
        Repository r;
        const auto due = wait(r.getlistKasbonjatuhtempo(1));
        // The count agrees with the due list, and it must be above zero for the update below to
        // lower it.
        const int count = wait(r.getjumlahjatuhtempoKasbon())->toInt();
        QCOMPARE(count, due->resultkasbonmodel.size());
        QVERIFY(count > 0);
        // The edit record supplies each field, so the update below changes only the status.
        const auto entry = wait(r.editKasbon(due->resultkasbonmodel[0].id));
        // The held date-time is sent back unchanged and status 2 marks the entry paid.
        QCOMPARE(outcome(wait(r.updateKasbon(
                     entry->id, entry->nominal.toLongLong(), entry->id_pelanggan.toLongLong(),
                     entry->keterangan.value_or(QString()), entry->jatuhtempo, 2))),
                 QStringLiteral("sukses"));
        // Both the count and the due list drop by one.
        QCOMPARE(*wait(r.getjumlahjatuhtempoKasbon()), QString::number(count - 1));
        QCOMPARE(wait(r.getlistKasbonjatuhtempo(1))->resultkasbonmodel.size(), count - 1);
        // After setDueCounts the counts are fixed at 5 for store credit and 4 for payables,
        // whatever the rows hold.
        backend->setDueCounts(store.toInt(), 5, 4);
        QCOMPARE(*wait(r.getjumlahjatuhtempoKasbon()), QStringLiteral("5"));
        QCOMPARE(*wait(r.getjumlahjatuhtempoHutang()), QStringLiteral("4"));
    }
};

// QTEST_MAIN builds the application object and runs the private slots in the order they are
// declared.
QTEST_MAIN(TestRecords)
#include "tst_records.moc"
