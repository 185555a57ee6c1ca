#pragma once

#include "pages/record_list_page.h"

// The shop's debts to lenders, by lender: search, paging, export, the count of
// those due (the calendar opens them); a row opens its payable, edits or
// deletes it; "+" adds one.
class HutangPage : public RecordListPage {
    Q_OBJECT
public:
    explicit HutangPage(QWidget* parent = nullptr);
};
