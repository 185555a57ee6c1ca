#pragma once

#include <QString>

// The result of some writes: status "sukses" or "gagal" and the server's text.
struct ResponseData {
    QString status;
    QString message;
    bool isSukses() const { return status == QLatin1String("sukses"); }
};

// A verification step the backend granted: its message for the user and the
// e-mail address that the next step carries on.
struct ResponseDataVerifikasiEmail {
    QString status;  // always "sukses"
    QString message;
    QString data;
};
