/*
 * Builds a form body: a borderless scrolling white page with 20-pixel margins and a content column
 * capped at 640 pixels wide. Fields and the save button are inserted into that column above a
 * trailing stretch. build must run first, because buildTextField and addSaveButton insert into the
 * column it creates. Every field joins m_form with a required-label rule, and validate answers
 * from that Form.
 */
#include "pages/akunkasir/akunkasir_form.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "widgets/buttons.h"

QWidget* AkunkasirFormBody::build() {
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("formScroll"));
    // Resizable, so the page follows the viewport's width and only scrolls vertically.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("formPage"));
    page->setStyleSheet(QStringLiteral("#formPage { background: white; }"));
    auto* centre = new QHBoxLayout(page);
    centre->setContentsMargins(20, 20, 20, 20);
    auto* host = new QWidget;
    host->setMaximumWidth(640);
    centre->addWidget(host);
    m_column = new QVBoxLayout(host);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(14);
    // The stretch stays the column's last item, which keeps the fields packed at the top however
    // tall the page is.
    m_column->addStretch();
    scroll->setWidget(page);
    return scroll;
}

TextField* AkunkasirFormBody::buildTextField(const QString& label, Keyboard keyboard, bool obscured,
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
    // Appended to the existing sheet rather than replacing it, so any styling already on the edit
    // is kept.
    if (readOnly) {
        field->edit()->setStyleSheet(field->edit()->styleSheet() +
                                     QStringLiteral("QLineEdit { color: #616161; background: "
                                                    "#f5f5f5; }"));
    }
    // Read-only fields get the required rule too, so an empty read-only field also blocks
    // validate.
    m_form.add(field, Form::required(label));
    // Inserted just before the stretch. With only the stretch present, count() is 1 and the field
    // goes in at 0.
    m_column->insertWidget(m_column->count() - 1, field);
    return field;
}

QPushButton* AkunkasirFormBody::addSaveButton() {
    auto* save = Buttons::pill(QStringLiteral("Simpan"), 18, 12);
    save->setObjectName(QStringLiteral("simpan"));
    // An extra 8 pixels over the column's 14-pixel spacing separates the button from the last
    // field. It is also inserted above the stretch.
    m_column->insertSpacing(m_column->count() - 1, 8);
    m_column->insertWidget(m_column->count() - 1, save);
    return save;
}
