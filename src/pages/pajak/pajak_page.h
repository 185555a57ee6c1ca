#pragma once

#include "pages/diskon/diskonpajak_list.h"

// The store's taxes: the shared list on its tax side.
class PajakPage : public DiskonPajakList {
    Q_OBJECT
public:
    explicit PajakPage(QWidget* parent = nullptr)
        : DiskonPajakList(DiskonPajak::Side::pajak(), parent) {
        setObjectName(QStringLiteral("PajakPage"));
    }
};
