/*
 * Kasbon calls: a due count, four paged lists (all, search, due and due search), paged detail by
 * id_pelanggan with a search, an edit fetch, and store, update and destroy writes. Every
 * page-shaped call parses through kasbonPage, so even the two detail endpoints return a
 * KasbonModel page rather than a detail model. Every write answers plain sukses only.
 */
#include "apiservice/repository.h"
#include "models/kasbon_model.h"
#include "models/kasbonedit_model.h"

QCoro::Task<Result<QString>> Repository::getjumlahjatuhtempoKasbon() {
    // The due count comes back as text through dataText.
    return sendThen(get("kasbon/jatuhtempojumlah").storeId(),
                    [](const ApiReply& reply) { return reply.dataText(); });
}

namespace {

// Six calls share this parser, including both detail calls, so a change to the page model reaches
// all of them.
Result<KasbonModel> kasbonPage(const ApiReply& reply) {
    return reply.record(&KasbonModel::fromJson);
}

}  // namespace

QCoro::Task<Result<KasbonModel>> Repository::getlistKasbon(int page) {
    return sendThen(get("kasbon/list").storeId().number("page", page), kasbonPage);
}

QCoro::Task<Result<KasbonModel>> Repository::getlistKasbonsearch(int page, QString keyword) {
    return sendThen(
        get("kasbon/listsearch").storeId().number("page", page).text("keyword", keyword),
        kasbonPage);
}

QCoro::Task<Result<KasbonModel>> Repository::getlistKasbonjatuhtempo(int page) {
    return sendThen(get("kasbon/listjatuhtempo").storeId().number("page", page), kasbonPage);
}

QCoro::Task<Result<KasbonModel>> Repository::getlistKasbonjatuhtemposearch(int page,
                                                                           QString keyword) {
    return sendThen(
        get("kasbon/listjatuhtemposearch").storeId().number("page", page).text("keyword", keyword),
        kasbonPage);
}

QCoro::Task<Result<KasbonModel>> Repository::getlistdetailKasbon(QString id_pelanggan, int page) {
    // Detail is paged and keyed by id_pelanggan together with the store id, unlike hutang detail,
    // which takes a single id.
    return sendThen(
        get("kasbon/detail").storeId().text("id_pelanggan", id_pelanggan).number("page", page),
        kasbonPage);
}

QCoro::Task<Result<KasbonModel>> Repository::getlistdetailKasbonsearch(QString id_pelanggan,
                                                                       int page, QString keyword) {
    // This is the same as getlistdetailKasbon with the keyword text added last.
    return sendThen(get("kasbon/detailsearch")
                        .storeId()
                        .text("id_pelanggan", id_pelanggan)
                        .number("page", page)
                        .text("keyword", keyword),
                    kasbonPage);
}

QCoro::Task<Result<KasboneditModel>> Repository::editKasbon(QString id_kasbon) {
    // Only id_kasbon is sent. Edit, update and destroy carry no storeId(), while the lists and
    // addKasbon do.
    return sendThen(get("kasbon/edit").text("id_kasbon", id_kasbon),
                    [](const ApiReply& reply) { return reply.record(&KasboneditModel::fromJson); });
}

QCoro::Task<WriteResult> Repository::addKasbon(qint64 nominal, qint64 id_pelanggan,
                                               qint64 id_transaksi_kasir, QString keterangan,
                                               QDateTime tanggal_jatuhtempo) {
    // New entries always get status 1. id_transaksi_kasir is sent only here, because updateKasbon
    // has no such field.
    return sendThen(post("kasbon/store")
                        .storeId()
                        .number("nominal", nominal)
                        .number("id_pelanggan", id_pelanggan)
                        .number("id_transaksi_kasir", id_transaksi_kasir)
                        .text("keterangan", keterangan)
                        .dateTime("tanggal_jatuhtempo", tanggal_jatuhtempo)
                        .number("status", 1),
                    [](const ApiReply& reply) { return reply.sukses(); });
}

QCoro::Task<WriteResult> Repository::updateKasbon(QString id_kasbon, qint64 nominal,
                                                  qint64 id_pelanggan, QString keterangan,
                                                  QDateTime tanggal_jatuhtempo, int status) {
    // id_kasbon is a QString sent as text, while id_pelanggan stays a number, and status comes
    // from the caller.
    return sendThen(post("kasbon/update")
                        .text("id_kasbon", id_kasbon)
                        .number("nominal", nominal)
                        .number("id_pelanggan", id_pelanggan)
                        .text("keterangan", keterangan)
                        .dateTime("tanggal_jatuhtempo", tanggal_jatuhtempo)
                        .number("status", status),
                    [](const ApiReply& reply) { return reply.sukses(); });
}

QCoro::Task<WriteResult> Repository::deletedKasbon(QString id_kasbon) {
    return sendThen(post("kasbon/destroy").text("id_kasbon", id_kasbon),
                    [](const ApiReply& reply) { return reply.sukses(); });
}
