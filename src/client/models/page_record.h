#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>
#include <type_traits>

#include "models/json_text.h"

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
//       static std::optional<AkunkasirModel> fromJson(const JsonText::Value& data) {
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
namespace PageRecord {

// A page number: a JSON whole number, or a text of digits (some backends quote
// numbers). Anything else is no page number.
std::optional<int> pageNumber(const JsonText::Value& value);

// `maxpage` of a page whose reply has no "last_page" (missing or null): a
// server that does not count its pages. Its list goes on until a page comes
// back shorter than the first, or empty.
inline constexpr int kNoLastPage = -1;

template <typename Record, typename Row>
std::optional<Record> read(const JsonText::Value& data, QList<Row> Record::*rowsField) {
    // Every text made from here on (the rows', and those shared with them) in
    // the page's own text blocks: a list that lets the page go hands them back
    // whole.
    data.readsPage();
    const JsonText::Value rows = data["data"];
    const std::optional<int> page = pageNumber(data["current_page"]);
    const JsonText::Value last = data["last_page"];
    const std::optional<int> maxpage =
        last.isUndefined() || last.isNull() ? std::optional<int>(kNoLastPage) : pageNumber(last);
    if (!rows.isArray() || !page || !maxpage) {
        return std::nullopt;
    }
    Record record;
    QList<Row>& out = record.*rowsField;
    out.reserve(rows.size());
    for (const JsonText::Value row : rows) {
        if (!row.isObject()) {
            return std::nullopt;
        }
        if constexpr (std::is_same_v<decltype(Row::fromJson(row)), std::optional<Row>>) {
            std::optional<Row> read = Row::fromJson(row);
            if (!read) {
                return std::nullopt;
            }
            out.append(std::move(*read));
        } else {
            out.append(Row::fromJson(row));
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
