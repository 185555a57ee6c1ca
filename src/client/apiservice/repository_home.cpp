/*
 * Covers the version lookup by package name, a transaction token fetch, and push-token
 * registration for the store and for the kasir. None of these shown calls sets an auth mode.
 */
#include "apiservice/repository.h"
#include "apiservice/session_store.h"
#include "models/versi_model.h"

QCoro::Task<Result<VersiModel>> Repository::getVersi(QString packageName) {
    return sendThen(get("versi").text("nama", std::move(packageName)),
                    [](const ApiReply& reply) { return reply.record(&VersiModel::fromJson); });
}

QCoro::Task<Result<QString>> Repository::getTrxToken() {
    return sendThen(get("token/trx"), [](const ApiReply& reply) { return reply.dataText(); });
}

QCoro::Task<WriteResult> Repository::updatetokenNotifikasi(QString pushToken) {
    // Both token updates ask for judgedByStatus() and then read plain sukses. They differ only in
    // endpoint and in sending storeId() or the stored Keys::idKasir.
    return sendThen(post("notifikasi/updatetoken")
                        .storeId()
                        .text("token_notifikasi", std::move(pushToken))
                        .judgedByStatus(),
                    [](const ApiReply& reply) { return reply.sukses(); });
}

QCoro::Task<WriteResult> Repository::updatetokenkasirNotifikasi(QString pushToken) {
    return sendThen(post("notifikasi/updatetokenkasir")
                        .stored(Keys::idKasir)
                        .text("token_notifikasi", std::move(pushToken))
                        .judgedByStatus(),
                    [](const ApiReply& reply) { return reply.sukses(); });
}
