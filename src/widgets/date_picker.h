#pragma once

#include <QDate>
#include <QDateTime>
#include <functional>

#include "widgets/overlay.h"

class QCalendarWidget;
class QFrame;
class QPushButton;

// The date picker: a calendar in a card over the stack, opening at the held
// date, with days from 1 January 2000 to 1 January 2100. "OK" (or a double
// click on a day) hands the picked day on as the start of that day in local
// time and closes; "Batal" and the back action close it and change nothing.
// Day and month names are the program's locale's ("Senin", "Desember"); whole
// day names head the columns where they fit, short ones ("Sen") in a narrow window.
class DatePicker : public Overlay {
    Q_OBJECT
public:
    using Picked = std::function<void(const QDateTime& startOfDay)>;

    static QDate firstDate() { return QDate(2000, 1, 1); }
    static QDate lastDate() { return QDate(2100, 1, 1); }

    DatePicker(const QDate& initial, Picked onPicked);
    // Builds the picker and puts it on the stack of the context's window.
    static DatePicker* show(const QWidget* context, const QDate& initial, Picked onPicked);

    QCalendarWidget* calendar() const { return m_calendar; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void pick();
    void fitDayNames();

    Picked m_onPicked;
    QFrame* m_card;
    QCalendarWidget* m_calendar;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
