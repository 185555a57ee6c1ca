/*
 * Sends the cashier-account requests. Each operation builds an ApiRequest with get or post, then
 * hands it to sendThen with a lambda that turns the reply into the result. Only the list, search
 * and creation requests add storeId(). Edit, update and delete name the account by id_kasir alone.
 */
#include "apiservice/repository.h"
#include "models/akunkasir_model.h"

QCoro::Task<Result<AkunkasirModel>> Repository::getlistAkunkasir(int page) {
    // The page goes as a number, and the reply's record is parsed by AkunkasirModel::fromJson.
    return sendThen(get("akunkasir/list").storeId().number("page", page),
                    [](const ApiReply& reply) { return reply.record(&AkunkasirModel::fromJson); });
}

QCoro::Task<Result<AkunkasirModel>> Repository::getlistAkunkasirsearch(int page, QString keyword) {
    return sendThen(
        get("akunkasir/listsearch").storeId().number("page", page).text("keyword", keyword),
        [](const ApiReply& reply) { return reply.record(&AkunkasirModel::fromJson); });
}

QCoro::Task<Result<ResponseData>> Repository::addAkunkasir(QString nama, QString phone,
                                                           QString email, QString alamat,
                                                           QString password) {
    // reply.response() yields the ResponseData whether the server accepts or refuses, so a
    // refusal's message reaches the screen. The e-mail is sent here and nowhere else in this file.
    return sendThen(post("akunkasir/store")
                        .storeId()
                        .text("nama", nama)
                        .text("phone", phone)
                        .text("email", email)
                        .text("alamat", alamat)
                        .text("password", password),
                    [](const ApiReply& reply) { return reply.response(); });
}

QCoro::Task<Result<AkunkasireditModel>> Repository::editAkunkasir(QString id_kasir) {
    // The id goes as text, so an id is passed as the screen holds it.
    return sendThen(get("akunkasir/edit").text("id_kasir", id_kasir), [](const ApiReply& reply) {
        return reply.record(&AkunkasireditModel::fromJson);
    });
}

QCoro::Task<WriteResult> Repository::updateAkunkasir(QString id_kasir, QString nama, QString phone,
                                                     QString alamat) {
    // Judged by reply.sukses(). No store id and no e-mail are sent.
    return sendThen(post("akunkasir/update")
                        .text("id_kasir", id_kasir)
                        .text("nama", nama)
                        .text("phone", phone)
                        .text("alamat", alamat),
                    [](const ApiReply& reply) { return reply.sukses(); });
}

QCoro::Task<WriteResult> Repository::deletedAkunkasir(QString id_kasir) {
    // Judged like the update, with id_kasir as the only field.
    return sendThen(post("akunkasir/destroy").text("id_kasir", id_kasir),
                    [](const ApiReply& reply) { return reply.sukses(); });
}
