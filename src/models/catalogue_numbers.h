#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// Numbers of the catalogue (prices, stock, weight) as the server writes them:
// a whole number may come as "15000" or, from a decimal column, "15000.00".
namespace CatalogueNumbers {

// The whole number a text stands for: an optional minus, digits, and optionally
// a point followed by zeros only ("15000.00" is 15000, "250.0" is 250). Nothing
// for any other text ("12.5", "1e3", " 5", "+5", "", "null") or for a number
// beyond the 64-bit range.
std::optional<qint64> wholeNumber(const QString& text);

}  // namespace CatalogueNumbers
