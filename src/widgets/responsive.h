#pragma once

class QWidget;

// Desktop width: a window at least 1100 logical pixels wide. Screens re-evaluate
// it on every resize.
class Responsive {
public:
    static constexpr double kDesktopWidth = 1100.0;
    static bool isDesktop(const QWidget* context);
    static bool isDesktopWidth(double logicalWidth) { return logicalWidth >= kDesktopWidth; }
};
