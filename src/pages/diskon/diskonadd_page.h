/*
 * The discount add screen: the shared form on the discount side, in add mode with no id.
 */
#pragma once

#include "pages/diskon/diskonpajak_form.h"

// A new discount.
class DiskonaddPage : public DiskonPajakForm {
    Q_OBJECT
public:
    explicit DiskonaddPage(QWidget* parent = nullptr)
        : DiskonPajakForm(DiskonPajak::Side::diskon(), Mode::Add, QString(), parent) {
        setObjectName(QStringLiteral("DiskonaddPage"));
    }
};
