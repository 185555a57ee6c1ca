#pragma once

#include <qcoro/qcorotask.h>

#include "apiservice/repository.h"
#include "models/sale_totals.h"
#include "pages/kasir/till_screen.h"
#include "widgets/form.h"
#include "widgets/scaffold.h"

class QPushButton;
class QVBoxLayout;

// The card-terminal form of a card sale: the terminal's bank and the three
// numbers the terminal prints. The card is charged on the terminal; the sale
// only records them. "Lanjut" opens the card payment pad over the form.
class EdcbankPage : public Scaffold, public TillScreen {
    Q_OBJECT
public:
    // A payment screen of the till: a scan here adds nothing.
    Role tillRole() const override { return Role::Payment; }
    // Whole Rupiah as the cart fixed them; jenis_pembayaran is 1 (paid). The
    // rule by which the discount and the tax follow the lines goes on to the
    // pad, which takes them of the lines it reads.
    EdcbankPage(qint64 diskon, qint64 pajak, qint64 total, qint64 jenis_pembayaran,
                SaleRule rule = {}, QWidget* parent = nullptr);

    DropdownField* bank() const { return m_bank; }
    TextField* noKartu() const { return m_noKartu; }
    TextField* traceNo() const { return m_traceNo; }
    TextField* approvalCode() const { return m_approvalCode; }
    QPushButton* lanjut() const { return m_lanjut; }

    // What of a card number leaves the form: its last four digits, every other
    // digit "*" (other characters as typed). The full number is never stored.
    static QString maskedCardNumber(const QString& typed);

private:
    QCoro::Task<void> getedcBank();
    TextField* buildTextField(const QString& label);
    void submit();

    qint64 m_diskon;
    qint64 m_pajak;
    qint64 m_total;
    qint64 m_jenisPembayaran;
    SaleRule m_rule;
    Repository m_repository;
    Form m_form;
    QVBoxLayout* m_column;
    DropdownField* m_bank;
    TextField* m_noKartu;
    TextField* m_traceNo;
    TextField* m_approvalCode;
    QPushButton* m_lanjut;
};
