/*
 * Category calls of Repository. Each one builds a request with get or post, adds its fields, and
 * passes it to sendThen with a lambda that turns the ApiReply into a typed result. The list,
 * search and edit calls read one record. The select call reads a plain list. The writes return a
 * WriteResult from sukses().
 */
#include "apiservice/repository.h"
#include "models/kategori_model.h"

// Reads one page as a single KategoriModel record, so any paging data is whatever that model takes
// from the reply.
QCoro::Task<Result<KategoriModel>> Repository::getlistKategori(int page) {
    return sendThen(get("kategori/list").storeId().number("page", page),
                    [](const ApiReply& reply) { return reply.record(&KategoriModel::fromJson); });
}

// Same endpoint family and record shape as the plain list, with the keyword added as text after
// the page.
QCoro::Task<Result<KategoriModel>> Repository::getlistKategorisearch(int page, QString keyword) {
    return sendThen(
        get("kategori/listsearch").storeId().number("page", page).text("keyword", keyword),
        [](const ApiReply& reply) { return reply.record(&KategoriModel::fromJson); });
}

// Carries no page, and the reply is read as a list of rows rather than one record.
QCoro::Task<Result<QList<KategoriModelSelect>>> Repository::getlistKategoriselect() {
    return sendThen(get("kategori/listselect").storeId(), [](const ApiReply& reply) {
        return reply.list(&KategoriModelSelect::fromJson);
    });
}

QCoro::Task<WriteResult> Repository::addKategori(QString nama) {
    return sendThen(post("kategori/store").storeId().text("nama", nama),
                    [](const ApiReply& reply) { return reply.sukses(); });
}

// Carries no storeId(), so the category is picked by its id alone. The id goes out as a number
// here, while update and destroy send it as text.
QCoro::Task<Result<KategorieditModel>> Repository::editKategori(qint64 id_kategori) {
    return sendThen(
        get("kategori/edit").number("id_kategori", id_kategori),
        [](const ApiReply& reply) { return reply.record(&KategorieditModel::fromJson); });
}

// Sends only the id and the new name. Unlike addKategori, it adds no storeId().
QCoro::Task<WriteResult> Repository::updateKategori(QString id_kategori, QString nama) {
    return sendThen(post("kategori/update").text("id_kategori", id_kategori).text("nama", nama),
                    [](const ApiReply& reply) { return reply.sukses(); });
}

QCoro::Task<WriteResult> Repository::deletedKategori(QString id_kategori) {
    return sendThen(post("kategori/destroy").text("id_kategori", id_kategori),
                    [](const ApiReply& reply) { return reply.sukses(); });
}
