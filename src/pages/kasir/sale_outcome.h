#pragma once

#include <qcoro/qcorotask.h>
#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>
#include <optional>

#include "apiservice/list_lookup.h"
#include "apiservice/settled_write.h"
#include "models/keranjang_model.h"
#include "models/sale_totals.h"
#include "pages/kasir/pad_lines.h"

// A sale, as the pads post it and settle it (SettledWrite). What it sends: the
// cart's lines, with the sums of those lines. How it is found: a sale takes its
// lines out of the cart, so the cart read again tells: none of the posted lines
// left is the sale made, the lines as they were is no sale, lines changed is no
// sale either (the pad reads them again). Which sale it was, to open its
// receipt or to carry its store-credit entry, the sales of the day tell: the
// one new sale of its total, payment, change and kind.
namespace SaleOutcome {

// What a sale post sent, kept to judge and to finish it after an open answer.
struct Posted {
    QList<KeranjangModel> lines;
    SaleTotals totals;
    qint64 pembayaran = 0;
    qint64 kembalian = 0;
    qint64 jenisPembayaran = 1;
    QString metode;  // what was posted: "tunai", "edc", "qris"
    // The cart lines' ids as posted ("12, 13").
    QString idKeranjang;
    QDateTime at;  // when it was posted
    // The sales of the days around the post, noted before it, when they were:
    // only a sale not among them can be this one.
    std::optional<ListLookup::Known> salesBefore;
};

// The sale's road. `lines`: the pad's lines, read again by the look (so the
// pad shows them as they are); the cart is read alone without them.
SettledWrite::Road road(const Posted& posted, QPointer<PadLines> lines = nullptr);

// How a pad names the sale to people: "Transaksi Rp 20.007,00".
QString record(const Posted& posted);
inline const QString kWhere = QStringLiteral("Daftar Transaksi");
// What a pad says while a look cannot tell.
QString unknownText(const Posted& posted);

// How a pad's post ended.
struct Sold {
    enum class Step {
        Named,    // recorded, `saleId` names it
        Unnamed,  // recorded, but which sale of the list it is cannot be told
        NotSold,  // not recorded: the pad may post again
        Unknown,  // not to be told yet: the pad looks again on its next press
        Ask,      // an earlier post still cannot be told: asked before posting
        Unsent,   // the server could not be reached: nothing was posted
    };
    Step step = Step::Unknown;
    QString saleId;
};
// Posts `posted` through `post` and settles it (`confirmed`: the person
// answered "Simpan Lagi" about it), then names the sale when it was made.
using Post = std::function<QCoro::Task<Result<QString>>()>;
QCoro::Task<Sold> sell(Posted posted, bool confirmed, Post post,
                       QPointer<PadLines> lines = nullptr);
// What a Post yields that sends nothing (its screen left).
QCoro::Task<Result<QString>> notPosted();

// The id of the sale posted, when the sales of the days around it, each read
// whole, hold exactly one successful sale with its total, payment, change and
// kind that is a card sale exactly when the post was one (and not noted
// before the post, when it was). The list names the method as the server
// names it ("Tunai", "QRIS"); only "edc" is fixed.
QCoro::Task<std::optional<QString>> findSale(Posted posted);

// The sales of the days around `at`, noted before a post; not certain when
// they cannot be read whole; `unsent` when they could not be reached.
struct Noted {
    ListLookup::Known known;
    bool unsent = false;
};
QCoro::Task<Noted> noteSales(QDateTime at);

}  // namespace SaleOutcome
