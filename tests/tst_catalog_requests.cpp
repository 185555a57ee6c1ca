// The product and category operations as the backend receives them: path, keys
// or form fields in order, no store id where the record's id names it, files
// last, the barcode as typed. Refused product writes hand back the server's
// message as sent; the local backend's catalogue refuses other stores' ids.

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "apiservice/http_client.h"
#include "apiservice/repository.h"
#include "client_test.h"
#include "models/barang_model.h"
#include "models/kategori_model.h"

using localbackend::Fault;
using localbackend::LocalBackend;
using localbackend::RecordedRequest;
using namespace TestSupport;

namespace {

// One operation, run to completion.
struct Call {
    // Holds one repository operation as a callable, so that a whole operation can sit in a QTest
    // data column. requests() runs it against a fresh Repository and then reads what the backend
    // recorded.
    std::function<void(Repository&)> run;
};

// "key=value" for every query key or form field, in order; files as "key=@name type".
QStringList sentPairs(const RecordedRequest& r) {
    // For a GET only the query keys count. For any other method only the form fields count. A file
    // part is written as its name, the sent filename and the content type, never its bytes. For
    // example, the photo upload becomes "photo=@foto produk.png application/octet-stream". The
    // keys keep the order in which they were sent, so the expected lists check the order too.
    QStringList pairs;
    if (r.method == QLatin1String("GET")) {
        for (const auto& [key, value] : r.query) {
            pairs << key + '=' + value;
        }
        return pairs;
    }
    for (const auto& f : r.fields) {
        pairs << f.name + '=' +
                     (f.isFile ? '@' + f.filename + ' ' + f.contentType
                               : QString::fromUtf8(f.value));
    }
    return pairs;
}

// Folds a MessageWriteResult into one short text, so that a single QCOMPARE checks both the kind
// and the message. Error leaves the switch and falls through to the final "error" return.
QString describe(const MessageWriteResult& r) {
    switch (r.kind) {
        case MessageWriteResult::Kind::Sukses:
            return QStringLiteral("sukses");
        case MessageWriteResult::Kind::Refused:
            // An absent message differs from a JSON null. The "message null" row expects "refused:
            // null", so a null counts as a message whose text is "null".
            return r.message.isAbsent() ? QStringLiteral("refused, no message")
                                        : QStringLiteral("refused: ") + r.message.text();
        case MessageWriteResult::Kind::Error:
            break;
    }
    return QStringLiteral("error");
}

}  // namespace

// Needed so that QTest::addColumn<Call> and QFETCH can carry the Call type.
Q_DECLARE_METATYPE(Call)

class TestCatalogRequests : public ClientTest {
    Q_OBJECT
    QTemporaryDir dir;
    // Written once in initTestCase inside the temporary directory. The file name holds a space, so
    // a row can check that the upload's filename arrives unchanged.
    QString photoPath;
    // The workbook file that importBarang reads by path. The tests check only the name and type it
    // is sent under, never what it contains.
    QString sheetPath;
    // The decimal text of the owner's store id. requests() puts it in place of each "<store>" in
    // the expected pairs before comparing.
    QString store;  // the head office's id, as sent

private slots:
    void initTestCase() {
        setUpSignedIn(Role::Owner);
        // This must follow setUpSignedIn, because the id is looked up by the owner's email in the
        // backend that the sign-in set up.
        store = QString::number(backend->storeIdOf(LocalBackend::kOwnerEmail));
        photoPath = dir.filePath("foto produk.png");
        QFile photo(photoPath);
        QVERIFY(photo.open(QIODevice::WriteOnly));
        photo.write(localbackend::productPhoto("Foto", 1));
        photo.close();
        sheetPath = dir.filePath("isian.xlsx");
        QFile sheet(sheetPath);
        QVERIFY(sheet.open(QIODevice::WriteOnly));
        sheet.write("PK\x03\x04 not really a workbook");
    }
    // Resets the backend before every test function and every data row. Without this, requests
    // recorded by earlier rows would break the "exactly one request" check in requests().
    void init() { resetBackend(); }
    void cleanupTestCase() { clearSession(); }

