/*
 * Holds the sign-up and recovery calls: email verification, store registration, the terms text and
 * password reset for a toko or a kasir. Most go out with Auth::None, while the terms fetch uses
 * RefreshOnly. Both verification calls share verifikasiReply, which builds a
 * ResponseDataVerifikasiEmail only when the message is text or absent and the data is a string.
 * The other writes return the reply's ResponseData unchanged through asResponse.
 */
#include "apiservice/repository.h"
#include "models/syaratketentuan_model.h"

namespace {

// The verification replies carry texts only; a message or an address of any
// other kind is an unreadable reply, not a refusal or a success.
Result<ResponseDataVerifikasiEmail> verifikasiReply(const ApiReply& reply) {
    using R = Result<ResponseDataVerifikasiEmail>;
    // A transport failure becomes an error before the body is read at all.
    if (reply.kind == ApiReply::Kind::Failed) {
        return R::error(reply.message);
    }
    const ApiReply::Json message = reply.body()["message"];
    // Undefined and null count as no message, so only a message that is present and not text, such
    // as a number or an object, fails here.
    if (!message.isString() && !message.isUndefined() && !message.isNull()) {
        return R::error(ErrorText::unexpectedData());
    }
    // The message check runs first, so a refusal that carries an object message is reported as
    // unreadable data, not as gagal.
    if (reply.kind == ApiReply::Kind::Refused) {
        return R::gagal(reply.message);
    }
    const std::optional<QString> address = reply.data().string();
    if (!address) {
        return R::error(ErrorText::unexpectedData());
    }
    // The first part is always the literal sukses. The reply message fills both the second part
    // and the result's own message.
    return R::value({QStringLiteral("sukses"), reply.message, *address}, reply.message);
}

Result<ResponseData> asResponse(const ApiReply& reply) {
    return reply.response();
}

}  // namespace

QCoro::Task<Result<ResponseDataVerifikasiEmail>> Repository::verifikasiemailadd(QString email) {
    return sendThen(post("verifikasiemail/store")
                        .text("email", std::move(email))
                        .withAuth(ApiRequest::Auth::None),
                    verifikasiReply);
}

QCoro::Task<Result<ResponseDataVerifikasiEmail>> Repository::verifikasiemailverifikasi(
    QString email, QString pin) {
    return sendThen(post("verifikasiemail/verifikasi")
                        .text("email", std::move(email))
                        .text("pin", std::move(pin))
                        .withAuth(ApiRequest::Auth::None),
                    verifikasiReply);
}

QCoro::Task<Result<ResponseData>> Repository::addToko(QString photo, QString nama, QString alamat,
                                                      QString phone, QString email, QString slogan,
                                                      QString password) {
    // The photo goes in from a file path and is added before the text fields, the reverse of the
    // barang requests.
    return sendThen(post("toko/store")
                        .filePath("photo", std::move(photo))
                        .text("nama", std::move(nama))
                        .text("alamat", std::move(alamat))
                        .text("phone", std::move(phone))
                        .text("email", std::move(email))
                        .text("slogan", std::move(slogan))
                        .text("password", std::move(password))
                        .withAuth(ApiRequest::Auth::None),
                    asResponse);
}

QCoro::Task<Result<SyaratketentuanModel>> Repository::getSyaratketentuan() {
    // This is the only call in this file with RefreshOnly auth.
    return sendThen(
        get("syaratketentuan").withAuth(ApiRequest::Auth::RefreshOnly),
        [](const ApiReply& reply) { return reply.record(&SyaratketentuanModel::fromJson); });
}

QCoro::Task<Result<ResponseData>> Repository::resetpasswordToko(QString email) {
    return sendThen(post("resetpassword/toko/email")
                        .text("email", std::move(email))
                        .withAuth(ApiRequest::Auth::None),
                    asResponse);
}

QCoro::Task<Result<ResponseData>> Repository::resetpasswordKasir(QString email) {
    return sendThen(post("resetpassword/kasir/email")
                        .text("email", std::move(email))
                        .withAuth(ApiRequest::Auth::None),
                    asResponse);
}
