// The local backend over real HTTP: what it records, how it signs in, and how it fails.

#include <QHttpMultiPart>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUrl>

#include <memory>

#include "local_backend.h"

using localbackend::Fault;
using localbackend::LocalBackend;
using localbackend::RecordedRequest;

// Registers the repeat kind with Qt's meta-type system so that dropAfterRouteAndTheRepeat can use
// it as a data column through QTest::addColumn and read it back with QFETCH.
Q_DECLARE_METATYPE(localbackend::Fault::Repeat)

namespace {

// Holds what a finished reply leaves once read. The status comes from the HTTP status attribute,
// so it is 0 when no HTTP reply arrived, as in the dropped row of faults. It also holds the whole
// body and the manager's error code, which is set for HTTP error statuses as well as for broken
// connections.
struct HttpResult {
    int status = 0;
    QByteArray body;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;

    // A body that is not a JSON object (empty, malformed or an array) yields an empty QJsonObject,
    // so lookups on it give undefined values and comparisons fail instead of crashing.
    QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
    // The connection failed, as opposed to an HTTP error status.
    bool transportFailed() const {
        // In QNetworkReply's error enum, the connection-level errors (refused, closed by the host,
        // timeout, canceled and the like) are numbered below the proxy group, and the HTTP status
        // errors lie above it. A 404 or 500 reply therefore reads as not transport-failed even
        // though its error is set.
        return error != QNetworkReply::NoError &&
               error < QNetworkReply::ProxyConnectionRefusedError;
    }
};

// One multipart form field as post() sends it. A two-element brace list gives a plain text field.
// Four elements give a file part with a name and a content type.
struct Part {
    QByteArray name;
    QByteArray value;
    QByteArray filename = {};  // a file part when set
    // The content-type header is only set on a part when this is non-empty, so text fields go
    // without one and the backend records an empty type for them.
    QByteArray contentType = {};
};

using Parts = QList<Part>;

// The demo stores' ids as they go into addresses and fields.
const QByteArray kHeadId = QByteArray::number(LocalBackend::kHeadOfficeStoreId);
// Decimal digits of the store id, joined into query strings such as "id_toko=" + kBranchId and
// used as multipart values.
const QByteArray kBranchId = QByteArray::number(LocalBackend::kBranchStoreId);

// The two fields both login paths read. Empty arguments still send both fields with empty values,
// which the "empty" row of loginRefused relies on.
Parts loginParts(const char* email, const char* password) {
    return {{"email", email}, {"password", password}};
}

// The token request as the client builds it from a login reply, fields in the client's order.
Parts passwordGrantParts(const QJsonObject& login) {
    // Every value is copied from the login reply's data object. client_id is read as a number and
    // written back in decimal because the login reply sends it as a JSON number. A missing key
    // gives an empty text or 0, so a failed login yields a grant the token endpoint refuses.
    return {{"client_secret", login["client_secret"].toString().toUtf8()},
            {"grant_type", login["grant_type"].toString().toUtf8()},
            {"client_id", QByteArray::number(login["client_id"].toInt())},
            {"username", login["username"].toString().toUtf8()},
            {"password", login["password"].toString().toUtf8()}};
}

// Uses the backend's own client id and secret rather than a login reply, so only the refresh token
// varies. Tests can then pass stale or made-up tokens to see them refused.
Parts refreshParts(const QString& refreshToken) {
    return {{"client_secret", LocalBackend::kOAuthClientSecret},
            {"grant_type", "refresh_token"},
            {"client_id", QByteArray::number(LocalBackend::kOAuthClientId)},
            {"refresh_token", refreshToken.toUtf8()}};
}

}  // namespace

// QTest calls init before and cleanup after every test function and every data row. Each case
// therefore meets a freshly started backend with its seeded data, no tokens, no faults and no
// recorded requests, and a new network manager.
class TestLocalBackend : public QObject {
    Q_OBJECT

private slots:
    // Starts the backend and the network manager that every helper below uses.
    void init();
    void cleanup();

    void multipartFieldsKeepSentOrder();
    void queryRecordedRawAndDecoded_data();
    void queryRecordedRawAndDecoded();

    void signInRoundTrip_data();
    void signInRoundTrip();
    void loginRefused_data();
    void loginRefused();
    void tokenRefused_data();
    void tokenRefused();
    void refreshRotatesBothTokens();
    void expiredAccessTokensNeedRefresh();

    void faults_data();
    void faults();
    void faultsQueueAndPersistUntilCleared();
    void lateRequestIsStillTaken();
    void heldRepliesWaitForTheRelease_data();
    void heldRepliesWaitForTheRelease();
    void dropAfterRouteAndTheRepeat_data();
    void dropAfterRouteAndTheRepeat();
    void unknownPathIs404_data();
    void unknownPathIs404();
    void storeRecordPatches();
    void chatPhotosAreStoredAndServed_data();
    void chatPhotosAreStoredAndServed();
    void chatBelongsToTheBearersStore();
    void stopIsPromptWithSlowReplyPending();
    void portOfAnotherServerIsRefused();
    void benchSetting_data();
    void benchSetting();
    void noBrotli_data();
    void noBrotli();

private:
    // Joins the backend's root address and a relative path as bytes. The relative paths here carry
    // no leading slash, and unknownPathIs404 expects the recorded path to be "/" followed by the
    // relative part. StrictMode makes an address the helper cannot parse come out invalid instead
    // of being repaired.
    QUrl url(const QByteArray& relative) const {
        return QUrl::fromEncoded(m_backend->rootUrl().toUtf8() + relative, QUrl::StrictMode);
    }
    // An empty bearer sends no Authorization header at all, which is how the anonymous 401 cases
    // are made.
    HttpResult get(const QByteArray& relative, const QString& bearer = {});
    HttpResult post(const QByteArray& relative, const Parts& parts, const QString& bearer = {});
    // Waits for the reply, copies what HttpResult holds and schedules the reply for deletion, so
    // callers never own the reply after this.
    HttpResult finish(QNetworkReply* reply);
    // Runs the login and then the password grant built from its reply. On failure it only warns,
    // so callers reading access_token then get an empty string and their next request is refused.
    QJsonObject signIn(const char* email, const char* password);  // the token reply

    // Both are recreated per case by init; benchSetting replaces the backend again to change a
    // setting before start.
    std::unique_ptr<LocalBackend> m_backend;
    std::unique_ptr<QNetworkAccessManager> m_nam;
};

// start() returns the port it listens on, or -1 when it is refused, as
// portOfAnotherServerIsRefused shows. A failing QVERIFY here fails the case before its body runs.
void TestLocalBackend::init() {
    m_backend = std::make_unique<LocalBackend>();
    QVERIFY(m_backend->start() > 0);
    m_nam = std::make_unique<QNetworkAccessManager>();
}

void TestLocalBackend::cleanup() {
    // The manager, with any replies it still parents, is destroyed before the backend that was
    // serving them.
    m_nam.reset();
    m_backend.reset();
}

