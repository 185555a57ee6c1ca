/*
 * Gives widgets a drawn look: each PaintedLook function stores the look's settings as dynamic
 * properties on the widget (colours, radius, padding, widths), adjusts its palette and font, then
 * hands it to giveLook, which records the look's kind and installs the one shared LookStyle.
 * LookStyle is a proxy over a style of the application's own kind. For each drawing, sizing and
 * geometry call it reads the widget's kind and, for the elements that kind owns, paints or
 * measures from those properties; every other element falls through to the base style. Clear
 * scroll bars are drawn by a ClassicBars style made the first time one is needed. Backgrounds are
 * set through the palette, optionally with a one-pixel top line from a shared event filter, and
 * RoundedFrame and RoundedLabel paint their own rounded fill from the same colour property.
 */
#include "widgets/painted_look.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabBar>
#include <QToolButton>

#include <memory>

#include "widgets/theme.h"

namespace {

// Stored on the widget as an int under kKind. A widget never given a look has no such property,
// reads as 0 and so as None, which every override treats as "leave it to the base style".
enum class Kind { None, Filled, Bare, Thin, ClearBar, Flat, Field, Tabs, Check };

// The look's settings live on the widget itself, so that they go with it.
constexpr char kKind[] = "paintedLook";
// An unset property reads as an invalid QColor, 0, false or an invalid QSize, and the painting
// code below treats those as "not given". kWidth means different things per kind: the field's line
// width, the check box's indicator size or the thin bar's thickness.
constexpr char kText[] = "paintedLookText";
constexpr char kColor[] = "paintedLookColor";
constexpr char kRing[] = "paintedLookRing";
constexpr char kRadius[] = "paintedLookRadius";
constexpr char kPadding[] = "paintedLookPadding";
constexpr char kLength[] = "paintedLookLength";
constexpr char kWidth[] = "paintedLookWidth";
constexpr char kFlat[] = "paintedLookFlat";
constexpr char kHover[] = "paintedLookHover";
constexpr char kPressed[] = "paintedLookPressed";
constexpr char kFocusWidth[] = "paintedLookFocusWidth";
constexpr char kUnderline[] = "paintedLookUnderline";
constexpr char kFocusUnderline[] = "paintedLookFocusUnderline";
constexpr char kLine[] = "paintedLookLine";
constexpr char kDisabled[] = "paintedLookDisabled";
constexpr char kEdge[] = "paintedLookEdge";
constexpr char kMargins[] = "paintedLookMargins";

// The drop-down's arrow, beside its text.
constexpr int kArrowWidth = 36;

// A style may be called with no widget at all; that case counts as no look.
Kind kindOf(const QWidget* w) {
    return w ? Kind(w->property(kKind).toInt()) : Kind::None;
}

// Bevelled scroll-bar parts, laid out and given arrows by `shape` (the
// application's style), as bars under a style sheet with a clear background were.
class ClassicBars : public QProxyStyle {
public:
    // The bevelled Windows style is created here and owned by the proxy; `shape` is not owned and
    // answers every geometry and metric question, so a clear bar has the same size and parts as
    // the application's own bars and only its painting differs.
    explicit ClassicBars(QStyle* shape)
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows"))), m_shape(shape) {}

    // Parts lie where the application's style puts them, so the bevelled painting matches the
    // bar's real hit areas.
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                         SubControl sub, const QWidget* widget) const override {
        return m_shape->subControlRect(control, option, sub, widget);
    }

    // Bar thickness and arrow sizes also come from the application's style.
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        return m_shape->pixelMetric(metric, option, widget);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        // The range covers the four arrow directions, relying on their consecutive order in
        // QStyle's enum; the arrows are drawn by the application's style, everything else
        // bevelled.
        if (element >= PE_IndicatorArrowDown && element <= PE_IndicatorArrowUp) {
            m_shape->drawPrimitive(element, option, painter, widget);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    // No track: what lies behind shows before and after the handle.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_ScrollBarAddPage || element == CE_ScrollBarSubPage) {
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

private:
    QStyle* m_shape;
};

// The one style every painted widget shares; it draws by the kind and properties stored on the
// widget it is asked about.
class LookStyle : public QProxyStyle {
public:
    // Over a style of the application's own kind, so every other widget looks the same.
    LookStyle() : QProxyStyle(QApplication::style()->name()) {}

