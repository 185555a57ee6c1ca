/*
 * The discount edit screen: the shared form on the discount side, in edit mode, loading and saving
 * over idDiskon.
 */
#pragma once

#include "pages/diskon/diskonpajak_form.h"

// Changes one discount, loaded by its id.
class DiskoneditPage : public DiskonPajakForm {
    Q_OBJECT
public:
    explicit DiskoneditPage(QString idDiskon, QWidget* parent = nullptr)
        : DiskonPajakForm(DiskonPajak::Side::diskon(), Mode::Edit, std::move(idDiskon), parent) {
        setObjectName(QStringLiteral("DiskoneditPage"));
    }
};
