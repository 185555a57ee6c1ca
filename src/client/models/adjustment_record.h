#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1StringView>
#include <QString>
#include <optional>

#include "models/json_text.h"

// Discounts and taxes are one design on two sides: a name, an amount and a kind
// ("persen" or "nominal") under the side's own keys ("diskon"/"jenis_diskon",
// "pajak"/"jenis_pajak"). The records of both sides keep the side's names and
// read and write through these helpers, so the rules live once.
namespace AdjustmentRecord {

struct Keys {
    QLatin1StringView amount;  // "diskon", "pajak"
    QLatin1StringView kind;    // "jenis_diskon", "jenis_pajak"
};
inline constexpr Keys diskon{QLatin1StringView("diskon"), QLatin1StringView("jenis_diskon")};
inline constexpr Keys pajak{QLatin1StringView("pajak"), QLatin1StringView("jenis_pajak")};

// A row or an edit record: id, id_toko and the amount as text ("null" when
// missing), the name and the kind as sent.
template <typename R>
R read(const JsonText::Value& json, Keys keys, QString R::*amount,
       std::optional<QString> R::*kind) {
    R r;
    r.id = JsonText::toText(json, "id");
    r.id_toko = JsonText::toText(json, "id_toko");
    r.nama = JsonText::asSent(json, "nama");
    r.*amount = JsonText::toText(json, keys.amount);
    r.*kind = JsonText::asSent(json, keys.kind);
    return r;
}

template <typename R>
QJsonObject write(const R& r, Keys keys, QString R::*amount, std::optional<QString> R::*kind) {
    const auto orNull = [](const std::optional<QString>& text) {
        return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
    };
    return {{QStringLiteral("id"), r.id},
            {QStringLiteral("id_toko"), r.id_toko},
            {QStringLiteral("nama"), orNull(r.nama)},
            {QString(keys.amount), r.*amount},
            {QString(keys.kind), orNull(r.*kind)}};
}

// The active entry: the name, the amount and the kind, no id.
template <typename R>
R readActive(const JsonText::Value& json, Keys keys, QString R::*amount,
             std::optional<QString> R::*kind) {
    R r;
    r.nama = JsonText::asSent(json, "nama");
    r.*amount = JsonText::toText(json, keys.amount);
    r.*kind = JsonText::asSent(json, keys.kind);
    return r;
}

}  // namespace AdjustmentRecord