    // Each branch draws the elements its kind owns and returns; any element or kind not matched
    // here is drawn by the base style unchanged.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const Kind kind = kindOf(widget);
        if (kind == Kind::Flat) {
            // A flat push button: bevel and label are both painted here, the label possibly
            // left-aligned (drawFlatLabel).
            if (element == CE_PushButtonBevel) {
                drawFlatPanel(option, painter, widget);
                return;
            }
            if (element == CE_PushButtonLabel) {
                if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
                    drawFlatLabel(*button, painter, widget);
                    return;
                }
            }
        }
        if (kind == Kind::Tabs) {
            if (element == CE_TabBarTabShape) {
                drawTabShape(option, painter, widget);
                return;
            }
            if (element == CE_TabBarTabLabel) {
                if (const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option)) {
                    drawTabLabel(*tab, painter, widget);
                    return;
                }
            }
        }
        // The combo box's text is drawn by the base style from a copy whose focus bit is cleared,
        // so no focus box is drawn around it; the field's line shows focus instead (drawField).
        if (kind == Kind::Field && element == CE_ComboBoxLabel) {
            if (const auto* box = qstyleoption_cast<const QStyleOptionComboBox*>(option)) {
                QStyleOptionComboBox label = *box;
                label.state &= ~State_HasFocus;  // no focus box round the text
                QProxyStyle::drawControl(element, &label, painter, widget);
                return;
            }
        }
        // A filled push button's bevel is the rounded fill; its label comes from the base style
        // with the focus state removed, since the ring in drawFill already marks focus.
        if (kind == Kind::Filled) {
            if (element == CE_PushButtonBevel) {
                drawFill(option, painter, widget);
                return;
            }
            if (element == CE_PushButtonLabel) {
                if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
                    QStyleOptionButton label = *button;
                    label.state &= ~State_HasFocus;
                    QProxyStyle::drawControl(element, &label, painter, widget);
                    return;
                }
            }
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        // The ring at the edge is the filled button's focus; no dotted frame crosses its label.
        const Kind kind = kindOf(widget);
        if (element == PE_FrameFocusRect &&
            (kind == Kind::Filled || kind == Kind::Flat || kind == Kind::Tabs ||
             kind == Kind::Field)) {
            return;
        }
        // The field's panel is painted by drawField, and its frame is dropped because drawField
        // already draws the line; both return so the base style adds nothing.
        if (kind == Kind::Field && (element == PE_PanelLineEdit || element == PE_FrameLineEdit)) {
            if (element == PE_PanelLineEdit) {
                drawField(option, painter, widget);
            }
            return;
        }
        // No base line under the tabs: the bar's own colour fills the whole strip.
        if (kind == Kind::Tabs && element == PE_FrameTabBarBase) {
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        const Kind kind = kindOf(widget);
        // A flat tool button: panel first, then the label into the button's own part, with focus,
        // pressed and hover bits cleared so the base style neither shifts nor tints it.
        if (control == CC_ToolButton && kind == Kind::Flat) {
            if (const auto* tool = qstyleoption_cast<const QStyleOptionToolButton*>(option)) {
                drawFlatPanel(option, painter, widget);
                QStyleOptionToolButton label = *tool;
                label.rect = subControlRect(control, option, SC_ToolButton, widget);
                const QSize padding = widget->property(kPadding).toSize();
                if (tool->toolButtonStyle == Qt::ToolButtonTextUnderIcon && padding.isValid() &&
                    !padding.isNull()) {
                    // The icon sits at the top of the label's room: inside the padding
                    // and the pixel of room the look adds round it.
                    const QSize in = padding + QSize(1, 1);
                    // With a padding of 8x6, `in` is 9x7 and the label rect shrinks by 9 on the
                    // left and right and by 7 at top and bottom.
                    label.rect.adjust(in.width(), in.height(), -in.width(), -in.height());
                }
                label.state &= ~(State_HasFocus | State_Sunken | State_MouseOver);
                if (widget->property(kText).value<QColor>().isValid()) {
                    label.palette.setColor(QPalette::ButtonText,
                                           widget->property(kText).value<QColor>());
                }
                // Drawn through proxy() so any style layered over this one still takes part in
                // drawing the label.
                proxy()->drawControl(CE_ToolButtonLabel, &label, painter, widget);
                return;
            }
        }
        // A combo box field: the field's fill and line, then the arrow image centred in the arrow
        // part (subControlRect below), instead of the base style's box and arrow.
        if (control == CC_ComboBox && kind == Kind::Field) {
            if (const auto* box = qstyleoption_cast<const QStyleOptionComboBox*>(option)) {
                drawField(option, painter, widget);
                const QRect arrow = subControlRect(control, box, SC_ComboBoxArrow, widget);
                // Loaded once for the whole program; deviceIndependentSize keeps the arrow its
                // intended size on high-density screens. The image's centre is placed on the
                // centre of the arrow rect.
                static const QPixmap image(QStringLiteral(":/images/drop_down_arrow.png"));
                const QSize size = image.deviceIndependentSize().toSize();
                painter->drawPixmap(QRect(QPoint(), size).translated(
                                        arrow.center() - QRect(QPoint(), size).center()),
                                    image);
                return;
            }
        }
        // Filled tool buttons get the same fill as filled push buttons; bare ones draw only their
        // label, plus the ring below when focused.
        if (control == CC_ToolButton && (kind == Kind::Filled || kind == Kind::Bare)) {
            if (const auto* tool = qstyleoption_cast<const QStyleOptionToolButton*>(option)) {
                if (kind == Kind::Filled) {
                    drawFill(option, painter, widget);
                }
                QStyleOptionToolButton label = *tool;
                label.rect = subControlRect(control, option, SC_ToolButton, widget);
                proxy()->drawControl(CE_ToolButtonLabel, &label, painter, widget);
                if (kind == Kind::Bare && (tool->state & State_HasFocus)) {
                    // A dark ring, as elsewhere: on the pink title bar the style's
                    // own mark (a faint tint) cannot be seen.
                    painter->save();
                    painter->setRenderHint(QPainter::Antialiasing);
                    painter->setPen(QPen(Theme::focusRing(), 2));
                    painter->setBrush(Qt::NoBrush);
                    painter->drawRoundedRect(QRectF(tool->rect).adjusted(2, 2, -2, -2), 8, 8);
                    painter->restore();
                }
                return;
            }
        }
        // A clear bar: the copied option's background roles go transparent and the bevelled style
        // draws it; with its page areas skipped (ClassicBars::drawControl), only the handle and
        // arrows cover what lies behind.
        if (control == CC_ScrollBar && kind == Kind::ClearBar) {
            if (const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option)) {
                QStyleOptionSlider clear = *bar;
                for (const auto role : {QPalette::Base, QPalette::Button, QPalette::Window}) {
                    clear.palette.setColor(role, Qt::transparent);
                }
                classic()->drawComplexControl(control, &clear, painter, widget);
                return;
            }
        }
        // A thin bar draws its handle alone, with no groove and no arrows; when the handle rect is
        // invalid nothing is drawn, yet the call still returns.
        if (control == CC_ScrollBar && kind == Kind::Thin) {
            const QRect handle = subControlRect(control, option, SC_ScrollBarSlider, widget);
            if (handle.isValid()) {
                // Half the shorter side rounds the ends fully: a handle 6 pixels wide gets radius
                // 3, a pill.
                const qreal r = qreal(qMin(handle.width(), handle.height())) / 2;
                painter->save();
                painter->setRenderHint(QPainter::Antialiasing);
                painter->setPen(Qt::NoPen);
                QColor color = widget->property(kColor).value<QColor>();
                // Under the pointer (or dragged) the handle darkens: it can be taken.
                if (option->activeSubControls & SC_ScrollBarSlider) {
                    // Doubling the alpha, capped at 255, darkens the handle: alpha 100 becomes
                    // 200, alpha 200 becomes 255.
                    color.setAlpha(qMin(255, color.alpha() * 2));
                }
                painter->setBrush(color);
                painter->drawRoundedRect(QRectF(handle), r, r);
                painter->restore();
            }
            return;
        }
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                         SubControl sub, const QWidget* widget) const override {
        // Thin bar parts come from thinPart, using the minimum handle length and margins stored on
        // the bar.
        if (control == CC_ScrollBar && kindOf(widget) == Kind::Thin) {
            if (const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option)) {
                return thinPart(bar, sub, widget->property(kLength).toInt(),
                                widget->property(kMargins).value<QMargins>());
            }
        }
        // For a combo box 200 pixels wide with inset 1 and padding 8: the arrow spans x 163 to
        // 198, leaving the 1-pixel line at 199, and the edit field spans 9 to 162.
        if (control == CC_ComboBox && kindOf(widget) == Kind::Field) {
            const QRect all = option->rect;
            const int inset = widget->property(kWidth).toInt();
            const int padding = widget->property(kPadding).toInt();
            switch (sub) {
                case SC_ComboBoxArrow:
                    return QRect(all.right() - inset - kArrowWidth + 1, all.top() + inset,
                                 kArrowWidth, all.height() - 2 * inset);
                case SC_ComboBoxEditField:
                    return all.adjusted(inset + padding, inset, -inset - kArrowWidth, -inset);
                // The popup is placed against the whole field, not the text part.
                case SC_ComboBoxListBoxPopup:
                    return all;
                default:
                    return all;
            }
        }
        return QProxyStyle::subControlRect(control, option, sub, widget);
    }

    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override {
        // An underlined field keeps no inset at the top or sides, only padding on left and right
        // and the line's width at the bottom; a boxed field with inset 1 and padding 8 has its
        // text 9 pixels in from each side and 1 from top and bottom.
        if (element == SE_LineEditContents && kindOf(widget) == Kind::Field) {
            const int inset = widget->property(kWidth).toInt();
            const int padding = widget->property(kPadding).toInt();
            if (widget->property(kUnderline).toBool()) {
                return option->rect.adjusted(padding, 0, -padding, -inset);
            }
            return option->rect.adjusted(inset + padding, inset, -inset - padding, -inset);
        }
        return QProxyStyle::subElementRect(element, option, widget);
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        // The thin bar's thickness is the width given to thin(), which also decides how much room
        // the scroll area leaves for it.
        if (metric == PM_ScrollBarExtent && kindOf(widget) == Kind::Thin) {
            return widget->property(kWidth).toInt();
        }
        // The check box indicator is a square of the size given to checkBox().
        if ((metric == PM_IndicatorWidth || metric == PM_IndicatorHeight) &&
            kindOf(widget) == Kind::Check) {
            return widget->property(kWidth).toInt();
        }
        // No extra tab spacing: sizeFromContents below adds the room the tab label needs itself.
        if ((metric == PM_TabBarTabHSpace || metric == PM_TabBarTabVSpace) &&
            kindOf(widget) == Kind::Tabs) {
            return 0;
        }
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override {
        const Kind kind = kindOf(widget);
        // Padding is added on both sides: contents 60x20 with padding 16x8 give a 92x36 button,
        // and a flat tool button gets 5 more each way, 97x41.
        if ((type == CT_PushButton || type == CT_ToolButton) &&
            (kind == Kind::Filled || kind == Kind::Flat)) {
            const QSize padding = widget->property(kPadding).toSize();
            // A flat tool button keeps the room round its icon and text it has always had.
            if (type == CT_ToolButton && kind == Kind::Flat) {
                return contents + QSize(5, 5) + 2 * padding;
            }
            return contents + 2 * padding;
        }
        // A boxed line edit with inset 1 and padding 8 grows by 18 in width and 2 in height; a
        // boxed combo box also makes room for the arrow and its padding (36 + 8), growing by 54 in
        // width. An underlined line edit grows by 16 in width and only by the line's width in
        // height.
        if (kind == Kind::Field && (type == CT_LineEdit || type == CT_ComboBox)) {
            const int inset = widget->property(kWidth).toInt();
            const int padding = widget->property(kPadding).toInt();
            const int arrow = type == CT_ComboBox ? kArrowWidth + padding : padding;
            if (widget->property(kUnderline).toBool()) {
                return contents + QSize(padding + arrow, inset);
            }
            return contents + QSize(2 * inset + padding + arrow, 2 * inset);
        }
        if (kind == Kind::Tabs && type == CT_TabBarTab) {
            // 12 pixels above and below the label, a 3-pixel line under it, and the
            // pixel the tabs have always had beside.
            return QSize(contents.width(), contents.height() + 24 + 3 + 1);
        }
        return QProxyStyle::sizeFromContents(type, option, contents, widget);
    }

private:
    // The plain bevelled style the clear scroll bars are drawn in, made when one
    // is first drawn.
    QStyle* classic() const {
        // Built over baseStyle(), the style of the application's kind this proxy wraps; mutable
        // because the const drawing functions create it on first use.
        if (!m_classic) {
            m_classic = std::make_unique<ClassicBars>(baseStyle());
        }
        return m_classic.get();
    }

    // Invalid when the property was never set, which callers read as "no colour given".
    static QColor colorOf(const QWidget* widget, const char* name) {
        return widget->property(name).value<QColor>();
    }

    // A radius of 0 or less gives square corners.
    static void roundRect(QPainter* painter, const QRectF& rect, qreal radius) {
        if (radius > 0) {
            painter->drawRoundedRect(rect, radius, radius);
        } else {
            painter->drawRect(rect);
        }
    }

    // A flat button's background: resting, hovered, pressed or focused; and its ring.
    static void drawFlatPanel(const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) {
        // The fill is chosen in order: the pressed colour while pressed, else the hover colour on
        // hover, or on focus when the button has no ring and is not a link; otherwise the resting
        // fill. A disabled button counts as neither hovered, pressed nor focused.
        const auto kind = PaintedLook::Flat(widget->property(kFlat).toInt());
        const bool enabled = option->state & State_Enabled;
        const bool focus = enabled && (option->state & State_HasFocus);
        const bool hover = enabled && (option->state & State_MouseOver);
        const bool down = enabled && (option->state & State_Sunken);
        const QColor ring = colorOf(widget, kRing);
        QColor fill = colorOf(widget, kColor);
        const QColor hoverFill = colorOf(widget, kHover);
        const QColor pressedFill = colorOf(widget, kPressed);
        if (down && pressedFill.isValid()) {
            fill = pressedFill;
        } else if (hoverFill.isValid() &&
                   (hover || (focus && !ring.isValid() && kind != PaintedLook::Flat::Link))) {
            fill = hoverFill;
        }
        const qreal radius = widget->property(kRadius).toInt();
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        if (fill.isValid()) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(fill);
            roundRect(painter, QRectF(option->rect), radius);
        }
        // The ring replaces the edge while focused; without either colour no outline is drawn.
        const QColor edge = focus && ring.isValid() ? ring : colorOf(widget, kEdge);
        if (edge.isValid()) {
            painter->setPen(QPen(edge, 2));
            painter->setBrush(Qt::NoBrush);
            // A 2-pixel pen centred on a rect 1 pixel inside lies wholly within the button, and
            // the radius shrinks by 1 so the outline follows the fill's corners.
            roundRect(painter, QRectF(option->rect).adjusted(1, 1, -1, -1), qMax(0.0, radius - 1));
        }
        painter->restore();
    }

    // A flat push button's icon and text: centred, or at the left for a row.
    void drawFlatLabel(const QStyleOptionButton& button, QPainter* painter,
                       const QWidget* widget) const {
        // Pressed and focus bits are cleared so the base style neither shifts the text nor draws a
        // focus frame; kText, when set, overrides the text colour.
        const auto kind = PaintedLook::Flat(widget->property(kFlat).toInt());
        QStyleOptionButton label = button;
        label.state &= ~(State_HasFocus | State_Sunken);
        const QColor text = colorOf(widget, kText);
        if (text.isValid()) {
            label.palette.setColor(QPalette::ButtonText, text);
        }
        const bool enabled = button.state & State_Enabled;
        // Underlined when hovered if the look is a link, or when focused if underlineOnFocus was
        // called; a disabled button never is.
        const bool underline =
            enabled && (((button.state & State_MouseOver) && widget->property(kUnderline).toBool()) ||
                        ((button.state & State_HasFocus) &&
                         widget->property(kFocusUnderline).toBool()));
        painter->save();
        if (underline) {
            QFont font = painter->font();
            font.setUnderline(true);
            painter->setFont(font);
        }
        // Every kind other than a row keeps the base style's centred icon and text.
        if (kind != PaintedLook::Flat::Row) {
            QProxyStyle::drawControl(CE_PushButtonLabel, &label, painter, widget);
            painter->restore();
            return;
        }
        const QSize padding = widget->property(kPadding).toSize();
        // A row lays out from the left after the horizontal padding: with padding 12 and a
        // 16-pixel icon, the icon spans x 12 to 27 and the text starts at 32, 4 pixels after it.
        // The icon is vertically centred, one pixel lower.
        QRect room = button.rect.adjusted(padding.width(), 0, -padding.width(), 0);
        if (!button.icon.isNull()) {
            const QSize size = button.iconSize;
            const QRect at(QPoint(room.left(), room.center().y() - size.height() / 2 + 1), size);
            button.icon.paint(painter, at, Qt::AlignCenter,
                              enabled ? QIcon::Normal : QIcon::Disabled);
            room.setLeft(at.right() + 1 + 4);
        }
        proxy()->drawItemText(painter, room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
                              label.palette, enabled, button.text, QPalette::ButtonText);
        painter->restore();
    }

    // A field's fill and its line, or the line under it.
    static void drawField(const QStyleOption* option, QPainter* painter, const QWidget* widget) {
        // Focus with a ring colour swaps both the line's colour and its width to the focus ones;
        // without a ring colour, focus changes nothing.
        const bool focus = option->state & State_HasFocus;
        const QColor focusColor = colorOf(widget, kRing);
        const int width = widget->property(kWidth).toInt();
        const int focusWidth = widget->property(kFocusWidth).toInt();
        QColor line = colorOf(widget, kLine);
        int lineWidth = width;
        if (focus && focusColor.isValid()) {
            line = focusColor;
            lineWidth = focusWidth;
        }
        const QRectF all(option->rect);
        painter->save();
        // An underlined field paints only a strip of the line's width along its bottom edge, with
        // no fill.
        if (widget->property(kUnderline).toBool()) {
            if (line.isValid() && lineWidth > 0) {
                painter->fillRect(QRectF(all.left(), all.bottom() - lineWidth, all.width(),
                                         lineWidth),
                                  line);
            }
            painter->restore();
            return;
        }
        // The fill is the palette's Base, which field() set to the look's fill colour.
        const QColor fill = widget->palette().color(QPalette::Base);
        painter->setRenderHint(QPainter::Antialiasing);
        const qreal radius = widget->property(kRadius).toInt();
        painter->setPen(Qt::NoPen);
        painter->setBrush(fill);
        roundRect(painter, all, radius);
        if (line.isValid() && lineWidth > 0) {
            // Half the pen width is kept inside the edge: a 2-pixel line is inset by 1 and a
            // radius of 8 becomes 7, so the stroke stays inside the rect.
            const qreal half = qreal(lineWidth) / 2;
            painter->setPen(QPen(line, lineWidth));
            painter->setBrush(Qt::NoBrush);
            roundRect(painter, all.adjusted(half, half, -half, -half), qMax(0.0, radius - half));
        }
        painter->restore();
    }

    // A tab: the bar's colour, a white line under the chosen one.
    static void drawTabShape(const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) {
        // The chosen tab's line runs from two pixels above the bottom to the bottom row, three
        // pixels, the same 3 sizeFromContents reserves.
        const QColor color = colorOf(widget, kColor);
        painter->fillRect(option->rect, color);
        const QRect r = option->rect;
        if (option->state & State_Selected) {
            painter->fillRect(QRect(r.left(), r.bottom() - 2, r.width(), 3), Qt::white);
        }
    }

    void drawTabLabel(const QStyleOptionTab& tab, QPainter* painter, const QWidget* widget) const {
        painter->save();
        // The chosen tab is full white, others at alpha 180; focus underlines the text. The
        // label's room leaves 12 pixels above and 15 below, the 12 of padding plus the 3-pixel
        // line.
        QColor text = Qt::white;
        if (!(tab.state & State_Selected)) {
            text.setAlpha(180);
        }
        if (tab.state & State_HasFocus) {
            QFont font = painter->font();
            font.setUnderline(true);
            painter->setFont(font);
        }
        painter->setPen(text);
        const QRect room = tab.rect.adjusted(0, 12, 0, -15);
        painter->drawText(room, Qt::AlignCenter | Qt::TextShowMnemonic, tab.text);
        (void)widget;
        painter->restore();
    }

    // A disabled button uses its disabled colour, or a grey when none was set; an enabled one uses
    // its colour, 12% lighter under the pointer.
    static void drawFill(const QStyleOption* option, QPainter* painter, const QWidget* widget) {
        const bool enabled = option->state & State_Enabled;
        const QColor color = widget->property(kColor).value<QColor>();
        QColor fill = widget->property(kDisabled).value<QColor>();
        if (!fill.isValid()) {
            fill = QColor(0xBD, 0xBD, 0xBD);
        }
        if (enabled) {
            fill = (option->state & State_MouseOver) ? color.lighter(112) : color;
        }
        // The border is always there, in the fill's colour, so focus only recolours it.
        const QColor border = enabled && (option->state & State_HasFocus)
                                  ? widget->property(kRing).value<QColor>()
                                  : fill;
        // The fill rect is inset by 1 for the 2-pixel border, so the radius drops by one to match,
        // never below 0.
        const qreal radius = qMax(0, widget->property(kRadius).toInt() - 1);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(border, 2));
        painter->setBrush(fill);
        painter->drawRoundedRect(QRectF(option->rect).adjusted(1, 1, -1, -1), radius, radius);
        painter->restore();
    }

    // The handle runs the whole length; the pages are what lies before and after it.
    static QRect thinPart(const QStyleOptionSlider* bar, SubControl sub, int minimumLength,
                          const QMargins& margins) {
        // The handle's share of the length is pageStep over the whole range plus pageStep: length
        // 300, range 100 and pageStep 100 give a 150-pixel handle, raised to the minimum length
        // but never beyond the length. With no range the handle fills the bar. The 64-bit product
        // keeps length times pageStep from overflowing.
        const QRect all = bar->rect.marginsRemoved(margins);
        const bool vertical = bar->orientation == Qt::Vertical;
        const int length = vertical ? all.height() : all.width();
        const int range = bar->maximum - bar->minimum;
        int handle = length;
        if (range > 0) {
            const qint64 whole = qint64(range) + bar->pageStep;
            handle = int(qint64(length) * bar->pageStep / qMax<qint64>(1, whole));
            handle = qBound(qMin(minimumLength, length), handle, length);
        }
        // The handle's start is the value mapped onto the room left beside it: in the example
        // above, value 50 of range 0 to 100 over 150 pixels puts it at 75.
        const int at = QStyle::sliderPositionFromValue(bar->minimum, bar->maximum,
                                                       bar->sliderPosition, length - handle,
                                                       bar->upsideDown);
        auto span = [&](int from, int size) {
            return vertical ? QRect(all.x(), all.y() + from, all.width(), size)
                            : QRect(all.x() + from, all.y(), size, all.height());
        };
        switch (sub) {
            case SC_ScrollBarSlider:
                return span(at, handle);
            case SC_ScrollBarSubPage:
                return span(0, at);
            case SC_ScrollBarAddPage:
                return span(at + handle, length - at - handle);
            case SC_ScrollBarGroove:
                return all;
            default:
                return {};  // no arrow buttons
        }
    }

    // Owned here and made only when a clear bar is first drawn.
    mutable std::unique_ptr<QStyle> m_classic;
};

