#pragma once

#include <QFont>
#include <QRectF>

class QPainter;

// A numbered row card's number, white on the pink circle at the row's start. A
// number too long for the circle (a sixth of a million rows and more, or four
// digits in a wide font) stands on a pill grown evenly from the circle into
// the card's padding and the gap before the texts, set smaller as far as it
// needs to fit.
namespace RowNumber {

// How far the pill reaches past the circle on each side, at most.
constexpr int kGrowth = 10;
// The smallest size a number is set in.
constexpr int kSmallest = 9;

struct Look {
    QRectF shape;  // the circle itself, or the pill
    QFont font;
};

// Where and in what `number` stands on `circle`, `font` being the numbers' own.
Look look(const QRect& circle, int number, const QFont& font);
void paint(QPainter* p, const QRect& circle, int number, const QFont& font);

}  // namespace RowNumber
