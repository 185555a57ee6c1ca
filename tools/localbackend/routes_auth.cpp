// Sign-in: the app's login endpoints hand out OAuth password-grant credentials, which the
// token endpoints turn into bearer tokens.

#include "local_backend.h"

namespace localbackend {

namespace {

// A 401 with an OAuth-style error body, used for every refused token request.
Reply tokenRefused(const QString& message) {
    return Reply::json(401, {{"error", "invalid_grant"}, {"message", message}});
}

// client_id is compared as decimal text. The client id, the client secret and the grant type must
// all match.
bool fromOurClient(const RecordedRequest& r, const char* grantType) {
    return r.fieldValue("client_id") == QString::number(LocalBackend::kOAuthClientId) &&
           r.fieldValue("client_secret") == QLatin1String(LocalBackend::kOAuthClientSecret) &&
           r.fieldValue("grant_type") == QLatin1String(grantType);
}

// The email is matched without regard to case and the password exactly. The cashier flag keeps
// owners and cashiers off each other's endpoint, and the first matching account wins. The reply
// does not carry a token: it carries the account's stored email and OAuth password for the client
// to send to v1/oauth/token.
Reply login(RouteContext& c, bool cashier) {
    const QString email = c.request.fieldValue("email");
    const QString password = c.request.fieldValue("password");
    for (const Account& a : c.state.data.accounts) {
        if (a.removed || a.isCashier() != cashier || a.password != password ||
            a.email.compare(email, Qt::CaseInsensitive) != 0) {
            continue;
        }
        return success(
            QJsonObject{
                {"client_secret", LocalBackend::kOAuthClientSecret},
                {"grant_type", "password"},
                {"client_id", LocalBackend::kOAuthClientId},
                {"username", a.email},
                {"password", a.oauthPassword},
                {"id_toko", a.storeId},
                {"id_kasir", a.kasirId},
            },
            QStringLiteral("Login Berhasil"));
    }
    return failure(QStringLiteral("Email / Password Salah"));
}

Reply passwordGrant(RouteContext& c) {
    const RecordedRequest& r = c.request;
    if (fromOurClient(r, "password")) {
        const auto& accounts = c.state.data.accounts;
        for (qsizetype i = 0; i < accounts.size(); ++i) {
            // The username is compared exactly, with case, unlike login. It works because login
            // returned the email as stored. The account's index in the list is what the tokens are
            // issued for.
            if (!accounts[i].removed && accounts[i].email == r.fieldValue("username") &&
                accounts[i].oauthPassword == r.fieldValue("password")) {
                return Reply::json(200, c.state.issueTokens(int(i)));
            }
        }
    }
    return tokenRefused(QStringLiteral("The user credentials were incorrect."));
}

// Rotation: a refresh token works once, and the access token issued with it dies with it.
Reply refreshGrant(RouteContext& c) {
    const auto it = c.state.refreshTokens.constFind(c.request.fieldValue("refresh_token"));
    if (!fromOurClient(c.request, "refresh_token") || it == c.state.refreshTokens.constEnd()) {
        return tokenRefused(QStringLiteral("The refresh token is invalid."));
    }
    const State::RefreshGrant grant = it.value();
    // The refresh token and its paired access token are both dropped before the removed check, so
    // even a refused refresh spends the token.
    c.state.refreshTokens.erase(it);
    c.state.accessTokens.remove(grant.accessToken);
    if (c.state.data.accounts.value(grant.account).removed) {
        return tokenRefused(QStringLiteral("The refresh token is invalid."));
    }
    return Reply::json(200, c.state.issueTokens(grant.account));
}

}  // namespace

void addAuthRoutes(Routes& routes) {
    // The token endpoints and both logins are Public: a bearer token is not required to call them.
    routes.post("v1/oauth/token", passwordGrant, Access::Public);
    routes.post(kRefreshTokenPath, refreshGrant, Access::Public);
    routes.post(
        "app/v1/login/toko", [](RouteContext& c) { return login(c, false); }, Access::Public);
    routes.post(
        "app/v1/login/kasir", [](RouteContext& c) { return login(c, true); }, Access::Public);
}

}  // namespace localbackend
