#include "apiservice/repository.h"

QCoro::Task<Result<QString>> Repository::getjumlahPesan() {
    return sendThen(get("pesan/jumlah").storeId(),
                    [](const ApiReply& reply) { return reply.dataText(); });
}
