/*
 * A Qt plugin for the charts module interface; each lineChart call builds a new LineChartView
 * under the given parent.
 */
#include <QObject>

#include "modules/charts/line_chart_view.h"
#include "modules/charts_module.h"

class ChartsPlugin : public QObject, public ChartsModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID SORVINA_CHARTS_MODULE_IID)
    Q_INTERFACES(ChartsModule)
public:
    LineChart* lineChart(const QString& title, QWidget* parent) override {
        return new LineChartView(title, parent);
    }
};

#include "charts_plugin.moc"
