// Downloads against the local backend: where files land, what opens them, what
// a failed or refused download leaves behind, and who gets the bearer token.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QScopeGuard>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "apiservice/api.h"
#include "apiservice/session_store.h"
#include "app_test.h"
#include "pages/download.h"
#include "platform/opener.h"
#include "platform/permissions.h"
#include "test_support.h"

using localbackend::Fault;
using localbackend::LocalBackend;
using namespace TestSupport;

namespace {

// MIME type the opener must receive for any name ending in .xlsx, whatever the downloaded bytes
// look like.
const QString kSpreadsheet =
    QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");

// Installed as the Opener instance in initTestCase, so every file the download service opens is
// only recorded here; URL checks and opens just report success.
class RecordingOpener : public Opener {
public:
    struct Opened {
        QString path;
        QString mimeType;
    };
    // Cleared in init, so a test's count covers its own downloads alone.
    QList<Opened> opened;

    bool canOpenUrl(const QUrl&) override { return true; }
    bool openUrl(const QUrl&) override { return true; }
    bool openFile(const QString& path, const QString& mimeType) override {
        opened.append({path, mimeType});
        return true;
    }
};

// Answers each storage request with grant and counts it; init resets it to granting with no
// requests.
class FakePermissions : public Permissions {
public:
    bool grant = true;
    int requests = 0;

    QCoro::Task<bool> requestStorage() override {
        ++requests;
        co_return grant;
    }
};

// A file that cannot be opened reads as "<unreadable>", so a missing file never compares equal to
// expected bytes, not even empty ones.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// A failed check here is recorded but returns only from this helper, so the calling test still
// runs on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Hidden files and subfolders are walked too, so a partial or temporary file left by a download
// counts as added.
QSet<QString> filesUnder(const QString& root) {
    QSet<QString> files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        files.insert(it.next());
    }
    return files;
}

// Each call uses a fresh MobileDownloadService and returns the finished outcome through wait.
MobileDownloadService::Outcome download(const QString& name, const QString& url) {
    return wait(MobileDownloadService().download(name, url));
}

}  // namespace

class TestDownload : public AppTest {
    Q_OBJECT
    // Home of the test, three levels down so that "../../x" still lands inside the sandbox.
    QTemporaryDir sandbox;
    RecordingOpener opener;
    FakePermissions permissions;
    // Set once in initTestCase; empty means the platform cannot move it and the whole case is
    // skipped.
    QString documents;

    // An export on the API host, which takes the bearer token like any endpoint.
    QString putExport(const QString& token, const QByteArray& bytes) {
        // Stored under the same backend path that requestsTo and failNext use later, while the
        // returned URL is what the service is asked to fetch.
        backend->putFile(QStringLiteral("app/v1/barang/export/") + token, bytes);
        return Api::baseurl() + QStringLiteral("barang/export/") + token;
    }

private slots:
    void initTestCase() {
        QVERIFY(sandbox.isValid());
        documents = documentsUnderHome(sandbox.filePath(QStringLiteral("a/b/home")));
        // The backend is set up before the skip check; the opener and permission fakes are
        // installed only once the case will run.
        setUpBackend();
        if (documents.isEmpty()) {
            QSKIP("the documents folder cannot be moved into a sandbox on this platform");
        }
        Opener::setInstance(&opener);
        Permissions::setInstance(&permissions);
    }
    void init() {
        // Emptying and recreating the folder before each test lets filesUnder(documents) and
        // entryList see only that test's files.
        QVERIFY(QDir(documents).removeRecursively());
        QVERIFY(QDir().mkpath(documents));
        // Every test starts signed in as Owner, so a stored access token exists for the bearer
        // checks.
        resetBackend([] {
            clearSession();
            signIn(Role::Owner);
        });
        opener.opened.clear();
        permissions.grant = true;
        permissions.requests = 0;
    }
    void cleanupTestCase() {
        Opener::setInstance(nullptr);
        Permissions::setInstance(nullptr);
        clearSession();
    }

