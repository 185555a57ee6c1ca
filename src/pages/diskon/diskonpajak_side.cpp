/*
 * Turns each side's typed Repository calls into the shared Side operations. bind stores one
 * closure per operation, and each closure calls the given Repository member on the repository
 * passed in. For reads, mapped converts the reply into Entry or EntryPage and leaves failures as
 * they are. diskon() and pajak() each build their Side once, on the first call, and return a
 * reference to that static, so a screen can keep a const Side& for as long as it lives. kinds()
 * lists the kinds the forms offer.
 */
#include "pages/diskon/diskonpajak_side.h"

#include <QStringList>

#include "models/diskon_model.h"
#include "models/diskonaktif_model.h"
#include "models/diskonedit_model.h"
#include "models/pajak_model.h"
#include "models/pajakaktif_model.h"
#include "models/pajakedit_model.h"

namespace DiskonPajak {
namespace {

// The side's records (row, edit and active) all answer amount() and kind().
template <typename Record>
Entry entryOf(const Record& record) {
    Entry entry;
    // Only records that have an id member copy it; for the others the entry's id stays empty.
    if constexpr (requires { record.id; }) {
        entry.id = record.id;
    }
    entry.nama = record.nama;
    entry.amount = record.amount();
    entry.kind = record.kind();
    return entry;
}

// Awaits the task. A failure is converted to Result<U> without calling convert; a success gives
// the value convert returns.
template <typename U, typename T, typename F>
QCoro::Task<Result<U>> mapped(QCoro::Task<Result<T>> task, F convert) {
    const Result<T> result = co_await std::move(task);
    if (!result.ok()) {
        co_return result.template as<U>();
    }
    co_return Result<U>::value(convert(*result));
}

template <typename Page>
EntryPage pageOf(const Page& page) {
    EntryPage entries;
    // Keeps the paging numbers and converts each row, in order.
    entries.page = page.page;
    entries.maxpage = page.maxpage;
    entries.entries.reserve(page.rows().size());
    for (const auto& row : page.rows()) {
        entries.entries.append(entryOf(row));
    }
    return entries;
}

// One side's operations, from its Repository members.
template <typename Page, typename Edit, typename Active>
void bind(Side& side, QCoro::Task<Result<Page>> (Repository::*list)(int),
          QCoro::Task<Result<Page>> (Repository::*search)(int, QString),
          QCoro::Task<Result<std::optional<Active>>> (Repository::*active)(),
          QCoro::Task<WriteResult> (Repository::*activate)(QString),
          QCoro::Task<WriteResult> (Repository::*remove)(QString),
          QCoro::Task<Result<ResponseData>> (Repository::*add)(QString, QString, QString),
          QCoro::Task<Result<Edit>> (Repository::*load)(QString),
          QCoro::Task<WriteResult> (Repository::*update)(QString, QString, QString, QString)) {
    side.list = [list](Repository& r, int page) {
        return mapped<EntryPage>((r.*list)(page), &pageOf<Page>);
    };
    side.search = [search](Repository& r, int page, QString keyword) {
        return mapped<EntryPage>((r.*search)(page, std::move(keyword)), &pageOf<Page>);
    };
    side.active = [active](Repository& r) {
        // No active record stays as no active entry; an active record becomes its converted Entry.
        return mapped<std::optional<Entry>>((r.*active)(), [](const std::optional<Active>& a) {
            return a ? std::optional<Entry>(entryOf(*a)) : std::nullopt;
        });
    };
    // Write operations pass the server's result through without converting it.
    side.activate = [activate](Repository& r, QString id) { return (r.*activate)(std::move(id)); };
    side.remove = [remove](Repository& r, QString id) { return (r.*remove)(std::move(id)); };
    side.add = [add](Repository& r, QString nama, QString amount, QString kind) {
        return (r.*add)(std::move(nama), std::move(amount), std::move(kind));
    };
    side.load = [load](Repository& r, QString id) {
        return mapped<Entry>((r.*load)(std::move(id)), &entryOf<Edit>);
    };
    side.update = [update](Repository& r, QString id, QString nama, QString amount, QString kind) {
        return (r.*update)(std::move(id), std::move(nama), std::move(amount), std::move(kind));
    };
}

}  // namespace

const Side& Side::diskon() {
    // A function-local static: built once on the first call, with initialisation that C++ makes
    // thread-safe, and alive until the program ends.
    static const Side side = [] {
        Side s;
        s.listScreen = QStringLiteral("DiskonPage");
        s.addScreen = QStringLiteral("DiskonaddPage");
        s.editScreen = QStringLiteral("DiskoneditPage");
        s.idKey = QStringLiteral("id_diskon");
        s.title = QStringLiteral("Diskon");
        s.searchHint = QStringLiteral("Cari Diskon");
        s.headerText = QStringLiteral("Diskon Terpilih : ");
        s.emptyText = QStringLiteral("Diskon Kosong");
        s.addTitle = QStringLiteral("Tambah Diskon");
        s.editTitle = QStringLiteral("Edit Diskon");
        s.kindHint = QStringLiteral("Jenis Diskon*");
        bind(s, &Repository::getlistDiskon, &Repository::getlistDiskonsearch,
             &Repository::getDiskonaktif, &Repository::diskonAktif, &Repository::deletedDiskon,
             &Repository::addDiskon, &Repository::editDiskon, &Repository::updateDiskon);
        return s;
    }();
    return side;
}

const Side& Side::pajak() {
    // Same table as diskon(), with the tax screens, texts and Repository members.
    static const Side side = [] {
        Side s;
        s.listScreen = QStringLiteral("PajakPage");
        s.addScreen = QStringLiteral("PajakaddPage");
        s.editScreen = QStringLiteral("PajakeditPage");
        s.idKey = QStringLiteral("id_pajak");
        s.title = QStringLiteral("Pajak");
        s.searchHint = QStringLiteral("Cari Pajak");
        s.headerText = QStringLiteral("Pajak Terpilih : ");
        s.emptyText = QStringLiteral("Pajak Kosong");
        s.addTitle = QStringLiteral("Tambah Pajak");
        s.editTitle = QStringLiteral("Edit Pajak");
        s.kindHint = QStringLiteral("Jenis Pajak*");
        bind(s, &Repository::getlistPajak, &Repository::getlistPajaksearch,
             &Repository::getPajakaktif, &Repository::pajakAktif, &Repository::deletedPajak,
             &Repository::addPajak, &Repository::editPajak, &Repository::updatePajak);
        return s;
    }();
    return side;
}

QStringList kinds() {
    return {QStringLiteral("persen"), QStringLiteral("nominal")};
}

}  // namespace DiskonPajak
