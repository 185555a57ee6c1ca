#pragma once

#include "pages/diskon/diskonpajak_list.h"

// The store's discounts: the shared list on its discount side.
class DiskonPage : public DiskonPajakList {
    Q_OBJECT
public:
    explicit DiskonPage(QWidget* parent = nullptr)
        : DiskonPajakList(DiskonPajak::Side::diskon(), parent) {
        setObjectName(QStringLiteral("DiskonPage"));
    }
};
