// The request pattern over real HTTP to the local backend and the real keychain:
// what reaches the backend, how replies become results, and the token refresh.

#include <QFile>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "apiservice/api.h"
#include "apiservice/api_request.h"
#include "apiservice/error_text.h"
#include "apiservice/http_client.h"
#include "apiservice/repository.h"
#include "apiservice/session_store.h"
#include "app_test.h"
#include "models/auth_model.h"
#include "models/toko_model.h"
#include "test_support.h"

using localbackend::Fault;
using localbackend::LocalBackend;
using namespace TestSupport;

namespace {

// "value", "gagal" or "error: <text>": one comparable line per result.
template <typename T>
QString describe(const Result<T>& r) {
    if (r.ok()) {
        return QStringLiteral("value");
    }
    // A result that is neither ok nor gagal is an error, and its message is appended, so two
    // errors with different texts compare unequal.
    return r.isGagal() ? QStringLiteral("gagal") : QStringLiteral("error: ") + r.message();
}

// The backend records header names in lower case, so the lookup uses "authorization"; the tests
// compare the value with "Bearer " plus the token the session store holds.
QString bearerOf(const localbackend::RecordedRequest& r) {
    return r.header("authorization");
}

}  // namespace

// Each test runs against a reset backend with a fresh owner sign-in, so every request and refresh
// the backend records comes from that test alone.
class TestRequestPattern : public AppTest {
    Q_OBJECT
    int refreshesBefore = 0;
    // The backend's refresh counter runs on across tests, so this subtracts the value read in
    // init(): a counter at 4 after setup and 5 at the check gives 1.
    int refreshes() const { return backend->refreshCount() - refreshesBefore; }

private slots:
    void initTestCase() { setUpBackend(); }
    // The reset runs the lambda against the backend, so the session is cleared and the owner
    // signed in before each test starts.
    void init() {
        resetBackend([] {
            clearSession();
            signIn(Role::Owner);
        });
        // Read after the reset and the sign-in, so only refreshes made by the test body count.
        refreshesBefore = backend->refreshCount();
        // Set before every test, because stalledReplyEndsWithTimeout shortens it and a test that
        // stops early would otherwise leave the short value to the next one.
        Http::setIdleTimeout(std::chrono::seconds(30));
    }
    void cleanupTestCase() { clearSession(); }

