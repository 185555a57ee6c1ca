#include "widgets/row_number.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <cmath>

#include "widgets/theme.h"

namespace {

// Room the circle keeps beside its number, and the pill beside its own.
constexpr qreal kCircleInset = 4;
constexpr qreal kPillInset = 6;

struct Fit {
    qreal grow = 0;
    QFont font;
};

// By the font and the number of digits: digits are all as wide.
Fit fit(int circle, int digits, const QFont& font) {
    static QHash<QString, Fit> fits;
    const QString key = font.key() + QLatin1Char('/') + QString::number(circle) + QLatin1Char('/') +
                        QString::number(digits);
    if (const auto found = fits.constFind(key); found != fits.constEnd()) {
        return *found;
    }
    const QString widest(digits, QLatin1Char('0'));
    Fit f{0, font};
    qreal width = QFontMetricsF(f.font).horizontalAdvance(widest);
    if (width > circle - 2 * kCircleInset) {
        const qreal most = circle + 2 * RowNumber::kGrowth - 2 * kPillInset;
        while (width > most && f.font.pixelSize() > RowNumber::kSmallest) {
            f.font.setPixelSize(f.font.pixelSize() - 1);
            width = QFontMetricsF(f.font).horizontalAdvance(widest);
        }
        f.grow =
            std::min<qreal>(RowNumber::kGrowth, std::ceil((width + 2 * kPillInset - circle) / 2));
    }
    fits.insert(key, f);
    return f;
}

}  // namespace

namespace RowNumber {

Look look(const QRect& circle, int number, const QFont& font) {
    const Fit f = fit(circle.width(), int(QString::number(number).size()), font);
    return {QRectF(circle).adjusted(-f.grow, 0, f.grow, 0), f.font};
}

void paint(QPainter* p, const QRect& circle, int number, const QFont& font) {
    const Look l = look(circle, number, font);
    p->setBrush(Theme::primary());
    if (l.shape == QRectF(circle)) {
        p->drawEllipse(circle);
    } else {
        const qreal radius = l.shape.height() / 2;
        p->drawRoundedRect(l.shape, radius, radius);
    }
    p->setPen(Qt::white);
    p->setFont(l.font);
    p->drawText(l.shape, Qt::AlignCenter | Qt::TextDontClip, QString::number(number));
}

}  // namespace RowNumber