// One style for every painted widget, parented to the application so it lives until the
// application ends; the QPointer lets a deleted one be made again.
QStyle* lookStyle() {
    static QPointer<LookStyle> style;
    if (!style) {
        style = new LookStyle;
        style->setParent(qApp);
    }
    return style;
}

// Draws the line along the top of a background, before the widget's own painting.
class TopLine : public QObject {
public:
    using QObject::QObject;

protected:
    // Paints the line in the kLine colour across the top pixel row on every paint event, then
    // returns false so the widget's own paintEvent still runs.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            auto* widget = static_cast<QWidget*>(watched);
            QPainter painter(widget);
            painter.fillRect(QRect(0, 0, widget->width(), 1),
                             widget->property(kLine).value<QColor>());
        }
        return false;
    }
};

// One shared filter for every widget with a top line; each reads its own colour from its property.
QObject* topLineFilter() {
    static QPointer<TopLine> filter;
    if (!filter) {
        filter = new TopLine(qApp);
    }
    return filter;
}

// The kind is stored before the style is set so the style's first calls see it. A widget already
// on the look style is only laid out and repainted, so newly set padding, sizes and colours take
// effect.
void giveLook(QWidget* widget, Kind kind) {
    widget->setProperty(kKind, int(kind));
    if (widget->style() == lookStyle()) {
        widget->updateGeometry();  // a look given again: new sizes or colours
        widget->update();
        return;
    }
    widget->setStyle(lookStyle());
}

}  // namespace

