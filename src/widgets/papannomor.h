#pragma once

#include <QColor>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <functional>

class QAbstractButton;
class QKeyEvent;
class QLineEdit;
class QPaintEvent;
class QToolButton;

// One digit key of the number pad: a round key of the given size and colour
// that appends its digit to the host's text field.
class NumberButton : public QPushButton {
    Q_OBJECT
public:
    NumberButton(int digit, qreal buttonSize, const QColor& buttonColor, QLineEdit* controller,
                 QWidget* parent = nullptr);

    int digit() const { return m_digit; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_digit;
    QColor m_color;
};

// The number pad on which amounts are entered: 1-9 in three rows, then delete,
// 0 and done. It keeps nothing of its own: the digit keys append to the host's
// field as they are (no limit, leading zeros kept), and delete and done only
// run the host's actions, which decide what they do to the text.
//
// The keyboard presses the same keys, wherever the focus is on the pad's screen
// (an alert above it keeps its own keys): the digits of the main row and the
// keypad press the digit keys, Backspace "Hapus" and Enter "Selesai". A key
// that is disabled refuses the keyboard as it refuses a tap.
class NumPad : public QWidget {
    Q_OBJECT
public:
    NumPad(qreal buttonSize, const QColor& buttonColor, const QColor& iconColor,
           QLineEdit* controller, std::function<void()> onDelete, std::function<void()> onDone,
           QWidget* parent = nullptr);

    NumberButton* digitKey(int digit) const { return m_digits.value(digit); }
    QToolButton* deleteKey() const { return m_delete; }
    QToolButton* doneKey() const { return m_done; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The pad's key for a key of the keyboard, or null.
    QAbstractButton* keyFor(const QKeyEvent* key) const;

    QList<NumberButton*> m_digits;
    QToolButton* m_delete = nullptr;
    QToolButton* m_done = nullptr;
    QPointer<QWidget> m_screen;  // where the keyboard is read: the pad's entry of the stack
};
