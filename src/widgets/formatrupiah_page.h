#pragma once

#include <QString>
#include <QtGlobal>

// Rupiah amounts as shops read them: "Rp 1.500,00", "-Rp 1.500,00".
// Written by hand so the text is the same whatever the system locale is.
class FormatRupiah {
public:
    QString convertIDR(qint64 number) const;
    QString convertIDR(double number) const;  // rounded to the nearest hundredth
    QString convertIDR(int n) const;
    // convertIDR(number).size(), nothing built: for estimates of rows' texts.
    static qsizetype convertedLength(qint64 number);
};
