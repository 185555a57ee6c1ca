/*
 * Builds everything needed to post a customer's store-credit entry and find it again, plus the
 * texts that name it in messages. road() pairs the fields posted to "Kasbon" with a lookup that
 * pages through that customer's entries for a row matching every field sent. It adds an own-row
 * judge only when a sale id is given. record() and describe() both go through customerOf(), so
 * every message names the customer the same way.
 */
#include "pages/kasbon/kasbon_entry.h"

#include "apiservice/repository.h"
#include "models/catalogue_numbers.h"
#include "models/format_rupiah.h"
#include "models/kasbon_model.h"

namespace KasbonEntry {

SettledWrite::Road road(const Entry& entry, qint64 idTransaksi) {
    const QString customer = QString::number(entry.idPelanggan);
    // Each page is read through a fresh Repository, so the lookup carries nothing but the customer
    // id text.
    ListLookup::PageRead<KasbonModel> pageOf = [customer](int page) {
        Repository repository;
        return repository.getlistdetailKasbon(customer, page);
    };
    return {QStringLiteral("Kasbon"),
            {{QStringLiteral("nominal"), QString::number(entry.nominal)},
             {QStringLiteral("id_pelanggan"), customer},
             {QStringLiteral("id_transaksi_kasir"), QString::number(idTransaksi)},
             {QStringLiteral("keterangan"), entry.keterangan},
             // The day: what a server keeps of a due date.
             {QStringLiteral("tanggal_jatuhtempo"), entry.tanggal.date().toString(Qt::ISODate)}},
            SettledWrite::inList<KasbonModel>(
                pageOf,
                [entry, idTransaksi](const ResultKasbonModel& row) {
                    // A row counts only if sale id, amount, note and due day all agree; a
                    // hand-made entry (id 0) is matched by those three fields on a row whose sale
                    // id reads as 0.
                    return CatalogueNumbers::wholeNumber(row.id_transaksi_kasir) == idTransaksi &&
                           CatalogueNumbers::wholeNumber(row.nominal) == entry.nominal &&
                           ListLookup::sameText(entry.keterangan, row.keterangan) &&
                           ListLookup::sameDay(entry.tanggal, row.tanggal_jatuhtempo);
                }),
            // The entry of a sale is the only one that carries it.
            idTransaksi != 0 ? SettledWrite::Judge(ListLookup::ownRow) : SettledWrite::Judge(),
            {}};
}

QString customerOf(const Entry& entry) {
    // With no shown name the id stands in, e.g. id 7 gives "ID Pelanggan 7"; a shown name has its
    // inner whitespace collapsed.
    return entry.namaPelanggan.isEmpty() ? QStringLiteral("ID Pelanggan %1").arg(entry.idPelanggan)
                                         : entry.namaPelanggan.simplified();
}

QString record(const Entry& entry) {
    return QStringLiteral("Kasbon %1 %2")
        .arg(customerOf(entry), FormatRupiah().convertIDR(entry.nominal));
}

QString describe(const Entry& entry) {
    return QStringLiteral("Pelanggan: %1\nJumlah: %2")
        .arg(customerOf(entry), FormatRupiah().convertIDR(entry.nominal));
}

}  // namespace KasbonEntry
