/*
 * Builds the card-terminal form and hands its values on. The form has a bank drop-down, filled
 * from the repository once it has been built, and three required digit fields, all checked through
 * one Form. On "Lanjut" the form is checked first. The cart's totals, the chosen bank, the masked
 * card number and the two terminal numbers are then packed into arguments. The sale rule adds its
 * part, and the card payment pad page is pushed with those arguments.
 */
#include "pages/kasir/edcbank_page.h"
#include "models/edcbank_model.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "widgets/form_layout.h"
#include "widgets/navigator.h"
#include "widgets/page_registry.h"

EdcbankPage::EdcbankPage(qint64 diskon, qint64 pajak, qint64 total, qint64 jenis_pembayaran,
                         SaleRule rule, QWidget* parent)
    : Scaffold(QStringLiteral("EDC BANK"), Menu::None, parent),
      m_diskon(diskon),
      m_pajak(pajak),
      m_total(total),
      m_jenisPembayaran(jenis_pembayaran),
      m_rule(std::move(rule)) {
    setObjectName(QStringLiteral("EdcbankPage"));
    const FormLayout::Parts parts = FormLayout::build();
    m_column = parts.column;
    m_column->setSpacing(14);

    m_bank = new DropdownField(QStringLiteral("Tambah Bank*"));
    m_bank->setObjectName(QStringLiteral("bank"));
    // An empty value fails. So "Lanjut" stops here while no bank list has come, or while the
    // chosen bank has no name.
    m_form.add(m_bank, [](const QString& nama) {
        return nama.isEmpty() ? QStringLiteral("Bank* Harus Diisi") : QString();
    });
    m_column->addWidget(m_bank);
    m_noKartu = buildTextField(QStringLiteral("No Kartu"));
    m_traceNo = buildTextField(QStringLiteral("Trace NO"));
    m_approvalCode = buildTextField(QStringLiteral("Approval Code"));

    m_lanjut = FormLayout::mainButton(QStringLiteral("Lanjut"));
    m_lanjut->setObjectName(QStringLiteral("lanjut"));
    m_form.setSubmit(m_lanjut);
    m_column->addSpacing(8);
    m_column->addWidget(m_lanjut);
    m_column->addStretch();
    connect(m_lanjut, &QPushButton::clicked, this, &EdcbankPage::submit);
    m_form.focusFirstOnShow(this);
    setContent(parts.scroll);
    // Started last, once every field exists. It is not awaited, so the form shows before the banks
    // arrive.
    getedcBank();
}

TextField* EdcbankPage::buildTextField(const QString& label) {
    auto* field = new TextField(QString());
    field->setObjectName(label);
    field->setLabel(label);
    // Chooses the digit keyboard where there is one; filters nothing.
    field->edit()->setInputMethodHints(Qt::ImhDigitsOnly);
    m_form.add(field, Form::required(label));
    m_column->addWidget(field);
    return field;
}

QCoro::Task<void> EdcbankPage::getedcBank() {
    // The page may close while the read is pending. The guard keeps the resumed coroutine off a
    // deleted page.
    QPointer<EdcbankPage> self(this);
    auto reading = m_repository.getlistedcBank();
    const Result<QList<EdcbankModel>> banks = co_await std::move(reading);
    if (!self || !banks.ok()) {
        // No banks: the drop-down stays empty and "Lanjut" stops at its message.
        co_return;
    }
    QList<DropdownField::Choice> choices;
    for (const EdcbankModel& bank : *banks) {
        const QString nama = bank.nama.value_or(QString());
        choices.append({nama, nama});
    }
    self->m_bank->setChoices(choices);
    if (!choices.isEmpty()) {
        // Preselects the first bank, so a list of one bank needs no choice.
        self->m_bank->setValue(choices.first().value);
    }
}

QString EdcbankPage::maskedCardNumber(const QString& typed) {
    QString masked = typed;
    int kept = 0;
    // Walks from the end, so the first four digits met are the ones kept. For example,
    // "1234-5678-9012-3456" becomes "****-****-****-3456", and a three-digit input stays
    // unchanged.
    for (qsizetype i = masked.size() - 1; i >= 0; --i) {
        if (!masked.at(i).isDigit()) {
            continue;
        }
        if (kept < 4) {
            ++kept;
        } else {
            masked[i] = QLatin1Char('*');
        }
    }
    return masked;
}

void EdcbankPage::submit() {
    if (!m_form.validate()) {
        return;
    }
    QVariantMap args{{QStringLiteral("diskon"), m_diskon},
                     {QStringLiteral("pajak"), m_pajak},
                     {QStringLiteral("total"), m_total},
                     {QStringLiteral("jenis_pembayaran"), m_jenisPembayaran},
                     {QStringLiteral("edc_bank"), m_bank->value()},
                     {QStringLiteral("no_kartu"), maskedCardNumber(m_noKartu->text())},
                     {QStringLiteral("trace_no"), m_traceNo->text()},
                     {QStringLiteral("approval_code"), m_approvalCode->text()}};
    // Lets the rule put its own part into the same map the pad receives.
    m_rule.toArgs(args);
    Navigator::of(this)->push(Pages::create(QStringLiteral("PapannomoredcPage"), args));
}