HttpResult TestLocalBackend::finish(QNetworkReply* reply) {
    // QTRY_VERIFY2 returns from the enclosing function on failure, which needs a void function.
    // The immediately called lambda gives it one inside a function returning HttpResult. While
    // waiting, the macro spins the event loop so the reply can progress. On timeout the case is
    // marked failed, and finish still reads whatever the unfinished reply holds.
    [reply] { QTRY_VERIFY2(reply->isFinished(), "no reply"); }();
    HttpResult result;
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.body = reply->readAll();
    result.error = reply->error();
    // Deleted later rather than at once because the reply may still be emitting signals. The
    // multipart that post() parents to it goes with it.
    reply->deleteLater();
    return result;
}

HttpResult TestLocalBackend::get(const QByteArray& relative, const QString& bearer) {
    QNetworkRequest request(url(relative));
    if (!bearer.isEmpty()) {
        request.setRawHeader("Authorization", "Bearer " + bearer.toUtf8());
    }
    return finish(m_nam->get(request));
}

HttpResult TestLocalBackend::post(const QByteArray& relative, const Parts& parts,
                                  const QString& bearer) {
    // Created on the heap because the manager reads it while sending, after this function has
    // moved on to finish. QHttpMultiPart adds the boundary to the request's content type by
    // itself.
    auto* multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const Part& p : parts) {
        QHttpPart part;
        // Names are written between quotes without escaping; every name used here is plain text
        // without quotes.
        QByteArray disposition = "form-data; name=\"" + p.name + "\"";
        if (!p.filename.isEmpty()) {
            // A filename is what makes a part a file. The backend's recorded isFile is compared
            // against its presence in multipartFieldsKeepSentOrder.
            disposition += "; filename=\"" + p.filename + "\"";
        }
        part.setHeader(QNetworkRequest::ContentDispositionHeader, disposition);
        if (!p.contentType.isEmpty()) {
            part.setHeader(QNetworkRequest::ContentTypeHeader, p.contentType);
        }
        part.setBody(p.value);
        multipart->append(part);
    }
    QNetworkRequest request(url(relative));
    if (!bearer.isEmpty()) {
        request.setRawHeader("Authorization", "Bearer " + bearer.toUtf8());
    }
    QNetworkReply* reply = m_nam->post(request, multipart);
    // The multipart must outlive the upload. Parenting it to the reply frees it together with the
    // reply.
    multipart->setParent(reply);
    return finish(reply);
}

QJsonObject TestLocalBackend::signIn(const char* email, const char* password) {
    // The login's status is not checked here. A refused login leaves an empty data object, and the
    // grant built from it is refused, which triggers the warning below.
    const HttpResult login = post("app/v1/login/toko", loginParts(email, password));
    const HttpResult token =
        post("v1/oauth/token", passwordGrantParts(login.json()["data"].toObject()));
    if (token.status != 200) {
        qWarning() << "sign-in failed:" << login.body << token.body;
    }
    return token.json();
}

void TestLocalBackend::multipartFieldsKeepSentOrder() {
    // Bytes a naive parser trips over: line breaks, a NUL, and a dash run like a delimiter.
    static const char kHead[] = "\x89PNG\r\n\x1a\n\0\r\n--x\r\n";
    // sizeof kHead - 1 drops only the array's terminating NUL and keeps the embedded one. Building
    // from the char pointer alone would stop at the first NUL.
    const QByteArray fileBytes = QByteArray(kHead, sizeof kHead - 1) + "tail";
    // Fields are in no alphabetical order (z, a, m), so a backend that sorted them by name would
    // fail the per-index comparison below. The empty "m" checks that an empty value still counts
    // as a field, and "nama" carries multi-byte UTF-8.
    const Parts parts = {{"z", "last letter"},
                         {"a", "baris satu\r\nbaris dua"},
                         {"m", ""},
                         {"photo", fileBytes, "struk kasir.png", "image/png"},
                         {"nama", "Kopi Susu \xe2\x80\x93 Gula Aren"}};
    // The reply is ignored. The path is unknown, so it is answered with 404, but unknownPathIs404
    // shows such requests are still recorded with their fields.
    post("app/v1/anything", parts, QStringLiteral("token-xyz"));

    const QList<RecordedRequest> recorded = m_backend->requestsTo("app/v1/anything");
    QCOMPARE(recorded.size(), 1);
    const RecordedRequest& r = recorded.first();
    QCOMPARE(r.method, QStringLiteral("POST"));
    QCOMPARE(r.path, QStringLiteral("/app/v1/anything"));
    // Header lookups ignore case: "CONTENT-TYPE" and "authorization" are not the spellings the
    // manager sends.
    QVERIFY(r.header("CONTENT-TYPE").startsWith("multipart/form-data"));
    QCOMPARE(r.header("authorization"), QStringLiteral("Bearer token-xyz"));
    QVERIFY(!r.hasHeader("x-not-sent"));
    // The raw body is kept next to the parsed fields, so the file bytes, NUL and fake delimiter
    // included, can be found in it unchanged.
    QVERIFY(r.body.contains(fileBytes));

    QCOMPARE(r.fields.size(), parts.size());
    for (qsizetype i = 0; i < parts.size(); ++i) {
        // Names, filenames and content types are compared as decoded text and values as bytes.
        // Text parts, which set neither filename nor type, must read back as empty strings.
        QCOMPARE(r.fields[i].name, QString::fromUtf8(parts[i].name));
        QCOMPARE(r.fields[i].value, parts[i].value);
        QCOMPARE(r.fields[i].isFile, !parts[i].filename.isEmpty());
        QCOMPARE(r.fields[i].filename, QString::fromUtf8(parts[i].filename));
        QCOMPARE(r.fields[i].contentType, QString::fromUtf8(parts[i].contentType));
    }
    // fieldValue gives the value decoded from UTF-8: the three sent bytes come back as the single
    // en dash character.
    QCOMPARE(r.fieldValue("nama"), QStringLiteral("Kopi Susu \u2013 Gula Aren"));
    QVERIFY(r.hasField("m"));
    QVERIFY(!r.hasField("photo2"));
}

