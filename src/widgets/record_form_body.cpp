/*
 * Builds a form body on the shared scrolling form layout: a column ending in a stretch, with each
 * field and button inserted just above that stretch so they stack in call order. build must run
 * first, because every other builder uses the column it sets. Each field is registered with the
 * Form as required, and a submit button is registered with it as well.
 */
#include "widgets/record_form_body.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "widgets/form_layout.h"

QWidget* RecordFormBody::build(QWidget* screen) {
    const FormLayout::Parts parts = FormLayout::build();
    m_column = parts.column;
    m_column->setSpacing(14);
    m_column->addStretch();
    m_form.focusFirstOnShow(screen);
    return parts.scroll;
}

TextField* RecordFormBody::buildTextField(const QString& label, Keyboard keyboard, bool obscured,
                                          bool readOnly) {
    auto* field = new TextField(QString());
    field->setObjectName(label);
    field->setLabel(label);
    field->setObscured(obscured);
    field->setReadOnly(readOnly);
    if (keyboard == Keyboard::Number) {
        // Chooses the phone keyboard where there is one; filters nothing.
        field->edit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    }
    m_form.add(field, Form::required(label));
    // count() - 1 is the stretch's index, so inserting there keeps the stretch last.
    m_column->insertWidget(m_column->count() - 1, field);
    return field;
}

QPushButton* RecordFormBody::addSaveButton() {
    return addSubmitButton(QStringLiteral("Simpan"));
}

QPushButton* RecordFormBody::addSubmitButton(const QString& text) {
    auto* save = FormLayout::mainButton(text);
    save->setObjectName(text.toLower());
    m_form.setSubmit(save);
    // An extra 8-pixel spacer above the button, on top of the column's spacing.
    m_column->insertSpacing(m_column->count() - 1, 8);
    m_column->insertWidget(m_column->count() - 1, save);
    return save;
}

QPushButton* RecordFormBody::addButton(const QString& text) {
    auto* button = FormLayout::mainButton(text);
    button->setObjectName(text.toLower());
    m_column->insertSpacing(m_column->count() - 1, 8);
    m_column->insertWidget(m_column->count() - 1, button);
    return button;
}
