/*
 * Builds the barang requests for the backend and turns each reply into a typed result. Reads go
 * out as get() requests whose data is parsed by a model's fromJson through record. Writes go out
 * as post() requests and are judged by the reply's own sukses or suksesOrMessage. The two helpers
 * in the anonymous namespace fill the shared field lists, so the plain and the photo variants of
 * add and update send the same fields. Each method only builds a request and hands it to sendThen
 * with a reply handler.
 */
#include "apiservice/repository.h"
#include "models/barang_model.h"

namespace {

// A named function lets the write methods pass one plain callable to sendThen instead of repeating
// a lambda around reply.suksesOrMessage().
MessageWriteResult suksesOrMessage(const ApiReply& reply) {
    return reply.suksesOrMessage();
}

// The fields of a new product, in the form's order (a photo goes after them).
ApiRequest newProduct(ApiRequest request, const QString& nama, qint64 stok, const QString& barcode,
                      qint64 harga_dasar, qint64 harga_jual, qint64 id_kategori,
                      const QString& letak_rak, qint64 berat, const QString& satuan) {
    // The request is taken by value, filled through the chained builder calls and returned, so a
    // caller can keep chaining onto the result, as addphotoBarang does with the photo.
    request.storeId()
        .number("id_kategori", id_kategori)
        .text("nama", nama)
        .number("stok", stok)
        .text("barcode", barcode)
        .number("harga_dasar", harga_dasar)
        .number("harga_jual", harga_jual)
        .text("letak_rak", letak_rak)
        .number("berat", berat)
        .text("satuan", satuan);
    return request;
}

// The fields of a changed product, in the form's order; an update sends no barcode.
ApiRequest changedProduct(ApiRequest request, qint64 id_barang, const QString& nama, qint64 stok,
                          qint64 harga_dasar, qint64 harga_jual, qint64 id_kategori,
                          const QString& letak_rak, qint64 berat, const QString& satuan) {
    // Apart from the missing barcode, the one order difference from newProduct is that id_barang
    // is added before storeId().
    request.number("id_barang", id_barang)
        .storeId()
        .number("id_kategori", id_kategori)
        .text("nama", nama)
        .number("stok", stok)
        .number("harga_dasar", harga_dasar)
        .number("harga_jual", harga_jual)
        .text("letak_rak", letak_rak)
        .number("berat", berat)
        .text("satuan", satuan);
    return request;
}

}  // namespace

// The whole page comes back as a single BarangModel record, not as a QList of items.
QCoro::Task<Result<BarangModel>> Repository::getlistBarang(int page) {
    return sendThen(get("barang/list").storeId().number("page", page),
                    [](const ApiReply& reply) { return reply.record(&BarangModel::fromJson); });
}

// This is the same query as getlistBarang plus the keyword text, which is sent as given with no
// local check for an empty keyword.
QCoro::Task<Result<BarangModel>> Repository::getlistBarangsearch(int page, QString keyword) {
    return sendThen(
        get("barang/listsearch").storeId().number("page", page).text("keyword", keyword),
        [](const ApiReply& reply) { return reply.record(&BarangModel::fromJson); });
}

// Only id_barang is sent, with no storeId(), unlike the list calls above.
QCoro::Task<Result<BarangdetailModel>> Repository::detailBarang(qint64 id_barang) {
    return sendThen(get("barang/detail").number("id_barang", id_barang), [](const ApiReply& reply) {
        return reply.record(&BarangdetailModel::fromJson);
    });
}

// This uses the same single id_barang query as detailBarang, but a different endpoint and the
// BarangeditModel parser.
QCoro::Task<Result<BarangeditModel>> Repository::editBarang(qint64 id_barang) {
    return sendThen(get("barang/edit").number("id_barang", id_barang),
                    [](const ApiReply& reply) { return reply.record(&BarangeditModel::fromJson); });
}

