/*
 * Does checked 64-bit money arithmetic, where each operation returns nullopt on overflow. A cart
 * line is priced as its price times its quantity, and the subtotal adds the line amounts with
 * checked addition.
 */
#include "models/money.h"

#include <QtNumeric>

#include "models/catalogue_numbers.h"
#include "models/keranjang_model.h"

namespace Money {

// qAddOverflow reports overflow, so add(INT64_MAX, 1) yields nullopt rather than a negative sum.
std::optional<qint64> add(qint64 a, qint64 b) {
    qint64 sum = 0;
    return qAddOverflow(a, b, &sum) ? std::nullopt : std::optional<qint64>(sum);
}

std::optional<qint64> subtract(qint64 a, qint64 b) {
    qint64 difference = 0;
    return qSubOverflow(a, b, &difference) ? std::nullopt : std::optional<qint64>(difference);
}

std::optional<qint64> multiply(qint64 a, qint64 b) {
    qint64 product = 0;
    return qMulOverflow(a, b, &product) ? std::nullopt : std::optional<qint64>(product);
}

// Example: "15000" and "3" give 45000 when both read as whole numbers. If either read fails, the
// result is nullopt before any multiplication.
std::optional<qint64> lineAmount(const QString& harga, const QString& qty) {
    const std::optional<qint64> price = CatalogueNumbers::wholeNumber(harga);
    const std::optional<qint64> count = CatalogueNumbers::wholeNumber(qty);
    if (!price || !count) {
        return std::nullopt;
    }
    return multiply(*price, *count);
}

std::optional<qint64> lineAmount(const KeranjangModel& line) {
    return lineAmount(line.harga, line.qty);
}

std::optional<qint64> subtotal(const QList<KeranjangModel>& lines) {
    qint64 sum = 0;
    for (const KeranjangModel& line : lines) {
        const std::optional<qint64> amount = lineAmount(line);
        // A line that cannot be priced and a sum that overflows both end the loop with nullopt; an
        // empty list returns 0.
        const std::optional<qint64> next = amount ? add(sum, *amount) : std::nullopt;
        if (!next) {
            return std::nullopt;
        }
        sum = *next;
    }
    return sum;
}

}  // namespace Money
