#pragma once

#include <QString>
#include <QWidget>

class QVariantAnimation;

// A circular percent gauge: a ring filled for a fraction (0 to 1), with a label
// in its centre. The fill runs up to its value in 500 ms when first shown.
class PercentGauge : public QWidget {
    Q_OBJECT
public:
    PercentGauge(int radius, int lineWidth, QWidget* parent = nullptr);
    void setValue(double fraction, const QString& label);
    double fraction() const { return m_target; }
    QString label() const { return m_label; }

    // The storage label: used / limit as a percentage with two significant digits
    // in plain decimal notation, followed by "%" (0 → "0.0%", 0.5 → "0.50%",
    // 5.678 → "5.7%", 25 → "25%", 99.4 → "99%"); from 99.5 on, the whole number.
    static QString percentLabel(double used, double limit);
    // The share of the ring to fill: used / limit kept within 0 and 1.
    static double fractionOf(double used, double limit);
    // x with two significant digits in plain decimal notation.
    static QString twoSignificantDigits(double x);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    int m_radius;
    int m_line;
    double m_target = 0;
    double m_shown = 0;
    QString m_label;
    bool m_animated = false;
    QVariantAnimation* m_animation = nullptr;
};
