#include "widgets/row_number.h"

#include <QFontMetricsF>
#include <QPainter>
#include <array>
#include <cmath>
#include <optional>

#include "widgets/theme.h"

namespace {

// Room the circle keeps beside its number, and the pill beside its own.
constexpr qreal kCircleInset = 4;
constexpr qreal kPillInset = 6;

struct Fit {
    qreal grow = 0;
    QFont font;
};

// By the number of digits (digits are all as wide), for the font and circle
// last asked for: a list asks for one of each.
Fit fit(int circle, int digits, const QFont& font) {
    struct Fitted {
        QFont font;
        int circle = 0;
        std::array<std::optional<Fit>, 24> byDigits;
    };
    // Kept for the program's life: a font outliving the application is not
    // safe to destroy.
    static auto* fitted = new Fitted;
    if (fitted->circle != circle || !(fitted->font == font)) {
        fitted->font = font;
        fitted->circle = circle;
        fitted->byDigits.fill(std::nullopt);
    }
    std::optional<Fit>& known =
        fitted->byDigits[std::min<size_t>(size_t(digits), fitted->byDigits.size() - 1)];
    if (known) {
        return *known;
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
    known = f;
    return f;
}

}  // namespace

namespace RowNumber {

Look look(const QRect& circle, int number, const QFont& font) {
    int digits = 1;
    for (qint64 rest = qint64(number) / 10; rest != 0; rest /= 10) {
        ++digits;
    }
    const Fit f = fit(circle.width(), digits, font);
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
