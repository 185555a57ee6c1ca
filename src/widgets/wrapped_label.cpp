#include "widgets/wrapped_label.h"

#include <QEvent>
#include <QTextLayout>

#include "widgets/display_text.h"

namespace {
// Widths never reach this; heights are measured inside it.
constexpr int kTall = 1 << 24;
}  // namespace

WrappedLabel::WrappedLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(false);  // the breaks are placed here, at the width the label has
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void WrappedLabel::setWrappedText(const QString& text) {
    QString bounded = DisplayText::bounded(text);
    // A layout breaks lines at line separators, not at newlines.
    bounded.replace(QLatin1Char('\n'), QChar::LineSeparator);
    if (bounded == m_text) {
        return;
    }
    m_text = bounded;
    m_cachedWidth = -1;
    relayout();
}

void WrappedLabel::setMaxLines(int lines) {
    m_maxLines = lines;
    m_cachedWidth = -1;
    relayout();
}

int WrappedLabel::extraWidth() const {
    const QMargins m = contentsMargins();
    return m.left() + m.right() + 2 * margin();
}

int WrappedLabel::extraHeight() const {
    const QMargins m = contentsMargins();
    return m.top() + m.bottom() + 2 * margin();
}

QString WrappedLabel::brokenAt(int textWidth) const {
    textWidth = qMax(1, textWidth);
    if (textWidth == m_cachedWidth) {
        return m_cachedBroken;
    }
    QTextLayout layout(m_text, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    int lastStart = 0;
    bool cut = false;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        if (m_maxLines > 0 && lines.size() == m_maxLines) {
            cut = true;
            break;
        }
        line.setLineWidth(textWidth);
        lastStart = line.textStart();
        lines << m_text.mid(lastStart, line.textLength());
    }
    layout.endLayout();
    if (cut) {
        // The last line shown runs on into an ellipsis that says more follows.
        QString rest = m_text.mid(lastStart);
        rest.replace(QChar::LineSeparator, QLatin1Char(' '));
        lines.last() = fontMetrics().elidedText(rest, Qt::ElideRight, textWidth);
    }
    for (QString& l : lines) {
        while (!l.isEmpty() && (l.back().isSpace() || l.back() == QChar::LineSeparator)) {
            l.chop(1);
        }
    }
    m_cachedWidth = textWidth;
    m_cachedBroken = lines.join(QLatin1Char('\n'));
    return m_cachedBroken;
}

int WrappedLabel::heightForWidth(int width) const {
    const QString broken = brokenAt(width - extraWidth());
    const QFontMetrics fm = fontMetrics();
    const int textHeight =
        broken.isEmpty()
            ? fm.height()
            : fm.boundingRect(QRect(0, 0, kTall, kTall), Qt::AlignLeft, broken).height();
    return textHeight + extraHeight();
}

QSize WrappedLabel::sizeHint() const {
    // As wide as the text on one line would like, within reason; a layout
    // gives less and the text wraps.
    const QFontMetrics fm = fontMetrics();
    const int natural = fm.horizontalAdvance(m_text.left(200));
    const int width = qMax(natural, fm.averageCharWidth()) + extraWidth();
    return {width, heightForWidth(width)};
}

QSize WrappedLabel::minimumSizeHint() const {
    // A few characters wide: any narrower and the text would be unreadable
    // anyway. The height its layout gives follows from the width it gives.
    const int width = 3 * fontMetrics().averageCharWidth() + extraWidth();
    return {width, heightForWidth(sizeHint().width())};
}

void WrappedLabel::relayout() {
    const QString broken = brokenAt(contentsRect().width() - 2 * margin());
    if (broken != QLabel::text()) {
        QLabel::setText(broken);
    }
    updateGeometry();
}

void WrappedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    relayout();
}

void WrappedLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        m_cachedWidth = -1;
        relayout();
    }
}
