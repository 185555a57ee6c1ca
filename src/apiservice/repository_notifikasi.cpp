/*
 * Fetches the store's unread notification count and yields the reply's data as text.
 */
#include "apiservice/repository.h"

QCoro::Task<Result<QString>> Repository::getjumlahNotifikasi() {
    return sendThen(get("notifikasi/jumlah").storeId(),
                    [](const ApiReply& reply) { return reply.dataText(); });
}
