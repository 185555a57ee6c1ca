#include "modules/charts/line_chart_view.h"

#include <QBarCategoryAxis>
#include <QChart>
#include <QFontMetrics>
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

namespace {

// The value axis runs from 0 (or the lowest value below it) to a little above
// the highest, so the labels over the top points stay inside.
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
    const double room = double(high - low) * 0.1;
    axis->setRange(double(low) - (low < 0 ? room : 0.0), double(high) + room);
    axis->applyNiceNumbers();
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
                text = m_series[s].name + QStringLiteral("\n") + m_categories[i] +
                       QStringLiteral(" : ") + QString::number(*m_series[s].values[i]);
            }
        }
    }
    return text;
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
        p.setClipRect(plot.adjusted(-40, -20, 40, 0));
        QList<DrawnLabel> drawn = paintPointLabels(&p, plot);
        p.end();
        m_labels = {pixmap, plot, scene, dpr, m_generation, std::move(drawn)};
    }
    painter->drawPixmap(scene.topLeft(), m_labels.pixmap);
}

QList<LineChart::DrawnLabel> LineChartView::paintPointLabels(QPainter* painter,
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
    QChart* c = chart();
    QList<DrawnLabel> drawn;
    for (int s = 0; s < m_series.size() && s < m_lines.size(); ++s) {
        const Glyphs glyphs = glyphsOf(m_series[s].color.darker(130));
        const QList<std::optional<qint64>>& values = m_series[s].values;
        for (int i = 0; i < values.size() && i < m_categories.size(); ++i) {
            if (!values[i]) {
                continue;
            }
            const QPointF at =
                c->mapToScene(c->mapToPosition(QPointF(i, double(*values[i])), m_lines[s]));
            // Only a point on the plot gets its label.
            if (!plot.adjusted(-1, -1, 1, 1).contains(at)) {
                continue;
            }
            char digits[24];
            const int n = std::snprintf(digits, sizeof digits, "%lld", qlonglong(*values[i]));
            int width = 0;
            for (int k = 0; k < n; ++k) {
                width += glyphs.advance[digits[k] == '-' ? 10 : digits[k] - '0'];
            }
            qreal x = at.x() - width / 2.0;
            const qreal top = at.y() - 6 - metrics.ascent();
            for (int k = 0; k < n; ++k) {
                const int g = digits[k] == '-' ? 10 : digits[k] - '0';
                painter->drawPixmap(QPointF(x, top), glyphs.pixmaps[g]);
                x += glyphs.advance[g];
            }
            drawn.append({s, i, QString::fromLatin1(digits, n), mapFromScene(at)});
        }
    }
    return drawn;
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
