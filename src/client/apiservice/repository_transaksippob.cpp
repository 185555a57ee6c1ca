/*
 * PPOB transaction history of Repository. It covers a paged list and a keyword search, both
 * store-scoped and read as one record, and a single transaction's receipt fetched by its id.
 */
#include "apiservice/repository.h"
#include "models/ppobdetail_model.h"
#include "models/transaksippob_model.h"

QCoro::Task<Result<TransaksippobModel>> Repository::getlistTransaksippob(int page) {
    // One page read as a single TransaksippobModel record.
    return sendThen(
        get("transaksippob/list").storeId().number("page", page),
        [](const ApiReply& reply) { return reply.record(&TransaksippobModel::fromJson); });
}

// Same record as the plain list, with the keyword sent after the page.
QCoro::Task<Result<TransaksippobModel>> Repository::getlistTransaksippobsearch(int page,
                                                                               QString keyword) {
    return sendThen(
        get("transaksippob/listsearch").storeId().number("page", page).text("keyword", keyword),
        [](const ApiReply& reply) { return reply.record(&TransaksippobModel::fromJson); });
}

QCoro::Task<Result<PpobdetailModel>> Repository::getStrukppob(QString id) {
    // Unlike the customer and supplier details, this one also sends storeId(). The id goes out as
    // id_transaksi_ppob.
    return sendThen(get("transaksippob/detail").storeId().text("id_transaksi_ppob", id),
                    [](const ApiReply& reply) {
                        return reply.record(
                            +[](const ApiReply::Json& o) { return PpobdetailModel::fromJson(o); });
                    });
}
