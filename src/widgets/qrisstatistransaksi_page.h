#pragma once

#include <qcoro/qcorotask.h>
#include <QImage>
#include <QPointer>
#include <QVariantMap>
#include <optional>

#include "apiservice/repository.h"
#include "widgets/scaffold.h"

class PadLines;
class QLabel;
class QPushButton;

// The QRIS sale: the shop's static QRIS code and the total; the customer pays
// with an app of their own and "OK" records the sale and opens its receipt.
// The store record and the priced lines are read side by side when it opens;
// "OK" posts only once both have arrived, with the lines it read, and a sale
// once made is never posted again (a later "OK" opens its receipt).
class QrisstatistransaksiPage : public Scaffold {
    Q_OBJECT
public:
    // The keys of `args`: the whole numbers diskon, pajak, total, pembayaran,
    // kembalian, status_transaksi and jenis_pembayaran.
    explicit QrisstatistransaksiPage(const QVariantMap& args, QWidget* parent = nullptr);

    qint64 total() const { return m_total; }
    QVariantMap args() const { return m_args; }
    PadLines* lines() const { return m_lines; }
    // The QRIS picture's address on the image host; empty until the store
    // record named a file.
    QString imageAddress() const;
    QPushButton* image() const { return m_image; }
    QLabel* totalText() const { return m_totalText; }
    QPushButton* kembali() const { return m_kembali; }
    QPushButton* ok() const { return m_ok; }
    QString saleId() const { return m_saleId; }

private:
    enum class Toko { NotRead, Failed, Read };

    QCoro::Task<void> getToko();
    void showImage();
    void submit();
    QCoro::Task<void> posting();
    void openReceipt();

    QVariantMap m_args;
    qint64 m_diskon;
    qint64 m_pajak;
    qint64 m_total;
    qint64 m_pembayaran;
    qint64 m_jenisPembayaran;
    Repository m_repository;
    PadLines* m_lines;
    Toko m_toko = Toko::NotRead;
    QString m_idToko;
    std::optional<QString> m_qrisStatis;
    QPushButton* m_image = nullptr;
    QLabel* m_totalText = nullptr;
    QPushButton* m_kembali = nullptr;
    QPushButton* m_ok = nullptr;
    bool m_waiting = false;
    bool m_posting = false;
    QString m_saleId;
};
