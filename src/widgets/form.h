#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "widgets/icons.h"

class QLabel;
class QLineEdit;
class QPushButton;

// A text field with a hint, an optional leading icon and, beneath it, the
// message of its last validation.
class TextField : public QWidget {
    Q_OBJECT
public:
    // Outlined: a grey frame (the sign-in screens). Filled: tinted with the
    // primary colour, rounded, without a frame (registration and verification).
    enum class Look { Outlined, Filled };

    explicit TextField(const QString& hint, std::optional<Icons::Icon> icon = std::nullopt,
                       QWidget* parent = nullptr);

    QLineEdit* edit() const { return m_edit; }
    QString text() const;
    void setText(const QString& text);
    void setObscured(bool obscured);
    // A read-only field keeps its text selectable by the mouse but is no stop
    // of the Tab order.
    void setReadOnly(bool readOnly);
    // Takes typing: enabled, not read-only, shown.
    bool takesTyping() const;
    // A label that always shows above the field.
    void setLabel(const QString& label);
    void setLook(Look look);
    QString label() const;
    // Shows a validation message under the field; an empty text hides it.
    void setError(const QString& message);
    QString error() const;

private:
    QLineEdit* m_edit;
    QLabel* m_error;
    QLabel* m_label = nullptr;
};

// The validation and the keyboard of a form. Validation runs when the form is
// submitted rather than while typing: every failing field shows its message at
// once, and a message goes as soon as its field's text passes. Enter in a field
// moves to the next field that takes typing; in the last one it presses the
// form's main button.
class Form {
public:
    // Yields the message for a text that does not pass, or an empty text.
    using Rule = std::function<QString(const QString& text)>;

    Form();

    // Passes with at least one character; nothing is trimmed.
    static Rule required(const QString& label);

    // Fields in the order a person fills them.
    void add(TextField* field, Rule rule);
    // The button Enter in the last field presses.
    void setSubmit(QPushButton* button);
    // The first field that takes typing gets the keyboard focus when `screen`
    // first shows.
    void focusFirstOnShow(QWidget* screen);
    // Focuses the first field that takes typing, unless the focus already is
    // in one of the form's fields or on another entry of the window's stack.
    void focusFirst();
    bool validate();

private:
    struct State;
    static void focusFirstOf(const State& state);
    std::shared_ptr<State> m_state;
};
