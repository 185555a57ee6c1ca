#pragma once

#include "apiservice/repository.h"
#include "models/transaksippob_model.h"
#include "widgets/row_card.h"
#include "widgets/scaffold.h"

class PagedListView;

// The store's PPOB sales, newest first, searchable by id or day: a row's copy
// button takes its provider reference, a tap opens its receipt.
class TransaksippobPage : public Scaffold {
    Q_OBJECT
public:
    explicit TransaksippobPage(QWidget* parent = nullptr);

    PagedListView* list() const { return m_list; }

    // The copy button's name.
    static inline const QString kCopyRefId = QStringLiteral("Salin REF ID");
    // The date, the customer, the kind and the id; then who sold it, the
    // provider's reference and outcome, the product and the two prices.
    static RowCard card(const ResultTransaksippobModel& row);
    static void outline(const ResultTransaksippobModel& row, RowCardOutline& outline);

private:
    void copyRefId(const QString& refId);

    Repository m_repository;
    PagedListView* m_list = nullptr;
};
