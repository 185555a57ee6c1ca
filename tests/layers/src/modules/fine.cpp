#include "platform/printer_link.h"
#include "widgets/theme.h"
#include <QtCharts/QChart>
