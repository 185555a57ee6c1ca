#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QTimeZone>
#include <optional>

#include "models/date_text.h"
#include "models/json_text.h"
#include "models/page_record.h"

// One notification the backend keeps for the store.
struct ResultNotifikasiModel {
    QString id;                        // as text
    std::optional<QString> nama;       // the title line
    std::optional<QString> deskripsi;  // the body
    std::optional<QString> order_id_manual;
    std::optional<QString> berita_transfer;
    QString status;   // as text; not shown
    QString tanggal;  // created_at as "dd/MM/yyyy", in the shop's local time when zoned

    // Unreadable (nullopt) when created_at is not a date-time text.
    static std::optional<ResultNotifikasiModel> fromJson(
        const JsonText::Value& json, const QTimeZone& local = DateText::systemZone());
    QJsonObject toJson() const;

    // A badge text counts as empty when absent, "", "null", " " or "0".
    static bool isEmptyBadge(const std::optional<QString>& text);
};

// One page of notifications.
struct NotifikasiModel {
    using Row = ResultNotifikasiModel;
    QList<ResultNotifikasiModel> resultnotifikasimodel;
    int page = 0;
    int maxpage = 0;

    const QList<Row>& rows() const { return resultnotifikasimodel; }
    static std::optional<NotifikasiModel> fromJson(const JsonText::Value& data) {
        return PageRecord::read(data, &NotifikasiModel::resultnotifikasimodel);
    }
    QJsonObject toJson() const {
        return PageRecord::write(*this, "resultnotifikasimodel", resultnotifikasimodel);
    }
};
