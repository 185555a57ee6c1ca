// Every way a transfer can end, against every reader: a server of the test's
// own sends a body with its length declared, in chunks, unsized until its
// connection closes, gzip- or deflate-encoded, or dripped in small pieces, and
// ends it whole, damaged midway (then the rest, or nothing more), cut off, or
// past the ratio a decompression bomb shows. Only a whole transfer is saved,
// opened or shown. A failed one saves and opens nothing (the desktop's own
// opener is asked, its handler of files watched), leaves the screen as it was
// with nothing said (an export and the template say nothing), and ends at the
// fault: the idle bound and a request's total bound are made far longer than
// a test waits, so an ending left to either fails the wait.

#include <cstring>

#include <QBuffer>
#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QNetworkAccessManager>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "apiservice/api.h"
#include "apiservice/http_client.h"
#include "apiservice/reply_bound.h"
#include "apiservice/repository.h"
#include "app_test.h"
#include "form_server.h"
#include "pages/barang/barang_page.h"
#include "pages/kategori/kategori_page.h"
#include "pages/record_list_page.h"
#include "platform/delay.h"
#include "platform/opener.h"
#include "test_support.h"
#include "widgets/image_loader.h"
#include "widgets/navigator.h"
#include "widgets/page_registry.h"
#include "widgets/paged_list.h"

using namespace TestSupport;

Q_DECLARE_METATYPE(TestSupport::TransferForm)
Q_DECLARE_METATYPE(TestSupport::Ending)

namespace {

// The delays' scale of every test program (support/client_support.cpp).
constexpr double kKeptScale = 0.1;

const QByteArray kSpreadsheet = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";

// What the desktop was asked to open: the handler the desktop's opener meets
// first for a file's address.
class DesktopFiles : public QObject {
    Q_OBJECT
public:
    QStringList opened;
public Q_SLOTS:
    void open(const QUrl& url) { opened << url.toLocalFile(); }
};

// Requests a read may reach the server with: one, or where the server closes
// its connection (mid-body, or to end a body sent without its length), up to
// four: Qt sends a GET again by itself (three times at most) when the
// connection closes before it has started reading the answer, which an answer
// and its close arriving while Qt still waits to hear its request went out
// may beat.
int readRequestsAllowed(TransferForm form, Ending ending) {
    const bool closed = (ending == Ending::Cut && !compressed(form)) || form == TransferForm::Unsized;
    return closed ? 4 : 1;
}

// A reply Qt finished without an error, as Qt 6.4 may when its connection
// closes mid-body: its declared length and the bytes that came.
class FinishedReply : public QNetworkReply {
public:
    FinishedReply(QNetworkAccessManager::Operation operation, int status, QVariant declared,
                  QByteArray body)
        : m_body(std::move(body)) {
        setOperation(operation);
        setRequest(QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:9/x"))));
        setAttribute(QNetworkRequest::HttpStatusCodeAttribute, status);
        if (declared.isValid()) {
            setHeader(QNetworkRequest::ContentLengthHeader, declared);
        }
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    void arrive() {
        Q_EMIT metaDataChanged();
        if (!m_body.isEmpty()) {
            Q_EMIT readyRead();
        }
        setFinished(true);
        Q_EMIT finished();
    }
    void abort() override {}
    qint64 bytesAvailable() const override { return m_body.size() - m_at; }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 count = qMin(maxSize, m_body.size() - m_at);
        std::memcpy(data, m_body.constData() + m_at, size_t(count));
        m_at += count;
        return count;
    }

private:
    QByteArray m_body;
    qint64 m_at = 0;
};

// A workbook's bytes: a zip's mark, then bytes that compress a little.
QByteArray workbook() {
    QByteArray bytes("PK\x03\x04");
    quint32 seed = 79;
    while (bytes.size() < 256 * 1024) {
        seed = seed * 1664525u + 1013904223u;
        bytes += char('a' + (seed >> 24) % 16);
    }
    return bytes;
}

QByteArray png() {
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    red.save(&buffer, "PNG");
    return bytes;
}

const QByteArray kPageHead = R"({"success":true,"data":{"current_page":1,"last_page":1,"data":[)"
                             R"({"id":41,"id_toko":7,"nama":"Jajanan)";
const QByteArray kPageTail = R"("}]}})";