// It uses the same endpoint and fields as addphotoBarang, with the only difference that no photo
// file part is added.
QCoro::Task<MessageWriteResult> Repository::addBarang(QString nama, qint64 stok, QString barcode,
                                                      qint64 harga_dasar, qint64 harga_jual,
                                                      qint64 id_kategori, QString letak_rak,
                                                      qint64 berat, QString satuan) {
    return sendThen(newProduct(post("barang/store"), nama, stok, barcode, harga_dasar, harga_jual,
                               id_kategori, letak_rak, berat, satuan),
                    suksesOrMessage);
}

QCoro::Task<MessageWriteResult> Repository::addphotoBarang(QString photoPath, QString nama,
                                                           qint64 stok, QString barcode,
                                                           qint64 harga_dasar, qint64 harga_jual,
                                                           qint64 id_kategori, QString letak_rak,
                                                           qint64 berat, QString satuan) {
    // Text fields first, the file last: some form readers stop at the first file.
    return sendThen(newProduct(post("barang/store"), nama, stok, barcode, harga_dasar, harga_jual,
                               id_kategori, letak_rak, berat, satuan)
                        .filePath("photo", photoPath),
                    suksesOrMessage);
}

QCoro::Task<MessageWriteResult> Repository::updateBarang(qint64 id_barang, QString nama,
                                                         qint64 stok, qint64 harga_dasar,
                                                         qint64 harga_jual, qint64 id_kategori,
                                                         QString letak_rak, qint64 berat,
                                                         QString satuan) {
    // It uses the same endpoint and fields as updatephotoBarang, without the photo part.
    return sendThen(changedProduct(post("barang/update"), id_barang, nama, stok, harga_dasar,
                                   harga_jual, id_kategori, letak_rak, berat, satuan),
                    suksesOrMessage);
}

QCoro::Task<MessageWriteResult> Repository::updatephotoBarang(qint64 id_barang, QString photoPath,
                                                              QString nama, qint64 stok,
                                                              qint64 harga_dasar, qint64 harga_jual,
                                                              qint64 id_kategori, QString letak_rak,
                                                              qint64 berat, QString satuan) {
    // The photo is chained onto what changedProduct returns, so here too the file part follows
    // every text field.
    return sendThen(changedProduct(post("barang/update"), id_barang, nama, stok, harga_dasar,
                                   harga_jual, id_kategori, letak_rak, berat, satuan)
                        .filePath("photo", photoPath),
                    suksesOrMessage);
}

// The id is a QString sent with text(), unlike the qint64 ids elsewhere in this file. The store id
// comes after the id, and the result is plain sukses with no message kept.
QCoro::Task<WriteResult> Repository::deletedBarang(QString id_barang) {
    return sendThen(post("barang/destroy").text("id_barang", id_barang).storeId(),
                    [](const ApiReply& reply) { return reply.sukses(); });
}

// Stock is raised through the separate penambahanstok endpoint, not through barang/update, and
// stok is sent as a number exactly as given.
QCoro::Task<WriteResult> Repository::penambahanStok(qint64 id_barang, qint64 stok) {
    return sendThen(
        post("penambahanstok/store").storeId().number("id_barang", id_barang).number("stok", stok),
        [](const ApiReply& reply) { return reply.sukses(); });
}

QCoro::Task<MessageWriteResult> Repository::importBarang(qint64 id_kategori, QString path,
                                                         QString fileName) {
    // The import file is read from a path on disk and sent with fileName beside it.
    // importBarangWeb posts the same form to the same endpoint from bytes already in memory.
    return sendThen(post("barang/import")
                        .storeId()
                        .number("id_kategori", id_kategori)
                        .filePath("file", path, fileName),
                    suksesOrMessage);
}

QCoro::Task<MessageWriteResult> Repository::importBarangWeb(qint64 id_kategori, QByteArray content,
                                                            QString fileName) {
    // It mirrors importBarang field for field. Only the file part differs: fileBytes takes the
    // content directly.
    return sendThen(post("barang/import")
                        .storeId()
                        .number("id_kategori", id_kategori)
                        .fileBytes("file", content, fileName),
                    suksesOrMessage);
}
