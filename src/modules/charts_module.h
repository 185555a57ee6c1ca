#pragma once

#include <QtPlugin>

class LineChart;
class QString;
class QWidget;

// What the charts module gives the program (see platform/feature_module.h).
class ChartsModule {
public:
    virtual ~ChartsModule() = default;
    virtual LineChart* lineChart(const QString& title, QWidget* parent) = 0;
};

// Raised whenever this interface or LineChart's changes: a module built against
// another layout is then refused rather than called.
#define SORVINA_CHARTS_MODULE_IID "id.sorvina.ChartsModule/2"
Q_DECLARE_INTERFACE(ChartsModule, SORVINA_CHARTS_MODULE_IID)
