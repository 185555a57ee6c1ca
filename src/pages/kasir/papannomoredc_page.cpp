/*
 * Builds the card-terminal pad as a placeholder screen that copies the card form's values out of
 * `args` once and starts reading the cart lines it will sell.
 */
#include "pages/kasir/papannomoredc_page.h"

#include "pages/kasir/pad_lines.h"

// A missing or non-numeric key gives 0 for the sums and an empty text for the card fields, by
// QVariant's conversions.
PapannomoredcPage::PapannomoredcPage(const QVariantMap& args, QWidget* parent)
    : PlaceholderPage(QStringLiteral("PapannomoredcPage"), QStringLiteral("Sorvina"),
                      Scaffold::Menu::None, args, parent),
      m_diskon(args.value(QStringLiteral("diskon")).toLongLong()),
      m_pajak(args.value(QStringLiteral("pajak")).toLongLong()),
      m_total(args.value(QStringLiteral("total")).toLongLong()),
      m_jenisPembayaran(args.value(QStringLiteral("jenis_pembayaran")).toLongLong()),
      m_edcBank(args.value(QStringLiteral("edc_bank")).toString()),
      m_noKartu(args.value(QStringLiteral("no_kartu")).toString()),
      m_traceNo(args.value(QStringLiteral("trace_no")).toString()),
      m_approvalCode(args.value(QStringLiteral("approval_code")).toString()),
      m_lines(new PadLines(this)) {
    m_lines->getdetailKeranjang();
}
