#include "pages/kasir/kasir_product.h"

#include <QRegularExpression>

#include "apiservice/api.h"
#include "models/format_rupiah.h"

namespace KasirProduct {

std::optional<qint64> wholeNumber(const QString& text) {
    static const QRegularExpression digits(QStringLiteral("^-?[0-9]+$"));
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    if (!ok || !digits.match(text).hasMatch()) {
        return std::nullopt;
    }
    return n;
}

qint64 stock(const QString& stok) {
    return wholeNumber(stok).value_or(0);
}

QString price(const QString& harga) {
    // The grid's price is digits alone, of any length; "15000.00" shows as sent.
    if (!harga.contains(QLatin1Char('.'))) {
        if (std::optional<QString> rupiah = FormatRupiah().convertText(harga)) {
            return *std::move(rupiah);
        }
    }
    return harga;
}

QUrl photoUrl(const QString& idToko, const std::optional<QString>& photo) {
    if (!photo || photo->isEmpty() || idToko.isEmpty()) {
        return {};
    }
    // Each part one path segment: a name with "/", "?" or "#" stays a name.
    return QUrl::fromEncoded(Api::baseurlimage().toUtf8() + "images/barang/" +
                             QUrl::toPercentEncoding(idToko) + '/' +
                             QUrl::toPercentEncoding(*photo));
}

}  // namespace KasirProduct