void TestLocalBackend::queryRecordedRawAndDecoded_data() {
    QTest::addColumn<QByteArray>("rawQuery");
    // A flat list of key/value pairs, in the order the backend should report them.
    QTest::addColumn<QStringList>("expected");  // key, value, key, value, ...

    QTest::newRow("store id first, then more")
        << QByteArray("id_toko=1&page=2") << QStringList{"id_toko", "1", "page", "2"};
    // In a query, '+' decodes to a space, while the next row's %2B decodes to a literal plus.
    QTest::newRow("plus is a space") << QByteArray("q=kopi+susu") << QStringList{"q", "kopi susu"};
    QTest::newRow("encoded plus stays a plus") << QByteArray("q=1%2B1") << QStringList{"q", "1+1"};
    QTest::newRow("utf-8 and encoded space")
        << QByteArray("q=Caf%C3%A9%20%26%20Resto") << QStringList{"q", "Caf\u00e9 & Resto"};
    QTest::newRow("repeats kept in order")
        << QByteArray("k=b&k=a") << QStringList{"k", "b", "k", "a"};
    // Only the first literal '=' splits key from value. In "f=a%3Db=c" the key is "f", and the
    // rest, with its encoded and literal equals signs, decodes to "a=b=c".
    QTest::newRow("split at the first equals sign")
        << QByteArray("f=a%3Db=c") << QStringList{"f", "a=b=c"};
    // A key with no '=' reads the same as one with an empty value.
    QTest::newRow("key without value, empty value")
        << QByteArray("flag&empty=") << QStringList{"flag", "", "empty", ""};
}

void TestLocalBackend::queryRecordedRawAndDecoded() {
    QFETCH(QByteArray, rawQuery);
    QFETCH(QStringList, expected);

    get("app/v1/toko?" + rawQuery);
    const QList<RecordedRequest> recorded = m_backend->requestsTo("app/v1/toko");
    QCOMPARE(recorded.size(), 1);
    // The raw query must match byte for byte, percent-encodings and plus signs as written, before
    // any decoding.
    QCOMPARE(recorded.first().rawQuery, rawQuery);
    QStringList decoded;
    // The decoded query is an ordered sequence of key/value pairs, so repeats keep their order
    // here.
    for (const auto& [key, value] : recorded.first().query) {
        decoded << key << value;
    }
    QCOMPARE(decoded, expected);
    // queryValue returns the first occurrence: for "k=b&k=a", expected[0] is "k", and the check
    // expects "b", not "a".
    QCOMPARE(recorded.first().queryValue(expected[0]), expected[1]);
}

void TestLocalBackend::signInRoundTrip_data() {
    QTest::addColumn<QByteArray>("loginPath");
    QTest::addColumn<QByteArray>("email");
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<int>("storeId");
    // 0 for the owners' rows, whose login reply carries id_kasir 0. Only the cashier row has a
    // cashier id.
    QTest::addColumn<int>("kasirId");
    QTest::addColumn<int>("statusToko");
    QTest::addColumn<int>("statusAkun");

    QTest::newRow("owner, head office")
        << QByteArray("app/v1/login/toko") << QByteArray(LocalBackend::kOwnerEmail)
        << QByteArray(LocalBackend::kOwnerPassword) << LocalBackend::kHeadOfficeStoreId << 0 << 1
        << 1;
    QTest::newRow("cashier, head office")
        << QByteArray("app/v1/login/kasir") << QByteArray(LocalBackend::kCashierEmail)
        << QByteArray(LocalBackend::kCashierPassword) << LocalBackend::kHeadOfficeStoreId
        << LocalBackend::kCashierId << 1 << 1;
    QTest::newRow("owner, branch")
        << QByteArray("app/v1/login/toko") << QByteArray(LocalBackend::kBranchOwnerEmail)
        << QByteArray(LocalBackend::kBranchOwnerPassword) << LocalBackend::kBranchStoreId << 0 << 2
        << 1;
    // The inactive store's owner still signs in and reads the store. Only the store record's
    // status_akun differs, 2 instead of the 1 of the other rows.
    QTest::newRow("owner, inactive store")
        << QByteArray("app/v1/login/toko") << QByteArray(LocalBackend::kInactiveOwnerEmail)
        << QByteArray(LocalBackend::kInactiveOwnerPassword) << LocalBackend::kInactiveStoreId << 0
        << 1 << 2;
}

void TestLocalBackend::signInRoundTrip() {
    QFETCH(QByteArray, loginPath);
    QFETCH(QByteArray, email);
    QFETCH(QByteArray, password);
    QFETCH(int, storeId);
    QFETCH(int, kasirId);
    QFETCH(int, statusToko);
    QFETCH(int, statusAkun);

    const HttpResult login = post(loginPath, loginParts(email, password));
    QCOMPARE(login.status, 200);
    QCOMPARE(login.json()["success"], QJsonValue(true));
    // The exact success text is part of the contract, as is the refusal text in loginRefused.
    QCOMPARE(login.json()["message"], QJsonValue("Login Berhasil"));
    const QJsonObject grant = login.json()["data"].toObject();
    QCOMPARE(grant["grant_type"], QJsonValue("password"));
    QCOMPARE(grant["username"], QJsonValue(QString::fromUtf8(email)));
    // Numbers, not texts: the client reads them as such.
    QVERIFY(grant["client_id"].isDouble());
    QCOMPARE(grant["client_id"].toInt(), LocalBackend::kOAuthClientId);
    QVERIFY(grant["id_toko"].isDouble());
    QCOMPARE(grant["id_toko"].toInt(), storeId);
    QVERIFY(grant["id_kasir"].isDouble());
    QCOMPARE(grant["id_kasir"].toInt(), kasirId);
    // The grant's password is a value handed out by the backend, not the one typed in.
    // tokenRefused shows that sending the sign-in password at the token endpoint is refused.
    QVERIFY(!grant["password"].toString().isEmpty());
    QVERIFY(grant["password"].toString() != QString::fromUtf8(password));

    const HttpResult token = post("v1/oauth/token", passwordGrantParts(grant));
    QCOMPARE(token.status, 200);
    QCOMPARE(token.json()["token_type"], QJsonValue("Bearer"));
    QCOMPARE(token.json()["expires_in"], QJsonValue(31536000));
    const QString access = token.json()["access_token"].toString();
    QVERIFY(!access.isEmpty());
    QVERIFY(!token.json()["refresh_token"].toString().isEmpty());
    QVERIFY(!token.json().contains("success"));  // the token reply has no envelope

    const QByteArray tokoPath = "app/v1/toko?id_toko=" + QByteArray::number(storeId);
    const HttpResult anonymous = get(tokoPath);
    // Without a bearer, or with an unknown one, the store endpoint answers 401 with a body holding
    // only "message", no success envelope.
    QCOMPARE(anonymous.status, 401);
    QCOMPARE(anonymous.json(), QJsonObject({{"message", "Unauthenticated."}}));
    QCOMPARE(get(tokoPath, QStringLiteral("not-a-token")).status, 401);

    const HttpResult toko = get(tokoPath, access);
    QCOMPARE(toko.status, 200);
    QCOMPARE(toko.json()["success"], QJsonValue(true));
    const QJsonObject store = toko.json()["data"].toObject();
    // The served store must equal the backend's own record for that id, field for field.
    QCOMPARE(store, m_backend->store(storeId));
    QCOMPARE(store["id"], QJsonValue(storeId));
    QCOMPARE(store["status_toko"], QJsonValue(statusToko));
    QCOMPARE(store["status_akun"], QJsonValue(statusAkun));
    // last() is the request just made with the access token. The recorded Authorization header
    // keeps the bearer as sent.
    QCOMPARE(m_backend->requestsTo("app/v1/toko").last().header("Authorization"),
             "Bearer " + access);
}

