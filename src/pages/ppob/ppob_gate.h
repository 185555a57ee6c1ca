#pragma once

#include <QString>

class QWidget;

// The PPOB section spends the store's balance, so it opens only after the PIN
// was accepted in this sign-in. The mark of that (never the PIN) lives in
// memory alone and goes with the sign-in state: a sign-out or a refused token
// refresh clears it.
namespace PpobGate {

// Pushes the PPOB shell on the tab `index` ("0" home, "1" transactions, else
// margins), or the PIN check while the PIN has not been accepted.
void open(QWidget* context, const QString& index);

bool verified();
// Set by an accepted PIN; tests set and clear it directly.
void setVerified(bool verified);

}  // namespace PpobGate
