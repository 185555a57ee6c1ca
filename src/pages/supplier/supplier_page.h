#pragma once

#include "pages/record_list_page.h"

// The store's suppliers: search, paging, export; a row opens its supplier,
// edits or deletes it; "+" adds one.
class SupplierPage : public RecordListPage {
    Q_OBJECT
public:
    explicit SupplierPage(QWidget* parent = nullptr);
};
