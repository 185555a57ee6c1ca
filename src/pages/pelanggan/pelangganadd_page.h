#pragma once

#include "pages/record_form_page.h"

// A new customer: name, address and phone. Opened from the customer list, the
// store-credit form and the cart drawer alike; it ends on a fresh customer list.
class PelangganaddPage : public RecordFormPage {
    Q_OBJECT
public:
    explicit PelangganaddPage(QWidget* parent = nullptr);
};
