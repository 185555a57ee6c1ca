#pragma once

#include <qcoro/qcorotask.h>
#include <QImage>
#include <QPointer>
#include <QVariantMap>
#include <optional>

#include "apiservice/repository.h"
#include "models/sale_totals.h"
#include "pages/kasir/sale_outcome.h"
#include "pages/kasir/till_screen.h"
#include "widgets/loading_page.h"
#include "widgets/scaffold.h"

class PadLines;
class QLabel;
class QPushButton;

// The QRIS sale: the shop's static QRIS code and the total; the customer pays
// with an app of their own and "OK" records the sale and opens its receipt.
// The store record and the priced lines are read side by side when it opens;
// "OK" posts only once both have arrived, with the lines it read and their
// sums by the cart's rule (the total shown is the one posted). "OK" is
// disabled from its press until the outcome is known; a post whose reply was
// lost is judged by the cart before anything is posted again, and a sale once
// made puts its receipt in the place of the payment road.
class QrisstatistransaksiPage : public Scaffold, public TillScreen {
    Q_OBJECT
public:
    // A payment screen of the till: a scan here adds nothing.
    Role tillRole() const override { return Role::Payment; }
    // The keys of `args`: the whole numbers diskon, pajak, total, pembayaran,
    // kembalian, status_transaksi and jenis_pembayaran, and the cart's rule for
    // the discount and the tax (SaleRule::toArgs).
    explicit QrisstatistransaksiPage(const QVariantMap& args, QWidget* parent = nullptr);

    // What "OK" posts as total and payment: the sum of the lines read, by the
    // cart's rule; the cart's total until the lines have been read.
    qint64 total() const;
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

    std::optional<SaleTotals> lineTotals() const;
    void showTotal();
    QCoro::Task<void> getToko();
    void showImage();
    void submit();
    // `confirmed`: the person answered "Simpan Lagi" about a post left unknown.
    QCoro::Task<void> posting(bool confirmed = false);
    void stopPosting(LoadingHandle loading, const QString& message);

    QVariantMap m_args;
    SaleRule m_rule;
    qint64 m_total;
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
    // What was posted last, while what became of it is open (what tells stays
    // in UnsettledWrites).
    std::optional<SaleOutcome::Posted> m_posted;
    QString m_saleId;
};
