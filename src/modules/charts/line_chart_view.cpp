#include "modules/charts/line_chart_view.h"

#include <QBarCategoryAxis>
#include <QChart>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QLegend>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPainter>
#include <QSet>
#include <QToolTip>
#include <QValueAxis>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <vector>

namespace {

// The value axis runs from 0 (or a round step below the lowest value under it)
// to the first round step above the highest, in at most eight steps of 1, 2, 2.5
// or 5 times a power of ten: the highest point stands near the top, not halfway
// up (9,296,500 goes to 10,000,000, not 20,000,000). The labels over the top
// points have the room above the plot.
void fitRange(QValueAxis* axis, const QList<LineChart::Series>& series) {
    qint64 low = 0;
    qint64 high = 0;
    for (const LineChart::Series& s : series) {
        for (const std::optional<qint64>& v : s.values) {
            if (v) {
                low = std::min(low, *v);
                high = std::max(high, *v);
            }
        }
    }
    if (high == low) {
        high = low + 10;
    }
    const double span = double(high) - double(low);
    const double top = double(high) + span * 0.03;
    const double bottom = low < 0 ? double(low) - span * 0.03 : 0.0;
    const double least = (top - bottom) / 8;
    const double magnitude = std::pow(10.0, std::floor(std::log10(least)));
    double step = 10 * magnitude;
    for (const double m : {1.0, 2.0, 2.5, 5.0}) {
        // Whole-number labels: no step of 2.5 under 10.
        if (m * magnitude >= least && (m != 2.5 || magnitude >= 10)) {
            step = m * magnitude;
            break;
        }
    }
    const double from = std::floor(bottom / step) * step;
    const double to = std::ceil(top / step) * step;
    axis->setRange(from, to);
    axis->setTickCount(int(std::lround((to - from) / step)) + 1);
}

// The axis keeps each category once and drops empty ones, yet every row needs a
// place of its own. A repeated or empty text is made distinct by zero-width
// spaces after it, which lay out and draw as nothing: the label reads as sent.
QStringList axisCategories(const QStringList& texts) {
    const QChar mark(0x200B);
    QStringList keys;
    keys.reserve(texts.size());
    QSet<QString> taken;
    for (const QString& text : texts) {
        QString key = text.isEmpty() ? QString(mark) : text;
        while (taken.contains(key)) {
            key += mark;
        }
        taken.insert(key);
        keys.append(key);
    }
    return keys;
}

// The pixels taken on the chart (labels placed, points), a bit each: testing a
// place costs the words its rows span, however crowded the chart (a report of
// many years has thousands of points).
class TakenSpace {
public:
    explicit TakenSpace(const QRectF& area)
        : m_origin(area.topLeft()),
          m_width(std::max(0, int(std::ceil(area.width())))),
          m_height(std::max(0, int(std::ceil(area.height())))),
          m_words((m_width + 63) / 64),
          m_bits(size_t(m_words) * size_t(m_height), 0) {}

    bool isFree(const QRectF& r) const {
        bool free = true;
        forWords(r, [&](size_t word, quint64 mask) { free = free && !(m_bits[word] & mask); });
        return free;
    }
    void take(const QRectF& r) {
        forWords(r, [&](size_t word, quint64 mask) { m_bits[word] |= mask; });
    }

private:
    // Each word of the pixels `r` covers, with the mask of those pixels in it.
    template <typename F>
    void forWords(const QRectF& r, F f) const {
        const int left = std::max(0, int(std::floor(r.left() - m_origin.x())));
        const int right = std::min(m_width, int(std::ceil(r.right() - m_origin.x())));
        const int top = std::max(0, int(std::floor(r.top() - m_origin.y())));
        const int bottom = std::min(m_height, int(std::ceil(r.bottom() - m_origin.y())));
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right;) {
                const int bit = x % 64;
                const int count = std::min(64 - bit, right - x);
                const quint64 mask = (count == 64 ? ~quint64(0) : ((quint64(1) << count) - 1))
                                     << bit;
                f(size_t(y) * size_t(m_words) + size_t(x / 64), mask);
                x += count;
            }
        }
    }

    QPointF m_origin;
    int m_width;
    int m_height;
    int m_words;
    std::vector<quint64> m_bits;
};

