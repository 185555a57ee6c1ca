#pragma once

#include <QString>
#include <QUrl>
#include <optional>

// How the cashier's screens read a product's texts: the numbers the server sent
// as text, and where its photo lies.
namespace KasirProduct {

// The value of a whole number written in digits ("12", "-3"); nothing for
// anything else ("12.5", "", "abc").
std::optional<qint64> wholeNumber(const QString& text);
// The stock as a count: a text that is no whole number counts as none.
qint64 stock(const QString& stok);
// The price in Rupiah; a text that is no whole number shows as sent.
QString price(const QString& harga);
// The photo's address on the image host; empty without a photo or a store id.
QUrl photoUrl(const QString& idToko, const std::optional<QString>& photo);

}  // namespace KasirProduct
