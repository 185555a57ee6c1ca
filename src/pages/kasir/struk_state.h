#pragma once

#include <qcoro/qcorotask.h>
#include <QList>
#include <QObject>
#include <QString>

#include "apiservice/repository.h"
#include "models/format_rupiah.h"
#include "models/keranjang_model.h"

// What the receipt of one posted sale shows, as ready-made texts: its lines,
// the header's amounts in Rupiah, method, kind and status, and the store's
// logo. Three reads fill it (lines, header, store record), each once and in
// whatever order they answer; until then, and after a failed read, its texts
// stay empty.
class StrukState : public QObject {
    Q_OBJECT
public:
    explicit StrukState(QString id_transaksi_kasir, QObject* parent = nullptr);

    // Starts the three reads, without waiting for one another. A sale id that
    // is no whole number sends nothing and counts as a failed read.
    void start();

    // A sale id the backend can name: decimal digits only.
    static bool isSaleId(const QString& id);

    QString id_transaksi_kasir() const { return m_id_transaksi_kasir; }
    const QList<KeranjangModel>& lines() const { return m_lines; }
    // One row per line: nama, harga and qty as received, unformatted.
    QList<QStringList> createRows() const;

    QString id_toko() const { return m_id_toko; }
    QString subtotal() const { return m_subtotal; }
    QString diskon() const { return m_diskon; }
    QString pajak() const { return m_pajak; }
    QString total() const { return m_total; }
    QString kembalian() const { return m_kembalian; }
    QString metode_pembayaran() const { return m_metode_pembayaran; }
    QString status_transaksi() const { return m_status_transaksi; }
    QString jenis_pembayaran() const { return m_jenis_pembayaran; }
    QString photo() const { return m_photo; }
    bool headerRead() const { return m_headerRead; }

    // The logo's address: the image base, "images/toko/" and the photo.
    QString logoAddress() const;
    // The sale's receipt as a web page, under the API base: the header's store
    // id and the sale id, each percent-encoded. It carries no bearer.
    QString webAddress() const;
    // Printing and sharing are for a sale the header calls successful.
    bool isSukses() const { return m_status_transaksi == QLatin1String("1"); }
    // The kind and the status are empty until the header has been read: a
    // missing header reads neither as a paid sale nor as a failed one.
    // "Jenis Pembayaran : Hutang" for a sale on store credit, "... : Lunas" else.
    QString jenisText() const;
    // "Status Transaksi: Pending", "...: Sukses" or "...: Gagal".
    QString statusText() const;

Q_SIGNALS:
    void changed();
    // A read answered "gagal" or failed; its fields keep their empty values.
    void readFailed();

private:
    QCoro::Task<void> getStruk();
    QCoro::Task<void> getTransaksikasir();
    QCoro::Task<void> getToko();

    QString m_id_transaksi_kasir;
    Repository m_repository;
    FormatRupiah m_formatRupiah;
    QList<KeranjangModel> m_lines;
    QString m_id_toko;
    QString m_subtotal;
    QString m_diskon;
    QString m_pajak;
    QString m_total;
    QString m_kembalian;
    QString m_metode_pembayaran;
    QString m_status_transaksi;
    QString m_jenis_pembayaran;
    QString m_photo;
    bool m_headerRead = false;
};
