/*
 * Wraps the store's support-chat endpoints: an unread count, the message list and four writes.
 * Each builds a request carrying the stored store id and sends it through sendThen. A small lambda
 * then maps the ApiReply to the result. The text, update and destroy writes are marked
 * judgedByStatus, while the photo write is not.
 */
#include "apiservice/repository.h"

QCoro::Task<Result<QString>> Repository::getjumlahPesan() {
    return sendThen(get("pesan/jumlah").storeId(),
                    [](const ApiReply& reply) { return reply.dataText(); });
}

QCoro::Task<Result<QList<PesanModel>>> Repository::getlistPesan() {
    return sendThen(get("pesan/list").storeId(), [](const ApiReply& reply) {
        Result<QList<PesanModel>> rows = reply.list(&PesanModel::fromJson);
        // A failed decode is returned untouched, so the date check runs only on rows that parsed.
        if (!rows.ok()) {
            return rows;
        }
        // A message without a readable time cannot be placed under its day.
        for (const PesanModel& row : *rows) {
            // One row with an invalid tanggal fails the whole list, and no row is dropped instead.
            if (!row.tanggal.isValid()) {
                return Result<QList<PesanModel>>::error(ErrorText::unexpectedData());
            }
        }
        return rows;
    });
}

QCoro::Task<WriteResult> Repository::addPesan(QString pesan) {
    return sendThen(post("pesan/store").storeId().text("pesan", std::move(pesan)).judgedByStatus(),
                    [](const ApiReply& reply) { return reply.sukses(); });
}

QCoro::Task<WriteResult> Repository::addphotoPesan(QString photoPath) {
    return sendThen(post("pesan/storephoto").storeId().filePath("photo", std::move(photoPath)),
                    [](const ApiReply& reply) { return reply.sukses(); });
}

QCoro::Task<WriteResult> Repository::updatePesan() {
    return sendThen(post("pesan/update").storeId().judgedByStatus(),
                    [](const ApiReply& reply) { return reply.sukses(); });
}

QCoro::Task<WriteResult> Repository::deletePesan() {
    return sendThen(post("pesan/destroy").storeId().judgedByStatus(),
                    [](const ApiReply& reply) { return reply.sukses(); });
}
