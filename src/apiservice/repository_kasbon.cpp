/*
 * Fetches kasbon/jatuhtempojumlah for the stored store and yields the reply's data as text.
 */
#include "apiservice/repository.h"

QCoro::Task<Result<QString>> Repository::getjumlahjatuhtempoKasbon() {
    return sendThen(get("kasbon/jatuhtempojumlah").storeId(),
                    [](const ApiReply& reply) { return reply.dataText(); });
}
