#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>
#include <tuple>

#include "models/json_text.h"
#include "models/page_record.h"

// One cashier account of the store's list.
struct ResultAkunkasirModel {
    QString id;       // whatever its JSON kind, as text
    QString id_toko;  // as text
    std::optional<QString> nama;
    std::optional<QString> phone;
    std::optional<QString> email;
    std::optional<QString> alamat;

    // Every member, each a text: a closed list lets them go a block at a time
    // (PageMemory::TextReferences). A member added is named here too.
    static constexpr auto textMembers() {
        using R = ResultAkunkasirModel;
        return std::tuple(&R::id, &R::id_toko, &R::nama, &R::phone, &R::email, &R::alamat);
    }

    static ResultAkunkasirModel fromJson(const JsonText::Value& json);
    QJsonObject toJson() const;
};

// One page of cashier accounts.
struct AkunkasirModel {
    using Row = ResultAkunkasirModel;
    QList<ResultAkunkasirModel> resultakunkasirmodel;
    int page = 0;
    int maxpage = 0;

    const QList<Row>& rows() const { return resultakunkasirmodel; }
    static std::optional<AkunkasirModel> fromJson(const JsonText::Value& data) {
        return PageRecord::read(data, &AkunkasirModel::resultakunkasirmodel);
    }
    QJsonObject toJson() const {
        return PageRecord::write(*this, "resultakunkasirmodel", resultakunkasirmodel);
    }
};

// One cashier account as loaded for its edit form. It carries no id: the caller
// knows which account it asked for.
struct AkunkasireditModel {
    std::optional<QString> nama;
    std::optional<QString> phone;
    std::optional<QString> email;
    std::optional<QString> alamat;

    static AkunkasireditModel fromJson(const JsonText::Value& json);
};
