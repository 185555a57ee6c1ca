#pragma once

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QLabel>

#include "widgets/theme.h"

class QAbstractButton;
class QAbstractScrollArea;
class QCheckBox;
class QScrollBar;
class QTabBar;
class QToolButton;

// The shared looks of buttons, fields, tabs, scroll bars and cards, painted by
// one proxy of the application's style instead of per-widget style sheets: the
// first style sheet in a window brings the toolkit's whole style-sheet
// machinery with its rule caches, and every screen would carry it for a few
// colours and corners. Colours, fonts and backgrounds go through the palette.
namespace PaintedLook {

// A filled button: `color` with white text, corners of `radius`, `textPixelSize`
// text (0: the button's own font), and room of `padding` (the 2-pixel border
// included) around its label. Hover lightens it, and focus shows as a ring of
// `ring` at its edge, clear of the label. Push and tool buttons alike.
void filled(QAbstractButton* button, const QColor& color, int radius, int textPixelSize,
            QSize padding, const QColor& ring = Theme::focusRing());

// A filled button's fill while it is disabled (grey BDBDBD unless said).
void disabledFill(QAbstractButton* button, const QColor& color);

// A label's (or any widget's) text: its colour, pixel size and weight.
void text(QWidget* widget, const QColor& color, int pixelSize,
          QFont::Weight weight = QFont::Normal);
// Its text's colour only (a line's too), its font as it is.
void textColor(QWidget* widget, const QColor& color);

// Room round a label's text (after its font is set): `margins`, and at the
// side its text is aligned to, half an x more, as padded labels have shown.
void padding(QLabel* label, const QMargins& margins);

// A tool button with no panel: its icon or its text in `text`, and the style's
// focus frame.
void bare(QToolButton* button, const QColor& text = Qt::white);

// A button with no panel of its own, its text in `text` at `textPixelSize`
// (0: its own font). Each look shows hover and focus in its own way:
//   link  the text underlined under the pointer; focus a ring at its edge
//   row   a menu entry: label at the left after `padding`; hover fills `hover`,
//         focus too, or is a ring where `ring` is valid
//   icon  an icon button: hover (and focus) fill `hover` in corners of `radius`,
//         pressing fills `pressed`
//   plain nothing under the pointer; focus a ring (a tab, a chip)
enum class Flat { Link, Row, Icon, Plain };
struct FlatLook {
    Flat kind = Flat::Plain;
    QColor text;              // invalid: the palette's
    int textPixelSize = 0;
    QFont::Weight weight = QFont::Normal;
    QColor fill;              // the resting background; invalid: none
    QColor hover;             // invalid: no change under the pointer
    QColor pressed;           // invalid: as hovered
    QColor ring;              // the focus ring; invalid: no ring
    QColor edge;              // a ring at rest, which focus recolours; invalid: none
    int radius = 0;
    QSize padding;            // room around the label, the ring's included
};
void flat(QAbstractButton* button, const FlatLook& look);
// Focus shown by underlining the label (a link among text).
void underlineOnFocus(QAbstractButton* button);

// A text field or drop-down on `fill` within a line of `border` (`width`
// pixels; none where invalid) in corners of `radius`; with the focus the line
// turns `focus` (`focusWidth` pixels). The text starts `padding` pixels in,
// in `text` at `textPixelSize` (0: its own font).
struct FieldLook {
    QColor fill = Qt::white;
    QColor border;
    int width = 1;
    QColor focus;
    int focusWidth = 2;
    int radius = 0;
    int padding = 0;
    QColor text = Qt::black;
    int textPixelSize = 0;
    bool underline = false;  // the line under the text only, no fill
};
void field(QWidget* edit, const FieldLook& look);

// A bar of tabs in `color`: labels in white (the others dimmed), the chosen
// one underlined by a white line, the focused one's label underlined.
void tabs(QTabBar* bar, const QColor& color);

// A widget filled with `color` behind its children (a band, a page), with a
// 1-pixel line of `topLine` along its top where that is valid (a bar of tabs).
void background(QWidget* widget, const QColor& color, const QColor& topLine = QColor());
// A list or other item view filled with `color`, its rows' ground included.
void listBackground(QAbstractScrollArea* view, const QColor& color);
// A scroll area, list or other view that lets what lies behind it show: its
// frame, its viewport and the page it scrolls paint no background.
void clear(QAbstractScrollArea* area);
// Its scroll bars on no track either: bevelled arrows and handle, their faces
// letting it show too.
void clearBars(QAbstractScrollArea* area);

// The colour a look fills its widget with (a filled button, a flat one with a
// resting fill, a background); invalid for none.
QColor fillOf(const QWidget* widget);

// A check box whose box is `size` pixels across.
void checkBox(QCheckBox* box, int size);

// A narrow scroll bar: a rounded handle of `handle` on no track, with
// no arrow buttons, `margins` in from the bar's edges.
void thin(QScrollBar* bar, int width, const QColor& handle, int minimumLength,
          const QMargins& margins = {});

}  // namespace PaintedLook

// A frame whose background, its `PaintedLook::background` or else its
// palette's Window colour, has round corners (a dialog's card).
// `outline` draws a 1-pixel line of that colour round it; `roundedEdge`
// rounds only the two corners of that edge (a panel rising from below, a tag
// at the right), the others square.
struct Rounding {
    int radius = 0;
    QColor outline;
    Qt::Edges roundedEdge = {};
};

class RoundedFrame : public QFrame {
public:
    explicit RoundedFrame(int radius, QWidget* parent = nullptr);
    void setRounding(const Rounding& rounding) { m_rounding = rounding; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Rounding m_rounding;
};

// A label on a round-cornered field of its palette's Window colour.
class RoundedLabel : public QLabel {
public:
    explicit RoundedLabel(int radius, QWidget* parent = nullptr);
    void setRounding(const Rounding& rounding) { m_rounding = rounding; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Rounding m_rounding;
};
