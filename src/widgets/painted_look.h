#pragma once

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QLabel>

#include "widgets/theme.h"

class QAbstractButton;
class QScrollBar;
class QToolButton;

// The shared looks of buttons, scroll bars and cards, painted by one proxy of
// the application's style instead of per-widget style sheets: the first style
// sheet in a window brings the toolkit's whole style-sheet machinery with its
// rule caches, and the dashboard would carry it for a few colours and corners.
namespace PaintedLook {

// A filled button: `color` with white text, corners of `radius`, `textPixelSize`
// text (0: the button's own font), and room of `padding` (the 2-pixel border
// included) around its label. Hover lightens it, and focus shows as a ring of
// `ring` at its edge, clear of the label. Push and tool buttons alike.
void filled(QAbstractButton* button, const QColor& color, int radius, int textPixelSize,
            QSize padding, const QColor& ring = Theme::focusRing());

// A label's (or any widget's) text: its colour, pixel size and weight.
void text(QWidget* widget, const QColor& color, int pixelSize,
          QFont::Weight weight = QFont::Normal);

// A tool button with no panel: its icon or its text in `text`, and the style's
// focus frame.
void bare(QToolButton* button, const QColor& text = Qt::white);

// A narrow scroll bar: a rounded handle of `handle` on no track, with
// no arrow buttons.
void thin(QScrollBar* bar, int width, const QColor& handle, int minimumLength);

}  // namespace PaintedLook

// A frame whose background, its palette's Window colour, has round corners (a
// dialog's card).
class RoundedFrame : public QFrame {
public:
    explicit RoundedFrame(int radius, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_radius;
};

// A label on a round-cornered field of its palette's Window colour.
class RoundedLabel : public QLabel {
public:
    explicit RoundedLabel(int radius, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_radius;
};
