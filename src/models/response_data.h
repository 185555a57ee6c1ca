#pragma once

#include <QString>

// The result of some writes: status "sukses" or "gagal" and the server's text.
struct ResponseData {
    QString status;
    QString message;
    bool isSukses() const { return status == QLatin1String("sukses"); }
};
