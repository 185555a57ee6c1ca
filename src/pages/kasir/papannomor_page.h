#pragma once

#include <qcoro/qcorotask.h>
#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include "apiservice/repository.h"
#include "widgets/alert_dialog.h"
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
// A pad posts only the lines it has read, and a sale once made is never posted
// again: a later "OK" opens its receipt (after a store-credit entry that failed,
// it posts only that entry).
class PapannomorPage : public Scaffold {
    Q_OBJECT
public:
    enum class Kind { Tunai, Edc, Kasbon };

    // The keys of `args`: the whole numbers diskon, pajak, total and
    // jenis_pembayaran; for the card terminal the texts edc_bank, no_kartu,
    // trace_no and approval_code; for store credit the whole numbers nominal and
    // id_pelanggan, the text keterangan and the date-time tanggal.
    PapannomorPage(Kind kind, const QVariantMap& args, QWidget* parent = nullptr);

    Kind kind() const { return m_kind; }
    QVariantMap args() const { return m_args; }
    qint64 diskon() const { return m_diskon; }
    qint64 pajak() const { return m_pajak; }
    qint64 total() const { return m_total; }
    qint64 jenisPembayaran() const { return m_jenisPembayaran; }
    QString edcBank() const { return m_args.value(QStringLiteral("edc_bank")).toString(); }
    QString noKartu() const { return m_args.value(QStringLiteral("no_kartu")).toString(); }
    QString traceNo() const { return m_args.value(QStringLiteral("trace_no")).toString(); }
    QString approvalCode() const {
        return m_args.value(QStringLiteral("approval_code")).toString();
    }
    qint64 nominal() const { return m_args.value(QStringLiteral("nominal")).toLongLong(); }
    qint64 idPelanggan() const { return m_args.value(QStringLiteral("id_pelanggan")).toLongLong(); }
    QString keterangan() const { return m_args.value(QStringLiteral("keterangan")).toString(); }
    QDateTime tanggal() const { return m_args.value(QStringLiteral("tanggal")).toDateTime(); }

    PadLines* lines() const { return m_lines; }
    QLineEdit* amount() const { return m_amount; }
    NumPad* numPad() const { return m_numPad; }
    // The open change alert, if any.
    AlertDialog* changeAlert() const { return m_changeAlert; }
    // The id of the sale this pad made; empty until one was made.
    QString saleId() const { return m_saleId; }

private:
    void removeLast();
    void submit();
    void showChange(qint64 amount);
    QCoro::Task<void> posting(qint64 amount);
    QCoro::Task<Result<QString>> postSale(qint64 amount);
    void openReceipt();

    Kind m_kind;
    QVariantMap m_args;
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
    QString m_saleId;
    bool m_entryStored = false;
};
