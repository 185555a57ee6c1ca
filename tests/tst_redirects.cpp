// Redirects against two local servers: the credentials (bearer, password, client
// secret, refresh token) never reach another origin, and such a redirect is an
// error carrying the status received. Within the origin, and for images, which
// carry nothing, redirects are followed.

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "apiservice/api.h"
#include "apiservice/error_text.h"
#include "apiservice/repository.h"
#include "apiservice/session_store.h"
#include "app_test.h"
#include "models/auth_model.h"
#include "models/toko_model.h"
#include "platform/permissions.h"
#include "test_support.h"
#include "pages/download.h"
#include "widgets/image_loader.h"

using localbackend::Fault;
using localbackend::LocalBackend;
using localbackend::RecordedRequest;
using namespace TestSupport;

namespace {

// Answers every storage request with true, so a download never stops at a permission prompt;
// initTestCase installs it as the shared instance and cleanupTestCase removes it.
class GrantingPermissions : public Permissions {
public:
    QCoro::Task<bool> requestStorage() override { co_return true; }
};

// Turns a Result into one string that a data row can compare: "value" on success, "gagal" when
// isGagal holds, otherwise "error: " followed by the message.
template <typename T>
QString describe(const Result<T>& r) {
    if (r.ok()) {
        return QStringLiteral("value");
    }
    return r.isGagal() ? QStringLiteral("gagal") : QStringLiteral("error: ") + r.message();
}

// What in a request would hand a credential over; empty when nothing does.
QString credentialIn(const RecordedRequest& r) {
    // The header is checked first, so a request with both an Authorization header and a secret
    // field reports only the header.
    if (r.hasHeader(QStringLiteral("authorization"))) {
        return QStringLiteral("Authorization header on ") + r.path;
    }
    // Each name is looked for as a field, anywhere in the body and anywhere in the raw query, and
    // the first one found is reported. For example, a password field on v1/oauth/token gives
    // "password in v1/oauth/token".
    for (const char* secret : {"password", "client_secret", "refresh_token"}) {
        if (r.hasField(secret) || r.body.contains(secret) || r.rawQuery.contains(secret)) {
            return QStringLiteral("%1 in %2").arg(secret, r.path);
        }
    }
    return {};
}

// Builds a 4x4 image filled with one colour and encodes it as PNG in memory. The image test reads
// pixel (0, 0) of the loaded image to tell which server's bytes arrived.
QByteArray pngOf(QRgb colour) {
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Relative path joined to either server's rootUrl. init puts different bytes at this path on each
// server, so a saved file shows which server served it.
const QString kExport = QStringLiteral("app/v1/barang/export/laporan.xlsx");

}  // namespace

class TestRedirects : public AppTest {
    Q_OBJECT
    QTemporaryDir sandbox;
    // Started on port 0 in initTestCase and then checked to differ from the main backend's port,
    // so a redirect to it leaves the origin.
    LocalBackend other;  // another origin: same address, another port
    FakeOpener opener;
    GrantingPermissions permissions;
    QString documents;

    // Runs one operation; the path it requests first on the backend for it.
    QString run(const QString& operation) {
        // Each call builds its own Repository. The string it returns is what redirects compares
        // against the expected column.
        Repository repo;
        if (operation == "get") {
            return describe(wait(repo.getToko()));
        }
        if (operation == "post") {
            return describe(wait(repo.updateToko("Toko Baru", "Jl. Baru 1", "0811", "Murah")));
        }
        if (operation == "login") {
            return describe(
                wait(repo.logintoko(LocalBackend::kOwnerEmail, LocalBackend::kOwnerPassword)));
        }
        // The redirect is armed on the token path, so the sign-in goes through untouched and only
        // getToken meets it. A missing password is passed on as an empty string.
        if (operation == "token") {
            // The token request takes the password the sign-in hands out.
            const Result<AuthModel> login =
                wait(repo.logintoko(LocalBackend::kOwnerEmail, LocalBackend::kOwnerPassword));
            if (!login.ok()) {
                return QStringLiteral("sign-in failed");
            }
            return describe(wait(repo.getToken(login->password.value_or(QString()))));
        }
        // With the access tokens expired, getToko has to refresh first. The redirect therefore
        // lands on the refresh path, and the expected error is wrapped in refreshFailed.
        if (operation == "refresh") {
            backend->expireAccessTokens();
            return describe(wait(repo.getToko()));
        }
        // Any name not matched above falls through to the download. It counts as "value" only when
        // the file was saved.
        const auto outcome =
            wait(MobileDownloadService().download("laporan.xlsx", backend->rootUrl() + kExport));
        return outcome.saved() ? QStringLiteral("value")
                               : QStringLiteral("error: ") + outcome.error;
    }
    // Maps each operation to the path that redirects arms its fault on and counts requests to. An
    // unknown name gives an empty string.
    static QString pathOf(const QString& operation) {
        static const QHash<QString, QString> paths{{"get", "app/v1/toko"},
                                                   {"post", "app/v1/toko/update"},
                                                   {"login", "app/v1/login/toko"},
                                                   {"token", "v1/oauth/token"},
                                                   {"refresh", "v1/oauth/token/refresh"},
                                                   {"download", kExport}};
        return paths.value(operation);
    }

private slots:
    // When documentsUnderHome returns empty, every row is skipped. Otherwise the second server
    // starts on any free port, which must differ from the main backend's.
    void initTestCase() {
        QVERIFY(sandbox.isValid());
        // Downloads land in the documents folder: keep it inside the sandbox.
        documents = documentsUnderHome(sandbox.path());
        setUpBackend();
        if (documents.isEmpty()) {
            QSKIP("the documents folder cannot be moved into a sandbox on this platform");
        }
        QVERIFY(other.start(0) > 0);
        QVERIFY(other.port() != backend->port());
        Opener::setInstance(&opener);
        Permissions::setInstance(&permissions);
    }
    // Resets everything each row depends on: the documents folder is emptied, the owner is signed
    // in afresh, the second server's log and the opener's list are cleared, and the export files
    // are put back. The image cache is cleared so a load reaches the network.
    void init() {
        QVERIFY(QDir(documents).removeRecursively());
        resetBackend([] {
            clearSession();
            signIn(Role::Owner);
        });
        other.clearRequests();
        opener.openedFiles.clear();
        backend->putFile(kExport, "export bytes");
        other.putFile(kExport, "bytes of another server");
        ImageLoader::clearCache();
    }
    void cleanupTestCase() {
        Opener::setInstance(nullptr);
        Permissions::setInstance(nullptr);
        clearSession();
    }