void TestLocalBackend::loginRefused_data() {
    QTest::addColumn<QByteArray>("loginPath");
    QTest::addColumn<QByteArray>("email");
    QTest::addColumn<QByteArray>("password");

    QTest::newRow("wrong password")
        << QByteArray("app/v1/login/toko") << QByteArray(LocalBackend::kOwnerEmail)
        << QByteArray("toko12346");
    QTest::newRow("unknown e-mail")
        << QByteArray("app/v1/login/toko") << QByteArray("siapa@sorvina.local")
        << QByteArray(LocalBackend::kOwnerPassword);
    // A real password of another account is refused, so passwords are checked per account rather
    // than against any known password.
    QTest::newRow("another account's password")
        << QByteArray("app/v1/login/toko") << QByteArray(LocalBackend::kOwnerEmail)
        << QByteArray(LocalBackend::kBranchOwnerPassword);
    // Each login path accepts only its own kind of account. This row and the next cross them and
    // expect a refusal both ways.
    QTest::newRow("cashier at the owners' login")
        << QByteArray("app/v1/login/toko") << QByteArray(LocalBackend::kCashierEmail)
        << QByteArray(LocalBackend::kCashierPassword);
    QTest::newRow("owner at the cashiers' login")
        << QByteArray("app/v1/login/kasir") << QByteArray(LocalBackend::kOwnerEmail)
        << QByteArray(LocalBackend::kOwnerPassword);
    QTest::newRow("empty") << QByteArray("app/v1/login/toko") << QByteArray() << QByteArray();
}

void TestLocalBackend::loginRefused() {
    QFETCH(QByteArray, loginPath);
    QFETCH(QByteArray, email);
    QFETCH(QByteArray, password);

    const HttpResult login = post(loginPath, loginParts(email, password));
    // A refused login still answers 200. Only the envelope's success false and its message tell
    // the client it failed.
    QCOMPARE(login.status, 200);
    QCOMPARE(login.json(),
             QJsonObject({{"success", false}, {"message", "Email / Password Salah"}}));
}

void TestLocalBackend::tokenRefused_data() {
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QByteArray>("value");

    // Each row changes exactly one field of a grant the backend has just accepted.
    QTest::newRow("sign-in password instead of the handed-out one")
        << QByteArray("password") << QByteArray(LocalBackend::kOwnerPassword);
    QTest::newRow("another account's user name")
        << QByteArray("username") << QByteArray(LocalBackend::kBranchOwnerEmail);
    QTest::newRow("wrong client secret") << QByteArray("client_secret") << QByteArray("x");
    QTest::newRow("wrong client id") << QByteArray("client_id") << QByteArray("3");
    QTest::newRow("refresh grant type") << QByteArray("grant_type") << QByteArray("refresh_token");
}

void TestLocalBackend::tokenRefused() {
    QFETCH(QByteArray, field);
    QFETCH(QByteArray, value);

    const HttpResult login = post(
        "app/v1/login/toko", loginParts(LocalBackend::kOwnerEmail, LocalBackend::kOwnerPassword));
    Parts parts = passwordGrantParts(login.json()["data"].toObject());
    // Sending the untouched grant first shows the refusal below comes from the one changed field,
    // not from the grant itself.
    QCOMPARE(post("v1/oauth/token", parts).status, 200);  // the grant as handed out works
    for (Part& p : parts) {
        if (p.name == field) {
            p.value = value;
        }
    }
    const HttpResult token = post("v1/oauth/token", parts);
    QCOMPARE(token.status, 401);
    // A refused grant answers 401 with error "invalid_grant" and no access token.
    QCOMPARE(token.json()["error"], QJsonValue("invalid_grant"));
    QVERIFY(!token.json().contains("access_token"));
}

void TestLocalBackend::refreshRotatesBothTokens() {
    const QJsonObject first = signIn(LocalBackend::kOwnerEmail, LocalBackend::kOwnerPassword);
    const QString oldAccess = first["access_token"].toString();
    const QString oldRefresh = first["refresh_token"].toString();
    QCOMPARE(get("app/v1/toko?id_toko=" + kHeadId, oldAccess).status, 200);

    const HttpResult refreshed = post("v1/oauth/token/refresh", refreshParts(oldRefresh));
    QCOMPARE(refreshed.status, 200);
    QCOMPARE(refreshed.json()["token_type"], QJsonValue("Bearer"));
    const QString newAccess = refreshed.json()["access_token"].toString();
    const QString newRefresh = refreshed.json()["refresh_token"].toString();
    QVERIFY(!newAccess.isEmpty() && newAccess != oldAccess);
    QVERIFY(!newRefresh.isEmpty() && newRefresh != oldRefresh);

    // After a refresh the old access token is refused, so at most one access token per session
    // works at a time.
    QCOMPARE(get("app/v1/toko?id_toko=" + kHeadId, oldAccess).status, 401);
    QCOMPARE(get("app/v1/toko?id_toko=" + kHeadId, newAccess).status, 200);

    // A refresh token works once. Its reuse is refused with 401 and no new tokens.
    const HttpResult reused = post("v1/oauth/token/refresh", refreshParts(oldRefresh));
    QCOMPARE(reused.status, 401);
    QVERIFY(!reused.json().contains("access_token"));
    // A refused refresh must not cost the session its current tokens.
    QCOMPARE(get("app/v1/toko?id_toko=" + kHeadId, newAccess).status, 200);

    QCOMPARE(post("v1/oauth/token/refresh", refreshParts(newRefresh)).status, 200);
    // Three attempts were made (the first refresh, the refused reuse and the final refresh), and
    // all three count, refused ones included. The password grants go to v1/oauth/token and are not
    // counted.
    QCOMPARE(m_backend->refreshCount(), 3);
    QCOMPARE(m_backend->requestsTo("v1/oauth/token/refresh").size(), 3);
}

void TestLocalBackend::expiredAccessTokensNeedRefresh() {
    const QJsonObject owner = signIn(LocalBackend::kOwnerEmail, LocalBackend::kOwnerPassword);
    const QJsonObject branch =
        signIn(LocalBackend::kBranchOwnerEmail, LocalBackend::kBranchOwnerPassword);

    // Expiry hits every session's access token, as both stores' 401s show, while refresh tokens
    // keep working.
    m_backend->expireAccessTokens();
    QCOMPARE(get("app/v1/toko?id_toko=" + kHeadId, owner["access_token"].toString()).status, 401);
    QCOMPARE(get("app/v1/toko?id_toko=" + kBranchId, branch["access_token"].toString()).status,
             401);
    // Unauthenticated endpoints do not care.
    QCOMPARE(post("app/v1/login/toko",
                  loginParts(LocalBackend::kOwnerEmail, LocalBackend::kOwnerPassword))
                 .json()["success"],
             QJsonValue(true));

    const HttpResult refreshed =
        post("v1/oauth/token/refresh", refreshParts(owner["refresh_token"].toString()));
    QCOMPARE(refreshed.status, 200);
    QCOMPARE(
        get("app/v1/toko?id_toko=" + kHeadId, refreshed.json()["access_token"].toString()).status,
        200);
    // Only the one refresh made in this case is counted; the sign-ins are not.
    QCOMPARE(m_backend->refreshCount(), 1);
}

