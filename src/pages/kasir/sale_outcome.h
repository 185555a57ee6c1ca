#pragma once

#include <qcoro/qcorotask.h>
#include <QList>
#include <QString>
#include <optional>

#include "apiservice/list_lookup.h"
#include "apiservice/result.h"
#include "models/keranjang_model.h"
#include "models/sale_totals.h"

class PadLines;

// A sale post whose reply never came (the connection cut after the request
// went, the idle limit, the total deadline) may have been recorded all the
// same. Such a post is never repeated blind: the cart is read again first, and
// a sale takes its lines out of the cart, so lines gone mean the sale was made.
namespace SaleOutcome {

// What a pad says when a sale's answer was lost and what became of it cannot
// be told yet: where to look before the customer pays again.
inline const QString kUnknownText = QStringLiteral(
    "Status Transaksi Belum Diketahui, Periksa Daftar Transaksi Sebelum Membayar Lagi");

// What a sale post sent, kept to judge and to finish it after a lost reply.
struct Posted {
    QList<KeranjangModel> lines;
    SaleTotals totals;
    qint64 pembayaran = 0;
    qint64 kembalian = 0;
    qint64 jenisPembayaran = 1;
    QString metode;  // what was posted: "tunai", "edc", "qris"
    // The sales of the sales list read before the post (its ends), when they
    // were noted: only a sale not among them can be this one.
    std::optional<ListLookup::Seen> before;
    // The cart lines' ids as posted ("12, 13"), for a post repeated on the
    // person's word while the cart cannot be read.
    QString idKeranjang;
};

// Whether the answer leaves it open what became of the post: a refusal or a
// sale id tells, and so does a post that never reached the server (refused,
// no such host, no route); any other error of the transport or the server (no
// reply, a cut connection, a deadline, an error status, a reply that cannot be
// read) does not.
inline bool unknown(const Result<QString>& answer) {
    return answer.isError() && !answer.isUnsent();
}

enum class Cart {
    Sold,     // none of the posted lines is left: the sale was recorded
    Unsold,   // the posted lines are there as they were: a repeat is safe
    Changed,  // some are there, changed: not recorded, but the pad must look again
    Unread,   // the cart could not be read: still unknown
};

struct Settled {
    Cart cart = Cart::Unread;
    // For a sale recorded: its id when the sales list names the sale posted
    // beyond doubt (findSale).
    std::optional<QString> saleId;
};

// Reads the pad's lines again (they replace what the pad had read) and judges
// them against `posted`; for a sale made, looks for it in the sales list.
QCoro::Task<Settled> settle(PadLines* lines, Posted posted);

// The id of the sale posted, when this account's sales list, read at its ends
// (its newest sales stand at one of them, whichever order the server lists
// in), holds exactly one successful sale with its total, payment, change and
// kind that is a card sale exactly when the post was one (and not noted in
// `before`, when it was). The list names the method as the server names it
// ("Tunai", "QRIS"); only "edc" is fixed.
QCoro::Task<std::optional<QString>> findSale(Posted posted);

// The sales of this account's sales list at its ends, noted before a post;
// none when they cannot be read.
QCoro::Task<std::optional<ListLookup::Seen>> noteSales();

// Whether the store-credit entry of a sale (`saleId`, `nominal`) was stored:
// one of the customer's entries carries that sale and amount. Not stored only
// when every page of them was read, consistently; a long list (read at its
// ends), one whose order changed between reads, or one that cannot be read
// cannot tell.
QCoro::Task<ListLookup::Found> entryStored(QString idPelanggan, QString saleId, qint64 nominal);

}  // namespace SaleOutcome
