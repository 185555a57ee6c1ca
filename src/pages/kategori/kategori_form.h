#pragma once

#include "widgets/form.h"

class QPushButton;
class QWidget;

// The body of the two category forms: the name field and the "Simpan" bar.
// The name is checked only when "Simpan" is pressed.
class KategoriForm {
public:
    // `emptyMessage`: what the name field says when it is empty.
    explicit KategoriForm(const QString& emptyMessage);

    // The caller hands it to `screen`, which opens with the name field focused;
    // Enter in the field presses "Simpan".
    QWidget* build(QWidget* screen);
    TextField* nama() const { return m_nama; }
    QPushButton* simpan() const { return m_simpan; }
    bool validate() { return m_form.validate(); }

private:
    QString m_emptyMessage;
    Form m_form;
    TextField* m_nama = nullptr;
    QPushButton* m_simpan = nullptr;
};
