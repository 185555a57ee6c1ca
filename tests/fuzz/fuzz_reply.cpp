// The reply reader against arbitrary bytes: whatever it reads, Qt's own reader
// reads too (but for numbers past a double's range, kept here as written), and
// the two agree value for value wherever Qt can hold the value:
// Qt sorts keys, keeps a whole number written with a point as an integer and a
// whole number past 64 bits as a rounded double or the nearest 64-bit one; the
// reader keeps the order, the point and the digits. What it reads writes out as JSON that reads back alike, and
// the records built from it never crash.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVariant>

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

bool isDecimal(const QByteArray& number) {
    return number.contains('.') || number.contains('e') || number.contains('E');
}

// `read` is the reader's value, `plain` Qt's of the same bytes.
void compare(const JsonText::Value& read, const QJsonValue& plain) {
    switch (read.type()) {
        case JsonText::Value::Type::Number: {
            if (!plain.isDouble()) {
                fail("a number where Qt holds another value");
            }
            const QString text = read.text();
            const QByteArray written = read.json();
            const QVariant number = plain.toVariant();
            if (isDecimal(written)) {
                // The shortest decimal of the same double, with a point.
                if (!text.contains(u'.') || text.toDouble() != plain.toDouble()) {
                    fail("a decimal of another value");
                }
            } else {
                bool fits = false;
                const qint64 whole = text.toLongLong(&fits);
                if (fits ? number.typeId() != QMetaType::LongLong || number.toLongLong() != whole
                         : text != QString::fromLatin1(written)) {
                    // Past 64 bits the digits as written, which Qt rounds or clamps.
                    fail("an integer of another value");
                }
            }
            return;
        }
        case JsonText::Value::Type::String:
            if (!plain.isString() || read.string() != plain.toString() ||
                read.text() != plain.toString()) {
                fail("another text");
            }
            return;
        case JsonText::Value::Type::True:
        case JsonText::Value::Type::False:
            if (!plain.isBool() || plain.toBool() != (read.type() == JsonText::Value::Type::True)) {
                fail("another truth value");
            }
            return;
        case JsonText::Value::Type::Null:
            if (!plain.isNull()) {
                fail("null where Qt holds a value");
            }
            return;
        case JsonText::Value::Type::Array: {
            const QJsonArray array = plain.toArray();
            if (!plain.isArray() || read.size() != array.size()) {
                fail("another list");
            }
            qsizetype i = 0;
            for (const JsonText::Value element : read) {
                compare(element, array.at(i++));
            }
            return;
        }
        case JsonText::Value::Type::Object: {
            const QJsonObject object = plain.toObject();
            QStringList keys = read.keys();
            QStringList plainKeys = object.keys();
            keys.sort();
            plainKeys.sort();
            if (!plain.isObject() || keys != plainKeys) {
                fail("an object with other keys");
            }
            for (const QString& key : keys) {
                compare(read[key.toUtf8()], object.value(key));
            }
            return;
        }
        case JsonText::Value::Type::Undefined:
            break;
    }
    fail("a value read as none");
}

// Every way the program turns a read reply into records.
void readRecords(const JsonText::Value& reply) {
    const JsonText::Value data = reply["data"];
    if (data.isObject()) {
        (void)NotifikasiModel::fromJson(data);
        for (const JsonText::Value row : data["data"]) {
            (void)TokoModel::fromJson(row);
        }
        (void)TokoModel::fromJson(data);
        // Records with a due date: a page of them and one read for its form.
        (void)KasbonModel::fromJson(data);
        (void)HutangeditModel::fromJson(data);
        // The active discount's amount, whatever text it holds, on subtotals up to
        // the largest: never negative, never past the 64 bits it is computed in.
        const DiskonaktifModel diskon = DiskonaktifModel::fromJson(data);
        for (const qint64 subtotal : {qint64(0), qint64(15999), qint64(INT64_MAX)}) {
            const std::optional<qint64> amount = diskon.amountOn(subtotal);
            if (amount && *amount < 0) {
                fail("a negative amount on a subtotal");
            }
        }
    }
    for (const QString& key : reply.keys()) {
        (void)reply[key.toUtf8()].text();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray raw(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::shared_ptr<const JsonText::Document> read = JsonText::Document::read(raw);
    if (!read) {
        return 0;
    }
    QJsonParseError error;
    const QJsonDocument plain = QJsonDocument::fromJson(raw, &error);
    const JsonText::Value root = read->root();
    // Qt's reader drops the leading byte-order mark of a text written without
    // escapes; this one keeps every character. Where the bytes hold a raw mark
    // (but the one before the document), Qt is no judge of the texts.
    const bool rawMark = raw.indexOf("\xEF\xBB\xBF", 1) >= 0;
    if (!plain.isNull()) {
        if (!rawMark) {
            compare(root, plain.isArray() ? QJsonValue(plain.array()) : QJsonValue(plain.object()));
        }
    } else if (error.error != QJsonParseError::IllegalNumber) {
        // Qt refuses a number past a double's range, which reads here as written.
        fail("read a reply that Qt refuses");
    }
    const std::shared_ptr<const JsonText::Document> again = JsonText::Document::read(root.json());
    if (!again || again->root().text() != root.text() || again->root().json() != root.json()) {
        fail("written out, it reads back as another value");
    }
    if (root.isObject()) {
        readRecords(root);
    }
    return 0;
}
