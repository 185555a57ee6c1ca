/*
 * Signs in, obtains and refreshes OAuth tokens, and stores them. The two logins post credentials
 * without auth and parse the reply's record. getToken and refreshToken post to the token base
 * address, are judged by status, and parse the whole body. A refresh refused with 401 or 403 ends
 * the session before it yields an error. setToken writes three token values to SessionStore one
 * after another.
 */
#include "apiservice/repository.h"
#include "apiservice/session_store.h"
#include "models/auth_model.h"

namespace {

// The request is taken by value, so the coroutine frame owns it while the send is suspended.
QCoro::Task<Result<AuthModel>> signIn(ApiRequest request) {
    auto sending = ApiClient::send(std::move(request));
    const ApiReply reply = co_await std::move(sending);
    co_return reply.record(&AuthModel::fromJson);
}

}  // namespace

// Auth::None attaches no token, since none exists before sign-in.
QCoro::Task<Result<AuthModel>> Repository::logintoko(QString email, QString password) {
    return signIn(post("login/toko")
                      .text("email", std::move(email))
                      .text("password", std::move(password))
                      .withAuth(ApiRequest::Auth::None));
}

QCoro::Task<Result<AuthModel>> Repository::loginkasir(QString email, QString password) {
    return signIn(post("login/kasir")
                      .text("email", std::move(email))
                      .text("password", std::move(password))
                      .withAuth(ApiRequest::Auth::None));
}

// The client secret, grant type, client id and username come from stored keys; only the password
// is typed. The whole body is parsed, not a record inside it.
QCoro::Task<Result<AuthModel>> Repository::getToken(QString password) {
    return sendThen(tokenPost("v1/oauth/token")
                        .stored(Keys::clientSecret)
                        .stored(Keys::grantType)
                        .stored(Keys::clientId)
                        .stored(Keys::username)
                        .text("password", std::move(password))
                        .withAuth(ApiRequest::Auth::None)
                        .judgedByStatus(),
                    [](const ApiReply& reply) { return reply.wholeBody(&AuthModel::fromJson); });
}

namespace {

QCoro::Task<Result<AuthModel>> refresh(ApiRequest request) {
    auto sending = ApiClient::send(std::move(request));
    const ApiReply reply = co_await std::move(sending);
    // Only a Failed reply with 401 or 403 ends the session. A 500 falls through to wholeBody and
    // keeps the session.
    if (reply.kind == ApiReply::Kind::Failed && (reply.status == 401 || reply.status == 403)) {
        // Awaited before returning, so a caller that sees sessionEnded() finds the session already
        // ended.
        auto ending = ApiClient::endSession();
        co_await std::move(ending);
        co_return Result<AuthModel>::error(ErrorText::sessionEnded());
    }
    co_return reply.wholeBody(&AuthModel::fromJson);
}

}  // namespace

// grant_type is fixed to refresh_token here, while getToken reads its grant type from storage.
QCoro::Task<Result<AuthModel>> Repository::refreshToken() {
    // Carries the expired access token; never refreshes or repeats itself.
    return refresh(tokenPost("v1/oauth/token/refresh")
                       .stored(Keys::clientSecret)
                       .text("grant_type", QStringLiteral("refresh_token"))
                       .stored(Keys::clientId)
                       .stored(Keys::refreshToken)
                       .withAuth(ApiRequest::Auth::BearerNoRefresh)
                       .judgedByStatus());
}

namespace {

QCoro::Task<WriteResult> storeTokens(QString tokenType, QString accessToken, QString refreshToken) {
    SessionStore& store = SessionStore::instance();
    // Each task is made before it is awaited: no temporaries inside a co_await.
    auto writeType = store.setValue(Keys::tokenType, tokenType);
    // The writes run in order, each after the previous one finishes. All three run even when an
    // earlier one fails.
    const WriteResult a = co_await std::move(writeType);
    auto writeAccess = store.setValue(Keys::accessToken, accessToken);
    const WriteResult b = co_await std::move(writeAccess);
    auto writeRefresh = store.setValue(Keys::refreshToken, refreshToken);
    const WriteResult c = co_await std::move(writeRefresh);
    // The first failure in write order wins. For example, if only the access-token write failed, b
    // is returned.
    for (const WriteResult* r : {&a, &b, &c}) {
        if (!r->ok()) {
            co_return *r;
        }
    }
    co_return WriteResult::value({});
}

}  // namespace

QCoro::Task<WriteResult> Repository::setToken(QString tokenType, QString accessToken,
                                              QString refreshToken) {
    // The strings are moved into the coroutine, whose frame keeps them across the awaited writes.
    return storeTokens(std::move(tokenType), std::move(accessToken), std::move(refreshToken));
}
