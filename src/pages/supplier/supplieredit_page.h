#pragma once

#include <qcoro/qcorotask.h>

#include "pages/record_form_page.h"

// Changes one supplier: the stored texts fill the form when they come.
class SuppliereditPage : public RecordFormPage {
    Q_OBJECT
public:
    explicit SuppliereditPage(QString idSupplier, QWidget* parent = nullptr);

    QString idSupplier() const { return m_idSupplier; }

private:
    QCoro::Task<void> getSupplier();

    QString m_idSupplier;
};