void TestLocalBackend::faults_data() {
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<int>("status");
    // An empty body means the store's normal success reply is expected byte for byte.
    QTest::addColumn<QByteArray>("body");  // empty: the normal store reply
    QTest::addColumn<bool>("networkError");

    QTest::newRow("server error") << Fault::status(500) << 500
                                  << QByteArray(R"({"message":"Server Error","success":false})")
                                  << false;
    QTest::newRow("forbidden") << Fault::status(403) << 403
                               << QByteArray(R"({"message":"Forbidden","success":false})") << false;
    // A 2xx status fault changes only the status and keeps the normal body. Non-2xx statuses get a
    // default error envelope, as the two rows above show.
    QTest::newRow("2xx keeps the normal body")
        << Fault::status(201) << 201 << QByteArray() << false;
    QTest::newRow("exact body") << Fault::body(422, R"({"errors":{"nama":["wajib"]}})") << 422
                                << QByteArray(R"({"errors":{"nama":["wajib"]}})") << false;
    QTest::newRow("success false")
        << Fault::successFalse(QStringLiteral("Stok tidak cukup")) << 200
        << QByteArray(R"({"message":"Stok tidak cukup","success":false})") << false;
    QTest::newRow("success false, default message")
        << Fault::successFalse() << 200 << QByteArray(R"({"message":"Gagal","success":false})")
        << false;
    // A slow fault delays the reply but leaves its status and body as normal.
    QTest::newRow("slow") << Fault::slow(400) << 200 << QByteArray() << false;
    // A drop gives no HTTP status at all, so only the transport failure is checked.
    QTest::newRow("dropped") << Fault::drop() << 0 << QByteArray() << true;
}

void TestLocalBackend::faults() {
    QFETCH(Fault, fault);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, networkError);

    const QString access =
        signIn(LocalBackend::kOwnerEmail, LocalBackend::kOwnerPassword)["access_token"].toString();
    // QJsonObject keeps its keys sorted, and compact output has no spaces, so "data" comes before
    // "success". The backend's reply must be exactly these bytes.
    const QByteArray normal =
        QJsonDocument(QJsonObject{{"success", true},
                                  {"data", m_backend->store(LocalBackend::kHeadOfficeStoreId)}})
            .toJson(QJsonDocument::Compact);

    // The fault applies to the next two requests on this path. The third request after it is
    // answered normally.
    m_backend->failNext("app/v1/toko", fault, 2);
    for (int i = 0; i < 2; ++i) {
        const HttpResult faulted = get("app/v1/toko?id_toko=" + kHeadId, access);
        // For a dropped reply there is no status or body to compare, only the transport failure.
        QCOMPARE(faulted.transportFailed(), networkError);
        if (!networkError) {
            QCOMPARE(faulted.status, status);
            QCOMPARE(faulted.body, body.isEmpty() ? normal : body);
        }
    }
    const HttpResult after = get("app/v1/toko?id_toko=" + kHeadId, access);
    QCOMPARE(after.status, 200);
    QCOMPARE(after.body, normal);
    // Two faulted requests plus the normal one give three recorded requests.
    QCOMPARE(m_backend->requestsTo("app/v1/toko").size(), 3);  // faulted ones are recorded too
}

// A held reply goes only on a release made after its request arrived, whatever
// else the backend answers meanwhile: tests decide by it, not by a clock.
void TestLocalBackend::heldRepliesWaitForTheRelease_data() {
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    // With a held fault and no body of its own, the reply is what the path normally gives: the
    // unknown path's 404.
    QTest::newRow("normal reply") << Fault::held() << 404
                                  << QByteArray(R"({"message":"Not found","success":false})");
    QTest::newRow("exact body") << Fault::heldBody(200, R"({"success":true,"data":"lama"})") << 200
                                << QByteArray(R"({"success":true,"data":"lama"})");
}

void TestLocalBackend::heldRepliesWaitForTheRelease() {
    QFETCH(Fault, fault);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    // Nothing has arrived yet, so this release finds no held reply. The request sent next must
    // still be held.
    m_backend->releaseHeld();  // before the request: lets nothing go
    m_backend->failNext("app/v1/tidak-ada", fault);
    QNetworkReply* pending = m_nam->get(QNetworkRequest(url("app/v1/tidak-ada")));
    // Waiting until the backend has recorded the request ensures the release below comes after its
    // arrival.
    QTRY_COMPARE(m_backend->requests().size(), 1);
    // A second request on the same path is answered at once with its normal 404. The fault was
    // used up by the first request, and the held reply does not block others.
    QCOMPARE(get("app/v1/tidak-ada").status, 404);
    QVERIFY(!pending->isFinished());
    // Only now does the held reply go, with the fault's status and body.
    m_backend->releaseHeld();
    const HttpResult released = finish(pending);
    QCOMPARE(released.status, status);
    QCOMPARE(released.body, body);
}

void TestLocalBackend::dropAfterRouteAndTheRepeat_data() {
    QTest::addColumn<Fault::Repeat>("repeat");
    QTest::addColumn<int>("postings");  // that reach the backend
    QTest::addColumn<int>("sales");     // that it records
    // Cut mid-reply: the client has bytes and gives up; nothing is sent again.
    QTest::newRow("refused") << Fault::Repeat::Refused << 1 << 1;
    // Closed before any byte: Qt's own multipart posting is sent again at once,
    // and taken again, without lines, as a permissive server takes it.
    QTest::newRow("accepted") << Fault::Repeat::Accepted << 2 << 2;
}

