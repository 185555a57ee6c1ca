#pragma once

#include <QString>
#include <QStringView>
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

// The same form at any length, as its sign and its digits without leading
// zeros ("-0012.00": negative, "12"; zero has no sign). A view into `text`.
struct WholeDigits {
    bool negative = false;
    QStringView digits;
};
std::optional<WholeDigits> wholeDigits(QStringView text);

}  // namespace CatalogueNumbers
