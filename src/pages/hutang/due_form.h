#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include "widgets/form.h"

class QPushButton;
class QVBoxLayout;
class QWidget;

// The body the payable and store-credit forms share: a scrolling column of
// required fields, the due date chosen on the calendar, the drop-downs and
// "Simpan" under them.
class DueForm {
public:
    // The scrolling column (the shared form layout) for `screen`, whose first
    // field takes the focus when it opens.
    QWidget* build(QWidget* screen);

    // One labelled, required text field; `numberKeyboard` only asks an
    // on-screen keyboard for digits.
    TextField* buildTextField(const QString& label, bool numberKeyboard = false);
    // "Nominal": digits only, at most 15 of them, so the amount always reads as
    // a whole number (one that fits a 64-bit integer).
    TextField* buildNominal();
    // A drop-down without label or hint that fails with `message` unless one of
    // its entries is chosen; `beside` (a button) stands at its right.
    DropdownField* buildDropdown(const QString& name, const QString& message,
                                 QWidget* beside = nullptr);
    // "Tanggal Jatuh Tempo" with "Pilih Tanggal" beside it. The field only shows
    // the held date: typing into it would show a date that is never sent.
    void buildDueDate(QWidget* screen);
    // "Simpan", also pressed by Enter in the last field.
    QPushButton* addSaveButton();

    bool validate() { return m_form.validate(); }

    // The held due date, sent as it is.
    QDateTime due() const { return m_due; }
    // Holds `due` and shows `text` (the date as the record writes it) in the field.
    void setDue(const QDateTime& due, const QString& text);
    // Holds `due` and shows it as "dd/MM/yyyy".
    void setDue(const QDateTime& due);
    TextField* dueField() const { return m_dueField; }
    QPushButton* pilihButton() const { return m_pilih; }

    // A record's amount for the "Nominal" field: its whole number, or empty (so
    // the field's rule stops the save) when the record holds no whole number.
    static QString nominalText(const QString& recordText);

private:
    void pilihTanggal(QWidget* screen);

    QVBoxLayout* m_column = nullptr;
    Form m_form;
    QDateTime m_due;
    TextField* m_dueField = nullptr;
    QPushButton* m_pilih = nullptr;
};