// The sale is recorded before the reply is lost, whichever way it is lost.
void TestLocalBackend::dropAfterRouteAndTheRepeat() {
    QFETCH(Fault::Repeat, repeat);
    QFETCH(int, postings);
    QFETCH(int, sales);
    const QString access =
        signIn(LocalBackend::kOwnerEmail, LocalBackend::kOwnerPassword)["access_token"].toString();
    // The sale needs a real cart line. A product of the head office is put in the cart, and the
    // new line's id is read from the backend's cart lines, where it is last.
    const QJsonObject product = m_backend->products(LocalBackend::kHeadOfficeStoreId).first();
    const HttpResult added = post("app/v1/keranjang/store",
                                  {{"id_toko", kHeadId},
                                   {"id_kasir", "0"},
                                   {"id_barang", QByteArray::number(product.value("id").toInt())},
                                   {"qty", "1"}},
                                  access);
    QVERIFY(added.json()["success"].toBool());
    const QByteArray line = QByteArray::number(
        m_backend->cartLines(LocalBackend::kHeadOfficeStoreId).last()["id"].toInt());
    const QByteArray price = QByteArray::number(product.value("harga_jual").toInteger());
    // Total equals subtotal with no discount or tax, and the payment covers it exactly, so the
    // change is 0.
    const Parts sale{{"id_toko", kHeadId},      {"id_kasir", "0"},        {"id_keranjang", line},
                     {"subtotal", price},       {"diskon", "0"},          {"pajak", "0"},
                     {"total", price},          {"pembayaran", price},    {"kembalian", "0"},
                     {"status_transaksi", "1"}, {"jenis_pembayaran", "1"}};
    const QString path = QStringLiteral("app/v1/transaksikasir/tunaistore");
    // Sales already recorded for the store before this posting, so the counts below measure only
    // what this case adds.
    const int before = m_backend->sales(LocalBackend::kHeadOfficeStoreId).size();

    m_backend->failNext(path, Fault::dropAfterRoute(repeat));
    const HttpResult dropped = post(path.toUtf8(), sale, access);
    // Postings counted per row: 1 when the client gives up, 2 when Qt repeats the request.
    QCOMPARE(m_backend->requestsTo(path).size(), postings);
    const QList<QJsonObject> recorded = m_backend->sales(LocalBackend::kHeadOfficeStoreId);
    QCOMPARE(recorded.size(), before + sales);
    // The first new sale carries the cart line's id, stored as text.
    QCOMPARE(recorded.at(before).value("id_keranjang").toString(), QString::fromUtf8(line));
    if (repeat == Fault::Repeat::Refused) {
        QVERIFY(dropped.transportFailed());
    } else {
        QCOMPARE(dropped.status, 200);
        QVERIFY(dropped.json()["success"].toBool());
        // In the accepted case the reply that arrives belongs to the repeat. Its data is the id of
        // the last recorded sale, the second one.
        QCOMPARE(dropped.json()["data"].toInt(), recorded.last().value("id").toInt());
    }
    // Only the one request after the drop is taken so: lines already sold are refused again.
    const HttpResult again = post(path.toUtf8(), sale, access);
    // The repeat is refused in a 200 reply with success false, and the store's sale count stays
    // where the drop left it.
    QCOMPARE(again.status, 200);
    QVERIFY(!again.json()["success"].toBool());
    QCOMPARE(m_backend->sales(LocalBackend::kHeadOfficeStoreId).size(), before + sales);
}

// A client on a busy machine may write its request seconds after it connected,
// and a posting is never sent twice: the backend waits for it.
void TestLocalBackend::lateRequestIsStillTaken() {
    // A multipart body written by hand with the boundary "b". Its size goes into Content-Length
    // below.
    const QByteArray body = "--b\r\nContent-Disposition: form-data; name=\"email\"\r\n\r\n"
                            "lambat@warung.id\r\n--b--\r\n";
    // A raw socket rather than the network manager, so the time between connecting and writing is
    // in the test's hands.
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), quint16(m_backend->port()));
    QVERIFY(socket.waitForConnected(TestSupport::kWaitMs));
    // The stall itself (a thread held by a busy machine), not a wait for an outcome.
    QTest::qWait(3000);
    socket.write("POST /app/v1/verifikasiemail/store HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                 "Content-Type: multipart/form-data; boundary=b\r\nContent-Length: " +
                 QByteArray::number(body.size()) + "\r\n\r\n" + body);
    QByteArray reply;
    // QTRY re-evaluates the whole expression on each round, so every pass appends what has
    // arrived. It stops once the header's blank line is in.
    QTRY_VERIFY((reply += socket.readAll()).contains("\r\n\r\n"));
    // On failure the message shows the reply received so far.
    QVERIFY2(reply.startsWith("HTTP/1.1 200"), reply.constData());
    QCOMPARE(m_backend->requestsTo("app/v1/verifikasiemail/store").size(), 1);
}

void TestLocalBackend::faultsQueueAndPersistUntilCleared() {
    const QString access =
        signIn(LocalBackend::kOwnerEmail, LocalBackend::kOwnerPassword)["access_token"].toString();

    // The lambda sets the fault immediately before its request, so the fault and the request it
    // hits sit together.
    const HttpResult malformed = [&] {
        m_backend->failNext("app/v1/toko", Fault::malformed());
        return get("app/v1/toko?id_toko=" + kHeadId, access);
    }();
    QCOMPARE(malformed.status, 200);
    QJsonParseError parseError;
    QJsonDocument::fromJson(malformed.body, &parseError);
    QVERIFY(!malformed.body.isEmpty());
    // A malformed reply keeps status 200 with a body that is not empty and does not parse as JSON.
    QVERIFY(parseError.error != QJsonParseError::NoError);

    // Queued in the order set; other paths untouched.
    m_backend->failNext("app/v1/toko", Fault::status(503));
    // With or without a leading slash, the path is the same one. This fault queues behind the 503
    // rather than beside it.
    m_backend->failNext("/app/v1/toko", Fault::successFalse(QStringLiteral("Sibuk")));
    // A request on another path gets its own normal answer and does not use up the queued faults.
    QCOMPARE(get("app/v1/login/toko").status, 404);
    QCOMPARE(get("app/v1/toko?id_toko=" + kHeadId, access).status, 503);
    QCOMPARE(get("app/v1/toko?id_toko=" + kHeadId, access).json()["message"], QJsonValue("Sibuk"));
    // The two queued faults were used in the order set, and the third request finds the store's
    // normal success.
    QCOMPARE(get("app/v1/toko?id_toko=" + kHeadId, access).json()["success"], QJsonValue(true));

    // A count of -1 keeps the fault for every request on the path until clearFaults, as the four
    // 500s show.
    m_backend->failNext("app/v1/toko", Fault::status(500), -1);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(get("app/v1/toko?id_toko=" + kHeadId, access).status, 500);
    }
    m_backend->clearFaults();
    QCOMPARE(get("app/v1/toko?id_toko=" + kHeadId, access).status, 200);

    // A fault on the refresh path still counts as a refresh request.
    m_backend->failNext("v1/oauth/token/refresh", Fault::status(500));
    QCOMPARE(post("v1/oauth/token/refresh", refreshParts("whatever")).status, 500);
    // The faulted request counts as this case's single refresh, even though the refresh itself
    // never ran.
    QCOMPARE(m_backend->refreshCount(), 1);
}

void TestLocalBackend::unknownPathIs404_data() {
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("relative");

    QTest::newRow("GET unknown") << QByteArray("GET")
                                 << QByteArray("app/v1/tidak-ada?id_toko=" + kHeadId);
    QTest::newRow("POST unknown") << QByteArray("POST") << QByteArray("app/v1/tidak-ada");
    // A GET on a path that only takes POST answers 404, the same as an unknown path.
    QTest::newRow("GET of a POST endpoint") << QByteArray("GET") << QByteArray("app/v1/login/toko");
    // Paths match whole. A known path followed by more segments is unknown.
    QTest::newRow("known path with a tail") << QByteArray("GET") << QByteArray("app/v1/toko/1");
    QTest::newRow("root") << QByteArray("GET") << QByteArray("");
}

