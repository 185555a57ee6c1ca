/*
 * Builds the text and drop-down fields that a form validates, and the Form object that links them.
 * Each field reports edits through valueChanged and Enter through submitted. Form keeps the fields
 * and their rules in a shared State, which its connections reach only through weak pointers. Enter
 * moves to the next field that takes typing or clicks the submit button. validate() runs every
 * rule and focuses the first failure, and an edit clears a shown message once its rule passes.
 */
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
#include "widgets/painted_look.h"
#include "widgets/theme.h"

namespace {

// A field's label above it, and the message of its validation beneath.
void styleLabel(QLabel* label) {
    PaintedLook::text(label, QColor(0x42, 0x42, 0x42), 14, QFont::Medium);
    PaintedLook::padding(label, QMargins(2, 0, 0, 0));
}

void styleError(QLabel* error) {
    PaintedLook::text(error, Theme::failure(), 12);
    PaintedLook::padding(error, QMargins(12, 0, 0, 0));
}

}  // namespace

TextField::TextField(const QString& hint, std::optional<Icons::Icon> icon, QWidget* parent)
    : FormInput(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    m_edit = new QLineEdit;
    m_edit->setPlaceholderText(hint);
    m_edit->setAccessibleName(hint);
    m_edit->setMinimumHeight(48);
    // setLook styles m_edit through showLook, which reads m_edit->isReadOnly(), so it must come
    // after m_edit is created.
    setLook(Look::Outlined);
    if (icon) {
        m_edit->addAction(Icons::icon(*icon, QColor(0x75, 0x75, 0x75)), QLineEdit::LeadingPosition);
    }
    column->addWidget(m_edit);
    m_error = new QLabel;
    m_error->setTextFormat(Qt::PlainText);
    styleError(m_error);
    // Stays hidden until setError gets a non-empty message, so an unset error takes no room in the
    // column.
    m_error->hide();
    column->addWidget(m_error);
    // textChanged fires for the user's typing and for setText alike, so valueChanged covers both.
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
    // ClickFocus takes the field out of the Tab order while a mouse press can still focus it to
    // select text; showLook then repaints it in its read-only colours.
    m_edit->setFocusPolicy(readOnly ? Qt::ClickFocus : Qt::StrongFocus);
    showLook();
}

bool TextField::takesTyping() const {
    // isVisibleTo(window()) asks whether the field would show if the window did. A field on a
    // screen not yet shown still counts, while one inside a hidden section does not.
    return m_edit->isEnabled() && !m_edit->isReadOnly() && isVisibleTo(window());
}

void TextField::setLook(Look look) {
    m_look = look;
    showLook();
}

void TextField::showLook() {
    const QColor primary = Theme::primary();
    const bool readOnly = m_edit->isReadOnly();
    PaintedLook::FieldLook look;
    look.focus = primary;
    look.textPixelSize = 16;
    if (m_look == Look::Outlined) {
        look.border = QColor(0x9E, 0x9E, 0x9E);
        look.radius = 4;
        look.padding = 10;
        // A read-only field looks it, so nobody types into it in vain.
        if (readOnly) {
            look.fill = QColor(0xF5, 0xF5, 0xF5);
            look.text = QColor(0x61, 0x61, 0x61);
        }
    } else {
        // The focus ring stays: on a desktop the keyboard user must see where typing goes.
        look.fill = QColor(primary.red(), primary.green(), primary.blue(), 26);
        // The fill above is the primary colour at alpha 26 of 255, about a 10% tint; the 2-pixel
        // border is transparent, so no frame shows around the tint.
        look.border = Qt::transparent;
        look.width = 2;
        look.radius = 18;
        look.padding = 14;
        if (readOnly) {
            look.text = QColor(0x42, 0x42, 0x42);
        }
    }
    PaintedLook::field(m_edit, look);
}

void TextField::setLabel(const QString& label) {
    if (!m_label) {
        m_label = new QLabel;
        m_label->setTextFormat(Qt::PlainText);
        styleLabel(m_label);
        // The label is made only once and inserted at index 0 of the column the constructor built,
        // above the edit. The cast holds because that constructor set a QVBoxLayout on this
        // widget. Later calls only change the text.
        static_cast<QVBoxLayout*>(layout())->insertWidget(0, m_label);
        m_label->setBuddy(m_edit);
    }
    m_label->setText(label);
    // The label becomes the accessible name only when there is no hint, because the constructor
    // already used the hint for it.
    if (m_edit->placeholderText().isEmpty()) {
        m_edit->setAccessibleName(label);
    }
}

QString TextField::label() const {
    return m_label ? m_label->text() : QString();
}

void TextField::setError(const QString& message) {
    m_error->setText(message);
    // An empty message hides the label again, so a cleared error leaves no gap under the field.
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
    PaintedLook::FieldLook look;
    look.border = QColor(0x9E, 0x9E, 0x9E);
    look.focus = Theme::primary();
    look.radius = 4;
    look.padding = 10;
    look.textPixelSize = 16;
    PaintedLook::field(m_box, look);
    // The hint is grey, as in a text field, so it does not read as a choice.
    QPalette grey = m_box->palette();
    grey.setColor(QPalette::PlaceholderText, QColor(0x75, 0x75, 0x75));
    m_box->setPalette(grey);
    column->addWidget(m_box);
    m_error = new QLabel;
    m_error->setTextFormat(Qt::PlainText);
    styleError(m_error);
    m_error->hide();
    column->addWidget(m_error);
    // Enter on the closed box goes on as in a text field (the open list takes its own Enter).
    m_box->installEventFilter(this);
    // Only a person's choice changes the value; filling the entries never does.
    connect(m_box, &QComboBox::activated, this, [this](int index) {
        // activated only comes from a person's choice. The row is checked against m_choices before
        // its value goes through setValue, which emits only on a real change.
        if (index >= 0 && index < m_choices.size()) {
            setValue(m_choices.at(index).value);
        }
    });
}

