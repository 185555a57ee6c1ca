#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <optional>

// Rupiah amounts as shops read them: "Rp 1.500,00", "-Rp 1.500,00".
// Written by hand so the text is the same whatever the system locale is.
class FormatRupiah {
public:
    QString convertIDR(qint64 number) const;
    QString convertIDR(double number) const;  // rounded to the nearest hundredth
    QString convertIDR(int n) const;
    // convertIDR(number).size(), nothing built: for estimates of rows' texts.
    static qsizetype convertedLength(qint64 number);
    // A whole number as the server writes it, of any length ("15000", "-7",
    // "15000.00", "12345678901234567890"; CatalogueNumbers' form without its
    // 64-bit bound): its Rupiah text. Nothing for any other text.
    std::optional<QString> convertText(QStringView text) const;
    static std::optional<qsizetype> convertedTextLength(QStringView text);
};