// What a reader is sent: `whole` as it is, or for a bomb its start and then
// zeros far past the ratio (16 MB, within the bound of a reply).
FormServer::MakeBody bodyOf(const QByteArray& head, const QByteArray& tail, Ending ending) {
    return [head, tail, ending] {
        return ending == Ending::PastRatio ? Body(head, tail, 16 << 20, Body::Filler::Zeros)
                                           : Body(head + tail);
    };
}

// The endings each form can show: an unsized body cut off cannot be told from
// a whole one, and only a compressed body can be damaged or expand.
QList<Ending> endingsOf(TransferForm form) {
    if (compressed(form)) {
        return {Ending::Whole, Ending::Damaged, Ending::DamagedHeld, Ending::Cut,
                Ending::PastRatio};
    }
    if (form == TransferForm::Unsized) {
        return {Ending::Whole};
    }
    return {Ending::Whole, Ending::Cut};
}

const QList<TransferForm> kForms{TransferForm::Length, TransferForm::Chunked,
                                 TransferForm::Unsized, TransferForm::Gzip,
                                 TransferForm::Deflate, TransferForm::Dripped};

// While it lives, the requests made get a total bound (scaled by the delays'
// scale, as every wait) far past what a test waits. Only while they are made:
// a failure's snackbar shown later keeps its own time.
class LongTotalBound {
public:
    LongTotalBound() {
        Delay::setScale(10.0 * kWaitMs / double(Http::totalDeadline().count()) * kKeptScale);
    }
    ~LongTotalBound() { Delay::setScale(kKeptScale); }
};

QStringList filesUnder(const QString& root) {
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        files << it.next();
    }
    return files;
}

}  // namespace

class TestTransferEndings : public AppTest {
    Q_OBJECT
    QTemporaryDir sandbox;
    QString documents;
    DesktopFiles desktop;
    std::chrono::milliseconds keptIdle{};

