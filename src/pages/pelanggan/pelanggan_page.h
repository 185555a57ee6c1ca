#pragma once

#include "pages/record_list_page.h"

// The store's customers: search, paging, export; a row opens its customer,
// edits or deletes it; "+" adds one.
class PelangganPage : public RecordListPage {
    Q_OBJECT
public:
    explicit PelangganPage(QWidget* parent = nullptr);
};
