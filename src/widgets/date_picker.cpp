#include "widgets/date_picker.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/buttons.h"
#include "widgets/painted_look.h"
#include "widgets/theme.h"

DatePicker::DatePicker(const QDate& initial, Picked onPicked) : m_onPicked(std::move(onPicked)) {
    setObjectName(QStringLiteral("datePicker"));
    m_card = new RoundedFrame(8, this);
    m_card->setObjectName(QStringLiteral("datePickerCard"));
    PaintedLook::background(m_card, Qt::white);
    auto* column = new QVBoxLayout(m_card);
    column->setContentsMargins(16, 16, 16, 12);
    column->setSpacing(12);

    m_calendar = new QCalendarWidget;
    m_calendar->setObjectName(QStringLiteral("calendar"));
    // The program's language, kept whatever the window it opens in: a calendar
    // whose locale changes once it is built (Sunday-first to Monday-first) draws
    // the new week but leaves its highlight on the old cell, a day off.
    m_calendar->setLocale(QLocale());
    m_calendar->setDateRange(firstDate(), lastDate());
    m_calendar->setGridVisible(false);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // A held date outside the range opens at the nearest day that can be picked.
    m_calendar->setSelectedDate(qBound(firstDate(), initial, lastDate()));
    column->addWidget(m_calendar, 1);
    connect(m_calendar, &QCalendarWidget::activated, this, [this] { pick(); });
    m_calendar->installEventFilter(this);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_cancel = new QPushButton(QStringLiteral("Batal"));
    m_cancel->setObjectName(QStringLiteral("datePickerCancel"));
    Buttons::styleFilled(m_cancel, Theme::grey(), 6, 16, 8, 16);
    m_ok = new QPushButton(QStringLiteral("OK"));
    m_ok->setObjectName(QStringLiteral("datePickerOk"));
    Buttons::styleFilled(m_ok, Theme::primary(), 6, 16, 8, 16);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_ok);
    column->addLayout(buttons);
    connect(m_cancel, &QPushButton::clicked, this, [this] { close(); });
    connect(m_ok, &QPushButton::clicked, this, [this] { pick(); });
}

DatePicker* DatePicker::show(const QWidget* context, const QDate& initial, Picked onPicked) {
    auto* picker = new DatePicker(initial, std::move(onPicked));
    picker->open(context);
    picker->m_calendar->setFocus(Qt::OtherFocusReason);
    return picker;
}

void DatePicker::pick() {
    const QDate day = m_calendar->selectedDate();
    // The calendar refuses days outside its range; this guards a stray call.
    if (!day.isValid() || day < firstDate() || day > lastDate()) {
        return;
    }
    Picked onPicked = m_onPicked;
    close();
    if (onPicked) {
        onPicked(day.startOfDay());
    }
}

bool DatePicker::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_calendar && event->type() == QEvent::Resize) {
        fitDayNames();
    }
    return Overlay::eventFilter(watched, event);
}

void DatePicker::fitDayNames() {
    QFont header = m_calendar->font();
    header.setBold(true);  // as the calendar draws its header
    const QFontMetrics metrics(header);
    const QLocale locale = m_calendar->locale();
    int widest = 0;
    for (int day = Qt::Monday; day <= Qt::Sunday; ++day) {
        widest = qMax(widest, metrics.horizontalAdvance(locale.dayName(day)));
    }
    constexpr int kColumnMargin = 10;
    const bool fits = 7 * (widest + kColumnMargin) <= m_calendar->width();
    m_calendar->setHorizontalHeaderFormat(fits ? QCalendarWidget::LongDayNames
                                               : QCalendarWidget::ShortDayNames);
}

void DatePicker::resizeEvent(QResizeEvent* event) {
    Overlay::resizeEvent(event);
    // Wide enough for whole day names when the window is.
    const QSize hint = m_card->sizeHint().expandedTo(QSize(460, 340));
    const int w = qMin(hint.width(), width() - 32);
    const int h = qMin(hint.height(), height() - 32);
    m_card->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
}
