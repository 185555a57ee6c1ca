// Reaches its own layer and those under it: passes.
#include <QWidget>
#include <QtGui/QColor>
#include "widgets/theme.h"
#include "theme.h"
#include "platform/printer_link.h"
#include "../platform/printer_link.h"
#include "models/money.h"
