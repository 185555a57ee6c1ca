/*
 * Supplier calls of Repository, built the same way as the customer calls. The lists and creation
 * are store-scoped with storeId(). Detail, edit, update and destroy name the supplier by
 * id_supplier only. Reads become typed records, and writes return a WriteResult from sukses().
 */
#include "apiservice/repository.h"
#include "models/supplier_model.h"
#include "models/supplierdetail_model.h"
#include "models/supplieredit_model.h"

// One page read as a single SupplierModel record.
QCoro::Task<Result<SupplierModel>> Repository::getlistSupplier(int page) {
    return sendThen(get("supplier/list").storeId().number("page", page),
                    [](const ApiReply& reply) { return reply.record(&SupplierModel::fromJson); });
}

// Same record as the plain list, with the keyword sent after the page.
QCoro::Task<Result<SupplierModel>> Repository::getlistSuppliersearch(int page, QString keyword) {
    return sendThen(
        get("supplier/listsearch").storeId().number("page", page).text("keyword", keyword),
        [](const ApiReply& reply) { return reply.record(&SupplierModel::fromJson); });
}

// Detail and edit share the id but read into different models. Neither adds storeId().
QCoro::Task<Result<SupplierdetailModel>> Repository::getdetailSupplier(QString id_supplier) {
    return sendThen(
        get("supplier/detail").text("id_supplier", id_supplier),
        [](const ApiReply& reply) { return reply.record(&SupplierdetailModel::fromJson); });
}

QCoro::Task<Result<SuppliereditModel>> Repository::editSupplier(QString id_supplier) {
    return sendThen(
        get("supplier/edit").text("id_supplier", id_supplier),
        [](const ApiReply& reply) { return reply.record(&SuppliereditModel::fromJson); });
}

// Creation alone carries storeId(), since the supplier has no id yet.
QCoro::Task<WriteResult> Repository::addSupplier(QString nama, QString alamat, QString phone,
                                                 QString keterangan) {
    return sendThen(post("supplier/store")
                        .storeId()
                        .text("nama", nama)
                        .text("alamat", alamat)
                        .text("phone", phone)
                        .text("keterangan", keterangan),
                    [](const ApiReply& reply) { return reply.sukses(); });
}

// Every field, including keterangan, is sent on each update. The caller must resend the values it
// leaves unchanged.
QCoro::Task<WriteResult> Repository::updateSupplier(QString id_supplier, QString nama,
                                                    QString alamat, QString phone,
                                                    QString keterangan) {
    return sendThen(post("supplier/update")
                        .text("id_supplier", id_supplier)
                        .text("nama", nama)
                        .text("alamat", alamat)
                        .text("phone", phone)
                        .text("keterangan", keterangan),
                    [](const ApiReply& reply) { return reply.sukses(); });
}

// Only the id is sent.
QCoro::Task<WriteResult> Repository::deletedSupplier(QString id_supplier) {
    return sendThen(post("supplier/destroy").text("id_supplier", id_supplier),
                    [](const ApiReply& reply) { return reply.sukses(); });
}
