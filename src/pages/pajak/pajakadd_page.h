/*
 * Declares the new-tax screen: the shared discount-and-tax form on its tax side, in add mode, with
 * no id.
 */
#pragma once

#include "pages/diskon/diskonpajak_form.h"

// A new tax.
class PajakaddPage : public DiskonPajakForm {
    Q_OBJECT
public:
    explicit PajakaddPage(QWidget* parent = nullptr)
        : DiskonPajakForm(DiskonPajak::Side::pajak(), Mode::Add, QString(), parent) {
        setObjectName(QStringLiteral("PajakaddPage"));
    }
};
