/*
 * Builds PinBox, a form input of one hidden digit with a message label below it, and PinRow, which
 * lays out six such boxes and moves the focus between them. PinRow acts on each box's line edit in
 * two ways. A textEdited handler, which fires on typing and not on clear(), moves the focus
 * forward after a digit and back after emptying. An event filter makes Backspace in an empty box
 * empty the last filled box before it. pin() joins the six texts; addTo and addUncheckedTo
 * register each box with a Form, with or without a check for empty boxes.
 */
#include "pages/ppob/pin_row.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "widgets/painted_look.h"
#include "widgets/theme.h"

PinBox::PinBox(int position, QWidget* parent) : FormInput(parent) {
    // Wide enough for its message, so a message never shifts the boxes.
    setFixedWidth(72);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    m_edit = new QLineEdit;
    m_edit->setObjectName(QStringLiteral("pin%1").arg(position));
    m_edit->setAccessibleName(QStringLiteral("PIN %1").arg(position));
    m_edit->setFixedSize(50, 50);
    m_edit->setAlignment(Qt::AlignCenter);
    m_edit->setEchoMode(QLineEdit::Password);
    // With the validator's "[0-9]?", a box holds either nothing or exactly one decimal digit.
    m_edit->setMaxLength(1);
    m_edit->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    m_edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]?")), m_edit));
    PaintedLook::FieldLook look;
    look.border = QColor(0x9E, 0x9E, 0x9E);
    look.focus = Theme::primary();
    look.radius = 4;
    look.textPixelSize = 22;
    PaintedLook::field(m_edit, look);
    column->addWidget(m_edit, 0, Qt::AlignHCenter);
    m_error = new QLabel;
    m_error->setObjectName(QStringLiteral("pinError%1").arg(position));
    PaintedLook::text(m_error, Theme::failure(), 11);
    m_error->setAlignment(Qt::AlignHCenter);
    m_error->hide();
    column->addWidget(m_error, 0, Qt::AlignHCenter);
    // Forwarded so the form sees each change, and Return in any box submits.
    connect(m_edit, &QLineEdit::textChanged, this, &FormInput::valueChanged);
    connect(m_edit, &QLineEdit::returnPressed, this, &FormInput::submitted);
}

QString PinBox::value() const {
    return m_edit->text();
}

void PinBox::setError(const QString& message) {
    m_error->setText(message);
    m_error->setVisible(!message.isEmpty());
}

// A hidden label gives no error even if it still holds text; setError hides it for an empty
// message.
QString PinBox::error() const {
    return m_error->isVisible() ? m_error->text() : QString();
}

bool PinBox::takesTyping() const {
    // A box takes typing only while its edit is enabled, writable and would be shown within its
    // window.
    return m_edit->isEnabled() && !m_edit->isReadOnly() && isVisibleTo(window());
}

QWidget* PinBox::input() const {
    return m_edit;
}

PinRow::PinRow(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch();
    for (int i = 0; i < 6; ++i) {
        // Positions run 1 to 6, so the edits are named "pin1" to "pin6".
        auto* b = new PinBox(i + 1);
        b->edit()->installEventFilter(this);
        m_boxes.append(b);
        row->addWidget(b, 0, Qt::AlignTop);
        row->addStretch();
        // Only the person's typing moves the focus; clearing the boxes does not.
        connect(b->edit(), &QLineEdit::textEdited, this, [this, i](const QString& text) {
            QWidget* target = nullptr;
            if (text.size() == 1) {
                // From the sixth box the focus goes to m_next; while setNext has not been called
                // it is null and the focus stays.
                target = i + 1 < m_boxes.size() ? m_boxes[i + 1]->edit() : m_next;
            } else if (text.isEmpty() && i > 0) {
                target = m_boxes[i - 1]->edit();
            }
            if (target) {
                target->setFocus(Qt::OtherFocusReason);
            }
        });
    }
}

bool PinRow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return QWidget::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    const auto* edit = qobject_cast<QLineEdit*>(watched);
    // Other keys, modified Backspace, and Backspace in a box holding a digit go on to the edit
    // unchanged.
    if (!edit || key->key() != Qt::Key_Backspace || key->modifiers() != Qt::NoModifier ||
        !edit->text().isEmpty()) {
        return false;  // a box takes its digit, or empties itself, as a tap's typing does
    }
    // An empty box has nothing to erase: Backspace erases the digit before it.
    for (int i = int(m_boxes.size()) - 1; i >= 0; --i) {
        if (m_boxes[i]->edit() == edit) {
            eraseLastBefore(i);
            return true;
        }
    }
    return false;
}

void PinRow::eraseLastBefore(int box) {
    // Example: boxes 1 to 3 filled and Backspace in empty box 5: box 4 is empty and skipped, so
    // box 3 is cleared and focused. With no filled box before it, nothing happens.
    for (int i = box - 1; i >= 0; --i) {
        QLineEdit* edit = m_boxes[i]->edit();
        if (!edit->text().isEmpty()) {
            // clear() does not emit textEdited, so the constructor's focus handler does not move
            // the focus a second time.
            edit->clear();
            edit->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

QString PinRow::pin() const {
    QString joined;
    for (const PinBox* b : m_boxes) {
        // Empty boxes add nothing, so a PIN with a gap comes out shorter than six characters, with
        // its digits shifted.
        joined += b->value();
    }
    return joined;
}

void PinRow::clear() {
    for (PinBox* b : m_boxes) {
        b->edit()->clear();
    }
}

void PinRow::addTo(Form& form) const {
    for (PinBox* b : m_boxes) {
        // The check runs on each box's own text, so each empty box gets "Pin Kosong" under it.
        form.add(b, [](const QString& text) {
            return text.isEmpty() ? QStringLiteral("Pin Kosong") : QString();
        });
    }
}

void PinRow::addUncheckedTo(Form& form) const {
    for (PinBox* b : m_boxes) {
        form.add(b, [](const QString&) { return QString(); });
    }
}
