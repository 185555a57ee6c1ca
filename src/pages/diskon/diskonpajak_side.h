#pragma once
// Discounts and taxes: one list, one add form and one edit form serve both
// sides. What differs between them (screen names, texts, the Repository
// operations) is one row of the table in diskonpajak_side.cpp.

#include <qcoro/qcorotask.h>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "apiservice/repository.h"
#include "apiservice/result.h"
#include "models/response_data.h"

namespace DiskonPajak {

// A discount or a tax as the screens use it, whichever side it comes from.
struct Entry {
    QString id;
    std::optional<QString> nama;
    QString amount;  // as sent; "null" when the record has none
    std::optional<QString> kind;
};

// A page of entries, for the paged list.
struct EntryPage {
    using Row = Entry;
    QList<Entry> entries;
    int page = 0;
    int maxpage = 0;
    const QList<Row>& rows() const { return entries; }
};

struct Side {
    // Screens, as registered.
    QString listScreen;  // "DiskonPage"
    QString addScreen;   // "DiskonaddPage"
    QString editScreen;  // "DiskoneditPage", opened with {idKey: the row's id}
    QString idKey;       // "id_diskon"

    // Texts.
    QString title;       // the list's title bar and the amount's label: "Diskon"
    QString searchHint;  // "Cari Diskon"
    QString headerText;  // "Diskon Terpilih : "
    QString emptyText;   // "Diskon Kosong"
    QString addTitle;    // "Tambah Diskon"
    QString editTitle;   // "Edit Diskon"
    QString kindHint;    // "Jenis Diskon*": the kind's hint, and its message with " Harus Diisi"

    // Operations, each through the screen's own Repository.
    std::function<QCoro::Task<Result<EntryPage>>(Repository&, int page)> list;
    std::function<QCoro::Task<Result<EntryPage>>(Repository&, int page, QString keyword)> search;
    // An empty optional: none is active.
    std::function<QCoro::Task<Result<std::optional<Entry>>>(Repository&)> active;
    std::function<QCoro::Task<WriteResult>(Repository&, QString id)> activate;
    std::function<QCoro::Task<WriteResult>(Repository&, QString id)> remove;
    std::function<QCoro::Task<Result<ResponseData>>(Repository&, QString nama, QString amount,
                                                    QString kind)>
        add;
    std::function<QCoro::Task<Result<Entry>>(Repository&, QString id)> load;
    std::function<QCoro::Task<WriteResult>(Repository&, QString id, QString nama, QString amount,
                                           QString kind)>
        update;

    static const Side& diskon();
    static const Side& pajak();
};

// The kinds the forms offer, in this order; the first is the add form's choice.
QStringList kinds();

}  // namespace DiskonPajak
