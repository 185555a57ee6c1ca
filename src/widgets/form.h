#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "widgets/icons.h"

class QLabel;
class QLineEdit;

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
    void setReadOnly(bool readOnly);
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

// The validation of a form, run when it is submitted rather than while typing:
// every failing field shows its message at once.
class Form {
public:
    // Yields the message for a text that does not pass, or an empty text.
    using Rule = std::function<QString(const QString& text)>;

    // Passes with at least one character; nothing is trimmed.
    static Rule required(const QString& label);

    void add(TextField* field, Rule rule);
    bool validate();

private:
    QList<std::pair<TextField*, Rule>> m_fields;
};
