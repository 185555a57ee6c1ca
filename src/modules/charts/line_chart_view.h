#pragma once

#include <QChartView>
#include <QPixmap>

#include "widgets/line_chart.h"

// The chart behind LineChart, on QtCharts. QtCharts writes point labels like
// "%.6g" (1500000 as "1.5e+06"), so this view draws them itself, in plain digits.
class LineChartView : public QChartView, public LineChart {
    Q_OBJECT
public:
    explicit LineChartView(const QString& title, QWidget* parent = nullptr);

    QWidget* widget() override { return this; }
    QChartView* view() override { return this; }
    void setData(const QStringList& categories, const QList<Series>& series) override;
    void clearData() override;
    void setPointLabelsVisible(bool visible) override;

    QStringList categories() const override { return m_categories; }
    QList<Series> series() const override { return m_series; }
    QList<QLineSeries*> lines() const override { return m_lines; }
    QBarCategoryAxis* categoryAxis() const override { return m_x; }
    QValueAxis* valueAxis() const override { return m_y; }
    QStringList pointLabels() const override;
    QList<DrawnLabel> drawnLabels() const override;
    QString tooltipAt(const QPoint& viewPos) const override;
    QPoint pointPosition(int series, int category) const override;

protected:
    void drawForeground(QPainter* painter, const QRectF& rect) override;
    bool viewportEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Placed {
        QList<DrawnLabel> drawn;
        QList<DrawnLabel> hidden;  // no room: shown on hover (boxes empty)
    };
    Placed paintPointLabels(QPainter* painter, const QRectF& plot) const;
    QString tooltipOf(int series, int category) const;

    QBarCategoryAxis* m_x;
    QValueAxis* m_y;
    QList<QLineSeries*> m_lines;
    QStringList m_categories;
    QList<Series> m_series;
    bool m_pointLabels = true;
    // The labels as last drawn, on a clear picture of the scene: a repaint
    // (a tooltip, an alert sliding over) draws the picture, not every label
    // again, until the data, the plot area or the size changes.
    struct LabelPicture {
        QPixmap pixmap;
        QRectF plot;
        QRectF scene;
        qreal dpr = 0;
        int generation = -1;
        QList<DrawnLabel> drawn;
        QList<DrawnLabel> hidden;
    };
    LabelPicture m_labels;
    int m_generation = 0;
};
