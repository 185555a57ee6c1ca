/*
 * Ends a PPOB payment for the sale screens: it records a sale that carries a provider reference
 * and then reports the payment's status. finish() is a coroutine that runs while the caller's
 * loading dialog is open. It awaits the repository write, builds the alert text from the sale
 * status and the write's outcome, closes the loading handle, and only then, if the screen still
 * exists, shows "Status Pembayaran". road() and record() give the payment write and its label for
 * SettledWrite.
 */
#include "pages/ppob/ppob_sale_end.h"

#include <QPointer>
#include <QWidget>

#include "apiservice/repository.h"
#include "apiservice/write_outcome.h"
#include "pages/ppob/ppob_gate.h"
#include "widgets/alert_dialog.h"
#include "widgets/theme.h"

namespace PpobSaleEnd {

bool hasReference(const QString& refId) {
    // Empty, the literal "null", "0" and a single space mean no reference. Any other string, "  "
    // included, counts as one.
    return !refId.isEmpty() && refId != QLatin1String("null") && refId != QLatin1String("0") &&
           refId != QLatin1String(" ");
}

SettledWrite::Road road(const QString& buyerSkuCode, const QString& customerNo) {
    return {QStringLiteral("Pembayaran PPOB"),
            {{QStringLiteral("buyer_sku_code"), buyerSkuCode},
             {QStringLiteral("customer_no"), customerNo}},
            {},
            {},
            std::nullopt};
}

QString record(const QString& product, const QString& customerNo) {
    return QStringLiteral("Pembayaran %1 ke %2").arg(product, customerNo);
}

QCoro::Task<void> finish(QWidget* screen, LoadingHandle loading, std::optional<PpobSale> sale,
                         QString unknown) {
    QPointer<QWidget> self(screen);
    // A non-empty `unknown` marks an open answer: its text replaces the failure message.
    const bool unanswered = !unknown.isEmpty();
    QString text = unanswered ? unknown : QStringLiteral("Pembayaran Anda Gagal");
    // With no sale, or a sale without a reference, nothing is recorded and the text stays as set
    // above.
    if (sale && hasReference(sale->ref_id)) {
        Repository repository;
        auto recording = repository.addTransaksippob(
            sale->ref_id, sale->customer_no, sale->customer_name, sale->buyer_sku_code,
            sale->status, sale->price, sale->selling_price, sale->selling_price_toko,
            sale->jenis_transaksi, sale->serial_number, sale->product);
        const Result<ResponseData> recorded = co_await std::move(recording);
        // Once a sale is recorded, its status replaces the text, even when `unknown` was given.
        text = QStringLiteral("Pembayaran Anda ") + sale->status;
        // Unknown is tested first, so an unclear write reads as "not yet known" rather than as not
        // recorded.
        if (WriteOutcome::of(recorded) == Stored::Unknown) {
            text += QStringLiteral("\nPencatatan Belum Diketahui, Periksa Refid: ") + sale->ref_id +
                    QStringLiteral(" Di Transaksi PPOB");
        } else if (!recorded.ok() || !recorded->isSukses()) {
            text += QStringLiteral("\nTransaksi Belum Tercatat, Refid: ") + sale->ref_id;
        }
    }
    // The loading dialog is closed before the screen check, so it does not stay open after its
    // screen was destroyed during the await.
    loading.close();
    if (!self) {
        co_return;
    }
    // Example: `unknown` set and no sale gives "0" (the home). `unknown` set with a sale, or
    // `unknown` empty, gives "1".
    const QString index = unanswered && !sale ? QStringLiteral("0") : QStringLiteral("1");
    AlertDialog::show(
        self, AlertDialog::Kind::Info, QStringLiteral("Status Pembayaran"), text,
        {AlertDialog::Button::keeping(QStringLiteral("OK"), Theme::primary(), [self, index] {
            if (self) {
                PpobGate::open(self, index);
            }
        })});
}

}  // namespace PpobSaleEnd