    // Six operations times three statuses give 18 cross-origin rows, each expecting "error: " plus
    // the status text. For example, "refresh 307 elsewhere" expects "error: " +
    // refreshFailed(httpStatus(307)). The five same-origin rows expect "value".
    void redirects_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("elsewhere");
        QTest::addColumn<QString>("expected");
        for (const char* op : {"get", "post", "login", "token", "refresh", "download"}) {
            for (int status : {302, 307, 308}) {
                const QString error = QString::fromLatin1(op) == "refresh"
                                          ? ErrorText::refreshFailed(ErrorText::httpStatus(status))
                                          : ErrorText::httpStatus(status);
                QTest::addRow("%s %d elsewhere", op, status)
                    << QString::fromLatin1(op) << status << true << "error: " + error;
            }
        }
        // The same origin is followed, with its headers and its form.
        QTest::newRow("get 302 same origin") << "get" << 302 << false << "value";
        QTest::newRow("post 307 same origin") << "post" << 307 << false << "value";
        QTest::newRow("token 308 same origin") << "token" << 308 << false << "value";
        QTest::newRow("refresh 307 same origin") << "refresh" << 307 << false << "value";
        QTest::newRow("download 302 same origin") << "download" << 302 << false << "value";
    }
    void redirects() {
        QFETCH(QString, operation);
        QFETCH(int, status);
        QFETCH(bool, elsewhere);
        QFETCH(QString, expected);
        const QString path = pathOf(operation);
        // Both origins use the same path. For get, the stored id_toko is appended, so a followed
        // redirect asks for the same shop.
        QString target = (elsewhere ? other.rootUrl() : backend->rootUrl()) + path;
        if (operation == "get") {
            target += "?id_toko=" + stored(Keys::idToko);
        }
        // The main backend answers the next request to this path with the given status,
        // redirecting to target.
        backend->failNext(path, Fault::redirect(status, target));

        QCOMPARE(run(operation), expected);

        // The operation has ended: a redirect it followed has been answered by now.
        for (const RecordedRequest& r : other.requests()) {
            QVERIFY2(credentialIn(r).isEmpty(), qPrintable(credentialIn(r)));
        }
        // The second server must get nothing at all. The loop above exists only to name a leaked
        // credential before this count fails.
        QCOMPARE(other.requests().size(), 0);
        // Off-origin, the path is requested once and the redirect is not followed. On the same
        // origin it is requested twice: once for the original and once for the followed request,
        // so "get 302 same origin" expects 2.
        QCOMPARE(backend->requestsTo(path).size(), elsewhere ? 1 : 2);
        // The file is saved, and opened exactly once, only when the redirect stayed on the origin.
        if (operation == "download") {
            const QString saved = QDir(documents).filePath("laporan.xlsx");
            QCOMPARE(QFile::exists(saved), !elsewhere);
            QCOMPARE(opener.openedFiles.size(), elsewhere ? 0 : 1);
        }
        if (operation == "refresh") {
            // A redirect is no refusal: the sign-in stays.
            QCOMPARE(stored(Keys::username), QString(LocalBackend::kOwnerEmail));
        }
    }

    // Images carry no credentials: a redirect to another host is followed.
    void imagesFollowRedirectsAnywhere() {
        // The PNG exists only on the second server, so the blue pixel proves that the 302 from the
        // main backend was followed across origins, with exactly one request and no credentials.
        other.putFile("images/toko/pindah.png", pngOf(qRgb(0, 128, 255)));
        backend->failNext("images/toko/pindah.png",
                          Fault::redirect(302, other.rootUrl() + "images/toko/pindah.png"));
        const QImage image =
            wait(ImageLoader::load(QUrl(backend->rootUrl() + "images/toko/pindah.png")));
        QVERIFY(!image.isNull());
        QCOMPARE(image.pixel(0, 0), qRgb(0, 128, 255));
        const auto received = other.requestsTo("images/toko/pindah.png");
        QCOMPARE(received.size(), 1);
        QVERIFY(credentialIn(received[0]).isEmpty());
    }
};

// Runs the test class under a core application, with no GUI.
QTEST_GUILESS_MAIN(TestRedirects)
#include "tst_redirects.moc"
