#pragma once

#include <QList>
#include <QString>

#include "widgets/form.h"

class QPushButton;
class QVBoxLayout;
class QWidget;

// The body of the record forms (cashier accounts, customers, suppliers) and of
// the read-only record screens: a scrolling column of labelled fields, each
// required, and the main button ("Simpan", "Kembali") under them.
class RecordFormBody {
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
    // Another submit button than "Simpan" ("BAYAR"), pressed by Enter the same way.
    QPushButton* addSubmitButton(const QString& text);
    // A main button under the fields that is not the form's submit ("Kembali").
    QPushButton* addButton(const QString& text);
    bool validate() { return m_form.validate(); }

private:
    QVBoxLayout* m_column = nullptr;
    Form m_form;
};