namespace PaintedLook {

// The text is white on the fill; a text pixel size of 0 or less keeps the button's font.
void filled(QAbstractButton* button, const QColor& color, int radius, int textPixelSize,
            QSize padding, const QColor& ring) {
    button->setProperty(kColor, color);
    button->setProperty(kRing, ring);
    button->setProperty(kRadius, radius);
    button->setProperty(kPadding, padding);
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, Qt::white);
    button->setPalette(palette);
    if (textPixelSize > 0) {
        QFont font = button->font();
        font.setPixelSize(textPixelSize);
        button->setFont(font);
    }
    giveLook(button, Kind::Filled);
}

// Besides the margins, the text is indented by half the width of an "x" in the label's font.
void padding(QLabel* label, const QMargins& margins) {
    label->setContentsMargins(margins);
    label->setIndent(QFontMetrics(label->font()).horizontalAdvance(QLatin1Char('x')) / 2);
}

void text(QWidget* widget, const QColor& color, int pixelSize, QFont::Weight weight) {
    textColor(widget, color);
    QFont font = widget->font();
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    widget->setFont(font);
}

// WindowText is the role labels draw their text in.
void textColor(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

// Only the text colour is set; a bare button has no fill, and its focus is the dark ring drawn in
// drawComplexControl.
void bare(QToolButton* button, const QColor& text) {
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, text);
    button->setPalette(palette);
    giveLook(button, Kind::Bare);
}

