#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include "widgets/form.h"

class QLabel;
class QLineEdit;

// One box of a PPOB PIN: a single obscured decimal digit, with its message
// ("Pin Kosong") underneath.
class PinBox : public FormInput {
    Q_OBJECT
public:
    explicit PinBox(int position, QWidget* parent = nullptr);

    QLineEdit* edit() const { return m_edit; }
    QString value() const override;
    void setError(const QString& message) override;
    QString error() const override;
    bool takesTyping() const override;
    QWidget* input() const override;

private:
    QLineEdit* m_edit;
    QLabel* m_error;
};

// The six boxes of a PPOB PIN in a row. A digit moves the focus on (from the
// last box to `next`), emptying a box moves it back, so digits typed from the
// first box fill the boxes in order. Backspace in an empty box empties the last
// filled box before it. The PIN lives in the boxes alone: nothing else keeps it.
class PinRow : public QWidget {
    Q_OBJECT
public:
    explicit PinRow(QWidget* parent = nullptr);

    PinBox* box(int i) const { return m_boxes.value(i); }
    // The boxes' texts from the first to the last, without separators.
    QString pin() const;
    void clear();
    // Where the focus goes from the sixth box.
    void setNext(QWidget* next) { m_next = next; }
    // Each empty box shows "Pin Kosong" under it.
    void addTo(Form& form) const;
    // The boxes in the form's keyboard order alone: every box passes its check.
    void addUncheckedTo(Form& form) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Empties the last filled box before `box` and gives it the focus.
    void eraseLastBefore(int box);

    QList<PinBox*> m_boxes;
    QWidget* m_next = nullptr;
};
