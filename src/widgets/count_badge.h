#pragma once

#include <QWidget>

#include "widgets/icons.h"

// An icon under a small white circle holding a count. The circle always shows;
// its text only when the count is a whole number, so a refusal ("gagal") or an
// error text never lands in a badge.
class BadgedIcon : public QWidget {
    Q_OBJECT
public:
    BadgedIcon(Icons::Icon icon, const QColor& iconColor, int boxSize, int badgeSize,
               QWidget* parent = nullptr);
    // Whatever the operation yielded; only a number is shown.
    void setCount(const QString& count);
    QString shownText() const { return m_text; }
    void setIconColor(const QColor& color);
    bool hasAnswer() const { return m_answered; }  // a result was set, shown or not

    static QString numberOrEmpty(const QString& count);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Icons::Icon m_icon;
    QColor m_iconColor;
    int m_badge;
    QString m_text;
    bool m_answered = false;
};
