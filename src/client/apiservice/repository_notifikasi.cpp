/*
 * Notification calls of Repository. These cover the unread count, paged and searched lists, and
 * marking all notifications read. The mark-read write is handed to StoreChanges so that the change
 * is recorded.
 */
#include "apiservice/repository.h"
#include "apiservice/store_changes.h"
#include "models/notifikasi_model.h"

// The count comes back as the reply's data read as text. It is not parsed into a number here.
QCoro::Task<Result<QString>> Repository::getjumlahNotifikasi() {
    return sendThen(get("notifikasi/jumlah").storeId(),
                    [](const ApiReply& reply) { return reply.dataText(); });
}

QCoro::Task<Result<NotifikasiModel>> Repository::getlistNotifikasi(int page) {
    return sendThen(get("notifikasi/list").storeId().number("page", page),
                    [](const ApiReply& reply) { return reply.record(&NotifikasiModel::fromJson); });
}

// Same record shape as getlistNotifikasi, with the keyword sent after the page.
QCoro::Task<Result<NotifikasiModel>> Repository::getlistNotifikasisearch(int page,
                                                                         QString keyword) {
    return sendThen(
        get("notifikasi/listsearch").storeId().number("page", page).text("keyword", keyword),
        [](const ApiReply& reply) { return reply.record(&NotifikasiModel::fromJson); });
}

QCoro::Task<WriteResult> Repository::updateNotifikasi() {
    // The notifications are marked read: the unread count changes.
    auto marking = sendThen(post("notifikasi/update").storeId().judgedByStatus(),
                            [](const ApiReply& reply) { return reply.sukses(); });
    // The write's task is given to StoreChanges::noted with the Notifications kind, and the caller
    // gets back the task that noted returns.
    return StoreChanges::noted(std::move(marking), StoreChanges::What::Notifications);
}
