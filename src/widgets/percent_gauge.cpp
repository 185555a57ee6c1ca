/*
 * Draws a ring whose arc grows clockwise from the top to a fraction, with a text label in its
 * centre, and turns storage figures into that fraction and label. setValue stores the target but
 * animates only once the gauge has been shown. The first show runs the arc up from zero, so a
 * value set earlier is animated exactly once. paintEvent draws the animated value while the
 * animation runs and the target otherwise.
 */
#include "widgets/percent_gauge.h"

#include <QPainter>
#include <QVariantAnimation>
#include <cmath>

#include "widgets/theme.h"

PercentGauge::PercentGauge(int radius, int lineWidth, QWidget* parent)
    : QWidget(parent), m_radius(radius), m_line(lineWidth) {
    // The ring's centre line sits half a line width in from each edge, so a radius of 40 with a
    // line of 8 needs an 88 by 88 widget.
    setFixedSize(2 * radius + lineWidth, 2 * radius + lineWidth);
    m_animation = new QVariantAnimation(this);
    m_animation->setDuration(500);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_shown = v.toDouble();
        update();
    });
}

QString PercentGauge::twoSignificantDigits(double x) {
    if (x == 0 || !std::isfinite(x)) {
        return QStringLiteral("0.0");
    }
    // For 5.678, log10 gives 0.75, so magnitude 0 and decimals 1 give "5.7"; for 0.5, magnitude -1
    // and decimals 2 give "0.50"; for 25, decimals 0 give "25".
    int magnitude = int(std::floor(std::log10(std::fabs(x))));
    int decimals = 1 - magnitude;
    double rounded = std::round(x * std::pow(10.0, decimals)) / std::pow(10.0, decimals);
    // 9.96 rounds up to 10: one decimal fewer then.
    if (std::fabs(rounded) >= std::pow(10.0, magnitude + 1)) {
        // For 9.96, one decimal rounds to 10.0, which reaches 10; with 0 decimals it rounds again
        // to 10 and is written "10".
        decimals -= 1;
        rounded = std::round(x * std::pow(10.0, decimals)) / std::pow(10.0, decimals);
    }
    return QString::number(rounded, 'f', qMax(0, decimals));
}

double PercentGauge::fractionOf(double used, double limit) {
    if (!(limit > 0) || !std::isfinite(used) || !std::isfinite(limit)) {
        return 0;
    }
    return qBound(0.0, used / limit, 1.0);
}

QString PercentGauge::percentLabel(double used, double limit) {
    double percent = 0;
    if (limit > 0 && std::isfinite(used) && std::isfinite(limit)) {
        // Negative use shows as 0, but use above the limit is not capped: 150 of 100 reads "150%"
        // while fractionOf keeps the ring full.
        percent = qMax(0.0, used / limit * 100);
    }
    // Two significant digits cannot be written plainly from 99.5 on.
    const QString number =
        percent >= 99.5 ? QString::number(std::llround(percent)) : twoSignificantDigits(percent);
    return number + QLatin1Char('%');
}

void PercentGauge::setValue(double fraction, const QString& label) {
    m_target = qBound(0.0, fraction, 1.0);
    m_label = label;
    setAccessibleName(label);
    // The fill runs up to a new value; the value usually arrives after the gauge shows.
    if (m_animated) {
        m_animation->stop();
        m_animation->setStartValue(m_shown);
        m_animation->setEndValue(m_target);
        m_animation->start();
    }
    update();
}

void PercentGauge::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_animated) {
        m_animated = true;
        m_animation->setStartValue(0.0);
        m_animation->setEndValue(m_target);
        m_animation->start();
    }
}

void PercentGauge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double half = m_line / 2.0;
    const QRectF ring = QRectF(rect()).adjusted(half, half, -half, -half);
    p.setPen(QPen(QColor(0xE0, 0xE0, 0xE0), m_line));
    p.drawEllipse(ring);
    const double shown = m_animation->state() == QAbstractAnimation::Running ? m_shown : m_target;
    if (shown > 0) {
        p.setPen(QPen(Theme::primary(), m_line, Qt::SolidLine, Qt::FlatCap));
        // Angles are in sixteenths of a degree, starting at 90° (the top); the negative span
        // sweeps clockwise, so 0.25 gives 1440 units, a quarter turn.
        p.drawArc(ring, 90 * 16, -int(std::lround(shown * 360 * 16)));
    }
    QFont f = font();
    f.setPixelSize(28);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0x21, 0x21, 0x21));
    p.drawText(rect(), Qt::AlignCenter, m_label);
}
