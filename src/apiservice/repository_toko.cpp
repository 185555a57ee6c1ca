/*
 * Fetches the store's own record from toko and decodes it as one TokoModel.
 */
#include "apiservice/repository.h"

QCoro::Task<Result<TokoModel>> Repository::getToko() {
    return sendThen(get("toko").storeId(),
                    [](const ApiReply& reply) { return reply.record(&TokoModel::fromJson); });
}