// Where a label of `width` by `height` may stand around its point, nearest
// first: above (where it stands when there is room), below, beside above and
// below, level with the point, then a line further out.
QList<QPointF> labelPlaces(const QPointF& at, qreal width, qreal height) {
    constexpr qreal gap = 5;  // from the point's centre to the text's box
    const qreal line = height + 2;
    const qreal above = at.y() - gap - height;
    const qreal below = at.y() + gap;
    const qreal level = at.y() - height / 2;
    const qreal centred = at.x() - width / 2;
    const qreal right = at.x() + gap;
    const qreal left = at.x() - gap - width;
    return {{centred, above},        {centred, below},       {right, above},
            {left, above},           {right, below},         {left, below},
            {right, level},          {left, level},          {centred, above - line},
            {centred, below + line}, {right, above - line},  {left, above - line},
            {right, below + line},   {left, below + line}};
}

}  // namespace

LineChartView::LineChartView(const QString& title, QWidget* parent) : QChartView(parent) {
    setObjectName(QStringLiteral("lineChart"));
    setRenderHint(QPainter::Antialiasing);
    // The view comes with a chart of its own; a chart set in its place would leave
    // that one behind, so it is the one configured.
    QChart* chart = this->chart();
    chart->setTitle(title);
    chart->legend()->setVisible(true);
    chart->legend()->setAlignment(Qt::AlignBottom);
    m_x = new QBarCategoryAxis;
    m_y = new QValueAxis;
    // Whole numbers, never "1.5e+06".
    m_y->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(m_x, Qt::AlignBottom);
    chart->addAxis(m_y, Qt::AlignLeft);
    clearData();
}

void LineChartView::setData(const QStringList& categories, const QList<Series>& series) {
    QChart* c = chart();
    for (QLineSeries* line : std::as_const(m_lines)) {
        c->removeSeries(line);
        delete line;
    }
    m_lines.clear();
    m_categories = categories;
    m_series = series;
    m_x->clear();
    // An empty axis still needs a category to lay itself out. Row i stands at x = i.
    m_x->append(axisCategories(categories.isEmpty() ? QStringList{QString()} : categories));
    for (const Series& s : series) {
        auto* line = new QLineSeries;
        line->setName(s.name);
        QPen pen(s.color);
        pen.setWidth(2);
        line->setPen(pen);
        line->setColor(s.color);
        line->setPointsVisible(true);
        for (int i = 0; i < s.values.size() && i < categories.size(); ++i) {
            if (s.values[i]) {
                // A category axis puts category i at x = i.
                line->append(i, double(*s.values[i]));
            }
        }
        c->addSeries(line);
        line->attachAxis(m_x);
        line->attachAxis(m_y);
        m_lines.append(line);
    }
    fitRange(m_y, series);
    ++m_generation;
    viewport()->update();
}

void LineChartView::clearData() {
    QList<Series> empty = m_series;
    for (Series& s : empty) {
        s.values.clear();
    }
    setData({}, empty);
}

void LineChartView::setPointLabelsVisible(bool visible) {
    m_pointLabels = visible;
    viewport()->update();
}

QStringList LineChartView::pointLabels() const {
    QStringList texts;
    for (const DrawnLabel& label : drawnLabels()) {
        texts << label.text;
    }
    return texts;
}

QList<LineChart::DrawnLabel> LineChartView::drawnLabels() const {
    // Labels drawn for earlier data are no longer on the chart.
    return m_pointLabels && m_labels.generation == m_generation ? m_labels.drawn
                                                                : QList<DrawnLabel>();
}

QPoint LineChartView::pointPosition(int series, int category) const {
    const std::optional<qint64> v = m_series.value(series).values.value(category);
    if (!v || series >= m_lines.size()) {
        return {};
    }
    const QPointF inChart = chart()->mapToPosition(QPointF(category, double(*v)), m_lines[series]);
    return mapFromScene(chart()->mapToScene(inChart));
}

QString LineChartView::tooltipAt(const QPoint& viewPos) const {
    double best = std::numeric_limits<double>::max();
    QString text;
    for (int s = 0; s < m_series.size(); ++s) {
        for (int i = 0; i < m_series[s].values.size() && i < m_categories.size(); ++i) {
            if (!m_series[s].values[i]) {
                continue;
            }
            const QPoint at = pointPosition(s, i);
            const double d = std::hypot(at.x() - viewPos.x(), at.y() - viewPos.y());
            if (d < best) {
                best = d;
                text = tooltipOf(s, i);
            }
        }
    }
    return text;
}

