/*
 * Covers the top-up flow. It lists past top-up transactions (automatic and manual, each with a
 * search), fetches payment options, company details and bank accounts, and starts a top-up through
 * Midtrans or by manual transfer. It also reads a placed subscription order's detail. Both top-up
 * starts share orderId, so a caller gets an order id only from a successful reply with usable
 * data. cekpembayaranisisaldo, by contrast, passes successful data through as text without
 * checking it.
 */
#include "apiservice/repository.h"
#include "models/akunbank_model.h"
#include "models/company_model.h"
#include "models/json_text.h"
#include "models/pembayaranlanggananmanual_model.h"
#include "models/pembayaranlanggananmidtrans_model.h"
#include "models/pembayaranmidtrans_model.h"
#include "models/pembayaranppob_model.h"
#include "models/transaksiisisaldoppob_model.h"

namespace {

// A new top-up's order id: a text that is not empty, or a number (its digits).
// A refusal, a transport failure and any other data are no order id, so a
// screen never opens a detail for an error text.
Result<QString> orderId(const ApiReply& reply) {
    // Refusals and failures go to reply.other, so they keep that form instead of being read as
    // data.
    if (reply.kind != ApiReply::Kind::Success) {
        return reply.other<QString>();
    }
    const std::optional<QString> text = reply.data().string();
    // An empty string is not taken here and falls through. Being no number either, it ends as
    // unexpectedData.
    if (text && !text->isEmpty()) {
        return Result<QString>::value(*text, reply.message);
    }
    if (reply.data().isNumber()) {
        // A numeric id such as 1234 is turned into its text by dataText rather than rejected.
        return reply.dataText();
    }
    return Result<QString>::error(ErrorText::unexpectedData());
}

}  // namespace

QCoro::Task<Result<TransaksiisisaldoppobModel>> Repository::getlistisisaldoppobtransaksi(int page) {
    return sendThen(
        get("transaksiisisaldoppob/list").storeId().number("page", page),
        [](const ApiReply& reply) { return reply.record(&TransaksiisisaldoppobModel::fromJson); });
}

QCoro::Task<Result<TransaksiisisaldoppobModel>> Repository::getlistisisaldoppobtransaksisearch(
    int page, QString keyword) {
    return sendThen(
        get("transaksiisisaldoppob/listsearch")
            .storeId()
            .number("page", page)
            .text("keyword", keyword),
        [](const ApiReply& reply) { return reply.record(&TransaksiisisaldoppobModel::fromJson); });
}

QCoro::Task<Result<TransaksiisisaldoppobmanualModel>>
Repository::getlistisisaldoppobmanualtransaksi(int page) {
    // The manual list has its own endpoint and model, and its paging and search match the
    // automatic list above.
    return sendThen(get("transaksiisisaldoppobmanual/list").storeId().number("page", page),
                    [](const ApiReply& reply) {
                        return reply.record(&TransaksiisisaldoppobmanualModel::fromJson);
                    });
}

QCoro::Task<Result<TransaksiisisaldoppobmanualModel>>
Repository::getlistisisaldoppobmanualtransaksisearch(int page, QString keyword) {
    return sendThen(get("transaksiisisaldoppobmanual/listsearch")
                        .storeId()
                        .number("page", page)
                        .text("keyword", keyword),
                    [](const ApiReply& reply) {
                        return reply.record(&TransaksiisisaldoppobmanualModel::fromJson);
                    });
}

QCoro::Task<Result<PembayaranotomatisModel>> Repository::getPembayaranotomatis() {
    // No storeId() is sent here, nor on the payment, company and bank lists below.
    return sendThen(get("pembayaranotomatis"), [](const ApiReply& reply) {
        return reply.record(&PembayaranotomatisModel::fromJson);
    });
}

QCoro::Task<Result<QList<PembayaranppobModel>>> Repository::getlistpembayaranPpob() {
    return sendThen(get("pembayaranppob/list"), [](const ApiReply& reply) {
        return reply.list(&PembayaranppobModel::fromJson);
    });
}

QCoro::Task<Result<QList<PembayaranmidtransModel>>> Repository::getlistpembayaranMidtrans() {
    return sendThen(get("transaksimidtrans/pembayaran"), [](const ApiReply& reply) {
        return reply.list(&PembayaranmidtransModel::fromJson);
    });
}

QCoro::Task<Result<QString>> Repository::pembayaranisisaldoMidtrans(QString nama_pembayaran,
                                                                    QString total,
                                                                    QString biaya_admin) {
    // total and biaya_admin go out as text, unlike the qint64 amounts in the kasir postings.
    return sendThen(post("transaksimidtrans/pembayaranisisaldo")
                        .storeId()
                        .text("nama_pembayaran", nama_pembayaran)
                        .text("total", total)
                        .text("biaya_admin", biaya_admin),
                    &orderId);
}

QCoro::Task<Result<PembayaranlanggananmidtransModel>> Repository::pembayaranlangganandetailMidtrans(
    QString order_id) {
    return sendThen(
        post("transaksimidtrans/pembayaranlangganandetail").storeId().text("order_id", order_id),
        [](const ApiReply& reply) {
            // Here record is given a lambda with the model type named explicitly, and the lambda
            // simply forwards to fromJson.
            return reply.record<PembayaranlanggananmidtransModel>([](const ApiReply::Json& json) {
                return PembayaranlanggananmidtransModel::fromJson(json);
            });
        });
}

QCoro::Task<Result<CompanyModel>> Repository::getlistCompany() {
    return sendThen(get("company"),
                    [](const ApiReply& reply) { return reply.record(&CompanyModel::fromJson); });
}

QCoro::Task<Result<QList<AkunbankModel>>> Repository::getlistakunbank() {
    return sendThen(get("akunbank/list"),
                    [](const ApiReply& reply) { return reply.list(&AkunbankModel::fromJson); });
}

QCoro::Task<Result<QString>> Repository::cekpembayaranisisaldo() {
    return sendThen(post("transaksimanual/cekpembayaranisisaldo").storeId(),
                    [](const ApiReply& reply) {
                        // Only a refusal blocks; the data is the backend's own note.
                        if (reply.kind == ApiReply::Kind::Success) {
                            // Whatever data holds is passed on as text with no check, unlike
                            // orderId, so an empty note still counts as success.
                            return Result<QString>::value(reply.data().text(), reply.message);
                        }
                        return reply.other<QString>();
                    });
}

QCoro::Task<Result<QString>> Repository::pembayaranisisaldoManual(QString photo,
                                                                  QString berita_transfer,
                                                                  QString nama_pembayaran,
                                                                  QString tagihan) {
    // The proof of payment is the file part, added after the text fields. The reply goes through
    // the same orderId check as the Midtrans top-up.
    return sendThen(post("transaksimanual/pembayaranisisaldo")
                        .storeId()
                        .text("berita_transfer", berita_transfer)
                        .text("nama_pembayaran", nama_pembayaran)
                        .text("tagihan", tagihan)
                        .filePath("bukti_pembayaran", photo),
                    &orderId);
}

QCoro::Task<Result<PembayaranlanggananmanualModel>> Repository::pembayaranlangganandetailManual(
    QString order_id) {
    return sendThen(
        post("transaksimanual/pembayaranlangganandetail").storeId().text("order_id", order_id),
        [](const ApiReply& reply) {
            // It is parsed the same way as the Midtrans detail, with its own manual model.
            return reply.record<PembayaranlanggananmanualModel>([](const ApiReply::Json& json) {
                return PembayaranlanggananmanualModel::fromJson(json);
            });
        });
}
