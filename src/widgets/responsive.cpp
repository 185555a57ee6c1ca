/*
 * Tells whether a widget's top-level window is desktop width; a null widget counts as not.
 */
#include "widgets/responsive.h"

#include <QWidget>

bool Responsive::isDesktop(const QWidget* context) {
    const QWidget* window = context ? context->window() : nullptr;
    return window && isDesktopWidth(window->width());
}
