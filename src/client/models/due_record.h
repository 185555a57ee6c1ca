#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1StringView>
#include <QString>
#include <cstddef>
#include <optional>

#include "models/date_text.h"
#include "models/json_text.h"

// The one reader of the payable and store-credit records (the rows of a page,
// the payable detail, the two edit records). Each record names its fields in a
// table; the reader takes the due date "tanggal_jatuhtempo" first (a record
// without a readable one is no record: the whole page fails), then every field
// of the table by its rule, and the same table writes a row back out:
//
//   using R = ResultKasbonModel;
//   const DueRecord::Field<R> kFields[] = {{"id", &R::id}, {"keterangan", &R::keterangan}};
//   std::optional<R> R::fromJson(const JsonText::Value& json) {
//       return DueRecord::read(json, kFields);
//   }
//
// The due date keeps the server's wall clock (DateText::parseDueDate): every
// record shows it as "dd/MM/yyyy" in `tanggal_jatuhtempo`, and a record with a
// `QDateTime jatuhtempo` (the edit records) also holds it there, so that a save
// that leaves it alone sends the stored date back unchanged.
namespace DueRecord {

// The pattern of every shown due date.
const QString& dateFormat();

template <typename Record>
struct Field {
    // The text form of the value: "null" when it is missing or null (ids, amounts).
    constexpr Field(const char* key, QString Record::*text) : key(key), text(text) {}
    // A text as sent: no value when it is missing or null (notes, names).
    constexpr Field(const char* key, std::optional<QString> Record::*sent) : key(key), sent(sent) {}

    QLatin1StringView key;
    QString Record::*text = nullptr;
    std::optional<QString> Record::*sent = nullptr;
};

template <typename Record, std::size_t N>
std::optional<Record> read(const JsonText::Value& json, const Field<Record> (&fields)[N]) {
    const std::optional<QString> text = JsonText::textValue(json, "tanggal_jatuhtempo");
    if (!text) {
        return std::nullopt;
    }
    const std::optional<QDateTime> due = DateText::parseDueDate(*text);
    if (!due) {
        return std::nullopt;
    }
    Record record;
    for (const Field<Record>& f : fields) {
        if (f.text) {
            record.*(f.text) = JsonText::toText(json, f.key);
        } else {
            record.*(f.sent) = JsonText::asSent(json, f.key);
        }
    }
    record.tanggal_jatuhtempo = DateText::written(*due, dateFormat());
    if constexpr (requires(Record & r) { r.jatuhtempo = *due; }) {
        record.jatuhtempo = *due;
    }
    return record;
}

// The record under its field names, the due date as its shown text; a text
// without a value as null.
template <typename Record, std::size_t N>
QJsonObject write(const Record& record, const Field<Record> (&fields)[N]) {
    QJsonObject json;
    for (const Field<Record>& f : fields) {
        const QString key(f.key);
        if (f.text) {
            json.insert(key, record.*(f.text));
        } else {
            const std::optional<QString>& value = record.*(f.sent);
            json.insert(key, value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null));
        }
    }
    json.insert(QStringLiteral("tanggal_jatuhtempo"), record.tanggal_jatuhtempo);
    return json;
}

}  // namespace DueRecord
