#pragma once

#include <qcoro/qcorotask.h>
#include <QString>

#include "apiservice/api_request.h"
#include "apiservice/result.h"
#include "models/auth_model.h"
#include "models/panduan_model.h"
#include "models/pesan_model.h"
#include "models/response_data.h"
#include "models/toko_model.h"

// The REST client of one screen: one asynchronous operation per endpoint. Each
// screen makes its own and keeps it while it is open. Operations hold no
// reference to the Repository once started, so a screen may close while its
// requests run; the screen must then not touch itself when a result arrives.
//
// The operations of each area live in a file of their own (repository_<area>.cpp).
class Repository {
public:
    Repository();

    // Sign-in and tokens
    QCoro::Task<Result<AuthModel>> logintoko(QString email, QString password);
    QCoro::Task<Result<AuthModel>> loginkasir(QString email, QString password);
    QCoro::Task<Result<AuthModel>> getToken(QString password);
    // A refusal (401/403) removes the sign-in state and yields ErrorText::sessionEnded().
    QCoro::Task<Result<AuthModel>> refreshToken();
    QCoro::Task<WriteResult> setToken(QString tokenType, QString accessToken, QString refreshToken);

    // Store
    QCoro::Task<Result<TokoModel>> getToko();

    // Unread counts: data as sent
    QCoro::Task<Result<QString>> getjumlahNotifikasi();
    QCoro::Task<Result<QString>> getjumlahPesan();

    // Support chat: the store's conversation, named by the stored id_toko alone
    QCoro::Task<Result<QList<PesanModel>>> getlistPesan();
    QCoro::Task<WriteResult> addPesan(QString pesan);
    // A refusal carries the server's message.
    QCoro::Task<WriteResult> addphotoPesan(QString photoPath);
    QCoro::Task<WriteResult> updatePesan();
    QCoro::Task<WriteResult> deletePesan();

    // Guide topics (no store id)
    QCoro::Task<Result<QList<PanduanModel>>> getlistpanduan();

protected:
    ApiRequest get(QString path) const { return ApiRequest::get(m_baseurl, std::move(path)); }
    ApiRequest post(QString path) const { return ApiRequest::post(m_baseurl, std::move(path)); }
    ApiRequest tokenPost(QString path) const {
        return ApiRequest::post(m_baseurltoken, std::move(path));
    }

private:
    QString m_baseurl;
    QString m_baseurltoken;
};
