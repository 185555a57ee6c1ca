/*
 * Builds the body shared by the debt forms. build() must run first: it makes the scrolling column,
 * ends it with a stretch and stores it in m_column, which every later build call needs. Each later
 * call inserts its widget just above that stretch, so fields appear top to bottom in the order
 * they are built. Each field is registered with m_form together with its rule, which validate()
 * checks. The due date is kept in m_due apart from the read-only field's text; setDue writes both,
 * and the calendar picker changes the date only through setDue.
 */
#include "pages/hutang/due_form.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>

#include "models/catalogue_numbers.h"
#include "widgets/buttons.h"
#include "widgets/date_picker.h"
#include "widgets/form_layout.h"
#include "widgets/theme.h"

namespace {

// Used for a date picked on the calendar: two-digit day and month and a four-digit year, separated
// by slashes.
const QString kDateFormat = QStringLiteral("dd/MM/yyyy");

// A choice's value as the record carries it: a positive whole number.
bool isId(const QString& value) {
    bool ok = false;
    // toLongLong returns 0 when parsing fails, so "" and "abc" fail the > 0 test just as "0" and
    // "-3" do; "12" passes.
    return value.toLongLong(&ok) > 0 && ok;
}

}  // namespace

QWidget* DueForm::build(QWidget* screen) {
    const FormLayout::Parts parts = FormLayout::build();
    m_column = parts.column;
    m_column->setSpacing(14);
    // The stretch stays last. Every insert at count() - 1 goes above it, which keeps the fields
    // packed at the top.
    m_column->addStretch();
    m_form.focusFirstOnShow(screen);
    // Held from the start: an add form saved without a pick sends this moment.
    m_due = QDateTime::currentDateTime();
    return parts.scroll;
}

TextField* DueForm::buildTextField(const QString& label, bool numberKeyboard) {
    auto* field = new TextField(QString());
    field->setObjectName(label);
    field->setLabel(label);
    if (numberKeyboard) {
        // Chooses the phone keyboard where there is one; filters nothing.
        field->edit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    }
    // The label also names the required rule, so its message names the field.
    m_form.add(field, Form::required(label));
    m_column->insertWidget(m_column->count() - 1, field);
    return field;
}

TextField* DueForm::buildNominal() {
    TextField* field = buildTextField(QStringLiteral("Nominal"), true);
    // Replaces the dial-pad hint that buildTextField set.
    field->edit()->setInputMethodHints(Qt::ImhDigitsOnly);
    // Any input with a non-digit or a sixteenth digit is refused. Fifteen nines is below the
    // 64-bit limit, so a later toLongLong on this text cannot overflow. Empty text passes the
    // validator and is caught by the required rule.
    field->edit()->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,15}")), field->edit()));
    return field;
}

DropdownField* DueForm::buildDropdown(const QString& name, const QString& message,
                                      QWidget* beside) {
    auto* field = new DropdownField(QString());
    field->setObjectName(name);
    field->box()->setAccessibleName(name);
    // A value that none of the entries stands for shows the hint: nothing is chosen.
    m_form.add(field, [field, message](const QString& value) {
        // Both tests must pass. Value "2" with entry 1 selected passes. An empty value fails.
        // Value "5" with no entry selected (index -1) also fails.
        return isId(value) && field->box()->currentIndex() >= 0 ? QString() : message;
    });
    // With a companion widget, the drop-down takes all the spare width and the companion keeps its
    // own size, aligned to the top.
    if (beside) {
        auto* row = new QHBoxLayout;
        row->setSpacing(10);
        row->addWidget(field, 1);
        row->addWidget(beside, 0, Qt::AlignTop);
        m_column->insertLayout(m_column->count() - 1, row);
    } else {
        m_column->insertWidget(m_column->count() - 1, field);
    }
    return field;
}

void DueForm::buildDueDate(QWidget* screen) {
    m_dueField = new TextField(QString());
    m_dueField->setObjectName(QStringLiteral("Tanggal Jatuh Tempo"));
    m_dueField->setLabel(QStringLiteral("Tanggal Jatuh Tempo"));
    m_dueField->setReadOnly(true);
    // Fails only on empty text. The add page fills the field at once; the edit page fills it only
    // from the loaded record.
    m_form.add(m_dueField, [](const QString& text) {
        return text.isEmpty() ? QStringLiteral("Tanggal Jatuh Tempo* Harus Diisi") : QString();
    });
    m_pilih = new QPushButton(QStringLiteral("Pilih Tanggal"));
    m_pilih->setObjectName(QStringLiteral("pilihTanggal"));
    // As tall as the field beside it.
    Buttons::styleFilled(m_pilih, Theme::primary(), 6, 14, 14, 12);
    // The screen is the connection's context, so the connection ends when the screen is destroyed.
    QObject::connect(m_pilih, &QPushButton::clicked, screen,
                     [this, screen] { pilihTanggal(screen); });
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(m_dueField, 1);
    // Level with the field, below its label.
    row->addWidget(m_pilih, 0, Qt::AlignBottom);
    m_column->insertLayout(m_column->count() - 1, row);
}

QPushButton* DueForm::addSaveButton() {
    auto* save = FormLayout::mainButton(QStringLiteral("Simpan"));
    save->setObjectName(QStringLiteral("simpan"));
    m_form.setSubmit(save);
    // Adds 8 pixels of space before the button, which also goes above the stretch.
    m_column->insertSpacing(m_column->count() - 1, 8);
    m_column->insertWidget(m_column->count() - 1, save);
    return save;
}

// The held value and the shown text can differ, since the record's own date text is shown as
// given.
void DueForm::setDue(const QDateTime& due, const QString& text) {
    m_due = due;
    m_dueField->setText(text);
}

void DueForm::setDue(const QDateTime& due) {
    setDue(due, due.toString(kDateFormat));
}

QString DueForm::nominalText(const QString& recordText) {
    // A missing result or a negative one gives empty text. A result of 1500 becomes "1500"; a
    // result of -5 becomes "", and the required rule then blocks the save.
    const std::optional<qint64> amount = CatalogueNumbers::wholeNumber(recordText);
    return amount && *amount >= 0 ? QString::number(*amount) : QString();
}

void DueForm::pilihTanggal(QWidget* screen) {
    // The form lives as long as its screen, which the picker's reply checks.
    QPointer<QWidget> self(screen);
    // The picker opens on the held day. Its reply reaches setDue only while the screen still
    // exists.
    DatePicker::show(screen, m_due.date(), [this, self](const QDateTime& day) {
        if (self) {
            setDue(day);
        }
    });
}
