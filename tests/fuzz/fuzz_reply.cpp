// The reply reader against arbitrary bytes: whatever it reads, Qt's own parser
// reads too, value for value, except whole numbers kept as their text ("3.0");
// and the records built from it never crash.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "models/diskonaktif_model.h"
#include "models/hutangedit_model.h"
#include "models/json_text.h"
#include "models/kasbon_model.h"
#include "models/notifikasi_model.h"
#include "models/toko_model.h"

namespace {

[[noreturn]] void fail(const char* why) {
    std::fprintf(stderr, "fuzz_reply: %s\n", why);
    std::abort();
}

// `read` is the reply reader's value, `plain` Qt's of the same bytes.
void compare(const QJsonValue& read, const QJsonValue& plain) {
    if (read.type() == QJsonValue::String && plain.type() == QJsonValue::Double) {
        const double number = plain.toDouble();
        bool ok = false;
        if (std::trunc(number) != number || !read.toString().endsWith(QLatin1String(".0")) ||
            read.toString().toDouble(&ok) != number || !ok) {
            fail("a rewritten number does not stand for Qt's value");
        }
        return;
    }
    if (read.type() != plain.type()) {
        fail("a value of another type");
    }
    if (read.isArray()) {
        const QJsonArray a = read.toArray();
        const QJsonArray b = plain.toArray();
        if (a.size() != b.size()) {
            fail("arrays of other sizes");
        }
        for (qsizetype i = 0; i < a.size(); ++i) {
            compare(a.at(i), b.at(i));
        }
    } else if (read.isObject()) {
        const QJsonObject a = read.toObject();
        const QJsonObject b = plain.toObject();
        if (a.keys() != b.keys()) {
            fail("objects with other keys");
        }
        for (auto it = a.begin(); it != a.end(); ++it) {
            compare(it.value(), b.value(it.key()));
        }
    } else if (read != plain) {
        fail("another value");
    }
}

// Every way the program turns a read reply into records.
void readRecords(const QJsonObject& reply) {
    const QJsonValue data = reply.value(QLatin1String("data"));
    if (data.isObject()) {
        (void)NotifikasiModel::fromJson(data.toObject());
        for (const QJsonValue& row : data.toObject().value(QLatin1String("data")).toArray()) {
            (void)TokoModel::fromJson(row.toObject());
        }
        (void)TokoModel::fromJson(data.toObject());
        // Records with a due date: a page of them and one read for its form.
        (void)KasbonModel::fromJson(data.toObject());
        (void)HutangeditModel::fromJson(data.toObject());
        // The active discount's amount, whatever text it holds, on subtotals up to
        // the largest: never negative, never past the 64 bits it is computed in.
        const DiskonaktifModel diskon = DiskonaktifModel::fromJson(data.toObject());
        for (const qint64 subtotal : {qint64(0), qint64(15999), qint64(INT64_MAX)}) {
            const std::optional<qint64> amount = diskon.amountOn(subtotal);
            if (amount && *amount < 0) {
                fail("a negative amount on a subtotal");
            }
        }
    }
    for (auto it = reply.begin(); it != reply.end(); ++it) {
        (void)JsonText::valueText(it.value());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray raw(reinterpret_cast<const char*>(data), qsizetype(size));
    QJsonParseError error;
    const QJsonDocument read = JsonText::parseDocument(raw, &error);
    if (read.isNull() != (error.error != QJsonParseError::NoError)) {
        fail("the error does not match the document");
    }
    if (read.isNull()) {
        return 0;
    }
    QJsonParseError plainError;
    const QJsonDocument plain = QJsonDocument::fromJson(raw, &plainError);
    if (plain.isNull()) {
        fail("read a reply that Qt refuses");
    }
    if (read.isArray()) {
        compare(read.array(), plain.array());
    } else {
        compare(read.object(), plain.object());
        readRecords(read.object());
    }
    return 0;
}