// Every setting is written, so a look given again replaces all the earlier ones. The link kind
// alone underlines on hover. The font changes only when a pixel size or a non-normal weight is
// given.
void flat(QAbstractButton* button, const FlatLook& look) {
    button->setProperty(kFlat, int(look.kind));
    button->setProperty(kText, look.text);
    button->setProperty(kColor, look.fill);
    button->setProperty(kHover, look.hover);
    button->setProperty(kPressed, look.pressed);
    button->setProperty(kRing, look.ring);
    button->setProperty(kEdge, look.edge);
    button->setProperty(kRadius, look.radius);
    button->setProperty(kPadding, look.padding);
    button->setProperty(kUnderline, look.kind == Flat::Link);
    if (look.text.isValid()) {
        QPalette palette = button->palette();
        palette.setColor(QPalette::ButtonText, look.text);
        button->setPalette(palette);
    }
    if (look.textPixelSize > 0 || look.weight != QFont::Normal) {
        QFont font = button->font();
        if (look.textPixelSize > 0) {
            font.setPixelSize(look.textPixelSize);
        }
        font.setWeight(look.weight);
        button->setFont(font);
    }
    // Without hover tracking the button never sees the MouseOver state its hover fill and
    // underline depend on.
    button->setAttribute(Qt::WA_Hover);
    if (auto* push = qobject_cast<QPushButton*>(button)) {
        push->setFlat(false);  // the bevel is ours to paint
    }
    giveLook(button, Kind::Flat);
}

