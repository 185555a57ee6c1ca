#include "widgets/form.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

#include "widgets/first_focus.h"
#include "widgets/theme.h"

TextField::TextField(const QString& hint, std::optional<Icons::Icon> icon, QWidget* parent)
    : FormInput(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    m_edit = new QLineEdit;
    m_edit->setPlaceholderText(hint);
    m_edit->setAccessibleName(hint);
    m_edit->setMinimumHeight(48);
    setLook(Look::Outlined);
    if (icon) {
        m_edit->addAction(Icons::icon(*icon, QColor(0x75, 0x75, 0x75)), QLineEdit::LeadingPosition);
    }
    column->addWidget(m_edit);
    m_error = new QLabel;
    m_error->setTextFormat(Qt::PlainText);
    m_error->setStyleSheet(QStringLiteral("color: %1; font-size: 12px; padding-left: 12px;")
                               .arg(Theme::failure().name()));
    m_error->hide();
    column->addWidget(m_error);
    connect(m_edit, &QLineEdit::textChanged, this, &FormInput::valueChanged);
    connect(m_edit, &QLineEdit::returnPressed, this, &FormInput::submitted);
}

QWidget* TextField::input() const {
    return m_edit;
}

QString TextField::text() const {
    return m_edit->text();
}
void TextField::setText(const QString& text) {
    m_edit->setText(text);
}

void TextField::setObscured(bool obscured) {
    m_edit->setEchoMode(obscured ? QLineEdit::Password : QLineEdit::Normal);
}

void TextField::setReadOnly(bool readOnly) {
    m_edit->setReadOnly(readOnly);
    m_edit->setFocusPolicy(readOnly ? Qt::ClickFocus : Qt::StrongFocus);
    // A read-only field looks it, so nobody types into it in vain.
    m_edit->setProperty("readOnlyLook", readOnly);
    m_edit->style()->unpolish(m_edit);
    m_edit->style()->polish(m_edit);
}

bool TextField::takesTyping() const {
    return m_edit->isEnabled() && !m_edit->isReadOnly() && isVisibleTo(window());
}

void TextField::setLook(Look look) {
    const QColor primary = Theme::primary();
    if (look == Look::Outlined) {
        m_edit->setStyleSheet(
            QStringLiteral(
                "QLineEdit { border: 1px solid #9e9e9e; border-radius: 4px; padding: 0 10px;"
                " font-size: 16px; background: white; color: black; }"
                "QLineEdit:focus { border: 2px solid %1; }"
                "QLineEdit[readOnlyLook=\"true\"] { background: #f5f5f5; color: #616161; }")
                .arg(primary.name()));
        return;
    }
    // The focus ring stays: on a desktop the keyboard user must see where typing goes.
    m_edit->setStyleSheet(
        QStringLiteral("QLineEdit { border: 2px solid transparent; border-radius: 18px;"
                       " padding: 0 14px; font-size: 16px; color: black;"
                       " background: rgba(%1, %2, %3, 26); }"
                       "QLineEdit:focus { border: 2px solid %4; }"
                       "QLineEdit:read-only { color: #424242; }")
            .arg(primary.red())
            .arg(primary.green())
            .arg(primary.blue())
            .arg(primary.name()));
}

void TextField::setLabel(const QString& label) {
    if (!m_label) {
        m_label = new QLabel;
        m_label->setTextFormat(Qt::PlainText);
        m_label->setStyleSheet(QStringLiteral(
            "color: #424242; font-size: 14px; font-weight: 500; padding-left: 2px;"));
        static_cast<QVBoxLayout*>(layout())->insertWidget(0, m_label);
        m_label->setBuddy(m_edit);
    }
    m_label->setText(label);
    if (m_edit->placeholderText().isEmpty()) {
        m_edit->setAccessibleName(label);
    }
}

QString TextField::label() const {
    return m_label ? m_label->text() : QString();
}

void TextField::setError(const QString& message) {
    m_error->setText(message);
    m_error->setVisible(!message.isEmpty());
}

QString TextField::error() const {
    return m_error->text();
}

DropdownField::DropdownField(const QString& hint, QWidget* parent) : FormInput(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    m_box = new QComboBox;
    m_box->setPlaceholderText(hint);
    m_box->setAccessibleName(hint);
    m_box->setMinimumHeight(48);
    m_box->setStyleSheet(
        QStringLiteral("QComboBox { border: 1px solid #9e9e9e; border-radius: 4px;"
                       " padding: 0 10px; font-size: 16px; background: white; color: black; }"
                       "QComboBox:focus { border: 2px solid %1; }"
                       // The style's own arrow button draws a second frame inside ours.
                       "QComboBox::drop-down { border: none; width: 36px; }"
                       "QComboBox::down-arrow { image: url(:/images/drop_down_arrow.png); }"
                       "QComboBox[hintShown=\"true\"] { color: #757575; }")
            .arg(Theme::primary().name()));
    column->addWidget(m_box);
    m_error = new QLabel;
    m_error->setTextFormat(Qt::PlainText);
    m_error->setStyleSheet(QStringLiteral("color: %1; font-size: 12px; padding-left: 12px;")
                               .arg(Theme::failure().name()));
    m_error->hide();
    column->addWidget(m_error);
    // Enter on the closed box goes on as in a text field (the open list takes its own Enter).
    m_box->installEventFilter(this);
    // Only a person's choice changes the value; filling the entries never does.
    connect(m_box, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < m_choices.size()) {
            setValue(m_choices.at(index).value);
        }
    });
}

bool DropdownField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_box && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            emit submitted();
            return true;
        }
    }
    return FormInput::eventFilter(watched, event);
}