QString LineChartView::tooltipOf(int series, int category) const {
    const std::optional<qint64> v = m_series.value(series).values.value(category);
    return m_series.value(series).name + QStringLiteral("\n") + m_categories.value(category) +
           QStringLiteral(" : ") + (v ? QString::number(*v) : QString());
}

void LineChartView::drawForeground(QPainter* painter, const QRectF& rect) {
    QChartView::drawForeground(painter, rect);
    if (!m_pointLabels || m_lines.isEmpty() || m_categories.isEmpty()) {
        return;
    }
    QChart* c = chart();
    const QRectF plot = c->mapToScene(c->plotArea()).boundingRect();
    const QRectF scene = sceneRect();
    const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    if (m_labels.generation != m_generation || m_labels.plot != plot || m_labels.scene != scene ||
        m_labels.dpr != dpr) {
        QPixmap pixmap((scene.size() * dpr).toSize());
        pixmap.setDevicePixelRatio(dpr);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.translate(-scene.topLeft());
        Placed placed = paintPointLabels(&p, plot);
        p.end();
        m_labels = {pixmap,       plot, scene, dpr, m_generation, std::move(placed.drawn),
                    std::move(placed.hidden)};
    }
    painter->drawPixmap(scene.topLeft(), m_labels.pixmap);
}