void TestLocalBackend::unknownPathIs404() {
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, relative);

    // The POST carries one field so that a multipart body is sent, as for real postings.
    const HttpResult result = method == "GET" ? get(relative) : post(relative, {{"a", "1"}});
    QCOMPARE(result.status, 404);
    // Compared as objects, so the key order of the body does not matter here.
    QCOMPARE(result.json(), QJsonObject({{"success", false}, {"message", "Not found"}}));

    const QList<RecordedRequest> all = m_backend->requests();
    QCOMPARE(all.size(), 1);
    QCOMPARE(all.first().method, QString::fromLatin1(method));
    // The path is recorded with a leading slash and without its query. For the root row it is just
    // "/".
    QCOMPARE(all.first().path, "/" + QString::fromUtf8(relative.split('?').first()));
    m_backend->clearRequests();
    // clearRequests empties the record of requests.
    QVERIFY(m_backend->requests().isEmpty());
}

void TestLocalBackend::storeRecordPatches() {
    const QString access =
        signIn(LocalBackend::kOwnerEmail, LocalBackend::kOwnerPassword)["access_token"].toString();

    // setStoreField adds or overwrites a field. An undefined value removes it, as the later check
    // on qris_statis shows, and an unknown store id changes nothing and creates no store.
    m_backend->setStoreField(LocalBackend::kHeadOfficeStoreId, "pin_ppob", "bm90LWEtcGlu");
    m_backend->setStoreField(LocalBackend::kHeadOfficeStoreId, "saldo_ppob", 75000);
    m_backend->setStoreField(LocalBackend::kHeadOfficeStoreId, "qris_statis",
                             QJsonValue::Undefined);
    m_backend->setStoreField(99, "nama", "Tidak Ada");

    const QJsonObject store =
        get("app/v1/toko?id_toko=" + kHeadId, access).json()["data"].toObject();
    QCOMPARE(store["pin_ppob"], QJsonValue("bm90LWEtcGlu"));
    QCOMPARE(store["saldo_ppob"], QJsonValue(75000));
    QVERIFY(!store.contains("qris_statis"));
    // Fields not patched stay as seeded.
    QCOMPARE(store["nama"],
             m_backend->store(LocalBackend::kHeadOfficeStoreId)["nama"]);  // the rest as seeded

    QVERIFY(m_backend->store(99).isEmpty());
    // An unknown id, a non-numeric id and a missing id all give the same "Toko tidak ditemukan"
    // envelope.
    for (const QByteArray& query :
         {QByteArray("id_toko=99"), QByteArray("id_toko=satu"), QByteArray("")}) {
        QCOMPARE(get("app/v1/toko?" + query, access).json(),
                 QJsonObject({{"success", false}, {"message", "Toko tidak ditemukan"}}));
    }
}

void TestLocalBackend::chatPhotosAreStoredAndServed_data() {
    QTest::addColumn<QByteArray>("filename");
    // The message text is a generated name ending in "-" followed by the cleaned file name. Only
    // that ending is checked.
    QTest::addColumn<QString>("stored");  // the end of the stored name; empty: refused
    QTest::addColumn<QString>("message");
    QTest::newRow("png") << QByteArray("nota.png") << "-nota.png"
                         << "Foto terkirim";
    // The extension is matched case-insensitively, and .JPEG is stored as .jpg while the base
    // keeps its case.
    QTest::newRow("jpeg as jpg") << QByteArray("Rak.JPEG") << "-Rak.jpg"
                                 << "Foto terkirim";
    // Slashes are removed and dots kept: "../../x.jpg" ends as "....x.jpg".
    QTest::newRow("a path loses its slashes") << QByteArray("../../x.jpg") << "-....x.jpg"
                                              << "Foto terkirim";
    QTest::newRow("gif") << QByteArray("a.gif") << ""
                         << "Foto harus berformat jpg atau png";
    // A name with no dot has no extension, even when the name is "png", so it is refused.
    QTest::newRow("no extension") << QByteArray("png") << ""
                                  << "Foto harus berformat jpg atau png";
}

void TestLocalBackend::chatPhotosAreStoredAndServed() {
    QFETCH(QByteArray, filename);
    QFETCH(QString, stored);
    QFETCH(QString, message);
    const QString access =
        signIn(LocalBackend::kOwnerEmail, LocalBackend::kOwnerPassword)["access_token"].toString();
    const qsizetype before = m_backend->messages(LocalBackend::kHeadOfficeStoreId).size();
    // The bytes are no picture and the content type is generic, so acceptance here rests on the
    // file name alone.
    const QJsonObject reply =
        post("app/v1/pesan/storephoto",
             {{"id_toko", kHeadId},
              {"photo", "bytes of a picture", filename, "application/octet-stream"}},
             access)
            .json();
    QCOMPARE(reply["message"].toString(), message);
    QCOMPARE(reply["success"].toBool(), !stored.isEmpty());
    const QJsonArray messages = m_backend->messages(LocalBackend::kHeadOfficeStoreId);
    if (stored.isEmpty()) {
        QCOMPARE(messages.size(), before);
        return;
    }
    QCOMPARE(messages.size(), before + 1);
    const QJsonObject last = messages.last().toObject();
    // For a photo, the message text is the stored file name.
    const QString name = last["pesan"].toString();
    QVERIFY2(name.endsWith(stored), qPrintable(name));
    QCOMPARE(last["email_pengirim"].toString(), QString(LocalBackend::kOwnerEmail));
    QCOMPARE(last["status_admin"].toInt(), 0);
    // The stored photo is served without a bearer, under its store's folder. The name is
    // percent-encoded for the address, and the bytes come back unchanged.
    const HttpResult served =
        get("images/pesan/toko/" + kHeadId + "/" + QUrl::toPercentEncoding(name), QString());
    QCOMPARE(served.status, 200);
    QCOMPARE(served.body, QByteArray("bytes of a picture"));
}

