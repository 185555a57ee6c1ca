#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

#include "models/json_text.h"

// The signed-in store. Every field is text as the backend sent it; fields taken
// "as sent" are absent when the key is missing or null.
struct TokoModel {
    QString id;
    std::optional<QString> nama;
    std::optional<QString> alamat;
    std::optional<QString> phone;
    std::optional<QString> email;
    std::optional<QString> slogan;
    std::optional<QString> photo;
    QString penyimpanan_photo_produk;
    QString batas_penyimpanan_photo_produk;
    QString status_toko;  // "1" head office, anything else a branch
    QString status_akun;  // "1" active, "2" inactive
    QString saldo_ppob;
    std::optional<QString> pin_ppob;
    QString margin_ppob_game;
    QString margin_ppob_pulsa;
    QString margin_ppob_data;
    QString margin_ppob_pln;
    QString margin_ppob_emoney;
    QString margin_ppob_pln_pascabayar;
    QString margin_ppob_pgn_pascabayar;
    QString margin_ppob_bpjs_pascabayar;
    QString margin_ppob_telkom_pascabayar;
    std::optional<QString> qris_statis;

    bool isPusat() const { return status_toko == QLatin1String("1"); }
    bool isNonaktif() const { return status_akun == QLatin1String("2"); }
    // Absent, "" and "null" all mean that no PPOB PIN is set.
    bool hasPinPpob() const {
        return pin_ppob && !pin_ppob->isEmpty() && *pin_ppob != QLatin1String("null");
    }

    static TokoModel fromJson(const JsonText::Value& json);
};
