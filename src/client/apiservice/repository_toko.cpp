/*
 * Store (toko) profile calls of Repository. These read the profile, save its text fields or photo,
 * and upload a static QRIS image. Both profile writes are handed to StoreChanges with the Profile
 * kind. The QRIS upload is not.
 */
#include "apiservice/repository.h"
#include "apiservice/store_changes.h"
#include "models/toko_model.h"

// Reads the current store's profile as one TokoModel, selected by storeId().
QCoro::Task<Result<TokoModel>> Repository::getToko() {
    return sendThen(get("toko").storeId(),
                    [](const ApiReply& reply) { return reply.record(&TokoModel::fromJson); });
}

QCoro::Task<WriteResult> Repository::updateToko(QString nama, QString alamat, QString phone,
                                                QString slogan) {
    // All four fields are sent on each save.
    auto saving = sendThen(post("toko/update")
                               .storeId()
                               .text("nama", std::move(nama))
                               .text("alamat", std::move(alamat))
                               .text("phone", std::move(phone))
                               .text("slogan", std::move(slogan)),
                           [](const ApiReply& reply) { return reply.sukses(); });
    // The caller gets the task returned by StoreChanges::noted, so the profile change is recorded
    // along with the write.
    return StoreChanges::noted(std::move(saving), StoreChanges::What::Profile);
}

QCoro::Task<WriteResult> Repository::updatephotoToko(QString photoPath) {
    auto saving =
        sendThen(post("toko/updatephoto").storeId().filePath("photo", std::move(photoPath)),
                 [](const ApiReply& reply) { return reply.sukses(); });
    // A new photo counts as the same Profile change as the text fields.
    return StoreChanges::noted(std::move(saving), StoreChanges::What::Profile);
}

// Unlike the profile writes, this upload is not passed to StoreChanges::noted.
QCoro::Task<WriteResult> Repository::updateQrisstatis(QString photoPath) {
    // Success carries data the screen does not use.
    return sendThen(post("toko/updateqrisstatis").storeId().filePath("photo", std::move(photoPath)),
                    [](const ApiReply& reply) { return reply.sukses(); });
}
