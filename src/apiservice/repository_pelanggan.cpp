/*
 * Fetches the store's pelanggan select list and decodes each item with
 * PelangganModelSelect::fromJson.
 */
#include "apiservice/repository.h"

QCoro::Task<Result<QList<PelangganModelSelect>>> Repository::getlistPelangganselect() {
    return sendThen(get("pelanggan/listselect").storeId(), [](const ApiReply& reply) {
        return reply.list(&PelangganModelSelect::fromJson);
    });
}
