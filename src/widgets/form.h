#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "widgets/icons.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// What `Form` validates: a field whose value is a text, with its message
// underneath.
class FormInput : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    // The text the form's rule checks.
    virtual QString value() const = 0;
    // Shows a validation message under the field; an empty text hides it.
    virtual void setError(const QString& message) = 0;
    virtual QString error() const = 0;
    // Takes input: enabled, not read-only, shown.
    virtual bool takesTyping() const = 0;
    // The widget that takes the keyboard focus.
    virtual QWidget* input() const = 0;

signals:
    // The value changed by the user or by the program.
    void valueChanged(const QString& value);
    // Enter pressed in the field.
    void submitted();
};

// A text field with a hint, an optional leading icon and, beneath it, the
// message of its last validation.
class TextField : public FormInput {
    Q_OBJECT
public:
    // Outlined: a grey frame (the sign-in screens). Filled: tinted with the
    // primary colour, rounded, without a frame (registration and verification).
    enum class Look { Outlined, Filled };

    explicit TextField(const QString& hint, std::optional<Icons::Icon> icon = std::nullopt,
                       QWidget* parent = nullptr);

    QLineEdit* edit() const { return m_edit; }
    QString text() const;
    QString value() const override { return text(); }
    QWidget* input() const override;
    void setText(const QString& text);
    void setObscured(bool obscured);
    // A read-only field keeps its text selectable by the mouse but is no stop
    // of the Tab order.
    void setReadOnly(bool readOnly);
    // Takes typing: enabled, not read-only, shown.
    bool takesTyping() const override;
    // A label that always shows above the field.
    void setLabel(const QString& label);
    void setLook(Look look);
    QString label() const;
    void setError(const QString& message) override;
    QString error() const override;

private:
    void showLook();

    QLineEdit* m_edit;
    QLabel* m_error;
    QLabel* m_label = nullptr;
    Look m_look = Look::Outlined;
};

// A drop-down choice with a hint, validated by `Form` like a text field. Each
// entry shows a text and stands for a value. The chosen value is kept apart
// from the entries: while it matches no entry (entries not arrived yet, none at
// all) the hint shows and the value still reads as chosen, so a record's value
// set before its choices arrive is shown once they do.
class DropdownField : public FormInput {
    Q_OBJECT
public:
    struct Choice {
        QString text;
        QString value;
    };

    explicit DropdownField(const QString& hint, QWidget* parent = nullptr);

    QComboBox* box() const { return m_box; }
    // Replaces the entries; the chosen value stays.
    void setChoices(const QList<Choice>& choices);
    QList<Choice> choices() const { return m_choices; }
    // The chosen value, or an empty text when nothing is chosen.
    QString value() const override { return m_value; }
    void setValue(const QString& value);
    // The chosen entry's text, or an empty text when the hint shows.
    QString shownText() const;
    QString hint() const;
    // A label that always shows above the field.
    void setLabel(const QString& label);
    void setError(const QString& message) override;
    QString error() const override;
    bool takesTyping() const override;
    QWidget* input() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showValue();

    QComboBox* m_box;
    QLabel* m_error;
    QLabel* m_label = nullptr;
    QList<Choice> m_choices;
    QString m_value;
};

// The validation and the keyboard of a form. Validation runs when the form is
// submitted rather than while typing: every failing field shows its message at
// once, the focus moves to the first field refused, and a message goes as
// soon as its field's text passes. Enter in a field
// (a closed drop-down too) moves to the next field that takes typing; in the
// last one it presses the form's main button.
class Form {
public:
    // Yields the message for a text that does not pass, or an empty text.
    using Rule = std::function<QString(const QString& text)>;

    Form();

    // Passes with at least one character; nothing is trimmed.
    static Rule required(const QString& label);

    // Fields in the order a person fills them.
    void add(FormInput* field, Rule rule);
    // The button Enter in the last field presses.
    void setSubmit(QPushButton* button);
    // The first field that takes typing gets the keyboard focus when `screen`
    // first shows.
    void focusFirstOnShow(QWidget* screen);
    // Focuses the first field that takes typing, unless the focus already is
    // in one of the form's fields or on another entry of the window's stack.
    void focusFirst();
    // Shows every field's message; when one fails, the focus moves to the
    // first field refused.
    bool validate();

private:
    struct State;
    static void focusFirstOf(const State& state);
    static void focusRefused(FormInput* field);
    std::shared_ptr<State> m_state;
};
