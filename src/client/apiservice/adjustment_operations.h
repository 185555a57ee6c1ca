#pragma once
// Discounts and taxes are one design on two sides: the same eight operations on
// paths and keys made from the side's word ("diskon", "pajak"), each side with
// records of its own. repository_diskon.cpp and repository_pajak.cpp name their
// side and forward here.

#include "apiservice/repository.h"

template <typename Side>
struct AdjustmentOperations {
    using Page = typename Side::Page;
    using Edit = typename Side::Edit;
    using Aktif = typename Side::Aktif;

    static QString word() { return QString::fromLatin1(Side::word); }
    static QString path(const char* rest) { return word() + QLatin1String(rest); }
    static QString idKey() { return QLatin1String("id_") + word(); }

    static QCoro::Task<Result<Page>> list(const Repository& r, int page) {
        return sendThen(r.get(path("/list")).storeId().number("page", page),
                        [](const ApiReply& reply) { return reply.record(&Page::fromJson); });
    }
    static QCoro::Task<Result<Page>> search(const Repository& r, int page, QString keyword) {
        return sendThen(
            r.get(path("/listsearch")).storeId().number("page", page).text("keyword", keyword),
            [](const ApiReply& reply) { return reply.record(&Page::fromJson); });
    }
    // The name, the amount and the kind go exactly as the form holds them.
    static QCoro::Task<Result<ResponseData>> add(const Repository& r, QString nama, QString amount,
                                                 QString kind) {
        return sendThen(r.post(path("/store"))
                            .storeId()
                            .text("nama", nama)
                            .text(word(), amount)
                            .text(QLatin1String("jenis_") + word(), kind),
                        [](const ApiReply& reply) { return reply.response(); });
    }
    // Requests naming one record by its id carry no store id.
    static QCoro::Task<Result<Edit>> edit(const Repository& r, QString id) {
        return sendThen(r.get(path("/edit")).text(idKey(), id),
                        [](const ApiReply& reply) { return reply.record(&Edit::fromJson); });
    }
    static QCoro::Task<WriteResult> update(const Repository& r, QString id, QString nama,
                                           QString amount, QString kind) {
        return sendThen(r.post(path("/update"))
                            .text(idKey(), id)
                            .text("nama", nama)
                            .text(word(), amount)
                            .text(QLatin1String("jenis_") + word(), kind),
                        [](const ApiReply& reply) { return reply.sukses(); });
    }
    static QCoro::Task<WriteResult> destroy(const Repository& r, QString id) {
        return sendThen(r.post(path("/destroy")).text(idKey(), id),
                        [](const ApiReply& reply) { return reply.sukses(); });
    }
    static QCoro::Task<Result<std::optional<Aktif>>> active(const Repository& r) {
        return sendThen(r.get(path("aktif/show")).storeId(),
                        [](const ApiReply& reply) { return reply.recordOrNone(&Aktif::fromJson); });
    }
    static QCoro::Task<WriteResult> activate(const Repository& r, QString id) {
        return sendThen(r.post(path("aktif/store")).storeIdIfStored().text(idKey(), id),
                        [](const ApiReply& reply) { return reply.sukses(); });
    }
};
