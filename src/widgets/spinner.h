#pragma once

#include <QColor>
#include <QWidget>

// A circular progress indicator: a rotating arc.
class Spinner : public QWidget {
    Q_OBJECT
public:
    explicit Spinner(int diameter = 36, int strokeWidth = 4, QWidget* parent = nullptr);
    // The arc's colour; the brand pink unless set (white on pink surfaces).
    void setColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int m_stroke;
    QColor m_color;
    int m_angle = 0;
    int m_timer = 0;
};
