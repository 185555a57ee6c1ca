#pragma once

#include <qcoro/qcorotask.h>
#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <optional>

#include "apiservice/repository.h"
#include "models/sale_totals.h"
#include "pages/kasir/sale_outcome.h"
#include "pages/kasir/till_screen.h"
#include "widgets/alert_dialog.h"
#include "widgets/loading_page.h"
#include "widgets/scaffold.h"

class NumPad;
class PadLines;
class QLineEdit;

// The payment pad: the amount handed over is tapped on the number pad, done
// shows the change, and "OK" of the change alert posts the sale and opens its
// receipt. One screen, three kinds, told apart by what they post:
//  - cash: "transaksikasir/tunaistore";
//  - card terminal: "transaksikasir/edcstore" with the bank's name and the
//    card fields (the card number arrives masked and goes as received);
//  - store credit: the cash posting, then the customer's store-credit entry
//    carrying the new sale's id, under the same loading dialog.
// A pad posts only the lines it has read, with the sums of those lines by the
// cart's rule (SaleTotals), never the cart's figures of an older read. "OK" is
// disabled from its press until the outcome is known; the sale and its
// store-credit entry are each posted and settled as every write is
// (SettledWrite): an answer that leaves it open is judged by the cart
// (SaleOutcome) or the customer's entries (KasbonEntry) before anything is
// posted again, and asked about while they cannot tell. Once the sale is made
// (and its store-credit entry stored) the receipt takes the place of the
// payment road (SaleReceipt); a sale made is never posted again from it.
class PapannomorPage : public Scaffold, public TillScreen {
    Q_OBJECT
public:
    // A payment screen of the till: a scan here adds nothing.
    Role tillRole() const override { return Role::Payment; }
    enum class Kind { Tunai, Edc, Kasbon };

    // The keys of `args`: the whole numbers diskon, pajak, total and
    // jenis_pembayaran, and the cart's rule for them (SaleRule::toArgs); for
    // the card terminal the texts edc_bank, no_kartu, trace_no and
    // approval_code; for store credit the whole numbers nominal and
    // id_pelanggan, the texts nama_pelanggan and keterangan and the date-time
    // tanggal.
    PapannomorPage(Kind kind, const QVariantMap& args, QWidget* parent = nullptr);

    Kind kind() const { return m_kind; }
    QVariantMap args() const { return m_args; }
    // The sums this pad posts: of the lines it read, by the cart's rule (of
    // what it posted, once it has posted); the cart's figures until the lines
    // have been read.
    qint64 diskon() const;
    qint64 pajak() const;
    qint64 total() const;
    qint64 jenisPembayaran() const { return m_jenisPembayaran; }
    QString edcBank() const { return m_args.value(QStringLiteral("edc_bank")).toString(); }
    QString noKartu() const { return m_args.value(QStringLiteral("no_kartu")).toString(); }
    QString traceNo() const { return m_args.value(QStringLiteral("trace_no")).toString(); }
    QString approvalCode() const {
        return m_args.value(QStringLiteral("approval_code")).toString();
    }
    // The store credit: the whole total.
    qint64 nominal() const { return total(); }
    qint64 idPelanggan() const { return m_args.value(QStringLiteral("id_pelanggan")).toLongLong(); }
    QString keterangan() const { return m_args.value(QStringLiteral("keterangan")).toString(); }
    QString namaPelanggan() const {
        return m_args.value(QStringLiteral("nama_pelanggan")).toString();
    }
    QDateTime tanggal() const { return m_args.value(QStringLiteral("tanggal")).toDateTime(); }

    PadLines* lines() const { return m_lines; }
    QLineEdit* amount() const { return m_amount; }
    NumPad* numPad() const { return m_numPad; }
    // The open change alert, if any.
    AlertDialog* changeAlert() const { return m_changeAlert; }
    // The id of the sale this pad made; empty until one was made.
    QString saleId() const { return m_saleId; }

private:

    // The sums of the lines read; none before they were read, or when they do
    // not fit.
    std::optional<SaleTotals> lineTotals() const;
    void removeLast();
    void submit();
    void showChange(qint64 amount, qint64 change);
    // `saleConfirmed`, `entryConfirmed`: the person answered "Simpan Lagi" about
    // the sale or its entry left unknown.
    QCoro::Task<void> posting(qint64 amount, bool saleConfirmed = false,
                              bool entryConfirmed = false);
    QCoro::Task<Result<QString>> postSale(const SaleOutcome::Posted& posted);
    // Posts the sale and settles it; true once it is made and named.
    QCoro::Task<bool> postAndSettle(LoadingHandle loading, qint64 amount, bool confirmed);
    // A sale made that cannot be named: the sales list, and for store credit
    // the entry held by its alert.
    void openSalesList(LoadingHandle loading);
    // Ends a post left unknown with the question whether to post it again.
    void askRepeat(LoadingHandle loading, const QString& record, const QString& where,
                   std::function<void()> again);
    // Stores the store-credit entry of the sale made, or learns that a post
    // whose answer was open stored it; false when the pad stops (said) or left.
    QCoro::Task<bool> storeEntry(LoadingHandle loading, bool confirmed);
    void stopPosting(LoadingHandle loading, const QString& message);
    void setOkEnabled(bool enabled);

    Kind m_kind;
    QVariantMap m_args;
    SaleRule m_rule;
    qint64 m_diskon;
    qint64 m_pajak;
    qint64 m_total;
    qint64 m_jenisPembayaran;
    Repository m_repository;
    PadLines* m_lines;
    QLineEdit* m_amount = nullptr;
    NumPad* m_numPad = nullptr;
    QPointer<AlertDialog> m_changeAlert;
    bool m_waitingForLines = false;
    bool m_posting = false;
    // What was posted last; kept while its outcome is open or its
    // store-credit entry is still to be stored (what tells stays in
    // UnsettledWrites).
    std::optional<SaleOutcome::Posted> m_posted;
    QString m_saleId;
    bool m_entryStored = false;
};
