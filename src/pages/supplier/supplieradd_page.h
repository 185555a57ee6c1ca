#pragma once

#include "pages/record_form_page.h"

// A new supplier: name, address, phone and a note; it ends on a fresh supplier list.
class SupplieraddPage : public RecordFormPage {
    Q_OBJECT
public:
    explicit SupplieraddPage(QWidget* parent = nullptr);
};
