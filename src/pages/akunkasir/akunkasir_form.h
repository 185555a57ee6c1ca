#pragma once

#include <QList>
#include <QString>

#include "widgets/form.h"

class QPushButton;
class QVBoxLayout;
class QWidget;

// The body the two account forms share: a scrolling column of labelled fields,
// each required, and "Simpan" under them.
class AkunkasirFormBody {
public:
    enum class Keyboard { Text, Number };

    // The scrolling column (the shared form layout); the caller hands it to
    // `screen`, whose first field takes the focus when it opens.
    QWidget* build(QWidget* screen);
    // One labelled input with the required-field check.
    TextField* buildTextField(const QString& label, Keyboard keyboard, bool obscured = false,
                              bool readOnly = false);
    // "Simpan", also pressed by Enter in the last field.
    QPushButton* addSaveButton();
    bool validate() { return m_form.validate(); }

private:
    QVBoxLayout* m_column = nullptr;
    Form m_form;
};
