#pragma once

#include "pages/diskon/diskonpajak_form.h"

// Changes one tax, loaded by its id.
class PajakeditPage : public DiskonPajakForm {
    Q_OBJECT
public:
    explicit PajakeditPage(QString idPajak, QWidget* parent = nullptr)
        : DiskonPajakForm(DiskonPajak::Side::pajak(), Mode::Edit, std::move(idPajak), parent) {
        setObjectName(QStringLiteral("PajakeditPage"));
    }
};
