#include "widgets/papannomor.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QToolButton>

#include "widgets/icons.h"
#include "widgets/navigator.h"

NumberButton::NumberButton(int digit, qreal buttonSize, const QColor& buttonColor,
                           QLineEdit* controller, QWidget* parent)
    : QPushButton(QString::number(digit), parent), m_digit(digit) {
    const int size = qRound(buttonSize);
    setFixedSize(size, size);
    setCursor(Qt::PointingHandCursor);
    m_color = buttonColor;
    QFont f = font();
    f.setPixelSize(30);
    f.setBold(true);
    setFont(f);
    QPointer<QLineEdit> field(controller);
    connect(this, &QPushButton::clicked, this, [this, field] {
        if (field) {
            field->setText(field->text() + QString::number(m_digit));
        }
    });
}

// Round, raised by a darker rim along its lower edge; pressed, all of it is the
// rim's colour; focused, a dark ring inside the rim, the digit where it stands.
void NumberButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QRectF all(rect());
    const QColor rim = m_color.darker(130);
    p.setBrush(isDown() ? rim : m_color);
    p.drawEllipse(all);
    constexpr int rimWidth = 3;
    QPainterPath band;
    band.addEllipse(all);
    QPainterPath above;
    above.addEllipse(all.adjusted(0, rimWidth, 0, -rimWidth));  // the lower half squashed
    // The lower edge's rim reaches round to the diagonals, where the sides
    // (that have none) take over.
    const QPointF c = all.center();
    const qreal far = all.width();
    QPainterPath lower;
    lower.moveTo(c);
    lower.lineTo(c + QPointF(-far, far));
    lower.lineTo(c + QPointF(far, far));
    lower.closeSubpath();
    p.setBrush(rim);
    p.drawPath(band.subtracted(above).intersected(lower));
    if (hasFocus()) {
        p.setPen(QPen(QColor(0x21, 0x21, 0x21), 3));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(
            all.adjusted(rimWidth + 2.5, rimWidth + 2.5, -rimWidth - 2.5, -rimWidth - 2.5));
    }
    p.setPen(Qt::white);
    p.drawText(rect().adjusted(0, 0, 0, -rimWidth), Qt::AlignCenter, text());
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

void NumPad::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Keys that no widget of the screen took come up to the screen: they are
    // read there. An overlay above (the change alert) is another entry, so its
    // keys never reach the pad.
    Navigator* nav = Navigator::of(this);
    QWidget* screen = nav ? nav->entryOf(this) : nullptr;
    if (!screen) {
        screen = window();
    }
    if (screen != m_screen) {
        if (m_screen) {
            m_screen->removeEventFilter(this);
        }
        m_screen = screen;
        m_screen->installEventFilter(this);
    }
}

QAbstractButton* NumPad::keyFor(const QKeyEvent* key) const {
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        return nullptr;
    }
    if (key->key() >= Qt::Key_0 && key->key() <= Qt::Key_9) {
        return m_digits.value(key->key() - Qt::Key_0);
    }
    switch (key->key()) {
        case Qt::Key_Backspace:
            return m_delete;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return m_done;
        default:
            return nullptr;
    }
}

bool NumPad::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_screen || event->type() != QEvent::KeyPress || !isVisible()) {
        return QWidget::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    QAbstractButton* button = keyFor(key);
    if (!button) {
        return false;
    }
    // A held Enter is one done; held digits and Backspace repeat as typing does.
    if (!(button == m_done && key->isAutoRepeat())) {
        button->click();  // refused, as a tap is, while the key is disabled
    }
    return true;
}
