/*
 * Reads the store's transaksippob records: a numbered page of the list, the same page filtered by
 * a keyword, and one transaction's detail looked up by its id.
 */
#include "apiservice/repository.h"

QCoro::Task<Result<TransaksippobModel>> Repository::getlistTransaksippob(int page) {
    return sendThen(get("transaksippob/list").storeId().number("page", page).readsRows(),
                    [](const ApiReply& reply) {
                        return reply.page(&TransaksippobModel::fromJson,
                                          &TransaksippobModel::fromRows);
                    });
}

QCoro::Task<Result<TransaksippobModel>> Repository::getlistTransaksippobsearch(int page,
                                                                               QString keyword) {
    // Builds the same request as the plain list with an added keyword field, and the page number
    // is still sent.
    return sendThen(get("transaksippob/listsearch")
                        .storeId()
                        .number("page", page)
                        .text("keyword", keyword)
                        .readsRows(),
                    [](const ApiReply& reply) {
                        return reply.page(&TransaksippobModel::fromJson,
                                          &TransaksippobModel::fromRows);
                    });
}

QCoro::Task<Result<PpobdetailModel>> Repository::getStrukppob(QString id) {
    return sendThen(
        get("transaksippob/detail").storeId().text("id_transaksi_ppob", id),
        [](const ApiReply& reply) {
            // The unary plus turns the captureless lambda into a plain function pointer, the same
            // shape as &TokoModel::fromJson given to record elsewhere.
            return reply.record(+[](const QJsonObject& o) { return PpobdetailModel::fromJson(o); });
        });
}
