/*
 * Fetches the guide list with a plain get, without storeId(), and reads each row with
 * PanduanModel::fromJson.
 */
#include "apiservice/repository.h"
#include "models/panduan_model.h"

QCoro::Task<Result<QList<PanduanModel>>> Repository::getlistpanduan() {
    return sendThen(get("panduan/list"),
                    [](const ApiReply& reply) { return reply.list(&PanduanModel::fromJson); });
}
