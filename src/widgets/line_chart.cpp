/*
 * Picks the line chart behind `LineChart::create`: the "charts" feature module builds it when it
 * loads; otherwise a local blank widget implements the same interface, keeping the data it is
 * given while drawing nothing and answering every drawing query with an empty or null result.
 */
#include "widgets/line_chart.h"

#include <QWidget>

#include "modules/charts_module.h"
#include "platform/feature_module.h"

namespace {

// Where the charts module cannot be loaded: the screen keeps its place and its
// other parts; the chart area stays blank.
class BlankChart : public QWidget, public LineChart {
public:
    explicit BlankChart(QWidget* parent) : QWidget(parent) {
        // The same object name the widget would be found by in the screen.
        setObjectName(QStringLiteral("lineChart"));
    }

    QWidget* widget() override { return this; }
    QChartView* view() override { return nullptr; }
    // Kept only so that `categories()` and `series()` return what was set.
    void setData(const QStringList& categories, const QList<Series>& series) override {
        m_categories = categories;
        m_series = series;
    }
    // Keeps each series' name and colour and empties only its values, so the series list survives
    // a clear.
    void clearData() override {
        for (Series& s : m_series) {
            s.values.clear();
        }
        m_categories.clear();
    }
    void setPointLabelsVisible(bool) override {}
    QStringList categories() const override { return m_categories; }
    QList<Series> series() const override { return m_series; }
    // Nothing is drawn, so lines, axes, labels, tooltips and positions are empty or null; callers
    // must handle a null view and null axes.
    QList<QLineSeries*> lines() const override { return {}; }
    QBarCategoryAxis* categoryAxis() const override { return nullptr; }
    QValueAxis* valueAxis() const override { return nullptr; }
    QStringList pointLabels() const override { return {}; }
    QList<DrawnLabel> drawnLabels() const override { return {}; }
    QString tooltipAt(const QPoint&) const override { return {}; }
    QPoint pointPosition(int, int) const override { return {}; }

private:
    QStringList m_categories;
    QList<Series> m_series;
};

}  // namespace

// The result is its own widget, owned by `parent`.
LineChart* LineChart::create(const QString& title, QWidget* parent) {
    // Asked again for each chart made.
    if (auto* module = FeatureModule::get<ChartsModule>(QStringLiteral("charts"))) {
        return module->lineChart(title, parent);
    }
    return new BlankChart(parent);
}