void DropdownField::setChoices(const QList<Choice>& choices) {
    m_choices = choices;
    const QSignalBlocker block(m_box);
    m_box->clear();
    for (const Choice& choice : choices) {
        m_box->addItem(choice.text, choice.value);
    }
    showValue();
}

void DropdownField::setValue(const QString& value) {
    const bool changed = value != m_value;
    m_value = value;
    showValue();
    if (changed) {
        emit valueChanged(m_value);
    }
}

void DropdownField::showValue() {
    int index = -1;
    for (int i = 0; i < m_choices.size(); ++i) {
        if (m_choices.at(i).value == m_value) {
            index = i;
            break;
        }
    }
    const QSignalBlocker block(m_box);
    m_box->setCurrentIndex(index);  // -1 shows the hint
    // The hint is grey, as in a text field, so it does not read as a choice.
    if (m_box->property("hintShown").toBool() != (index < 0)) {
        m_box->setProperty("hintShown", index < 0);
        m_box->style()->unpolish(m_box);
        m_box->style()->polish(m_box);
    }
}

QString DropdownField::shownText() const {
    return m_box->currentIndex() < 0 ? QString() : m_box->currentText();
}

QString DropdownField::hint() const {
    return m_box->placeholderText();
}

void DropdownField::setLabel(const QString& label) {
    if (!m_label) {
        m_label = new QLabel;
        m_label->setTextFormat(Qt::PlainText);
        m_label->setStyleSheet(QStringLiteral(
            "color: #424242; font-size: 14px; font-weight: 500; padding-left: 2px;"));
        static_cast<QVBoxLayout*>(layout())->insertWidget(0, m_label);
        m_label->setBuddy(m_box);
    }
    m_label->setText(label);
}

void DropdownField::setError(const QString& message) {
    m_error->setText(message);
    m_error->setVisible(!message.isEmpty());
}

QString DropdownField::error() const {
    return m_error->text();
}

bool DropdownField::takesTyping() const {
    return m_box->isEnabled() && isVisibleTo(window());
}

QWidget* DropdownField::input() const {
    return m_box;
}

struct Form::State {
    QList<std::pair<QPointer<FormInput>, Rule>> fields;
    QPointer<QPushButton> submit;

    // The field after `from` that takes typing, or null.
    FormInput* nextAfter(const FormInput* from) const {
        bool past = false;
        for (const auto& [field, rule] : fields) {
            if (past && field && field->takesTyping()) {
                return field;
            }
            past = past || field == from;
        }
        return nullptr;
    }
    void pressed(FormInput* field) {
        if (FormInput* next = nextAfter(field)) {
            next->input()->setFocus(Qt::TabFocusReason);
        } else if (submit && submit->isEnabled() && submit->isVisibleTo(submit->window())) {
            submit->click();
        }
    }
};

Form::Form() : m_state(std::make_shared<State>()) {}

Form::Rule Form::required(const QString& label) {
    return [label](const QString& text) {
        return text.isEmpty() ? label + QStringLiteral(" Harus Diisi") : QString();
    };
}

void Form::add(FormInput* field, Rule rule) {
    m_state->fields.append({field, rule});
    // The state is shared with the connections, so they outlive neither it nor the field.
    std::weak_ptr<State> state = m_state;
    QObject::connect(field, &FormInput::submitted, field, [state, field] {
        if (auto s = state.lock()) {
            s->pressed(field);
        }
    });
    QObject::connect(field, &FormInput::valueChanged, field, [field, rule](const QString& text) {
        if (!field->error().isEmpty() && rule(text).isEmpty()) {
            field->setError(QString());
        }
    });
}

void Form::setSubmit(QPushButton* button) {
    m_state->submit = button;
}

void Form::focusFirstOnShow(QWidget* screen) {
    FirstFocus::onFirstShow(screen, [state = std::weak_ptr<State>(m_state)] {
        if (auto s = state.lock()) {
            Form::focusFirstOf(*s);
        }
    });
}

void Form::focusFirst() {
    focusFirstOf(*m_state);
}

void Form::focusFirstOf(const State& state) {
    FormInput* first = nullptr;
    for (const auto& [field, rule] : state.fields) {
        if (field && field->takesTyping()) {
            first = field;
            break;
        }
    }
    if (!first) {
        return;
    }
    QWidget* focus = QApplication::focusWidget();
    for (const auto& [field, rule] : state.fields) {
        if (field && focus == field->input()) {
            return;  // already typing in the form
        }
    }
    FirstFocus::give(first->input());
}

bool Form::validate() {
    FormInput* refused = nullptr;
    for (auto& [field, rule] : m_state->fields) {
        if (!field) {
            continue;
        }
        const QString message = rule(field->value());
        field->setError(message);
        if (!message.isEmpty() && !refused) {
            refused = field;
        }
    }
    if (refused) {
        focusRefused(refused);
    }
    return !refused;
}

void Form::focusRefused(FormInput* field) {
    // The keyboard goes where the first message asks for something: the field,
    // or for one filled otherwise (a date from the picker) the control after it.
    QWidget* target = field->input();
    if (!field->takesTyping() || !(target->focusPolicy() & Qt::TabFocus)) {
        target = nullptr;
        for (QWidget* w = field->input()->nextInFocusChain(); w && w != field->input();
             w = w->nextInFocusChain()) {
            if (!field->isAncestorOf(w) && w->isVisibleTo(w->window()) && w->isEnabled() &&
                (w->focusPolicy() & Qt::TabFocus)) {
                target = w;
                break;
            }
        }
    }
    if (target) {
        FirstFocus::give(target);
    }
}
