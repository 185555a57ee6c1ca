/*
 * Maps a PPOB category name to a margin. The platform's margin comes from the list of margin
 * entries, and the store's margin from the store record's fields. Names are compared exactly, with
 * case; an unknown name gives 0 for the platform margin and an empty string for the store's.
 */
#include "pages/ppob/ppob_categories.h"

#include "models/catalogue_numbers.h"

namespace PpobCategories {

std::optional<qint64> platformMargin(const QList<MarginppobModel>& margins,
                                     const QString& category) {
    // Other categories are looked up by their lowercased name, e.g. "Pulsa" as "pulsa" and "PLN"
    // as "pln".
    QString key = category.toLower();
    if (category == QLatin1String("Games")) {
        key = QStringLiteral("games");
    } else if (category == QLatin1String("E-Money")) {
        key = QStringLiteral("emoney");
    }
    for (const MarginppobModel& m : margins) {
        if (m.nama == key) {
            // The first entry with the key decides; a later entry of the same name is never read.
            return CatalogueNumbers::wholeNumber(m.margin);
        }
    }
    // No matching entry gives 0, not an empty optional, so the caller cannot tell a missing margin
    // from a zero one.
    return 0;
}

QString storeMargin(const TokoModel& toko, const QString& category, bool postpaid) {
    // "PLN" exists in both sets, so the flag picks the field; a prepaid-only name such as "Games"
    // with postpaid set gives "".
    if (postpaid) {
        if (category == QLatin1String("PLN")) {
            return toko.margin_ppob_pln_pascabayar;
        }
        if (category == QLatin1String("PGN")) {
            return toko.margin_ppob_pgn_pascabayar;
        }
        if (category == QLatin1String("BPJS")) {
            return toko.margin_ppob_bpjs_pascabayar;
        }
        if (category == QLatin1String("TELKOM")) {
            return toko.margin_ppob_telkom_pascabayar;
        }
        return {};
    }
    if (category == QLatin1String("Games")) {
        return toko.margin_ppob_game;
    }
    if (category == QLatin1String("Pulsa")) {
        return toko.margin_ppob_pulsa;
    }
    if (category == QLatin1String("Data")) {
        return toko.margin_ppob_data;
    }
    if (category == QLatin1String("PLN")) {
        return toko.margin_ppob_pln;
    }
    if (category == QLatin1String("E-Money")) {
        return toko.margin_ppob_emoney;
    }
    return {};
}

}  // namespace PpobCategories
