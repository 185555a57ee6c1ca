/*
 * Fetches hutang/jatuhtempojumlah for the stored store and yields the reply's data as text.
 */
#include "apiservice/repository.h"

QCoro::Task<Result<QString>> Repository::getjumlahjatuhtempoHutang() {
    return sendThen(get("hutang/jatuhtempojumlah").storeId(),
                    [](const ApiReply& reply) { return reply.dataText(); });
}
