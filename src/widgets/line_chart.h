#pragma once

#include <QColor>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <optional>

class QBarCategoryAxis;
class QChartView;
class QLineSeries;
class QValueAxis;
class QWidget;

// A line chart over categories (the periods of a report): one line per series
// in its colour, the legend, whole-number value labels, a tooltip at the point
// nearest a click, and the value written at every point. The chart itself lives
// in the charts module, loaded when the first chart is made (QtCharts is a large
// library that most sessions never need); `create` gives a blank stand-in, with
// a warning, where the module cannot be loaded.
class LineChart {
public:
    struct Series {
        QString name;
        QColor color;
        // One per category; a value that is no whole number has no point.
        QList<std::optional<qint64>> values;
    };

    // One value label at its point, as drawn. Labels that would cover one
    // another are moved beside their points; one with no room left is not
    // drawn, and its value shows when the pointer rests on its point.
    struct DrawnLabel {
        int series;
        int category;
        QString text;
        QPoint at;   // the point, in the view
        QRect box;   // where the text stands, in the view
    };

    static LineChart* create(const QString& title, QWidget* parent = nullptr);
    virtual ~LineChart() = default;

    // The chart's widget (owning this object: deleting it deletes the chart).
    virtual QWidget* widget() = 0;
    // The QtCharts view, or null on the stand-in.
    virtual QChartView* view() = 0;

    // Replaces every line. Each category (a row's text) has its own place on the
    // x axis, in order, labelled with its text: repeated texts are repeated, an
    // empty one is an empty tick.
    virtual void setData(const QStringList& categories, const QList<Series>& series) = 0;
    // Empties the chart: the title, the axes and the legend stay.
    virtual void clearData() = 0;
    // Whether the values are written at the points (on unless turned off).
    virtual void setPointLabelsVisible(bool visible) = 0;

    virtual QStringList categories() const = 0;
    virtual QList<Series> series() const = 0;
    virtual QList<QLineSeries*> lines() const = 0;
    virtual QBarCategoryAxis* categoryAxis() const = 0;
    virtual QValueAxis* valueAxis() const = 0;
    // The texts written at the points of the current data, as drawn last, in
    // series order; none before the chart has painted them. A point off the plot
    // has none.
    virtual QStringList pointLabels() const = 0;
    virtual QList<DrawnLabel> drawnLabels() const = 0;
    // The tooltip text of the point nearest a position of the view; "" without points.
    virtual QString tooltipAt(const QPoint& viewPos) const = 0;
    // The position in the view of a series' point.
    virtual QPoint pointPosition(int series, int category) const = 0;
};