LineChartView::Placed LineChartView::paintPointLabels(QPainter* painter,
                                                      const QRectF& plot) const {
    // Labels are digits and a sign only: each character is drawn once per
    // colour and then copied, far cheaper than laying out thousands of texts.
    QFont font = painter->font();
    font.setPixelSize(10);
    const QFontMetrics metrics(font);
    const qreal dpr = painter->device()->devicePixelRatioF();
    const QString characters = QStringLiteral("0123456789-");
    struct Glyphs {
        QPixmap pixmaps[11];
        int advance[11];
    };
    const auto glyphsOf = [&](const QColor& color) {
        Glyphs g;
        for (int k = 0; k < characters.size(); ++k) {
            g.advance[k] = metrics.horizontalAdvance(characters[k]);
            QPixmap pixmap(QSize(g.advance[k] + 1, metrics.height()) * dpr);
            pixmap.setDevicePixelRatio(dpr);
            pixmap.fill(Qt::transparent);
            QPainter p(&pixmap);
            p.setFont(font);
            p.setPen(color);
            p.drawText(QPointF(0, metrics.ascent()), QString(characters[k]));
            g.pixmaps[k] = pixmap;
        }
        return g;
    };
    const auto glyphOf = [](char c) { return c == '-' ? 10 : c - '0'; };

    // Every point on the plot, with its label's text and width.
    struct Label {
        int series;
        int category;
        QPointF at;
        char digits[24];
        int length;
        int width;
    };
    QChart* c = chart();
    QList<Label> labels;
    QList<Glyphs> glyphs;
    for (int s = 0; s < m_series.size() && s < m_lines.size(); ++s) {
        glyphs.append(glyphsOf(m_series[s].color.darker(130)));
        const QList<std::optional<qint64>>& values = m_series[s].values;
        for (int i = 0; i < values.size() && i < m_categories.size(); ++i) {
            if (!values[i]) {
                continue;
            }
            Label label{s, i, c->mapToScene(c->mapToPosition(QPointF(i, double(*values[i])),
                                                             m_lines[s])),
                        {}, 0, 0};
            // Only a point on the plot gets its label.
            if (!plot.adjusted(-1, -1, 1, 1).contains(label.at)) {
                continue;
            }
            label.length = std::snprintf(label.digits, sizeof label.digits, "%lld",
                                         qlonglong(*values[i]));
            for (int k = 0; k < label.length; ++k) {
                label.width += glyphs[s].advance[glyphOf(label.digits[k])];
            }
            labels.append(label);
        }
    }

    // Each label takes the nearest place that covers no other label and no
    // point, inside the plot (with a little room above it and at its sides), in
    // the series' order: a label with no such place is left for the pointer.
    TakenSpace points(sceneRect());
    TakenSpace taken(sceneRect());  // by labels
    constexpr qreal marker = 4;     // a point's radius, with a little room
    for (const Label& label : std::as_const(labels)) {
        points.take(QRectF(label.at - QPointF(marker, marker), QSizeF(2 * marker, 2 * marker)));
    }
    // The series' lines, a pixel or so either side: a label that can stand
    // clear of them does.
    TakenSpace lines(sceneRect());
    for (int s = 0; s < m_series.size() && s < m_lines.size(); ++s) {
        std::optional<QPointF> last;
        const QList<std::optional<qint64>>& values = m_series[s].values;
        for (int i = 0; i < values.size() && i < m_categories.size(); ++i) {
            if (!values[i]) {
                continue;
            }
            const QPointF at =
                c->mapToScene(c->mapToPosition(QPointF(i, double(*values[i])), m_lines[s]));
            if (last) {
                const QPointF d = at - *last;
                const int steps =
                    std::max(1, int(std::ceil(std::max(std::abs(d.x()), std::abs(d.y())))));
                for (int k = 0; k <= steps; ++k) {
                    const QPointF p = *last + d * (qreal(k) / steps);
                    lines.take(QRectF(p - QPointF(1.5, 1.5), QSizeF(3, 3)));
                }
            }
            last = at;
        }
    }
    const QRectF room = plot.adjusted(-40, -20, 40, 0) & sceneRect();
    const qreal height = metrics.height();
    Placed placed;
    for (const Label& label : std::as_const(labels)) {
        const QString text = QString::fromLatin1(label.digits, label.length);
        const QPoint at = mapFromScene(label.at);
        std::optional<QRectF> box;
        const QList<QPointF> places = labelPlaces(label.at, label.width, height);
        // Clear of the lines where it can be; else over a line, rather than not at all.
        for (const bool clearOfLines : {true, false}) {
            for (const QPointF& place : places) {
                const QRectF candidate(place, QSizeF(label.width, height));
                // A space apart from other labels, so neighbouring numbers do not
                // read as one.
                if (room.contains(candidate) && points.isFree(candidate) &&
                    taken.isFree(candidate.adjusted(-4, -1, 4, 1)) &&
                    (!clearOfLines || lines.isFree(candidate))) {
                    box = candidate;
                    break;
                }
            }
            if (box) {
                break;
            }
        }
        if (!box) {
            placed.hidden.append({label.series, label.category, text, at, QRect()});
            continue;
        }
        taken.take(*box);
        // A line that still runs under it passes behind a light backing.
        if (!lines.isFree(*box)) {
            painter->fillRect(box->adjusted(-2, 0, 2, 0), QColor(255, 255, 255, 230));
        }
        qreal x = box->left();
        for (int k = 0; k < label.length; ++k) {
            const int g = glyphOf(label.digits[k]);
            painter->drawPixmap(QPointF(x, box->top()), glyphs[label.series].pixmaps[g]);
            x += glyphs[label.series].advance[g];
        }
        placed.drawn.append({label.series, label.category, text, at,
                             mapFromScene(*box).boundingRect()});
    }
    return placed;
}

// The values left without their labels show as the tooltip of the pointer
// resting on their points (where points coincide, each of them).
bool LineChartView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip && m_pointLabels &&
        m_labels.generation == m_generation) {
        const auto* help = static_cast<QHelpEvent*>(event);
        QStringList texts;
        for (const DrawnLabel& label : std::as_const(m_labels.hidden)) {
            if ((label.at - help->pos()).manhattanLength() <= 8) {
                texts << tooltipOf(label.series, label.category);
            }
        }
        if (!texts.isEmpty()) {
            QToolTip::showText(help->globalPos(), texts.join(u'\n'), viewport());
            return true;
        }
    }
    return QChartView::viewportEvent(event);
}

// On the release, which ends the click: a tooltip shown at the press would be
// hidden by it.
void LineChartView::mouseReleaseEvent(QMouseEvent* event) {
    QChartView::mouseReleaseEvent(event);
    const QString text = tooltipAt(event->position().toPoint());
    if (!text.isEmpty()) {
        QToolTip::showText(event->globalPosition().toPoint(), text, this);
    }
}
