/*
 * Hutang calls: a due count, four paged lists (all, search, due and due search), detail and edit
 * fetches, and store, update and destroy writes. The four list calls share hutangPage, which
 * parses each page as one HutangModel record. Every write answers plain sukses only, with no
 * message kept from the reply.
 */
#include "apiservice/repository.h"
#include "models/hutang_model.h"
#include "models/hutangdetail_model.h"
#include "models/hutangedit_model.h"

QCoro::Task<Result<QString>> Repository::getjumlahjatuhtempoHutang() {
    // The count arrives as text through dataText, so the caller gets a QString rather than a
    // number.
    return sendThen(get("hutang/jatuhtempojumlah").storeId(),
                    [](const ApiReply& reply) { return reply.dataText(); });
}

namespace {

// One shared parser keeps the four list endpoints reading a page the same way.
Result<HutangModel> hutangPage(const ApiReply& reply) {
    return reply.record(&HutangModel::fromJson);
}

}  // namespace

QCoro::Task<Result<HutangModel>> Repository::getlistHutang(int page) {
    return sendThen(get("hutang/list").storeId().number("page", page), hutangPage);
}

QCoro::Task<Result<HutangModel>> Repository::getlistHutangsearch(int page, QString keyword) {
    return sendThen(
        get("hutang/listsearch").storeId().number("page", page).text("keyword", keyword),
        hutangPage);
}

QCoro::Task<Result<HutangModel>> Repository::getlistHutangjatuhtempo(int page) {
    return sendThen(get("hutang/listjatuhtempo").storeId().number("page", page), hutangPage);
}

QCoro::Task<Result<HutangModel>> Repository::getlistHutangjatuhtemposearch(int page,
                                                                           QString keyword) {
    return sendThen(
        get("hutang/listjatuhtemposearch").storeId().number("page", page).text("keyword", keyword),
        hutangPage);
}

QCoro::Task<Result<HutangdetailModel>> Repository::getdetailHutang(QString id_hutang) {
    // Only id_hutang is sent. Detail, edit, update and destroy carry no storeId(), while the lists
    // and addHutang do.
    return sendThen(get("hutang/detail").text("id_hutang", id_hutang), [](const ApiReply& reply) {
        return reply.record(&HutangdetailModel::fromJson);
    });
}

QCoro::Task<Result<HutangeditModel>> Repository::editHutang(QString id_hutang) {
    return sendThen(get("hutang/edit").text("id_hutang", id_hutang),
                    [](const ApiReply& reply) { return reply.record(&HutangeditModel::fromJson); });
}

QCoro::Task<WriteResult> Repository::addHutang(qint64 nominal, QString pemberi_pinjaman,
                                               QString alamat, QString phone, QString keterangan,
                                               QDateTime tanggal_jatuhtempo) {
    // A new entry is always posted with status 1. updateHutang is the only place where a caller
    // picks the status.
    return sendThen(post("hutang/store")
                        .storeId()
                        .number("nominal", nominal)
                        .text("pemberi_pinjaman", pemberi_pinjaman)
                        .text("alamat", alamat)
                        .text("phone", phone)
                        .text("keterangan", keterangan)
                        .dateTime("tanggal_jatuhtempo", tanggal_jatuhtempo)
                        .number("status", 1),
                    [](const ApiReply& reply) { return reply.sukses(); });
}

// id_hutang is a qint64 here but a QString in getdetailHutang, editHutang and deletedHutang.
QCoro::Task<WriteResult> Repository::updateHutang(qint64 id_hutang, qint64 nominal,
                                                  QString pemberi_pinjaman, QString alamat,
                                                  QString phone, QString keterangan,
                                                  QDateTime tanggal_jatuhtempo, int status) {
    return sendThen(post("hutang/update")
                        .number("id_hutang", id_hutang)
                        .number("nominal", nominal)
                        .text("pemberi_pinjaman", pemberi_pinjaman)
                        .text("alamat", alamat)
                        .text("phone", phone)
                        .text("keterangan", keterangan)
                        .dateTime("tanggal_jatuhtempo", tanggal_jatuhtempo)
                        .number("status", status),
                    [](const ApiReply& reply) { return reply.sukses(); });
}

QCoro::Task<WriteResult> Repository::deletedHutang(QString id_hutang) {
    return sendThen(post("hutang/destroy").text("id_hutang", id_hutang),
                    [](const ApiReply& reply) { return reply.sukses(); });
}