// Read only by drawFill, for filled buttons; nothing is repainted here.
void disabledFill(QAbstractButton* button, const QColor& color) {
    button->setProperty(kDisabled, color);
}

// Read by drawFlatLabel: a focused flat push button then shows underlined text.
void underlineOnFocus(QAbstractButton* button) {
    button->setProperty(kFocusUnderline, true);
}

// Without a valid border colour the width is stored as 0, so no line is drawn and no inset is kept
// for it in any size or text rect.
void field(QWidget* edit, const FieldLook& look) {
    edit->setProperty(kLine, look.border);
    edit->setProperty(kWidth, look.border.isValid() ? look.width : 0);
    edit->setProperty(kRing, look.focus);
    edit->setProperty(kFocusWidth, look.focusWidth);
    edit->setProperty(kRadius, look.radius);
    edit->setProperty(kPadding, look.padding);
    edit->setProperty(kUnderline, look.underline);
    // An underlined field has a transparent Base so what lies behind shows through; Text and
    // ButtonText are both set so line edits and combo boxes draw their text in the look's colour.
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, look.underline ? QColor(Qt::transparent) : look.fill);
    palette.setColor(QPalette::Text, look.text);
    palette.setColor(QPalette::ButtonText, look.text);
    edit->setPalette(palette);
    if (look.textPixelSize > 0) {
        QFont font = edit->font();
        font.setPixelSize(look.textPixelSize);
        edit->setFont(font);
    }
    // The look draws the whole field, its line too: the toolkit's frame only asks it to.
    if (auto* line = qobject_cast<QLineEdit*>(edit)) {
        line->setFrame(true);
    }
    giveLook(edit, Kind::Field);
}

