#pragma once

#include <QString>
#include <QVariantMap>

#include "pages/placeholder_page.h"

class PadLines;

// The card-terminal payment pad, until its number pad and posting are built:
// it holds what the card form hands over and reads the cart lines it will sell.
class PapannomoredcPage : public PlaceholderPage {
    Q_OBJECT
public:
    // The keys of `args`: the whole numbers diskon, pajak, total and
    // jenis_pembayaran, and the texts edc_bank, no_kartu (masked), trace_no and
    // approval_code.
    explicit PapannomoredcPage(const QVariantMap& args, QWidget* parent = nullptr);

    qint64 diskon() const { return m_diskon; }
    qint64 pajak() const { return m_pajak; }
    qint64 total() const { return m_total; }
    qint64 jenisPembayaran() const { return m_jenisPembayaran; }
    QString edcBank() const { return m_edcBank; }
    QString noKartu() const { return m_noKartu; }
    QString traceNo() const { return m_traceNo; }
    QString approvalCode() const { return m_approvalCode; }
    PadLines* lines() const { return m_lines; }

private:
    qint64 m_diskon;
    qint64 m_pajak;
    qint64 m_total;
    qint64 m_jenisPembayaran;
    QString m_edcBank;
    QString m_noKartu;
    QString m_traceNo;
    QString m_approvalCode;
    PadLines* m_lines;
};
