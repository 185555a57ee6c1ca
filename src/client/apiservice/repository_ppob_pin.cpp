/*
 * PPOB PIN and margin settings of Repository. Setting and verifying the PIN and updating the
 * margin are store-scoped writes judged by sukses(). The PIN reset is sent by email, with an auth
 * mode that does not refresh, and returns the raw response.
 */
#include "apiservice/repository.h"

QCoro::Task<WriteResult> Repository::updatepinPpob(QString pin_ppob) {
    // Sets the store's PPOB PIN. The PIN goes out as given, as text.
    return sendThen(post("toko/updatepinppob").storeId().text("pin_ppob", std::move(pin_ppob)),
                    [](const ApiReply& reply) { return reply.sukses(); });
}

QCoro::Task<WriteResult> Repository::verifikasipinPpob(QString pin_ppob) {
    // Verification uses the same fields as setting the PIN. Only the endpoint differs.
    return sendThen(post("toko/verifikasipinppob").storeId().text("pin_ppob", std::move(pin_ppob)),
                    [](const ApiReply& reply) { return reply.sukses(); });
}

// Sends no storeId(): the store is found by email. BearerNoRefresh is chosen here in place of the
// default auth mode.
QCoro::Task<Result<ResponseData>> Repository::resetpinppobToko(QString email) {
    return sendThen(post("resetpinppob/toko/email")
                        .text("email", std::move(email))
                        .withAuth(ApiRequest::Auth::BearerNoRefresh),
                    [](const ApiReply& reply) { return reply.response(); });
}

// Sends both margin_ppob and jumlah as text, unparsed.
QCoro::Task<WriteResult> Repository::updatemarginPPOB(QString margin_ppob, QString jumlah) {
    return sendThen(post("toko/updatemargin")
                        .storeId()
                        .text("margin_ppob", std::move(margin_ppob))
                        .text("jumlah", std::move(jumlah)),
                    [](const ApiReply& reply) { return reply.sukses(); });
}
