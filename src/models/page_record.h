#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>
#include <type_traits>

#include "models/json_rows.h"

// One page of a paged list. The backend sends it under the reply's data:
//   {"data": [rows...], "current_page": n, "last_page": m, ...}
// Each list has its own page record (AkunkasirModel, NotifikasiModel, ...) with
// its rows field named after its row record, `page` and `maxpage`. These helpers
// read and write that shape once, so a page record is a few lines:
//
//   struct AkunkasirModel {
//       using Row = ResultAkunkasirModel;
//       QList<ResultAkunkasirModel> resultakunkasirmodel;
//       int page = 0;
//       int maxpage = 0;
//       const QList<Row>& rows() const { return resultakunkasirmodel; }
//       static std::optional<AkunkasirModel> fromJson(const QJsonObject& data) {
//           return PageRecord::read(data, &AkunkasirModel::resultakunkasirmodel);
//       }
//       QJsonObject toJson() const {
//           return PageRecord::write(*this, "resultakunkasirmodel", resultakunkasirmodel);
//       }
//   };
//
// A row record's fromJson may yield the row, or std::optional of it when a row
// can be unreadable (a date that is no date): one unreadable row makes the whole
// page unreadable, and the list keeps what it shows.
//
// A list read again and again reads its pages straight from the reply's bytes
// too (ApiRequest::readsRows, JsonRows): its row record adds fromRow, the same
// field reader over a JsonRows::Row (one template behind both, as
// ResultBarangModel), and its page record fromRows:
//
//       static std::optional<AkunkasirModel> fromRows(const JsonRows::Table& rows) {
//           return PageRecord::read(rows, &AkunkasirModel::resultakunkasirmodel);
//       }
//
// and the operation reads reply.page(&AkunkasirModel::fromJson, &AkunkasirModel::fromRows).
namespace PageRecord {

// A page number: a JSON whole number, or a text of digits (some backends quote
// numbers). Anything else is no page number.
std::optional<int> pageNumber(const QJsonValue& value);

template <typename Record, typename Row>
std::optional<Record> read(const QJsonObject& data, QList<Row> Record::*rowsField) {
    const QJsonValue rows = data.value(QLatin1String("data"));
    const std::optional<int> page = pageNumber(data.value(QLatin1String("current_page")));
    const std::optional<int> maxpage = pageNumber(data.value(QLatin1String("last_page")));
    if (!rows.isArray() || !page || !maxpage) {
        return std::nullopt;
    }
    Record record;
    QList<Row>& out = record.*rowsField;
    const QJsonArray array = rows.toArray();
    out.reserve(array.size());
    for (const QJsonValue& v : array) {
        if (!v.isObject()) {
            return std::nullopt;
        }
        if constexpr (std::is_same_v<decltype(Row::fromJson(QJsonObject())), std::optional<Row>>) {
            std::optional<Row> row = Row::fromJson(v.toObject());
            if (!row) {
                return std::nullopt;
            }
            out.append(std::move(*row));
        } else {
            out.append(Row::fromJson(v.toObject()));
        }
    }
    record.page = *page;
    record.maxpage = *maxpage;
    return record;
}

// The same page from rows read straight from the reply (JsonRows), each row by
// Row::fromRow.
template <typename Record, typename Row>
std::optional<Record> read(const JsonRows::Table& table, QList<Row> Record::*rowsField) {
    const std::optional<int> page = pageNumber(table.pageMember(QLatin1StringView("current_page")));
    const std::optional<int> maxpage = pageNumber(table.pageMember(QLatin1StringView("last_page")));
    if (!table.isPage() || !page || !maxpage) {
        return std::nullopt;
    }
    Record record;
    QList<Row>& out = record.*rowsField;
    out.reserve(table.rowCount());
    for (int i = 0; i < table.rowCount(); ++i) {
        if constexpr (std::is_same_v<decltype(Row::fromRow(table.row(i))), std::optional<Row>>) {
            std::optional<Row> row = Row::fromRow(table.row(i));
            if (!row) {
                return std::nullopt;
            }
            out.append(std::move(*row));
        } else {
            out.append(Row::fromRow(table.row(i)));
        }
    }
    record.page = *page;
    record.maxpage = *maxpage;
    return record;
}

template <typename Record, typename Row>
QJsonObject write(const Record& record, const char* rowsKey, const QList<Row>& rows) {
    QJsonArray array;
    for (const Row& row : rows) {
        array.append(row.toJson());
    }
    return {{QLatin1String(rowsKey), array},
            {QStringLiteral("page"), record.page},
            {QStringLiteral("maxpage"), record.maxpage}};
}

}  // namespace PageRecord
