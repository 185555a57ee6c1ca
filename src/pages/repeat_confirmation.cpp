/*
 * Builds the warning shown before a write of unknown outcome is posted again: two Indonesian texts
 * that share an opening and differ only in their tail, and a two-button dialog.
 */
#include "pages/repeat_confirmation.h"

#include "widgets/alert_dialog.h"
#include "widgets/theme.h"

namespace RepeatConfirmation {

QString unknownText(const QString& record, const QString& where) {
    return QStringLiteral("%1 mungkin sudah tersimpan. Periksa %2 sebelum menyimpan lagi.")
        .arg(record, where);
}

QString text(const QString& record, const QString& where) {
    return QStringLiteral(
               "%1 mungkin sudah tersimpan. Periksa %2 lebih dulu: menyimpan lagi "
               "bisa mencatatnya dua kali.")
        .arg(record, where);
}

// Button order matters: Default::First points at the grey "Batal", so the moved-in again callback
// can run only from the second button, and both buttons close the dialog.
AlertDialog* ask(const QWidget* context, const QString& record, const QString& where,
                 std::function<void()> again) {
    return AlertDialog::show(
        context, AlertDialog::Kind::Warning, kTitle, text(record, where),
        {AlertDialog::Button::closing(QStringLiteral("Batal"), Theme::grey()),
         AlertDialog::Button::closing(kAgain, Theme::primary(), std::move(again))},
        AlertDialog::Default::First);
}

}  // namespace RepeatConfirmation
