/*
 * Cashier transaction lists of Repository. The kasir and kasirtoko lists each come in paged and
 * searched forms, and every one reads a single paged record. Each request carries storeId(), the
 * page, any keyword, and the stored "id_kasir".
 */
#include "apiservice/repository.h"
#include "models/transaksikasir_model.h"
#include "models/transaksikasirtoko_model.h"

QCoro::Task<Result<TransaksikasirModel>> Repository::getlistTransaksikasir(int page) {
    // The stored "id_kasir" is added after the page, so this list depends on a cashier id already
    // being stored.
    return sendThen(
        get("transaksikasir/list").storeId().number("page", page).stored("id_kasir"),
        [](const ApiReply& reply) { return reply.record(&TransaksikasirModel::fromJson); });
}

// Same record as the plain list, with the keyword placed before the stored cashier id.
QCoro::Task<Result<TransaksikasirModel>> Repository::getlistTransaksikasirsearch(int page,
                                                                                 QString keyword) {
    return sendThen(
        get("transaksikasir/listsearch")
            .storeId()
            .number("page", page)
            .text("keyword", keyword)
            .stored("id_kasir"),
        [](const ApiReply& reply) { return reply.record(&TransaksikasirModel::fromJson); });
}

// Uses the same store, page and cashier fields as the kasir list, on the kasirtoko endpoint with
// its own model.
QCoro::Task<Result<TransaksikasirtokoModel>> Repository::getlistTransaksikasirtoko(int page) {
    return sendThen(
        get("transaksikasirtoko/list").storeId().number("page", page).stored("id_kasir"),
        [](const ApiReply& reply) { return reply.record(&TransaksikasirtokoModel::fromJson); });
}

// Searched form of the kasirtoko list, with the same field order as the kasir search.
QCoro::Task<Result<TransaksikasirtokoModel>> Repository::getlistTransaksikasirtokosearch(
    int page, QString keyword) {
    return sendThen(
        get("transaksikasirtoko/listsearch")
            .storeId()
            .number("page", page)
            .text("keyword", keyword)
            .stored("id_kasir"),
        [](const ApiReply& reply) { return reply.record(&TransaksikasirtokoModel::fromJson); });
}