bool DropdownField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_box && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only a bare Return or keypad Enter submits: the keypad flag is masked off, so Shift or
        // Ctrl held lets the key through to the box. Returning true keeps the box from also acting
        // on it.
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
    // Blocking the box's signals keeps clear() and addItem() from reporting index changes while
    // the entries are rebuilt. m_value is untouched, and showValue then selects the entry matching
    // it, or the hint.
    const QSignalBlocker block(m_box);
    m_box->clear();
    for (const Choice& choice : choices) {
        m_box->addItem(choice.text, choice.value);
    }
    showValue();
}

void DropdownField::setValue(const QString& value) {
    // Setting the same value again re-shows it in the box but emits nothing.
    const bool changed = value != m_value;
    m_value = value;
    showValue();
    if (changed) {
        emit valueChanged(m_value);
    }
}

void DropdownField::showValue() {
    int index = -1;
    // The first entry whose value matches wins. With choices a, b, c and m_value "b", the index is
    // 1; with "x" it stays -1 and the hint shows.
    for (int i = 0; i < m_choices.size(); ++i) {
        if (m_choices.at(i).value == m_value) {
            index = i;
            break;
        }
    }
    // Selecting the entry from code emits nothing back through the box.
    const QSignalBlocker block(m_box);
    m_box->setCurrentIndex(index);  // -1 shows the hint
}

QString DropdownField::shownText() const {
    // A negative index means the hint is showing, so an empty text is returned instead of anything
    // read from the box.
    return m_box->currentIndex() < 0 ? QString() : m_box->currentText();
}

QString DropdownField::hint() const {
    return m_box->placeholderText();
}

void DropdownField::setLabel(const QString& label) {
    if (!m_label) {
        m_label = new QLabel;
        m_label->setTextFormat(Qt::PlainText);
        styleLabel(m_label);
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
    // The box has no read-only state, so only enabled and visible count.
    return m_box->isEnabled() && isVisibleTo(window());
}

QWidget* DropdownField::input() const {
    return m_box;
}

struct Form::State {
    // Fields are held through QPointer, so a deleted field reads as null and each loop over them
    // skips it.
    QList<std::pair<QPointer<FormInput>, Rule>> fields;
    QPointer<QPushButton> submit;

    // The field after `from` that takes typing, or null.
    FormInput* nextAfter(const FormInput* from) const {
        // past turns true once `from` is passed. With fields A, B (read-only), C and from = A, B
        // is skipped and C is returned; from = C returns null.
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

// The State sits in a shared_ptr, so connections and first-show callbacks can hold it weakly;
// copies of a Form share one State.
Form::Form() : m_state(std::make_shared<State>()) {}

Form::Rule Form::required(const QString& label) {
    return [label](const QString& text) {
        // required("Email") turns "" into "Email Harus Diisi" and passes " " unchanged.
        return text.isEmpty() ? label + QStringLiteral(" Harus Diisi") : QString();
    };
}

void Form::add(FormInput* field, Rule rule) {
    // Adding the same field twice gives it two entries and two sets of connections.
    m_state->fields.append({field, rule});
    // The state is shared with the connections, so they outlive neither it nor the field.
    std::weak_ptr<State> state = m_state;
    // The field is the connection's context, so the connection ends with the field. Once every
    // Form sharing the State is gone, lock() fails and Enter does nothing.
    QObject::connect(field, &FormInput::submitted, field, [state, field] {
        if (auto s = state.lock()) {
            s->pressed(field);
        }
    });
    QObject::connect(field, &FormInput::valueChanged, field, [field, rule](const QString& text) {
        // Only clears a message already shown; typing never adds one, so messages appear only
        // through validate().
        if (!field->error().isEmpty() && rule(text).isEmpty()) {
            field->setError(QString());
        }
    });
}

void Form::setSubmit(QPushButton* button) {
    m_state->submit = button;
}

void Form::focusFirstOnShow(QWidget* screen) {
    // If the Form is gone before the screen first shows, lock() fails and the callback does
    // nothing.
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
    // If any of the form's inputs already holds focus (for example, a click into the second field
    // before the screen finished showing), the first field does not take it.
    QWidget* focus = QApplication::focusWidget();
    for (const auto& [field, rule] : state.fields) {
        if (field && focus == field->input()) {
            return;  // already typing in the form
        }
    }
    // give() still declines when another entry of the navigator's stack stands above this form's.
    FirstFocus::give(first->input());
}

bool Form::validate() {
    FormInput* refused = nullptr;
    // Every field is checked rather than stopping at the first failure, so all messages show at
    // once. A passing field gets an empty message, which clears an old one.
    for (auto& [field, rule] : m_state->fields) {
        if (!field) {
            continue;
        }
        const QString message = rule(field->value());
        field->setError(message);
        // refused keeps the first failing field in the order the fields were added.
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
    // A field that takes no typing, or whose input is out of the Tab order (ClickFocus when
    // read-only), hands focus to the next widget in the focus chain. That widget must lie outside
    // the field, be visible, be enabled and take Tab.
    if (!field->takesTyping() || !(target->focusPolicy() & Qt::TabFocus)) {
        target = nullptr;
        // The walk stops when it wraps back to the input, so a chain with no such widget leaves
        // target null and the focus where it was.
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