// The size is read as both the indicator's width and height in pixelMetric.
void checkBox(QCheckBox* box, int size) {
    box->setProperty(kWidth, size);
    giveLook(box, Kind::Check);
}

// The bar's Window colour with auto-fill covers the strip beside the tabs; the same colour fills
// each tab in drawTabShape.
void tabs(QTabBar* bar, const QColor& color) {
    bar->setProperty(kColor, color);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, color);
    bar->setPalette(palette);
    bar->setAutoFillBackground(true);
    QFont font = bar->font();
    font.setPixelSize(14);
    font.setWeight(QFont::Medium);
    bar->setFont(font);
    giveLook(bar, Kind::Tabs);
}

// The colour is also stored as kColor, which fillOf reads and RoundedFrame and RoundedLabel paint
// with; the top line is added only when a valid colour is given.
void background(QWidget* widget, const QColor& color, const QColor& topLine) {
    widget->setProperty(kColor, color);
    if (topLine.isValid()) {
        widget->setProperty(kLine, topLine);
        widget->installEventFilter(topLineFilter());
    }
    // A rounded frame or label paints its own corners in it, and its children keep
    // their palette.
    if (dynamic_cast<RoundedFrame*>(widget) || dynamic_cast<RoundedLabel*>(widget)) {
        widget->update();
        return;
    }
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// Base is set as well, since item views fill their viewport with it.
void listBackground(QAbstractScrollArea* view, const QColor& color) {
    background(view, color);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Base, color);
    view->setPalette(palette);
}

