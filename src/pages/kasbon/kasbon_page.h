#pragma once

#include "pages/record_list_page.h"

// Store credit given to customers, searched by customer: paging, export, the
// count of entries due (the calendar opens them); a row opens all entries of
// its customer; "+" adds one.
class KasbonPage : public RecordListPage {
    Q_OBJECT
public:
    explicit KasbonPage(QWidget* parent = nullptr);
};
