/*
 * Lists branches (cabang) and registers a new one. The list reply is parsed item by item with
 * CabangModel::fromJson. addCabang posts to cabang/validasi with BearerNoRefresh auth and returns
 * the reply's ResponseData as it stands.
 */
#include "apiservice/repository.h"
#include "models/cabang_model.h"

QCoro::Task<Result<QList<CabangModel>>> Repository::getlistCabang() {
    return sendThen(get("cabang").storeId(),
                    [](const ApiReply& reply) { return reply.list(&CabangModel::fromJson); });
}

QCoro::Task<Result<ResponseData>> Repository::addCabang(QString nama, QString alamat, QString phone,
                                                        QString email, QString slogan,
                                                        QString password) {
    // Each argument is used once, so it is moved into the request rather than copied. No storeId()
    // is sent.
    return sendThen(post("cabang/validasi")
                        .text("nama", std::move(nama))
                        .text("alamat", std::move(alamat))
                        .text("phone", std::move(phone))
                        .text("email", std::move(email))
                        .text("slogan", std::move(slogan))
                        .text("password", std::move(password))
                        .withAuth(ApiRequest::Auth::BearerNoRefresh),
                    [](const ApiReply& reply) { return reply.response(); });
}
