/*
 * Message (pesan) calls of Repository. They cover the unread count, the message list, sending text
 * or a photo, marking read, and clearing. Every call is store-scoped with storeId(). The mark-read
 * write is handed to StoreChanges with the Messages kind.
 */
#include "apiservice/repository.h"
#include "apiservice/store_changes.h"
#include "models/pesan_model.h"

// The count is the reply's data read as text, the same as for notifications.
QCoro::Task<Result<QString>> Repository::getjumlahPesan() {
    return sendThen(get("pesan/jumlah").storeId(),
                    [](const ApiReply& reply) { return reply.dataText(); });
}

QCoro::Task<Result<QList<PesanModel>>> Repository::getlistPesan() {
    // A message whose time cannot be read is kept: the chat places it by its neighbours.
    return sendThen(get("pesan/list").storeId(),
                    [](const ApiReply& reply) { return reply.list(&PesanModel::fromJson); });
}

// Text messages are sent with judgedByStatus(), while the photo variant does not set it.
QCoro::Task<WriteResult> Repository::addPesan(QString pesan) {
    return sendThen(post("pesan/store").storeId().text("pesan", std::move(pesan)).judgedByStatus(),
                    [](const ApiReply& reply) { return reply.sukses(); });
}

// The photo goes out as a file read from photoPath under the field name "photo".
QCoro::Task<WriteResult> Repository::addphotoPesan(QString photoPath) {
    return sendThen(post("pesan/storephoto").storeId().filePath("photo", std::move(photoPath)),
                    [](const ApiReply& reply) { return reply.sukses(); });
}

QCoro::Task<WriteResult> Repository::updatePesan() {
    // The messages are marked read: the unread count changes.
    auto marking = sendThen(post("pesan/update").storeId().judgedByStatus(),
                            [](const ApiReply& reply) { return reply.sukses(); });
    // The caller receives the task returned by StoreChanges::noted, not the bare write.
    return StoreChanges::noted(std::move(marking), StoreChanges::What::Messages);
}

// Carries no message id. storeId() is the only value it sends.
QCoro::Task<WriteResult> Repository::deletePesan() {
    return sendThen(post("pesan/destroy").storeId().judgedByStatus(),
                    [](const ApiReply& reply) { return reply.sukses(); });
}
