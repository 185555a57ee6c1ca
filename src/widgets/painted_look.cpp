#include "widgets/painted_look.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QToolButton>

namespace {

enum class Kind { None, Filled, Bare, Thin };

// The look's settings live on the widget itself, so that they go with it.
constexpr char kKind[] = "paintedLook";
constexpr char kColor[] = "paintedLookColor";
constexpr char kRing[] = "paintedLookRing";
constexpr char kRadius[] = "paintedLookRadius";
constexpr char kPadding[] = "paintedLookPadding";
constexpr char kLength[] = "paintedLookLength";
constexpr char kWidth[] = "paintedLookWidth";

Kind kindOf(const QWidget* w) {
    return w ? Kind(w->property(kKind).toInt()) : Kind::None;
}

class LookStyle : public QProxyStyle {
public:
    // Over a style of the application's own kind, so every other widget looks the same.
    LookStyle() : QProxyStyle(QApplication::style()->name()) {}

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (kindOf(widget) == Kind::Filled) {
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
        if (element == PE_FrameFocusRect && kindOf(widget) == Kind::Filled) {
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        const Kind kind = kindOf(widget);
        if (control == CC_ToolButton && (kind == Kind::Filled || kind == Kind::Bare)) {
            if (const auto* tool = qstyleoption_cast<const QStyleOptionToolButton*>(option)) {
                if (kind == Kind::Filled) {
                    drawFill(option, painter, widget);
                }
                QStyleOptionToolButton label = *tool;
                label.rect = subControlRect(control, option, SC_ToolButton, widget);
                proxy()->drawControl(CE_ToolButtonLabel, &label, painter, widget);
                if (kind == Kind::Bare && (tool->state & State_HasFocus)) {
                    QStyleOptionFocusRect focus;
                    focus.QStyleOption::operator=(*tool);
                    focus.rect = tool->rect.adjusted(2, 2, -2, -2);
                    proxy()->drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
                }
                return;
            }
        }
        if (control == CC_ScrollBar && kind == Kind::Thin) {
            const QRect handle = subControlRect(control, option, SC_ScrollBarSlider, widget);
            if (handle.isValid()) {
                const qreal r = qreal(qMin(handle.width(), handle.height())) / 2;
                painter->save();
                painter->setRenderHint(QPainter::Antialiasing);
                painter->setPen(Qt::NoPen);
                painter->setBrush(widget->property(kColor).value<QColor>());
                painter->drawRoundedRect(QRectF(handle), r, r);
                painter->restore();
            }
            return;
        }
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                         SubControl sub, const QWidget* widget) const override {
        if (control == CC_ScrollBar && kindOf(widget) == Kind::Thin) {
            if (const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option)) {
                return thinPart(bar, sub, widget->property(kLength).toInt());
            }
        }
        return QProxyStyle::subControlRect(control, option, sub, widget);
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metric == PM_ScrollBarExtent && kindOf(widget) == Kind::Thin) {
            return widget->property(kWidth).toInt();
        }
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override {
        if ((type == CT_PushButton || type == CT_ToolButton) &&
            kindOf(widget) == Kind::Filled) {
            const QSize padding = widget->property(kPadding).toSize();
            return contents + 2 * padding;
        }
        return QProxyStyle::sizeFromContents(type, option, contents, widget);
    }

private:
    static void drawFill(const QStyleOption* option, QPainter* painter, const QWidget* widget) {
        const bool enabled = option->state & State_Enabled;
        const QColor color = widget->property(kColor).value<QColor>();
        QColor fill = QColor(0xBD, 0xBD, 0xBD);
        if (enabled) {
            fill = (option->state & State_MouseOver) ? color.lighter(112) : color;
        }
        // The border is always there, in the fill's colour, so focus only recolours it.
        const QColor border = enabled && (option->state & State_HasFocus)
                                  ? widget->property(kRing).value<QColor>()
                                  : fill;
        const qreal radius = qMax(0, widget->property(kRadius).toInt() - 1);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(border, 2));
        painter->setBrush(fill);
        painter->drawRoundedRect(QRectF(option->rect).adjusted(1, 1, -1, -1), radius, radius);
        painter->restore();
    }

    // The handle runs the whole length; the pages are what lies before and after it.
    static QRect thinPart(const QStyleOptionSlider* bar, SubControl sub, int minimumLength) {
        const QRect all = bar->rect;
        const bool vertical = bar->orientation == Qt::Vertical;
        const int length = vertical ? all.height() : all.width();
        const int range = bar->maximum - bar->minimum;
        int handle = length;
        if (range > 0) {
            const qint64 whole = qint64(range) + bar->pageStep;
            handle = int(qint64(length) * bar->pageStep / qMax<qint64>(1, whole));
            handle = qBound(qMin(minimumLength, length), handle, length);
        }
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
};

QStyle* lookStyle() {
    static QPointer<LookStyle> style;
    if (!style) {
        style = new LookStyle;
        style->setParent(qApp);
    }
    return style;
}

void giveLook(QWidget* widget, Kind kind) {
    widget->setProperty(kKind, int(kind));
    widget->setStyle(lookStyle());
}

}  // namespace

namespace PaintedLook {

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

void text(QWidget* widget, const QColor& color, int pixelSize, QFont::Weight weight) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
    QFont font = widget->font();
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    widget->setFont(font);
}

void bare(QToolButton* button, const QColor& text) {
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, text);
    button->setPalette(palette);
    giveLook(button, Kind::Bare);
}

void thin(QScrollBar* bar, int width, const QColor& handle, int minimumLength) {
    bar->setProperty(kWidth, width);
    bar->setProperty(kColor, handle);
    bar->setProperty(kLength, minimumLength);
    giveLook(bar, Kind::Thin);
}

}  // namespace PaintedLook

namespace {

void paintRoundedBackground(QWidget* widget, int radius) {
    QPainter p(widget);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(widget->palette().window());
    p.drawRoundedRect(QRectF(widget->rect()), radius, radius);
}

}  // namespace

RoundedFrame::RoundedFrame(int radius, QWidget* parent) : QFrame(parent), m_radius(radius) {}

void RoundedFrame::paintEvent(QPaintEvent*) {
    paintRoundedBackground(this, m_radius);
}

RoundedLabel::RoundedLabel(int radius, QWidget* parent) : QLabel(parent), m_radius(radius) {}

void RoundedLabel::paintEvent(QPaintEvent* event) {
    paintRoundedBackground(this, m_radius);
    QLabel::paintEvent(event);
}
