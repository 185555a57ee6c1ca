#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "models/marginppob_model.h"
#include "models/toko_model.h"

// What a PPOB category or biller picks from the margins: the platform's margin of
// a prepaid category and the store's own margin of a category or biller.
namespace PpobCategories {

// The `margin` of the first entry named after the prepaid category ("Games" is
// "games", "E-Money" "emoney"), 0 without one; none when it is no whole number.
std::optional<qint64> platformMargin(const QList<MarginppobModel>& margins,
                                     const QString& category);

// The store record's margin text of a prepaid category ("Games", "Pulsa", "Data",
// "PLN", "E-Money") or of a biller ("PLN", "PGN", "BPJS", "TELKOM" with
// `postpaid`); "" for anything else.
QString storeMargin(const TokoModel& toko, const QString& category, bool postpaid = false);

}  // namespace PpobCategories