// A bearer reads and writes its own store's chat only; the seeded one spans days.
void TestLocalBackend::chatBelongsToTheBearersStore() {
    const QString owner =
        signIn(LocalBackend::kOwnerEmail, LocalBackend::kOwnerPassword)["access_token"].toString();
    const QJsonObject own = get("app/v1/pesan/list?id_toko=" + kHeadId, owner).json();
    QVERIFY(own["success"].toBool());
    QSet<QString> days;
    bool fromSupport = false;
    for (const QJsonValue& row : own["data"].toArray()) {
        // The first ten characters of created_at are taken as the day, and at least two distinct
        // days must appear.
        days.insert(row["created_at"].toString().left(10));
        fromSupport =
            fromSupport || row["email_pengirim"] == QJsonValue(LocalBackend::kSupportEmail);
    }
    QVERIFY(days.size() >= 2);
    QVERIFY(fromSupport);
    // Another store's chat is refused to this bearer: a list request gets success false, a posting
    // gets 404, and no bearer at all gets 401.
    QCOMPARE(get("app/v1/pesan/list?id_toko=" + kBranchId, owner).json()["success"].toBool(),
             false);
    QCOMPARE(post("app/v1/pesan/store", {{"id_toko", kBranchId}, {"pesan", "x"}}, owner).status,
             404);
    QCOMPARE(get("app/v1/pesan/list?id_toko=" + kHeadId).status, 401);

    // Reading support's messages clears the unread count.
    QCOMPARE(get("app/v1/pesan/jumlah?id_toko=" + kHeadId, owner).json()["data"].toInt(), 2);
    QCOMPARE(post("app/v1/pesan/update", {{"id_toko", kHeadId}}, owner).status, 200);
    QCOMPARE(get("app/v1/pesan/jumlah?id_toko=" + kHeadId, owner).json()["data"].toInt(), 0);
}

void TestLocalBackend::stopIsPromptWithSlowReplyPending() {
    // Connections left idle, and one waiting on a slow reply.
    QNetworkReply* first = m_nam->get(QNetworkRequest(url("app/v1/tidak-ada")));
    QNetworkReply* second = m_nam->get(QNetworkRequest(url("app/v1/tidak-ada")));
    QCOMPARE(finish(first).status, 404);
    QCOMPARE(finish(second).status, 404);
    // A 60 s delay; only the stop can end the wait within the test's time.
    m_backend->failNext("app/v1/tidak-ada", Fault::slow(60000));
    QNetworkReply* pending = m_nam->get(QNetworkRequest(url("app/v1/tidak-ada")));
    // The third request is recorded, so the backend is now inside the slow wait.
    QTRY_COMPARE(m_backend->requests().size(), 3);
    QVERIFY(!pending->isFinished());

    const int endedBefore = m_backend->waitsEndedByStop();
    m_backend->stop();
    // The slow reply's wait was ended by the stop, not waited out (the time it
    // takes is measured in bench/bench_local_backend).
    QCOMPARE(m_backend->waitsEndedByStop(), endedBefore + 1);
    QCOMPARE(m_backend->port(), -1);
    // Collects the pending reply so it is freed. Its outcome is not checked.
    finish(pending);

    // Starts again on request, with the same data.
    QVERIFY(m_backend->start() > 0);
    QCOMPARE(get("app/v1/tidak-ada").status, 404);
    // Recorded requests survive the stop: the three before it plus this one make 4.
    QCOMPARE(m_backend->requests().size(), 4);
}

// A port another server listens on is refused, also when that server is another
// backend: sharing it, each would get some of the connections, the sign-in too.
void TestLocalBackend::portOfAnotherServerIsRefused() {
    // A plain server on a free localhost port, whose number start() is then asked to take.
    QTcpServer other;
    QVERIFY(other.listen(QHostAddress::LocalHost));
    LocalBackend second;
    QCOMPARE(second.start(other.serverPort()), -1);
    LocalBackend third;
    // The port of the backend already running is refused just as the other server's was.
    QCOMPARE(third.start(m_backend->port()), -1);
    QCOMPARE(get("app/v1/tidak-ada").status, 404);
    // The running backend still answers, and only this one request is recorded, so neither refused
    // start took any of its connections.
    QCOMPARE(m_backend->requests().size(), 1);
}

// Tests see every connection closed and replies compressed for a client that
// accepts it; the benchmarks' setting keeps connections open and sends plain bytes.
void TestLocalBackend::benchSetting_data() {
    QTest::addColumn<bool>("keepAliveUncompressed");
    QTest::newRow("as tests see it") << false;
    QTest::newRow("for benchmarks") << true;
}

void TestLocalBackend::benchSetting() {
    QFETCH(bool, keepAliveUncompressed);
    // Replaces the backend init started, because the setting has to be made before start().
    m_backend = std::make_unique<LocalBackend>();
    m_backend->setKeepAliveUncompressed(keepAliveUncompressed);
    QVERIFY(m_backend->start() > 0);
    // More than the library's default of five requests per connection.
    for (int i = 0; i < 7; ++i) {
        QNetworkRequest request(url("app/v1/tidak-ada"));
        // With Accept-Encoding set by hand, the manager passes gzip bytes on without decoding
        // them. The body is therefore parsed only in the plain setting below.
        request.setRawHeader("Accept-Encoding", "gzip");
        QNetworkReply* reply = m_nam->get(request);
        QTRY_VERIFY(reply->isFinished());
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);
        // Seven requests, each one checked: in the tests' setting every reply closes its
        // connection and is gzip-compressed, and in the benchmarks' setting neither happens.
        QCOMPARE(reply->rawHeader("Connection").toLower() == "close", !keepAliveUncompressed);
        QCOMPARE(reply->rawHeader("Content-Encoding") == "gzip", !keepAliveUncompressed);
        if (keepAliveUncompressed) {
            QCOMPARE(QJsonDocument::fromJson(reply->readAll())["success"], QJsonValue(false));
        }
        reply->deleteLater();
    }
}

// Brotli at the library's setting took 0.4 s for a page of a thousand rows,
// time a client counts as the server's: replies go in gzip, which the client
// also reads, whatever else it offers.
void TestLocalBackend::noBrotli_data() {
    QTest::addColumn<QByteArray>("offered");
    QTest::addColumn<QByteArray>("used");
    QTest::newRow("as Qt offers") << QByteArray("gzip, deflate, br, zstd") << QByteArray("gzip");
    // A higher weight on br still gets gzip.
    QTest::newRow("brotli first") << QByteArray("br;q=1.0, gzip;q=0.5") << QByteArray("gzip");
    // Offered only "BR", in capitals, the reply goes unencoded.
    QTest::newRow("brotli only") << QByteArray("BR") << QByteArray();
    QTest::newRow("gzip only") << QByteArray("gzip") << QByteArray("gzip");
}

void TestLocalBackend::noBrotli() {
    QFETCH(QByteArray, offered);
    QFETCH(QByteArray, used);
    QNetworkRequest request(url("app/v1/tidak-ada"));
    request.setRawHeader("Accept-Encoding", offered);
    QNetworkReply* reply = m_nam->get(request);
    QTRY_VERIFY(reply->isFinished());
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);
    // rawHeader returns an empty array when the header is absent, which matches the empty expected
    // value.
    QCOMPARE(reply->rawHeader("Content-Encoding"), used);
    reply->deleteLater();
}

// A QCoreApplication without GUI supplies the event loop the network manager and the backend need.
QTEST_GUILESS_MAIN(TestLocalBackend)
#include "tst_localbackend.moc"
