#pragma once

#include <QString>

class QKeyEvent;

// The keys of a scan as the till reads them.
namespace TillKey {

// Enter: Return or the keypad's Enter, without a modifier.
bool isEnter(const QKeyEvent* key);
// The printable text a key types, without Ctrl, Alt or Meta; empty for any other key.
QString typedText(const QKeyEvent* key);

}  // namespace TillKey
