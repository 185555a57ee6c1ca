/*
 * Signs in with the local backend's owner email and password through Repository, writes six
 * session values from the reply into SessionStore, then asks for a token and saves it through the
 * repository. Each step is awaited before the next begins, and the first failure returns its
 * prefixed message, leaving whatever was already written in place.
 */
#pragma once

// The owner's sign-in as the sign-in screen makes and stores it (the session
// and the token), where the program reads it. Empty on success, else why not.

#include <QCoro/QCoroTask>
#include <QList>
#include <QPair>
#include <QString>

#include "apiservice/repository.h"
#include "apiservice/session_store.h"
#include "local_backend.h"
#include "models/auth_model.h"

namespace Bench {

inline QCoro::Task<QString> signInOwner() {
    Repository repository;
    auto loggingIn = repository.logintoko(
        QString::fromLatin1(localbackend::LocalBackend::kOwnerEmail),
        QString::fromLatin1(localbackend::LocalBackend::kOwnerPassword));
    const Result<AuthModel> login = co_await std::move(loggingIn);
    // A refused sign-in returns before anything is stored.
    if (!login.ok()) {
        co_return QStringLiteral("sign-in refused: ") + login.failureText();
    }
    SessionStore& store = SessionStore::instance();
    // Fields missing from the reply are stored as empty strings.
    const QList<QPair<QString, QString>> state = {
        {Keys::clientSecret, login->client_secret.value_or(QString())},
        {Keys::grantType, login->grant_type.value_or(QString())},
        {Keys::clientId, login->client_id},
        {Keys::username, login->username.value_or(QString())},
        {Keys::idToko, login->id_toko},
        {Keys::idKasir, login->id_kasir},
    };
    // Writes run one at a time, so a keychain failure leaves the earlier keys written.
    for (const auto& [key, value] : state) {
        auto writing = store.setValue(key, value);
        const WriteResult written = co_await std::move(writing);
        if (!written.ok()) {
            co_return QStringLiteral("keychain unavailable: ") + written.message();
        }
    }
    // The token request uses the password from the sign-in reply, or an empty one if none came
    // back.
    auto asking = repository.getToken(login->password.value_or(QString()));
    const Result<AuthModel> token = co_await std::move(asking);
    if (!token.ok()) {
        co_return QStringLiteral("token refused: ") + token.failureText();
    }
    auto saving = repository.setToken(token->token_type.value_or(QString()),
                                      token->access_token.value_or(QString()),
                                      token->refresh_token.value_or(QString()));
    const WriteResult saved = co_await std::move(saving);
    if (!saved.ok()) {
        co_return QStringLiteral("keychain unavailable: ") + saved.message();
    }
    co_return QString();
}

}  // namespace Bench
