#pragma once

#include <QChartView>
#include <QColor>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <optional>

class QBarCategoryAxis;
class QLineSeries;
class QValueAxis;

// A line chart over categories (the periods of a report): one line per series
// in its colour, the legend, whole-number value labels, a tooltip at the point
// nearest a click, and the value written at every point. QtCharts writes point
// labels like "%.6g" (1500000 as "1.5e+06"), so this view draws them itself, in
// plain digits.
class LineChart : public QChartView {
    Q_OBJECT
public:
    struct Series {
        QString name;
        QColor color;
        // One per category; a value that is no whole number has no point.
        QList<std::optional<qint64>> values;
    };

    explicit LineChart(const QString& title, QWidget* parent = nullptr);

    // Replaces every line. Each category (a row's text) has its own place on the
    // x axis, in order, labelled with its text: repeated texts are repeated, an
    // empty one is an empty tick.
    void setData(const QStringList& categories, const QList<Series>& series);
    // Empties the chart: the title, the axes and the legend stay.
    void clearData();

    // Whether the values are written at the points (on unless turned off).
    void setPointLabelsVisible(bool visible);

    // One value label at its point, as drawn.
    struct DrawnLabel {
        int series;
        int category;
        QString text;
        QPoint at;  // the point, in the view
    };

    QStringList categories() const { return m_categories; }
    const QList<Series>& series() const { return m_series; }
    QList<QLineSeries*> lines() const { return m_lines; }
    QBarCategoryAxis* categoryAxis() const { return m_x; }
    QValueAxis* valueAxis() const { return m_y; }
    // The texts written at the points of the current data, as drawn last, in
    // series order; none before the chart has painted them. A point off the plot
    // has none.
    QStringList pointLabels() const;
    QList<DrawnLabel> drawnLabels() const;
    // The tooltip text of the point nearest a position of the view; "" without points.
    QString tooltipAt(const QPoint& viewPos) const;
    // The position in the view of a series' point.
    QPoint pointPosition(int series, int category) const;

protected:
    void drawForeground(QPainter* painter, const QRectF& rect) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QList<DrawnLabel> paintPointLabels(QPainter* painter, const QRectF& plot) const;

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
    };
    LabelPicture m_labels;
    int m_generation = 0;
};
