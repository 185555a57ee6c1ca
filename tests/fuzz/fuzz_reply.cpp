// The reply reader against arbitrary bytes: whatever it reads, Qt's own parser
// reads too, value for value, except numbers kept as their text ("3.0", whole
// numbers past 64 bits); the quick row reader reads what it takes as the usual
// reading does; and the records built from either never crash.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "models/barang_model.h"
#include "models/diskonaktif_model.h"
#include "models/hutangedit_model.h"
#include "models/json_rows.h"
#include "models/json_text.h"
#include "models/kasbon_model.h"
#include "models/notifikasi_model.h"
#include "models/toko_model.h"
#include "models/transaksiisisaldoppob_model.h"
#include "models/transaksikasir_model.h"

namespace {

[[noreturn]] void fail(const char* why) {
    std::fprintf(stderr, "fuzz_reply: %s\n", why);
    std::abort();
}

// `read` is the reply reader's value, `plain` Qt's of the same bytes.
void compare(const QJsonValue& read, const QJsonValue& plain) {
    if (read.type() == QJsonValue::String && plain.type() == QJsonValue::Double) {
        const double number = plain.toDouble();
        const QString text = read.toString();
        bool ok = false;
        if (text.toDouble(&ok) != number || !ok) {
            fail("a number kept as text does not stand for Qt's value");
        }
        // A whole number written with a point keeps it ("3.0"); one past 64 bits
        // keeps its digits, which Qt rounds.
        static const QRegularExpression longDigits(QStringLiteral("^-?[1-9][0-9]{18,}$"));
        bool whole = false;
        (void)text.toLongLong(&whole);
        if (text.endsWith(QLatin1String(".0"))) {
            if (std::trunc(number) != number) {
                fail("a fraction kept as a whole number");
            }
        } else if (!longDigits.match(text).hasMatch() || whole) {
            fail("a number kept as text that is neither whole with a point nor past 64 bits");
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

// Page records whose rows the quick reader also reads: read both ways, the
// same records (their toJson) or both unreadable.
template <typename Page>
void comparePage(const JsonRows::Table& rows, const QJsonObject& data) {
    const std::optional<Page> quick = Page::fromRows(rows);
    const std::optional<Page> usual = Page::fromJson(data);
    if (bool(quick) != bool(usual) || (quick && quick->toJson() != usual->toJson())) {
        fail("a quick page of other records");
    }
}

// Where the quick reader answers, the usual reading gives the same: the same
// kind of data (rows or a page of rows), row for row, key for key, text for
// text, the same message, page numbers and further members, and the same key
// orders of the whole reply for what is read of those members.
void compareRows(const JsonRows::Reply& quick, const QJsonDocument& read,
                 const JsonText::SharedKeyOrders& orders, const QByteArray& raw,
                 bool requireSuccess) {
    if (!read.isObject()) {
        fail("quick rows of a reply that is not read as an object");
    }
    const QJsonObject body = read.object();
    if (requireSuccess && body.value(QLatin1String("success")) != QJsonValue(true)) {
        fail("quick rows of a reply that is no success");
    }
    const QJsonValue message = body.value(QLatin1String("message"));
    if (quick.message != (message.isString() ? message.toString() : QString())) {
        fail("quick rows with another message");
    }
    const JsonRows::Table& table = *quick.rows;
    const JsonText::SharedKeyOrders quickOrders = JsonText::keyOrdersOf(raw);
    if ((quickOrders ? quickOrders->received : QHash<QString, QStringList>()) !=
        (orders ? orders->received : QHash<QString, QStringList>())) {
        fail("other key orders without the parse");
    }
    for (auto it = body.begin(); it != body.end(); ++it) {
        if (it.key() == QLatin1String("data")) {
            continue;
        }
        const QByteArray latin = it.key().toLatin1();
        const QJsonValue member = table.member(QLatin1StringView(latin.constData(), latin.size()));
        if (member.isUndefined() || member != it.value()) {
            fail("a quick reply with another member");
        }
        const QString quickText =
            JsonText::inOrderOf(quickOrders, [&] { return JsonText::valueText(member); });
        const QString usualText =
            JsonText::inOrderOf(orders, [&] { return JsonText::valueText(it.value()); });
        if (quickText != usualText) {
            fail("a quick reply member of another text");
        }
    }
    QJsonArray data;
    const QJsonValue dataValue = body.value(QLatin1String("data"));
    if (table.isPage()) {
        const QJsonObject page = dataValue.toObject();
        if (!dataValue.isObject() || !page.value(QLatin1String("data")).isArray()) {
            fail("a quick page where data holds no page of rows");
        }
        for (auto it = page.begin(); it != page.end(); ++it) {
            const QByteArray latin = it.key().toLatin1();
            if (it.key() != QLatin1String("data") &&
                table.pageMember(QLatin1StringView(latin.constData(), latin.size())) !=
                    it.value()) {
                fail("a quick page with another member");
            }
        }
        data = page.value(QLatin1String("data")).toArray();
        comparePage<NotifikasiModel>(table, page);
        comparePage<BarangModel>(table, page);
        comparePage<TransaksikasirModel>(table, page);
        comparePage<TransaksiisisaldoppobModel>(table, page);
    } else {
        if (!dataValue.isArray()) {
            fail("quick rows where data holds no rows");
        }
        data = dataValue.toArray();
    }
    if (data.size() != table.rowCount()) {
        fail("quick rows of another count");
    }
    for (int i = 0; i < table.rowCount(); ++i) {
        const JsonRows::Row row = table.row(i);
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
                JsonText::asSent(row, name) != JsonText::asSent(object, key) ||
                JsonText::textValue(row, name) != JsonText::textValue(object, name)) {
                fail("a quick row field of another text");
            }
        }
        if (TokoModel::fromRow(row).saldo_ppob != TokoModel::fromJson(object).saldo_ppob) {
            fail("a quick store row of another balance");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray raw(reinterpret_cast<const char*>(data), qsizetype(size));
    QJsonParseError error;
    JsonText::SharedKeyOrders orders;
    const QJsonDocument read = JsonText::parseDocument(raw, &error, &orders);
    if (read.isNull() != (error.error != QJsonParseError::NoError)) {
        fail("the error does not match the document");
    }
    // Replies judged by their envelope, and by their status alone.
    for (const bool requireSuccess : {true, false}) {
        if (const std::optional<JsonRows::Reply> quick = JsonRows::read(raw, requireSuccess)) {
            compareRows(*quick, read, orders, raw, requireSuccess);
        }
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