    void savedInDocumentsAndOpenedWithTypeOfName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("mimeType");
        // The same MIME type for a plain name and one with spaces and brackets shows the type
        // comes from the suffix alone.
        QTest::newRow("spreadsheet") << "barang.xlsx" << kSpreadsheet;
        QTest::newRow("spaces and brackets") << "Template Barang (1).xlsx" << kSpreadsheet;
        // The bytes below start like a ZIP file for this row too, so the expected image type shows
        // the name, not the content, decides it.
        QTest::newRow("png") << "qris.png"
                             << "image/x-png";
    }
    void savedInDocumentsAndOpenedWithTypeOfName() {
        QFETCH(QString, name);
        QFETCH(QString, mimeType);
        const QByteArray bytes("PK\x03\x04 bytes of " + name.toUtf8());
        const MobileDownloadService::Outcome outcome = download(name, putExport("t0k3n", bytes));

        QVERIFY2(outcome.saved(), qPrintable(outcome.error));
        const QString path = QDir(documents).filePath(name);
        QCOMPARE(outcome.path, path);
        QCOMPARE(contents(path), bytes);
        QCOMPARE(opener.opened.size(), 1);
        QCOMPARE(opener.opened[0].path, path);
        QCOMPARE(opener.opened[0].mimeType, mimeType);
        // At least one request shows storage permission was asked before saving.
        QVERIFY(permissions.requests > 0);
    }

    // A shorter second file must not leave the tail of the first behind.
    void secondDownloadOfSameNameReplacesFile() {
        const QString name = QStringLiteral("laporan.xlsx");
        // The longer file comes first; reading back exactly "second" shows the old tail was cut
        // off.
        QVERIFY(download(name, putExport("first", "first version, the longer one")).saved());
        QVERIFY(download(name, putExport("second", "second")).saved());
        QCOMPARE(contents(QDir(documents).filePath(name)), QByteArray("second"));
        // A single entry also shows no temporary file was left next to it.
        QCOMPARE(QDir(documents).entryList(QDir::Files), QStringList{name});
        QCOMPARE(opener.opened.size(), 2);
    }

    // A file asked for is not bound as an answer is: it is written to its file
    // as it arrives and saved whole, however far past the bound of a reply.
    void fileLargerThanTheReplyBoundIsSavedWhole() {
        const qint64 bound = Api::maxReplyBytes();
        // The bound is kept in bytes and restored in megabytes: a bound of 8388608 gives 8388608
        // >> 20 = 8.
        Api::overrideSetting("SORVINA_MAX_REPLY_MB", QStringLiteral("1"));
        const auto restore = qScopeGuard([bound] {
            Api::overrideSetting("SORVINA_MAX_REPLY_MB", QString::number(bound >> 20));
        });
        QByteArray bytes;
        // Rows are added until the data reaches 3 << 20 = 3145728 bytes, three times the 1 MB
        // bound set above.
        for (int i = 0; bytes.size() < (3 << 20); ++i) {  // three times the bound
            bytes += "PK row " + QByteArray::number(i) + '\n';
        }
        const QString name = QStringLiteral("besar.xlsx");
        const MobileDownloadService::Outcome outcome = download(name, putExport("b3sar", bytes));
        QVERIFY2(outcome.saved(), qPrintable(outcome.error));
        QCOMPARE(contents(QDir(documents).filePath(name)), bytes);
        QCOMPARE(QDir(documents).entryList(QDir::Files), QStringList{name});
    }

    void refusedPermissionFetchesAndSavesNothing() {
        permissions.grant = false;
        const MobileDownloadService::Outcome outcome =
            download("barang.xlsx", putExport("t0k3n", "bytes"));
        QCOMPARE(outcome.status, MobileDownloadService::Outcome::Status::PermissionRefused);
        QVERIFY(permissions.requests > 0);
        // No request at all reached the backend, so permission is settled before any fetch.
        QVERIFY(backend->requests().isEmpty());
        QVERIFY(filesUnder(documents).isEmpty());
        QVERIFY(opener.opened.isEmpty());
    }

    // The name comes from the caller; only its last component may be used.
    void nameNeverLeavesDocumentsFolder_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("savedAs");  // empty: refused
        // Both parent steps are dropped; the sandbox sits three levels above documents, so a file
        // that escaped would still be caught by the sandbox-wide scan.
        QTest::newRow("parent of parent") << "../../evil.xlsx"
                                          << "evil.xlsx";
        QTest::newRow("subfolders") << "a/b/c.xlsx"
                                    << "c.xlsx";
        // Backslashes count as separators too, not only forward slashes.
        QTest::newRow("backslash parent") << "..\\x.xlsx"
                                          << "x.xlsx";
        QTest::newRow("windows absolute") << "C:\\Users\\x.xlsx"
                                          << "x.xlsx";
        QTest::newRow("absolute") << "/tmp/abs.xlsx"
                                  << "abs.xlsx";
        // These names have no usable last component, so the download must be refused outright.
        QTest::newRow("dot dot") << ".."
                                 << "";
        QTest::newRow("ends in dot dot") << "a/.."
                                         << "";
        QTest::newRow("dot") << "."
                             << "";
        QTest::newRow("trailing slash") << "folder/"
                                        << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void nameNeverLeavesDocumentsFolder() {
        QFETCH(QString, name);
        QFETCH(QString, savedAs);
        // Comparing the whole sandbox before and after finds any file written outside documents,
        // not just inside it.
        const QSet<QString> before = filesUnder(sandbox.path());
        const MobileDownloadService::Outcome outcome = download(name, putExport("t0k3n", "bytes"));
        const QSet<QString> added = filesUnder(sandbox.path()) - before;

        if (savedAs.isEmpty()) {
            QVERIFY(!outcome.saved());
            QVERIFY(added.isEmpty());
            QVERIFY(opener.opened.isEmpty());
        } else {
            QVERIFY2(outcome.saved(), qPrintable(outcome.error));
            const QString path = QDir(documents).filePath(savedAs);
            // Exactly one new file, at the cut-down name, and no other.
            QCOMPARE(added, QSet<QString>{path});
            QCOMPARE(outcome.path, path);
            QCOMPARE(opener.opened.size(), 1);
        }
    }

    // Anything but a whole 200 reply leaves a file of the same name as it was.
    void failedReplyLeavesExistingFileUntouched_data() {
        QTest::addColumn<bool>("onServer");
        QTest::addColumn<bool>("faulted");
        QTest::addColumn<Fault>("fault");
        // Without a file on the backend the request gets a 404 and no fault is needed.
        QTest::newRow("missing, 404") << false << false << Fault();
        QTest::newRow("500") << true << true << Fault::status(500);
        // A 2xx status other than 200 must also count as failure.
        QTest::newRow("201 is not 200") << true << true << Fault::status(201);
        QTest::newRow("dropped mid-reply") << true << true << Fault::drop();
    }
    void failedReplyLeavesExistingFileUntouched() {
        QFETCH(bool, onServer);
        QFETCH(bool, faulted);
        QFETCH(Fault, fault);
        const QString name = QStringLiteral("barang.xlsx");
        const QString path = QDir(documents).filePath(name);
        // A file already saved under the name must survive every failing row unchanged.
        writeFile(path, "saved last week");
        // Files placed earlier stay on the backend: the missing one needs a token of its own.
        const QString token = onServer ? QStringLiteral("t0k3n") : QStringLiteral("never-exported");
        QString url = Api::baseurl() + QStringLiteral("barang/export/") + token;
        if (onServer) {
            url = putExport(token, "the new export");
        }
        if (faulted) {
            backend->failNext(QStringLiteral("app/v1/barang/export/") + token, fault);
        }

        const MobileDownloadService::Outcome outcome = download(name, url);
        // Exactly one request shows the failure is not retried.
        QCOMPARE(backend->requestsTo("app/v1/barang/export/" + token).size(), 1);
        QVERIFY(!outcome.saved());
        QVERIFY(!outcome.error.isEmpty());
        QCOMPARE(contents(path), QByteArray("saved last week"));
        // The old file is the only one left, so no partial download stays next to it.
        QCOMPARE(filesUnder(documents), QSet<QString>{path});
        QVERIFY(opener.opened.isEmpty());
    }

    void bearerGoesOnlyToApiHost() {
        QVERIFY(download("barang.xlsx", putExport("t0k3n", "api bytes")).saved());
        const auto toApi = backend->requestsTo("app/v1/barang/export/t0k3n");
        QCOMPARE(toApi.size(), 1);
        // The header must carry the access token saved by signIn.
        QCOMPARE(toApi[0].header("authorization"), "Bearer " + stored(Keys::accessToken));

        // Same address, another port: another origin.
        LocalBackend other;
        // Port 0 takes any free port; the check below makes sure it differs from the main backend
        // so this is another origin.
        QVERIFY(other.start(0) > 0);
        QVERIFY(other.port() != backend->port());
        other.putFile("files/panduan.xlsx", "other bytes");
        const MobileDownloadService::Outcome outcome =
            download("panduan.xlsx", other.rootUrl() + "files/panduan.xlsx");
        QVERIFY2(outcome.saved(), qPrintable(outcome.error));
        QCOMPARE(contents(outcome.path), QByteArray("other bytes"));
        const auto toOther = other.requests();
        QCOMPARE(toOther.size(), 1);
        // No authorization header reached the other origin, and nothing about this file went to
        // the API backend.
        QVERIFY(!toOther[0].hasHeader("authorization"));
        QVERIFY(backend->requestsTo("files/panduan.xlsx").isEmpty());
    }
};

QTEST_MAIN(TestDownload)
#include "tst_download.moc"
