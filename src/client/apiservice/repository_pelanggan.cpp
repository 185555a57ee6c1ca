/*
 * Customer (pelanggan) calls of Repository. The select list, the paged list and the search are
 * store-scoped with storeId(). Detail, edit, update and destroy name the customer by id_pelanggan
 * only. Reads become typed records or lists, and writes return a WriteResult from sukses().
 */
#include "apiservice/repository.h"
#include "models/pelanggan_model.h"
#include "models/pelanggan_model_select.h"
#include "models/pelanggandetail_model.h"
#include "models/pelangganedit_model.h"

// Reads a plain list of select rows and sends no page.
QCoro::Task<Result<QList<PelangganModelSelect>>> Repository::getlistPelangganselect() {
    return sendThen(get("pelanggan/listselect").storeId(), [](const ApiReply& reply) {
        return reply.list(&PelangganModelSelect::fromJson);
    });
}

// One page read as a single PelangganModel record.
QCoro::Task<Result<PelangganModel>> Repository::getlistPelanggan(int page) {
    return sendThen(get("pelanggan/list").storeId().number("page", page),
                    [](const ApiReply& reply) { return reply.record(&PelangganModel::fromJson); });
}

// The same record as the plain list, with the keyword sent after the page.
QCoro::Task<Result<PelangganModel>> Repository::getlistPelanggansearch(int page, QString keyword) {
    return sendThen(
        get("pelanggan/listsearch").storeId().number("page", page).text("keyword", keyword),
        [](const ApiReply& reply) { return reply.record(&PelangganModel::fromJson); });
}

// Detail and edit hit different endpoints with the same id and read into different models. Neither
// one adds storeId().
QCoro::Task<Result<PelanggandetailModel>> Repository::detailPelanggan(QString id_pelanggan) {
    return sendThen(
        get("pelanggan/detail").text("id_pelanggan", id_pelanggan),
        [](const ApiReply& reply) { return reply.record(&PelanggandetailModel::fromJson); });
}

QCoro::Task<Result<PelangganeditModel>> Repository::editPelanggan(QString id_pelanggan) {
    return sendThen(
        get("pelanggan/edit").text("id_pelanggan", id_pelanggan),
        [](const ApiReply& reply) { return reply.record(&PelangganeditModel::fromJson); });
}

// Creation is the only customer write that carries storeId(). It ties the new customer to a store,
// since there is no id yet.
QCoro::Task<WriteResult> Repository::addPelanggan(QString nama, QString alamat, QString phone) {
    return sendThen(post("pelanggan/store")
                        .storeId()
                        .text("nama", nama)
                        .text("alamat", alamat)
                        .text("phone", phone),
                    [](const ApiReply& reply) { return reply.sukses(); });
}

// All four fields are sent on each update, so the caller must pass the current values of the
// fields it leaves unchanged.
QCoro::Task<WriteResult> Repository::updatePelanggan(QString id_pelanggan, QString nama,
                                                     QString alamat, QString phone) {
    return sendThen(post("pelanggan/update")
                        .text("id_pelanggan", id_pelanggan)
                        .text("nama", nama)
                        .text("alamat", alamat)
                        .text("phone", phone),
                    [](const ApiReply& reply) { return reply.sukses(); });
}

// Only the id is sent. The reply counts as success only as sukses() judges it.
QCoro::Task<WriteResult> Repository::deletedPelanggan(QString id_pelanggan) {
    return sendThen(post("pelanggan/destroy").text("id_pelanggan", id_pelanggan),
                    [](const ApiReply& reply) { return reply.sukses(); });
}