    // A plain GET still carries the JSON content type, a bearer token equal to the stored one, and
    // exactly one query item, id_toko set to the signed-in store.
    void getSendsBearerJsonTypeAndStoreId() {
        const Result<TokoModel> toko = wait(Repository().getToko());
        QCOMPARE(describe(toko), QStringLiteral("value"));
        QCOMPARE(toko->id, QString::number(LocalBackend::kHeadOfficeStoreId));
        QCOMPARE(toko->status_toko, QStringLiteral("1"));

        const auto sent = backend->requestsTo("app/v1/toko");
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].method, QStringLiteral("GET"));
        QCOMPARE(sent[0].rawQuery,
                 "id_toko=" + QByteArray::number(LocalBackend::kHeadOfficeStoreId));
        QCOMPARE(sent[0].header("content-type"), QStringLiteral("application/json"));
        QCOMPARE(bearerOf(sent[0]), QStringLiteral("Bearer ") + stored(Keys::accessToken));
    }

    void absentStoreIdIsSentEmpty() {
        // The removal is awaited before anything is sent, so storeId() reads the store with the
        // key already gone.
        wait(SessionStore::instance().remove(Keys::idToko));
        // With no stored id, storeId() still adds the key: on a GET as "id_toko=" with nothing
        // after it, and on a POST as a present but empty field.
        wait(ApiClient::send(ApiRequest::get(Api::baseurl(), "probe").storeId()));
        wait(ApiClient::send(ApiRequest::post(Api::baseurl(), "probe").storeId()));
        const auto sent = backend->requestsTo("app/v1/probe");
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent[0].rawQuery, QByteArray("id_toko="));
        QVERIFY(sent[1].hasField("id_toko"));
        QCOMPARE(sent[1].fieldValue("id_toko"), QString());
    }

    // Each value reaches the backend as one value, whatever it holds.
    void queryValuesAreEncodedAsOneValue_data() {
        // Each row pairs a keyword with the exact bytes expected after "keyword=": every reserved
        // or non-ASCII character is percent-encoded, so "kopi & teh" becomes "kopi%20%26%20teh"
        // and its "&" cannot start a second parameter.
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QByteArray>("raw");
        // A literal "+" is sent as %2B: a "+" left as it is would be read back as a space by form
        // decoding.
        QTest::newRow("plus") << "a+b" << QByteArray("a%2Bb");
        QTest::newRow("ampersand") << "kopi & teh" << QByteArray("kopi%20%26%20teh");
        QTest::newRow("equals") << "x=1" << QByteArray("x%3D1");
        QTest::newRow("hash") << "#12" << QByteArray("%2312");
        QTest::newRow("percent") << "100%" << QByteArray("100%25");
        // "é" is two bytes in UTF-8, C3 and A9, and each is encoded on its own.
        QTest::newRow("unicode") << "kécap" << QByteArray("k%C3%A9cap");
    }
    // The query keeps the order of the builder calls (id_toko, then page, then keyword), and three
    // items in the parsed query prove that no "&" or "=" inside the keyword split it.
    void queryValuesAreEncodedAsOneValue() {
        QFETCH(QString, keyword);
        QFETCH(QByteArray, raw);
        wait(ApiClient::send(ApiRequest::get(Api::baseurl(), "probe")
                                 .storeId()
                                 .number("page", 2)
                                 .text("keyword", keyword)));
        const auto sent = backend->requestsTo("app/v1/probe");
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].rawQuery,
                 "id_toko=" + QByteArray::number(LocalBackend::kHeadOfficeStoreId) +
                     "&page=2&keyword=" + raw);
        // Decoded by the backend, the value equals the keyword exactly as given.
        QCOMPARE(sent[0].queryValue("keyword"), keyword);
        QCOMPARE(sent[0].query.size(), 3);
    }

    // Multipart fields reach the backend in the order they were added, with id_toko first because
    // storeId() was called first.
    void postIsMultipartInFieldOrderWithFileParts() {
        QTemporaryDir dir;
        const QString path = dir.filePath("logo toko.png");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("\x89PNG-bytes");
        f.close();
        // A file part from a path takes the file's own name, space included, and is typed
        // application/octet-stream even though the name ends in .png. A part from bytes takes the
        // name it is given.
        wait(ApiClient::send(ApiRequest::post(Api::baseurl(), "probe")
                                 .storeId()
                                 .text("nama", "Kopi \"Susu\"")
                                 .filePath("photo", path)
                                 .fileBytes("lampiran", "abc", "data.xlsx")
                                 .text("a", "terakhir")));
        const auto sent = backend->requestsTo("app/v1/probe");
        QCOMPARE(sent.size(), 1);
        const auto& r = sent[0];
        QVERIFY(r.header("content-type").startsWith("multipart/form-data; boundary="));
        QVERIFY2(!r.header("content-type").contains("json"), "a JSON type breaks multipart");
        QStringList names;
        for (const auto& field : r.fields) {
            names << field.name;
        }
        QCOMPARE(names, QStringList({"id_toko", "nama", "photo", "lampiran", "a"}));
        QCOMPARE(r.fields[1].value, QByteArray("Kopi \"Susu\""));
        QVERIFY(r.fields[2].isFile);
        QCOMPARE(r.fields[2].filename, QStringLiteral("logo toko.png"));
        QCOMPARE(r.fields[2].contentType, QStringLiteral("application/octet-stream"));
        QCOMPARE(r.fields[2].value, QByteArray("\x89PNG-bytes"));
        QCOMPARE(r.fields[3].filename, QStringLiteral("data.xlsx"));
        QVERIFY(bearerOf(r).startsWith("Bearer "));
    }

    // A file that cannot be read fails the request before anything is sent. The message names only
    // the file's name, "x.png", and not its directory.
    void unreadableFileIsAnErrorAndSendsNothing() {
        const ApiReply reply = wait(ApiClient::send(
            ApiRequest::post(Api::baseurl(), "probe").filePath("photo", "/nonexistent/x.png")));
        QCOMPARE(reply.kind, ApiReply::Kind::Failed);
        QCOMPARE(reply.message, ErrorText::unreadableFile("x.png"));
        QVERIFY(backend->requestsTo("app/v1/probe").isEmpty());
    }

    // How each kind of reply becomes a result, for the plain pattern and its
    // variants.
    void repliesBecomeResults_data() {
        // The operation column picks the repository call, the path is where the backend queues the
        // fault, and the expected column is the describe() line.
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("path");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("expected");
        const QString toko = "app/v1/toko";
        QTest::newRow("success false") << "getToko" << toko << Fault::successFalse() << "gagal";
        // Only a boolean true counts as success: the string "true" and a missing flag both give
        // gagal.
        QTest::newRow("success as text")
            << "getToko" << toko << Fault::body(200, R"({"success":"true","data":{"id":1}})")
            << "gagal";
        QTest::newRow("success absent")
            << "getToko" << toko << Fault::body(200, R"({"data":{"id":1}})") << "gagal";
        // For getToko a 201 with an ok envelope is a value, while the token and refresh rows below
        // expect gagal for the same status.
        QTest::newRow("201 envelope ok") << "getToko" << toko << Fault::status(201) << "value";
        QTest::newRow("500") << "getToko" << toko << Fault::status(500)
                             << "error: " + ErrorText::httpStatus(500);
        QTest::newRow("404") << "getToko" << toko << Fault::status(404)
                             << "error: " + ErrorText::httpStatus(404);
        QTest::newRow("malformed")
            << "getToko" << toko << Fault::malformed() << "error: " + ErrorText::notJsonObject();
        QTest::newRow("array body") << "getToko" << toko << Fault::body(200, "[1,2]")
                                    << "error: " + ErrorText::notJsonObject();
        QTest::newRow("data wrong shape")
            << "getToko" << toko << Fault::body(200, R"({"success":true,"data":[1,2]})")
            << "error: " + ErrorText::unexpectedData();
        QTest::newRow("data absent") << "getToko" << toko << Fault::body(200, R"({"success":true})")
                                     << "error: " + ErrorText::unexpectedData();
        QTest::newRow("dropped") << "getToko" << toko << Fault::drop()
                                 << "error: " +
                                        ErrorText::connection("connection closed by the server");
        QTest::newRow("token 201") << "getToken"
                                   << "v1/oauth/token" << Fault::status(201) << "gagal";
        QTest::newRow("token 401")
            << "getToken"
            << "v1/oauth/token" << Fault::status(401) << "error: " + ErrorText::httpStatus(401);
        QTest::newRow("login refused") << "logintoko"
                                       << "app/v1/login/toko" << Fault::successFalse() << "gagal";
        // Login sends no token, so its 401 is a plain error and starts no refresh; the count check
        // in the test proves this.
        QTest::newRow("login 401 no refresh")
            << "logintoko"
            << "app/v1/login/toko" << Fault::status(401) << "error: " + ErrorText::httpStatus(401);
        QTest::newRow("login malformed")
            << "logintoko"
            << "app/v1/login/toko" << Fault::malformed() << "error: " + ErrorText::notJsonObject();
        QTest::newRow("refresh 201") << "refreshToken"
                                     << "v1/oauth/token/refresh" << Fault::status(201) << "gagal";
    }
    void repliesBecomeResults() {
        QFETCH(QString, operation);
        QFETCH(QString, path);
        QFETCH(Fault, fault);
        QFETCH(QString, expected);
        // The fault answers only the next request to this path, and the refresh count is read
        // after it is queued.
        backend->failNext(path, fault);
        const int refreshes = backend->refreshCount();
        Repository repo;
        QString got;
        if (operation == "getToko") {
            got = describe(wait(repo.getToko()));
        } else if (operation == "getToken") {
            got = describe(wait(repo.getToken("wrong")));
        } else if (operation == "logintoko") {
            got = describe(
                wait(repo.logintoko(LocalBackend::kOwnerEmail, LocalBackend::kOwnerPassword)));
        } else if (operation == "refreshToken") {
            got = describe(wait(repo.refreshToken()));
        }
        QCOMPARE(got, expected);
        // No row may start a refresh, not even a 401 on the token or login path. The refresh row
        // is left out because that call is itself the refresh request.
        if (operation != "refreshToken") {
            QCOMPARE(backend->refreshCount(), refreshes);
        }
    }

    void noConnectionIsAnErrorText() {
        // Nothing listens on port 1, so the connection is refused at once. The base URL is put
        // back before the compare, so a failing check, which returns from the test, cannot leave
        // later tests pointed at the dead port.
        Api::overrideSetting("SORVINA_BASEURL", "http://127.0.0.1:1/app/v1/");
        const Result<TokoModel> r = wait(Repository().getToko());
        Api::overrideSetting("SORVINA_BASEURL", backend->rootUrl() + "app/v1/");
        QCOMPARE(describe(r), "error: " + ErrorText::connection("connection refused"));
    }

    // A reply that does not come within the idle limit ends the request with the
    // timeout's text; one that comes while the client waits is a value. The
    // backend holds each reply until its case is decided, so no race of two
    // delays decides it on a busy machine.
    void stalledReplyEndsWithTimeout() {
        Repository repository;
        // With a 300 ms idle limit and the reply held without end, only the idle timeout can make
        // the task ready.
        Http::setIdleTimeout(std::chrono::milliseconds(300));
        backend->failNext("app/v1/toko", Fault::held());
        QCoro::Task<Result<TokoModel>> stalled = repository.getToko();
        QTRY_VERIFY(stalled.isReady());
        backend->releaseHeld();  // to a client that gave up
        QCOMPARE(describe(wait(std::move(stalled))), "error: " + ErrorText::timedOut(0));

        Http::setIdleTimeout(std::chrono::seconds(30));
        backend->failNext("app/v1/toko", Fault::held());
        QCoro::Task<Result<TokoModel>> pending = repository.getToko();
        // A count of two means this second request reached the backend, so "not ready" is checked
        // while the reply is really held, not before it was sent.
        QTRY_COMPARE(backend->requestsTo("app/v1/toko").size(), 2);
        QVERIFY(!pending.isReady());
        backend->releaseHeld();
        QCOMPARE(describe(wait(std::move(pending))), QStringLiteral("value"));
    }

    // When the program ends, requests still on their way end at once (cancelled),
    // so that nothing is left waiting for a reply that will never come.
    void cancelledRequestsEndAtOnce() {
        // The backend takes twenty seconds to answer, far longer than this test waits.
        backend->failNext("app/v1/toko", Fault::slow(20000));
        Repository repository;
        QCoro::Task<Result<TokoModel>> pending = repository.getToko();
        QTRY_COMPARE(backend->requestsTo("app/v1/toko").size(), 1);
        QVERIFY(!pending.isReady());
        // Cancelling completes every pending request synchronously, so the task is ready with no
        // event handled. Its result is an error, not a value.
        Http::cancelAll();
        QVERIFY(pending.isReady());  // with no event handled: none will be at the end
        QVERIFY(wait(std::move(pending)).isError());
    }

    // The first request goes out with the old token and is refused. One refresh follows, then the
    // same request is repeated once with the new token, so there are two recorded requests with
    // different bearers.
    void expiredTokenIsRefreshedAndRepeatedOnce() {
        const QString oldToken = stored(Keys::accessToken);
        backend->expireAccessTokens();
        const Result<TokoModel> r = wait(Repository().getToko());
        QCOMPARE(describe(r), QStringLiteral("value"));
        QCOMPARE(r->id, QString::number(LocalBackend::kHeadOfficeStoreId));
        QCOMPARE(refreshes(), 1);
        const auto sent = backend->requestsTo("app/v1/toko");
        QCOMPARE(sent.size(), 2);
        QCOMPARE(bearerOf(sent[0]), "Bearer " + oldToken);
        QVERIFY(stored(Keys::accessToken) != oldToken);
        QCOMPARE(bearerOf(sent[1]), "Bearer " + stored(Keys::accessToken));
    }

    void repeatResultIsPassedOnAsIs_data() {
        // Once a refresh has been made, whatever the repeated request gets is the result. A second
        // 401 or 403 becomes stillUnauthorized with that status, and no further refresh or repeat
        // follows.
        QTest::addColumn<Fault>("repeatFault");
        QTest::addColumn<QString>("expected");
        QTest::newRow("gagal") << Fault::successFalse() << "gagal";
        QTest::newRow("error") << Fault::status(500) << "error: " + ErrorText::httpStatus(500);
        QTest::newRow("401 again")
            << Fault::status(401) << "error: " + ErrorText::stillUnauthorized(401);
        QTest::newRow("403 again")
            << Fault::status(403) << "error: " + ErrorText::stillUnauthorized(403);
    }
    void repeatResultIsPassedOnAsIs() {
        QFETCH(Fault, repeatFault);
        QFETCH(QString, expected);
        // The queued faults answer in order: the 403 refuses the first request (a 403 starts a
        // refresh just as a 401 does), and the second fault answers the repeat.
        backend->failNext("app/v1/toko", Fault::status(403));
        backend->failNext("app/v1/toko", repeatFault);
        QCOMPARE(describe(wait(Repository().getToko())), expected);
        QCOMPARE(backend->requestsTo("app/v1/toko").size(), 2);
        QCOMPARE(refreshes(), 1);
    }

    // Ten operations meeting 401 at once share one refresh: a backend that
    // rotates refresh tokens would otherwise refuse all but the first.
    void concurrentRefusalsShareOneRefresh() {
        // All ten requests start before any is awaited, so all meet the expired token while the
        // single refresh is still pending.
        backend->expireAccessTokens();
        std::vector<QCoro::Task<Result<TokoModel>>> tasks;
        Repository repo;
        for (int i = 0; i < 10; ++i) {
            tasks.push_back(repo.getToko());
        }
        for (auto& t : tasks) {
            QCOMPARE(describe(wait(std::move(t))), QStringLiteral("value"));
        }
        QCOMPARE(refreshes(), 1);
        // After the shared refresh, the stored client secret still matches the backend's.
        QCOMPARE(stored(Keys::clientSecret), QString(LocalBackend::kOAuthClientSecret));
    }

    // The refresh carries the expired access token as its bearer, and its fields come in this
    // fixed order. grant_type is sent as the literal "refresh_token", while the stored grant type
    // stays "password".
    void refreshRequestCarriesExpiredTokenAndLiteralGrant() {
        const QString expired = stored(Keys::accessToken);
        QCOMPARE(stored(Keys::grantType), QStringLiteral("password"));
        backend->expireAccessTokens();
        wait(Repository().getToko());
        const auto sent = backend->requestsTo("v1/oauth/token/refresh");
        QCOMPARE(sent.size(), 1);
        QCOMPARE(bearerOf(sent[0]), "Bearer " + expired);
        QStringList names;
        for (const auto& f : sent[0].fields) {
            names << f.name;
        }
        QCOMPARE(names, QStringList({"client_secret", "grant_type", "client_id", "refresh_token"}));
        QCOMPARE(sent[0].fieldValue("grant_type"), QStringLiteral("refresh_token"));
    }

    // A refused refresh signs the user out, key by key in order, and keeps the
    // transaction token; nothing is repeated.
    void refusedRefreshRemovesSignInStateInOrder_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("401") << 401;
        QTest::newRow("403") << 403;
    }
    void refusedRefreshRemovesSignInStateInOrder() {
        QFETCH(int, status);
        // The transaction token is stored before the refusal, so the test can show that signing
        // out keeps it.
        QVERIFY(wait(SessionStore::instance().setValue(Keys::trxToken, "trx-123")).ok());
        backend->expireAccessTokens();
        backend->failNext("v1/oauth/token/refresh", Fault::status(status));
        // The spy records each removal in the order it happens, which must equal signInKeys().
        QSignalSpy removed(&SessionStore::instance(), &SessionStore::removed);
        QCOMPARE(describe(wait(Repository().getToko())), "error: " + ErrorText::sessionEnded());
        QStringList order;
        for (const auto& args : removed) {
            order << args.at(0).toString();
        }
        QCOMPARE(order, SessionStore::signInKeys());
        // Only one toko request: after a refused refresh, the request is not repeated.
        QCOMPARE(backend->requestsTo("app/v1/toko").size(), 1);
        // Read back from the keychain itself, not the cache.
        SessionStore::instance().resetForTests();
        QCOMPARE(stored(Keys::clientSecret), QStringLiteral("<absent>"));
        QCOMPARE(stored(Keys::accessToken), QStringLiteral("<absent>"));
        QCOMPARE(stored(Keys::idToko), QStringLiteral("<absent>"));
        QCOMPARE(stored(Keys::trxToken), QStringLiteral("trx-123"));
    }

    // A 200 reply whose body carries no token record is a failed refresh with the unexpected-data
    // text. Unlike a 401 or 403 refusal, it leaves the sign-in state in place, as the stored
    // username shows.
    void refreshWithoutTokenRecordIsAnError() {
        backend->expireAccessTokens();
        backend->failNext("v1/oauth/token/refresh", Fault::body(200, "{}"));
        const auto r = wait(Repository().getToko());
        QCOMPARE(describe(r), "error: " + ErrorText::refreshFailed(ErrorText::unexpectedData()));
        QCOMPARE(stored(Keys::username), QString(LocalBackend::kOwnerEmail));
    }

    // Login is sent without an authorization header and without id_toko. Its only fields are email
    // and password, in that order.
    void noAuthOperationsSendNoHeaders() {
        wait(Repository().logintoko("a@b.c", "x"));
        const auto sent = backend->requestsTo("app/v1/login/toko");
        QCOMPARE(sent.size(), 1);
        QVERIFY(!sent[0].hasHeader("authorization"));
        QVERIFY(!sent[0].hasField("id_toko"));
        QStringList names;
        for (const auto& f : sent[0].fields) {
            names << f.name;
        }
        QCOMPARE(names, QStringList({"email", "password"}));
    }
};

// Runs with a core application only: these tests need the event loop and the network, but no
// widgets.
QTEST_GUILESS_MAIN(TestRequestPattern)
#include "tst_request_pattern.moc"
