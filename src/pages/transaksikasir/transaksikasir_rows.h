#pragma once

#include <QString>

#include "models/transaksikasir_model.h"
#include "widgets/row_card.h"

class PagedListView;
class Repository;
class QWidget;

// The sales lists' rows and their configuration, shared by the cashier's list and
// both tabs of the owner's.
namespace TransaksikasirRows {

// A date, the seller and the id, then the amounts, the method, the kind of
// payment, the status and, for a card-terminal sale, its four terminal lines.
RowCard card(const ResultTransaksikasirModel& row);
// The card's outline for estimated heights, no amount formatted.
void outline(const ResultTransaksikasirModel& row, RowCardOutline& outline);
// An amount as Rupiah, or as sent when it is no whole number ("15000.5").
QString amount(const QString& text);

enum class Kind { Kasir, Toko };
// One list of sales with its search, whose rows open their receipt "struk" over
// `screen`; page 1 of the plain list is already asked for.
PagedListView* build(Kind kind, Repository& repository, QWidget* screen);

}  // namespace TransaksikasirRows