    void addRows(const QStringList& targets) {
        QTest::addColumn<QString>("target");
        QTest::addColumn<TransferForm>("form");
        QTest::addColumn<Ending>("ending");
        for (const QString& target : targets) {
            for (TransferForm form : kForms) {
                for (Ending ending : endingsOf(form)) {
                    QTest::addRow("%s, %s, %s", qPrintable(target), qPrintable(formName(form)),
                                  qPrintable(endingName(ending)))
                        << target << form << ending;
                }
            }
        }
    }

private slots:
    void initTestCase() {
        QVERIFY(sandbox.isValid());
        documents = documentsUnderHome(sandbox.filePath(QStringLiteral("home")));
        setUpSignedIn(Role::Owner);
        if (documents.isEmpty()) {
            QSKIP("the documents folder cannot be moved into a sandbox on this platform");
        }
        openApp();
        // The desktop's own opener and permissions, as the program has them.
        Opener::setInstance(nullptr);
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &desktop, "open");
        // The idle bound far past what a test waits: a transfer ended by it,
        // not at its fault, fails the wait. (The total bound of an API
        // request likewise, by LongTotalBound.)
        keptIdle = Http::idleTimeout();
        Http::setIdleTimeout(std::chrono::milliseconds(10 * qint64(kWaitMs)));
    }
    void init() {
        QVERIFY(QDir(documents).removeRecursively());
        QVERIFY(QDir().mkpath(documents));
        desktop.opened.clear();
        ImageLoader::clearCache();
    }
    void cleanup() {
        // The next row's server may get this one's port: a connection kept
        // open to it would meet a server that is gone.
        Http::manager().clearConnectionCache();
        Api::overrideSetting("SORVINA_BASEURL", backend->rootUrl() + QStringLiteral("app/v1/"));
        Api::overrideSetting("SORVINA_BASEURLIMAGE", backend->rootUrl());
        closeScreens();
    }
    // A reply finished without an error is whole only when as long as it said.
    void finishedShortOfItsLength_data() {
        QTest::addColumn<int>("operation");
        QTest::addColumn<int>("status");
        QTest::addColumn<QVariant>("declared");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("whole");
        const QByteArray half(500, 'x');
        QTest::newRow("as long as declared") << int(QNetworkAccessManager::GetOperation) << 200
                                             << QVariant(qint64(500)) << half << true;
        QTest::newRow("short of its length") << int(QNetworkAccessManager::GetOperation) << 200
                                             << QVariant(qint64(1000)) << half << false;
        QTest::newRow("error status, short") << int(QNetworkAccessManager::GetOperation) << 502
                                             << QVariant(qint64(1000)) << half << false;
        QTest::newRow("no length declared") << int(QNetworkAccessManager::GetOperation) << 200
                                            << QVariant() << half << true;
        QTest::newRow("head: no body comes") << int(QNetworkAccessManager::HeadOperation) << 200
                                             << QVariant(qint64(1000)) << QByteArray() << true;
        QTest::newRow("not modified") << int(QNetworkAccessManager::GetOperation) << 304
                                      << QVariant(qint64(1000)) << QByteArray() << true;
    }
    void finishedShortOfItsLength() {
        QFETCH(int, operation);
        QFETCH(int, status);
        QFETCH(QVariant, declared);
        QFETCH(QByteArray, body);
        QFETCH(bool, whole);
        FinishedReply reply(QNetworkAccessManager::Operation(operation), status, declared, body);
        Http::ReplyReader* reader = Http::boundReplySize(&reply);
        reply.arrive();
        QVERIFY(reader->hasEnded());
        QCOMPARE(reader->whole(), whole);
        QCOMPARE(reader->takeBody(), whole ? body : QByteArray());
    }

    void cleanupTestCase() {
        Http::setIdleTimeout(keptIdle);
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        closeApp();
    }

    // A file asked for from a list's export or the import screen's template.
    void fileSavedOnlyWhole_data() { addRows({"products", "customers", "template"}); }
    void fileSavedOnlyWhole() {
        QFETCH(QString, target);
        QFETCH(TransferForm, form);
        QFETCH(Ending, ending);
        const QByteArray bytes = workbook();
        FormServer server(form, ending, bodyOf(bytes.first(4), bytes.mid(4), ending),
                          kSpreadsheet);
        QVERIFY(server.listening());

        // The screen as a person has it, then the file asked for from the server.
        QWidget* page = Pages::create(target == QLatin1String("products")    ? "BarangPage"
                                      : target == QLatin1String("customers") ? "PelangganPage"
                                                                             : "BarangimportPage");
        QVERIFY(page);
        nav->pushAndRemoveAll(page);
        QAbstractButton* button = nullptr;
        if (auto* list = qobject_cast<BarangPage*>(page)) {
            QTRY_VERIFY(list->list()->model()->rowCount() > 0);
            button = list->exportButton();
        } else if (auto* list = qobject_cast<RecordListPage*>(page)) {
            QTRY_VERIFY(list->list()->model()->rowCount() > 0);
            button = list->exportButton();
        } else {
            button = page->findChild<QPushButton*>(QStringLiteral("downloadFormat"));
        }
        QVERIFY(button);
        QTRY_VERIFY(repliesTaken());
        if (target == QLatin1String("template")) {
            Api::overrideSetting("SORVINA_BASEURLIMAGE", server.rootUrl());
        } else {
            Api::overrideSetting("SORVINA_BASEURL", server.rootUrl() + QStringLiteral("app/v1/"));
        }
        QTest::mouseClick(button, Qt::LeftButton);

        // Ended: the request reached the server and its reply was taken.
        QTRY_VERIFY(!server.requests().isEmpty() && repliesTaken());
        QVERIFY(server.requests().size() <= readRequestsAllowed(form, ending));
        if (target != QLatin1String("template")) {
            QVERIFY(server.requests()[0].header("Authorization").startsWith("Bearer "));
        }
        if (ending == Ending::Whole) {
            QTRY_COMPARE(desktop.opened.size(), 1);
            QCOMPARE(filesUnder(documents), desktop.opened);
            QFile file(desktop.opened[0]);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), bytes);
        } else {
            QCOMPARE(filesUnder(documents), QStringList());
            QCOMPARE(desktop.opened, QStringList());
            QCOMPARE(server.connections(), server.requests().size());
        }
        // Nothing said either way; the screen stays as it was.
        QCOMPARE(snackbarTexts(), QStringList());
        QCOMPARE(nav->top(), page);
        if (QTest::currentDataTag() == QByteArray("products, gzip, damaged")) {
            screenshot(app.get(), QStringLiteral("transfer_export_damaged"));
        }
    }

    // A reply read: a list's page, a product photo loaded, a grid picture
    // requested (the two ways images come).
    void readShownOnlyWhole_data() { addRows({"list", "photo", "picture"}); }
    void readShownOnlyWhole() {
        QFETCH(QString, target);
        QFETCH(TransferForm, form);
        QFETCH(Ending, ending);
        const bool list = target == QLatin1String("list");
        const QByteArray image = png();
        FormServer server(form, ending,
                          list ? bodyOf(kPageHead, kPageTail, ending)
                               : bodyOf(image, QByteArray(), ending),
                          list ? "application/json" : "image/png");
        QVERIFY(server.listening());

        if (list) {
            Api::overrideSetting("SORVINA_BASEURL", server.rootUrl() + QStringLiteral("app/v1/"));
            auto* page = new KategoriPage;
            {
                // Until the list's request is made: its failure's snackbar
                // keeps its own time.
                const LongTotalBound bound;
                nav->pushAndRemoveAll(page);
                QTRY_VERIFY(!repliesTaken());
            }
            PagedListView* view = page->list();
            QTRY_VERIFY(!server.requests().isEmpty() && !view->controller()->isFirstPending() &&
                        repliesTaken());
            if (ending == Ending::Whole) {
                QCOMPARE(view->model()->rowCount(), 1);
                QVERIFY(!view->emptyLabel()->isVisible());
                QCOMPARE(snackbarTexts(), QStringList());
            } else {
                QCOMPARE(view->model()->rowCount(), 0);
                QTRY_VERIFY(view->emptyLabel()->isVisible());
                QCOMPARE(view->emptyLabel()->text(), QStringLiteral("Gagal Menampilkan Data"));
                QTRY_VERIFY(snackbarTexts().contains(QStringLiteral("Gagal Menampilkan Data")));
            }
            if (QTest::currentDataTag() == QByteArray("list, deflate, past the ratio")) {
                screenshot(app.get(), QStringLiteral("transfer_list_past_the_ratio"));
            }
            return;
        }
        const QUrl url(server.rootUrl() + QStringLiteral("images/barang/7/kopi.png"));
        QImage shown;
        if (target == QLatin1String("photo")) {
            shown = wait(ImageLoader::load(url));
        } else {
            bool done = false;
            QPointer<ImageRequest> request = ImageLoader::request(url, this);
            connect(request, &ImageRequest::finished, this, [&](const QImage& got) {
                shown = got;
                done = true;
            });
            QTRY_VERIFY(done);
            delete request;
        }
        QTRY_VERIFY(repliesTaken());
        QVERIFY(!server.requests().isEmpty());
        QVERIFY(server.requests().size() <= readRequestsAllowed(form, ending));
        QCOMPARE(shown.isNull(), ending != Ending::Whole);
        if (!shown.isNull()) {
            QCOMPARE(shown.pixelColor(1, 1), QColor(Qt::red));
        }
        QCOMPARE(ImageLoader::cached(url).isNull(), ending != Ending::Whole);
    }

    // A posting whose answer broke off after its status was sent and read by
    // the server: what came of it is unknown, as when no answer came; never
    // an answer, a refusal or a failure that may be posted again.
    void postingBrokenOffIsUnknown_data() {
        QTest::addColumn<TransferForm>("form");
        QTest::addColumn<Ending>("ending");
        for (TransferForm form : kForms) {
            // An answer that ends as its connection closes may meet Qt still
            // finishing the posting's upload: Qt takes it for a connection
            // closed before the answer, unknown too, whole or not.
            if (form == TransferForm::Unsized) {
                continue;
            }
            for (Ending ending : endingsOf(form)) {
                QTest::addRow("%s, %s", qPrintable(formName(form)), qPrintable(endingName(ending)))
                    << form << ending;
            }
        }
    }
    void postingBrokenOffIsUnknown() {
        QFETCH(TransferForm, form);
        QFETCH(Ending, ending);
        const QByteArray answer = R"({"success":true,"message":"Berhasil")";
        FormServer server(form, ending, bodyOf(answer, "}", ending), "application/json");
        QVERIFY(server.listening());
        Api::overrideSetting("SORVINA_BASEURL", server.rootUrl() + QStringLiteral("app/v1/"));
        Repository repository;
        const LongTotalBound bound;
        const WriteResult result = wait(repository.addKategori(QStringLiteral("Jajanan")));
        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(server.requests()[0].method, QByteArray("POST"));
        if (ending == Ending::Whole) {
            QVERIFY2(result.ok(), qPrintable(result.failureText()));
        } else {
            QVERIFY2(result.isUnanswered(), qPrintable(result.failureText()));
            QVERIFY(!result.isUnsent());
            QVERIFY(!result.isGagal());
        }
        QTRY_VERIFY(repliesTaken());
    }
};

QTEST_MAIN(TestTransferEndings)
#include "tst_transfer_endings.moc"
