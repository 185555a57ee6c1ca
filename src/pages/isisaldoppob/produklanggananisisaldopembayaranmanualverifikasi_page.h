#pragma once

#include <qcoro/qcorotask.h>
#include <QSet>
#include <optional>

#include "apiservice/list_lookup.h"
#include "apiservice/repository.h"
#include "widgets/scaffold.h"

class Badge;
class BadgeColumn;
class QPushButton;
class WebPicture;

// The confirmation of a top-up by transfer: the amount, the account and the
// reference to write in the transfer, each to copy; the picture of the
// transfer receipt; and the request to verify it. The reference is made once,
// when the screen opens, and every request from it sends that same reference.
// A request whose reply was lost is never sent again blind: the manual history
// tells whether it made a top-up with this reference (TopupOutcome), now or at
// the next press.
class ProduklanggananisisaldopembayaranmanualverifikasiPage : public Scaffold {
    Q_OBJECT
public:
    ProduklanggananisisaldopembayaranmanualverifikasiPage(const QString& tagihan,
                                                          const QString& namaBank,
                                                          const QString& norek,
                                                          const QString& atasNama,
                                                          QWidget* parent = nullptr);

    QString beritaTransfer() const { return m_beritaTransfer; }
    QString photo() const { return m_photo; }
    Badge* badge(const QString& name) const;
    WebPicture* proof() const { return m_proof; }
    QPushButton* verifikasi() const { return m_verifikasi; }
    QPushButton* instructions() const { return m_instructions; }
    bool companyAnswered() const { return m_companyAnswered; }

private:
    void chooseProof();
    // `confirmed`: "Simpan Lagi" answered about a request left unknown.
    QCoro::Task<void> pembayaranisisaldoManual(bool confirmed = false);
    // A request's outcome is still unknown: what to look at before sending again.
    void showUnknown();

    QString m_tagihan;
    QString m_namaBank;
    QString m_norek;
    QString m_atasNama;
    QString m_beritaTransfer;
    QString m_caraPembayaranManual;
    QString m_photo;
    Repository m_repository;
    BadgeColumn* m_column;
    WebPicture* m_proof;
    QPushButton* m_verifikasi;
    QPushButton* m_instructions;
    bool m_companyAnswered = false;
};
