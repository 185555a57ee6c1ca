#pragma once

class QWidget;

// Alerts shared by the PPOB screens.
namespace PpobAlerts {

// A cashier asked for a store's page (the balance top-up): "Kembali" returns to
// the PPOB home, "Login Toko" signs out to the sign-in chooser.
void bukanToko(QWidget* context);

}  // namespace PpobAlerts
