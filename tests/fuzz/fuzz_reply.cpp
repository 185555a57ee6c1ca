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
#include "models/json_rows.h"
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

// The quick row reader answers only where the full reading gives the same:
// a success whose data is an array of objects, row for row, key for key, text
// for text, and the same message.
void compareRows(const JsonRows::Reply& quick, const QJsonDocument& read) {
    if (!read.isObject()) {
        fail("quick rows of a reply that is not read as an object");
    }
    const QJsonObject body = read.object();
    if (body.value(QLatin1String("success")) != QJsonValue(true)) {
        fail("quick rows of a reply that is no success");
    }
    const QJsonValue message = body.value(QLatin1String("message"));
    if (quick.message != (message.isString() ? message.toString() : QString())) {
        fail("quick rows with another message");
    }
    const QJsonArray data = body.value(QLatin1String("data")).toArray();
    if (!body.value(QLatin1String("data")).isArray() || data.size() != quick.rows->rowCount()) {
        fail("quick rows of another count");
    }
    for (int i = 0; i < quick.rows->rowCount(); ++i) {
        const JsonRows::Row row = quick.rows->row(i);
        if (!data.at(i).isObject()) {
            fail("a quick row where data holds no object");
        }
        const QJsonObject object = data.at(i).toObject();
        if (row.toObject() != object) {
            fail("a quick row of other values");
        }
        for (auto it = object.begin(); it != object.end(); ++it) {
            const QString key = it.key();
            const QByteArray latin = key.toLatin1();
            const QLatin1StringView name(latin.constData(), latin.size());
            if (JsonText::toText(row, name) != JsonText::toText(object, key) ||
                JsonText::asSent(row, name) != JsonText::asSent(object, key)) {
                fail("a quick row field of another text");
            }
        }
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
    if (const std::optional<JsonRows::Reply> quick = JsonRows::read(raw)) {
        compareRows(*quick, read);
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
