#include "widgets/papannomor.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>

#include "widgets/icons.h"

NumberButton::NumberButton(int digit, qreal buttonSize, const QColor& buttonColor,
                           QLineEdit* controller, QWidget* parent)
    : QPushButton(QString::number(digit), parent), m_digit(digit) {
    const int size = qRound(buttonSize);
    setFixedSize(size, size);
    setCursor(Qt::PointingHandCursor);
    // Round, raised by a darker rim; the focus ring sits on the rim.
    setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                                 " border-bottom: 3px solid %2; border-radius: %3px;"
                                 " font-size: 30px; font-weight: bold; }"
                                 "QPushButton:pressed { background: %2; }"
                                 "QPushButton:focus { border: 3px solid #212121; }")
                      .arg(buttonColor.name(), buttonColor.darker(130).name())
                      .arg(size / 2));
    QPointer<QLineEdit> field(controller);
    connect(this, &QPushButton::clicked, this, [this, field] {
        if (field) {
            field->setText(field->text() + QString::number(m_digit));
        }
    });
}

NumPad::NumPad(qreal buttonSize, const QColor& buttonColor, const QColor& iconColor,
               QLineEdit* controller, std::function<void()> onDelete, std::function<void()> onDone,
               QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("NumPad"));
    const int size = qRound(buttonSize);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(20);
    for (int digit = 0; digit <= 9; ++digit) {
        m_digits.append(new NumberButton(digit, buttonSize, buttonColor, controller, this));
    }
    for (int digit = 1; digit <= 9; ++digit) {
        grid->addWidget(m_digits[digit], (digit - 1) / 3, (digit - 1) % 3, Qt::AlignCenter);
    }
    const auto iconKey = [&](Icons::Icon icon, const QString& name, std::function<void()> action) {
        auto* key = new QToolButton(this);
        key->setIcon(Icons::icon(icon, iconColor, size));
        key->setIconSize(QSize(size, size));
        key->setAutoRaise(true);
        key->setCursor(Qt::PointingHandCursor);
        key->setAccessibleName(name);
        key->setToolTip(name);
        key->setFocusPolicy(Qt::StrongFocus);
        connect(key, &QToolButton::clicked, this, [action = std::move(action)] {
            if (action) {
                action();
            }
        });
        return key;
    };
    m_delete = iconKey(Icons::Icon::Backspace, QStringLiteral("Hapus"), std::move(onDelete));
    m_done = iconKey(Icons::Icon::Check, QStringLiteral("Selesai"), std::move(onDone));
    grid->addWidget(m_delete, 3, 0, Qt::AlignCenter);
    grid->addWidget(m_digits[0], 3, 1, Qt::AlignCenter);
    grid->addWidget(m_done, 3, 2, Qt::AlignCenter);
    // Tab walks the keys as they stand, row by row.
    const QList<QWidget*> order{m_digits[1], m_digits[2], m_digits[3], m_digits[4],
                                m_digits[5], m_digits[6], m_digits[7], m_digits[8],
                                m_digits[9], m_delete,    m_digits[0], m_done};
    for (qsizetype i = 1; i < order.size(); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
    // A gap of 20 above the first row as well.
    grid->setContentsMargins(0, 20, 0, 0);
    for (int column = 0; column < 3; ++column) {
        grid->setColumnStretch(column, 1);
    }
}
