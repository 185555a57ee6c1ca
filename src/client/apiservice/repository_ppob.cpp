/*
 * PPOB calls of Repository. These cover the prepaid price list filtered to one category, margins,
 * bill checks and payments, top-ups, and recording a finished transaction. Most writes send the
 * stored "trx_token" with storeId() and are marked judgedByStatus(). Check and pay both read into
 * CektagihanppobModel. Recording the transaction instead returns the raw response.
 */
#include "apiservice/repository.h"
#include "models/cektagihanppob_model.h"
#include "models/marginppob_model.h"
#include "models/topupppob_model.h"
#include "models/transaksippobdaftarharga_model.h"

QCoro::Task<Result<QList<TransaksippobdaftarhargaModel>>>
Repository::getlisttransaksippobdaftarhargaprepaid(QString category) {
    // The category is captured by copy, so the lambda still holds it when the reply arrives after
    // this function has returned.
    return sendThen(get("transaksippob/daftarharga/prepaid").storeId().judgedByStatus(),
                    [category](const ApiReply& reply) {
                        using R = Result<QList<TransaksippobdaftarhargaModel>>;
                        // A reply that is not a success passes through unchanged as the same
                        // outcome for the list type.
                        if (reply.kind != ApiReply::Kind::Success) {
                            return reply.other<QList<TransaksippobdaftarhargaModel>>();
                        }
                        const ApiReply::Json rows = reply.data();
                        // If the data is not an array, the whole call fails. There is no partial
                        // list.
                        if (!rows.isArray()) {
                            return R::error(ErrorText::unexpectedData());
                        }
                        QList<TransaksippobdaftarhargaModel> items;
                        for (const ApiReply::Json row : rows) {
                            // A single non-object row fails the whole call, even if matching rows
                            // came before it.
                            if (!row.isObject()) {
                                return R::error(ErrorText::unexpectedData());
                            }
                            // Exact: "games" is no product of "Games".
                            if (JsonText::textValue(row, "category") == category) {
                                items.append(TransaksippobdaftarhargaModel::fromJson(row));
                            }
                        }
                        // The server's message travels with the filtered list.
                        return R::value(std::move(items), reply.message);
                    });
}

QCoro::Task<Result<QList<MarginppobModel>>> Repository::getlistMarginppob() {
    // Sends no storeId(), unlike the other PPOB calls here.
    return sendThen(get("marginppob/list"),
                    [](const ApiReply& reply) { return reply.list(&MarginppobModel::fromJson); });
}

// Checks a bill before paying it. The reply reads into the same model that bayartagihanppob
// returns.
QCoro::Task<Result<CektagihanppobModel>> Repository::cektagihanppob(QString buyer_sku_code,
                                                                    QString customer_no) {
    return sendThen(
        post("transaksippob/cektagihan")
            .stored("trx_token")
            .storeId()
            .text("buyer_sku_code", buyer_sku_code)
            .text("customer_no", customer_no)
            .judgedByStatus(),
        [](const ApiReply& reply) { return reply.record(&CektagihanppobModel::fromJson); });
}

// Pays by the ref_id the caller carries over, presumably from the bill check, together with the
// selling price. The fields are sent in the order they are chained.
QCoro::Task<Result<CektagihanppobModel>> Repository::bayartagihanppob(QString ref_id,
                                                                      QString buyer_sku_code,
                                                                      QString customer_no,
                                                                      QString selling_price) {
    return sendThen(
        post("transaksippob/bayartagihan")
            .stored("trx_token")
            .text("ref_id", ref_id)
            .text("buyer_sku_code", buyer_sku_code)
            .text("customer_no", customer_no)
            .storeId()
            .text("selling_price", selling_price)
            .judgedByStatus(),
        [](const ApiReply& reply) { return reply.record(&CektagihanppobModel::fromJson); });
}

// A top-up needs no ref_id: the product code, customer number and price are enough.
QCoro::Task<Result<TopupppobModel>> Repository::topupppob(QString buyer_sku_code,
                                                          QString customer_no,
                                                          QString selling_price) {
    return sendThen(post("transaksippob/topup")
                        .stored("trx_token")
                        .storeId()
                        .text("buyer_sku_code", buyer_sku_code)
                        .text("customer_no", customer_no)
                        .text("selling_price", selling_price)
                        .judgedByStatus(),
                    [](const ApiReply& reply) { return reply.record(&TopupppobModel::fromJson); });
}

// Adds the stored "id_kasir" besides the token and store. It is not marked judgedByStatus(), and
// it returns the whole ResponseData rather than a WriteResult.
QCoro::Task<Result<ResponseData>> Repository::addTransaksippob(
    QString ref_id, QString customer_no, QString customer_name, QString buyer_sku_code,
    QString status, QString price, QString selling_price, QString selling_price_toko,
    QString jenis_transaksi, QString serial_number, QString product) {
    return sendThen(post("transaksippob/store")
                        .stored("trx_token")
                        .storeId()
                        .stored("id_kasir")
                        .text("ref_id", ref_id)
                        .text("customer_no", customer_no)
                        .text("customer_name", customer_name)
                        .text("buyer_sku_code", buyer_sku_code)
                        .text("status", status)
                        .text("price", price)
                        .text("selling_price", selling_price)
                        .text("selling_price_toko", selling_price_toko)
                        .text("jenis_transaksi", jenis_transaksi)
                        .text("serial_number", serial_number)
                        .text("product", product),
                    [](const ApiReply& reply) { return reply.response(); });
}