    void requests_data() {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("sent");  // "<store>" stands for the store id
        // A generic lambda, so that lambdas with and without a capture of this can both become a
        // Call.
        const auto run = [](auto f) { return Call{f}; };
        // Every file part is expected under this type, including the png photo.
        const QString file = QStringLiteral("application/octet-stream");

        QTest::newRow("product list")
            << run([](Repository& r) { wait(r.getlistBarang(3)); }) << "GET"
            << "barang/list" << QStringList{"id_toko=<store>", "page=3"};
        // The "&" and "+" in the keyword must come back as the same text. The rawQuery check in
        // requests() covers the encoding side.
        QTest::newRow("product search")
            << run([](Repository& r) { wait(r.getlistBarangsearch(1, "kopi & gula+1")); }) << "GET"
            << "barang/listsearch"
            << QStringList{"id_toko=<store>", "page=1", "keyword=kopi & gula+1"};
        // Requests that name a record by its own id carry only that id and no id_toko.
        QTest::newRow("product detail")
            << run([](Repository& r) { wait(r.detailBarang(15)); }) << "GET"
            << "barang/detail" << QStringList{"id_barang=15"};
        QTest::newRow("product edit") << run([](Repository& r) { wait(r.editBarang(15)); }) << "GET"
                                      << "barang/edit" << QStringList{"id_barang=15"};
        // The arguments and the fields come in different orders. The sixth argument, 2, is sent as
        // id_kategori, right after id_toko and ahead of nama. The barcode "000123" keeps its
        // leading zeros.
        QTest::newRow("add product") << run([](Repository& r) {
            wait(r.addBarang("Kopi Tubruk", 12, "000123", 9000, 12000, 2, "A-1", 0, "pcs"));
        }) << "POST"
                                     << "barang/store"
                                     << QStringList{"id_toko=<store>",  "id_kategori=2",
                                                    "nama=Kopi Tubruk", "stok=12",
                                                    "barcode=000123",   "harga_dasar=9000",
                                                    "harga_jual=12000", "letak_rak=A-1",
                                                    "berat=0",          "satuan=pcs"};
        QTest::newRow("add product with photo, barcode with letters")
            << run([this](Repository& r) {
                   // The empty shelf and unit arguments are still sent, as empty fields. The photo
                   // part comes last.
                   wait(r.addphotoBarang(photoPath, "Roti", 3, "RT-01", 10, 20, 1, "", 400, ""));
               })
            << "POST"
            << "barang/store"
            << QStringList{"id_toko=<store>",
                           "id_kategori=1",
                           "nama=Roti",
                           "stok=3",
                           "barcode=RT-01",
                           "harga_dasar=10",
                           "harga_jual=20",
                           "letak_rak=",
                           "berat=400",
                           "satuan=",
                           "photo=@foto produk.png " + file};
        QTest::newRow("update product, no barcode")
            << run([](Repository& r) {
                   // The arguments map to id_barang=7, nama, stok=1, harga_dasar=2, harga_jual=3
                   // and id_kategori=4. Unlike a new product, an update sends no barcode field.
                   wait(r.updateBarang(7, "Teh", 1, 2, 3, 4, "B-2", 5, "kg"));
               })
            << "POST"
            << "barang/update"
            << QStringList{"id_barang=7", "id_toko=<store>", "id_kategori=4", "nama=Teh",
                           "stok=1",      "harga_dasar=2",   "harga_jual=3",  "letak_rak=B-2",
                           "berat=5",     "satuan=kg"};
        QTest::newRow("update product with photo") << run([this](Repository& r) {
            wait(r.updatephotoBarang(7, photoPath, "Teh", 1, 2, 3, 4, "B-2", 5, "kg"));
        }) << "POST"
                                                   << "barang/update"
                                                   << QStringList{"id_barang=7",
                                                                  "id_toko=<store>",
                                                                  "id_kategori=4",
                                                                  "nama=Teh",
                                                                  "stok=1",
                                                                  "harga_dasar=2",
                                                                  "harga_jual=3",
                                                                  "letak_rak=B-2",
                                                                  "berat=5",
                                                                  "satuan=kg",
                                                                  "photo=@foto produk.png " + file};
        QTest::newRow("delete product")
            << run([](Repository& r) { wait(r.deletedBarang("7")); }) << "POST"
            << "barang/destroy" << QStringList{"id_barang=7", "id_toko=<store>"};
        // Here id_toko comes before id_barang, the reverse of barang/destroy.
        QTest::newRow("stock addition")
            << run([](Repository& r) { wait(r.penambahanStok(7, 5)); }) << "POST"
            << "penambahanstok/store" << QStringList{"id_toko=<store>", "id_barang=7", "stok=5"};
        // The file part is named by the third argument, "produk.xlsx", not by the file's own name
        // on disk, "isian.xlsx".
        QTest::newRow("import by path, sent under the given name")
            << run([this](Repository& r) { wait(r.importBarang(2, sheetPath, "produk.xlsx")); })
            << "POST"
            << "barang/import"
            << QStringList{"id_toko=<store>", "id_kategori=2", "file=@produk.xlsx " + file};
        // Here the workbook's bytes are passed directly, with no file path, yet the request
        // matches the path-based import.
        QTest::newRow("import by content")
            << run([](Repository& r) { wait(r.importBarangWeb(3, "bytes", "lama.xls")); }) << "POST"
            << "barang/import"
            << QStringList{"id_toko=<store>", "id_kategori=3", "file=@lama.xls " + file};
        QTest::newRow("category list")
            << run([](Repository& r) { wait(r.getlistKategori(3)); }) << "GET"
            << "kategori/list" << QStringList{"id_toko=<store>", "page=3"};
        QTest::newRow("category search")
            << run([](Repository& r) { wait(r.getlistKategorisearch(1, "mi num")); }) << "GET"
            << "kategori/listsearch" << QStringList{"id_toko=<store>", "page=1", "keyword=mi num"};
        QTest::newRow("category choices")
            << run([](Repository& r) { wait(r.getlistKategoriselect()); }) << "GET"
            << "kategori/listselect" << QStringList{"id_toko=<store>"};
        // A name made only of spaces is sent untrimmed, and nothing on the client refuses it.
        QTest::newRow("add category, spaces kept")
            << run([](Repository& r) { wait(r.addKategori("  ")); }) << "POST"
            << "kategori/store" << QStringList{"id_toko=<store>", "nama=  "};
        QTest::newRow("category edit")
            << run([](Repository& r) { wait(r.editKategori(7)); }) << "GET"
            << "kategori/edit" << QStringList{"id_kategori=7"};
        // A category update names the record by id_kategori alone, and the trailing space in the
        // name is kept.
        QTest::newRow("update category")
            << run([](Repository& r) { wait(r.updateKategori("7", "Jajanan ")); }) << "POST"
            << "kategori/update" << QStringList{"id_kategori=7", "nama=Jajanan "};
        QTest::newRow("delete category")
            << run([](Repository& r) { wait(r.deletedKategori("7")); }) << "POST"
            << "kategori/destroy" << QStringList{"id_kategori=7"};
    }
    void requests() {
        QFETCH(Call, call);
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QStringList, sent);
        Repository repository;
        call.run(repository);
        // Exactly one request on the path shows the operation sent once, with no retry and no
        // duplicate. Only the part after "app/v1/" differs between rows.
        const auto requests = backend->requestsTo("app/v1/" + path);
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].method, method);
        sent.replaceInStrings("<store>", store);
        QCOMPARE(sentPairs(requests[0]), sent);
        if (method == QLatin1String("GET")) {
            // Encoded value by value: "+" and "&" must not read as a space or a new key.
            QVERIFY(!requests[0].rawQuery.contains('+'));
        }
    }

    // A refused product write yields the message as the server wrote it; a
    // delete or a stock addition only tells it was refused.
    void refusedWrites_data() {
        // Every row's reply is served with status 200, so only the body decides whether the write
        // was refused.
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("expected");
        QTest::newRow("text") << QByteArray(R"({"success":false,"message":"Stok <b>kurang</b>"})")
                              << "refused: Stok <b>kurang</b>";
        // Re-serialising through QJsonObject would sort the keys and put "barcode" first. The
        // expected text keeps the server's order, nama before barcode.
        QTest::newRow("object keeps the server's key order")
            << QByteArray(R"({"success":false,"message":{"nama":["Nama wajib diisi."],
                              "barcode":["Barcode sudah digunakan"]}})")
            << R"(refused: {"nama":["Nama wajib diisi."],"barcode":["Barcode sudah digunakan"]})";
        // Here success is 0 rather than false and still counts as refused. The expected text has
        // no line break, so whitespace between tokens is dropped while the order of keys and rows
        // is kept.
        QTest::newRow("list of rows in order")
            << QByteArray(R"({"message":[{"row":3,"attribute":"harga_jual","errors":["x"],
                              "values":{"nama":"A b"}}],"success":0})")
            << R"(refused: [{"row":3,"attribute":"harga_jual","errors":["x"],"values":{"nama":"A b"}}])";
        QTest::newRow("no message") << QByteArray(R"({"success":false})") << "refused, no message";
        QTest::newRow("message null")
            << QByteArray(R"({"success":false,"message":null})") << "refused: null";
    }
    // failNext affects only the next request to its path. That is why the same reply is armed
    // again before each of the three writes.
    void refusedWrites() {
        QFETCH(QByteArray, reply);
        QFETCH(QString, expected);
        Repository repository;
        backend->failNext("app/v1/barang/store", Fault::body(200, reply));
        const MessageWriteResult added =
            wait(repository.addBarang("Kopi", 1, "1", 1, 1, 1, "", 0, ""));
        QCOMPARE(describe(added), expected);
        backend->failNext("app/v1/barang/import", Fault::body(200, reply));
        const MessageWriteResult imported = wait(repository.importBarangWeb(1, "x", "a.xlsx"));
        QCOMPARE(describe(imported), expected);
        backend->failNext("app/v1/penambahanstok/store", Fault::body(200, reply));
        // A stock addition returns a plain WriteResult, so only the refusal is checked, not a
        // message.
        const WriteResult stock = wait(repository.penambahanStok(1, 1));
        QVERIFY(stock.isGagal());
    }

    void serverError() {
        Repository repository;
        // A status-500 reply is an Error, not a refusal, and the status code shows up in
        // errorText. For the category delete, the same status makes isError true.
        backend->failNext("app/v1/barang/update", Fault::status(500));
        const MessageWriteResult updated =
            wait(repository.updateBarang(1, "Teh", 1, 1, 1, 1, "", 0, ""));
        QCOMPARE(updated.kind, MessageWriteResult::Kind::Error);
        QVERIFY(updated.errorText.contains("500"));
        backend->failNext("app/v1/kategori/destroy", Fault::status(500));
        const WriteResult deleted = wait(repository.deletedKategori("1"));
        QVERIFY(deleted.isError());
    }

    // A barcode is a code, not a number: zeros and letters come back as typed,
    // and the backend refuses a second product with the same code.
    void barcodeRoundTrip() {
        Repository repository;
        const auto choices = wait(repository.getlistKategoriselect());
        QVERIFY(choices.ok());
        // The owner's store starts with six categories in the reset backend. The second one's id
        // is used for both adds.
        QCOMPARE(choices->size(), 6);
        const qint64 kategori = choices->at(1).id.toLongLong();
        QCOMPARE(describe(wait(repository.addBarang("Kopi Tubruk", 12, "0004567", 9000, 12000,
                                                    kategori, "A-1", 0, "pcs"))),
                 QStringLiteral("sukses"));
        // The search finds the new product by its barcode text and returns it with the zeros in
        // place. Exactly one match means no other seeded product shares that code.
        const auto found = wait(repository.getlistBarangsearch(1, "0004567"));
        QVERIFY(found.ok());
        QCOMPARE(found->resultbarangmodel.size(), 1);
        QCOMPARE(found->resultbarangmodel[0].barcode, QStringLiteral("0004567"));
        // A second product with the same barcode is refused. The server's object message is passed
        // through as text.
        QCOMPARE(describe(wait(
                     repository.addBarang("Kopi Lain", 1, "0004567", 1, 1, kategori, "", 0, ""))),
                 QStringLiteral(R"(refused: {"barcode":["Barcode sudah digunakan"]})"));
    }

    // An uploaded photo is served under the store's folder of the image host.
    void uploadedPhotoServed() {
        Repository repository;
        // The id is read from the backend directly, so the add does not depend on the category
        // list request.
        const qint64 kategori = backend->categories(store.toInt()).first().value("id").toInteger();
        const MessageWriteResult added = wait(repository.addphotoBarang(
            photoPath, "Foto Unggahan", 1, "7771234", 1, 1, kategori, "", 0, ""));
        QCOMPARE(describe(added), QStringLiteral("sukses"));
        // The new product is taken as the last one the backend holds for the store.
        const QJsonObject product = backend->products(store.toInt()).last();
        QCOMPARE(product.value("nama").toString(), QStringLiteral("Foto Unggahan"));
        const QString photo = product.value("photo").toString();
        QVERIFY(photo.endsWith(".png"));
        // The photo's stored name is appended to the store's folder under "images/barang/". The
        // served bytes must equal the file that was uploaded.
        const HttpReply reply =
            wait(Http::get(QUrl(backend->rootUrl() + "images/barang/" + store + "/" + photo), {}));
        QCOMPARE(reply.status, 200);
        QFile sent(photoPath);
        QVERIFY(sent.open(QIODevice::ReadOnly));
        QCOMPARE(reply.body, sent.readAll());
    }

    // Another store's records are refused, whoever asks.
    void otherStoresIdsRefused() {
        // The head office's store id and the ids of its first category and product are read while
        // the owner is still signed in.
        const int head = backend->storeIdOf(LocalBackend::kOwnerEmail);
        const QString category =
            backend->categories(head).first().value("id").toVariant().toString();
        const QString product = backend->products(head).first().value("id").toVariant().toString();
        clearSession();
        signIn(Role::BranchOwner);
        Repository repository;
        // The branch owner's own list succeeds but is empty, so none of the head office's products
        // appear in it.
        const auto list = wait(repository.getlistBarang(1));
        QVERIFY(list.ok());
        QVERIFY(list->resultbarangmodel.isEmpty());
        QVERIFY(wait(repository.editKategori(category.toLongLong())).isGagal());
        QVERIFY(wait(repository.updateKategori(category, "Diambil")).isGagal());
        QVERIFY(wait(repository.deletedKategori(category)).isGagal());
        QVERIFY(wait(repository.detailBarang(product.toLongLong())).isGagal());
        QVERIFY(wait(repository.deletedBarang(product)).isGagal());
        QVERIFY(wait(repository.penambahanStok(product.toLongLong(), 5)).isGagal());
        // The category's name is still "Sembako", which shows the refused update "Diambil" wrote
        // nothing.
        QCOMPARE(backend->categories(head).first().value("nama").toString(),
                 QStringLiteral("Sembako"));
        // Signs the owner back in, restoring the session that initTestCase set up.
        clearSession();
        signIn(Role::Owner);
    }
};

// Each private slot runs in declaration order, init runs before each of them, and each data row is
// run separately.
QTEST_MAIN(TestCatalogRequests)
#include "tst_catalog_requests.moc"