// Turns off filling on the area, its viewport and, for a scroll area, its content widget, so the
// parent's background shows through.
void clear(QAbstractScrollArea* area) {
    area->setAutoFillBackground(false);
    area->viewport()->setAutoFillBackground(false);
    if (auto* scroll = qobject_cast<QScrollArea*>(area); scroll && scroll->widget()) {
        scroll->widget()->setAutoFillBackground(false);
    }
    // An item view fills its viewport with the palette's Base.
    QPalette palette = area->viewport()->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    area->viewport()->setPalette(palette);
}

// The colour given by background(), or invalid for a null widget or one never given one.
QColor fillOf(const QWidget* widget) {
    return widget ? widget->property(kColor).value<QColor>() : QColor();
}

// Both bars get the clear look, whether or not they are shown.
void clearBars(QAbstractScrollArea* area) {
    for (QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()}) {
        giveLook(bar, Kind::ClearBar);
    }
}

// The margins are stored in a QVariant so subControlRect can read them back as QMargins.
void thin(QScrollBar* bar, int width, const QColor& handle, int minimumLength,
          const QMargins& margins) {
    bar->setProperty(kWidth, width);
    bar->setProperty(kMargins, QVariant::fromValue(margins));
    bar->setProperty(kColor, handle);
    bar->setProperty(kLength, minimumLength);
    bar->setAttribute(Qt::WA_Hover);  // repainted as the pointer reaches the handle
    giveLook(bar, Kind::Thin);
}

}  // namespace PaintedLook

namespace {

// A 1-pixel outline is drawn half a pixel inside so it lands on whole pixels. The fill is the
// stored background colour, else the palette's window.
void paintRoundedBackground(QWidget* widget, const Rounding& rounding) {
    QPainter p(widget);
    p.setRenderHint(QPainter::Antialiasing);
    QRectF all(widget->rect());
    if (rounding.outline.isValid()) {
        p.setPen(QPen(rounding.outline, 1));
        all.adjust(0.5, 0.5, -0.5, -0.5);
    } else {
        p.setPen(Qt::NoPen);
    }
    const QColor fill = PaintedLook::fillOf(widget);
    p.setBrush(fill.isValid() ? QBrush(fill) : widget->palette().window());
    const qreal r = rounding.radius;
    const Qt::Edges edge = rounding.roundedEdge;
    if (!edge) {
        p.drawRoundedRect(all, r, r);
        return;
    }
    // Round the corners of one edge: a rounded shape reaching past the opposite edge, cut there.
    QRectF shape = all;
    if (edge & Qt::TopEdge) {
        shape.setBottom(shape.bottom() + r);
    } else if (edge & Qt::BottomEdge) {
        shape.setTop(shape.top() - r);
    } else if (edge & Qt::LeftEdge) {
        shape.setRight(shape.right() + r);
    } else {
        shape.setLeft(shape.left() - r);
    }
    p.setClipRect(widget->rect());
    p.drawRoundedRect(shape, r, r);
}

}  // namespace

// Only the radius is set; the outline and rounded edge keep their defaults, all four corners
// rounded.
RoundedFrame::RoundedFrame(int radius, QWidget* parent) : QFrame(parent) {
    m_rounding.radius = radius;
}

// Paints the background only; children paint over it themselves.
void RoundedFrame::paintEvent(QPaintEvent*) {
    paintRoundedBackground(this, m_rounding);
}

RoundedLabel::RoundedLabel(int radius, QWidget* parent) : QLabel(parent) {
    m_rounding.radius = radius;
}

// The rounded background is painted first, then QLabel draws its text on top.
void RoundedLabel::paintEvent(QPaintEvent* event) {
    paintRoundedBackground(this, m_rounding);
    QLabel::paintEvent(event);
}
