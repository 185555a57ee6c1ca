/*
 * Draws a fixed set of line icons with QPainter and caches the results. draw() strokes one icon on
 * a 24-unit grid. paint() prepares a transparent pixmap scaled to the requested size and pixel
 * ratio, then calls draw(). pixmap() and icon() look up, or fill on a miss, two hashes in one
 * application-owned cache keyed by icon, colour, size and ratio. icon() builds its QIcon from
 * pixmap(), so both hashes hold the same rendering.
 */
#include "widgets/icons.h"

#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace Icons {
namespace {

// Every icon is drawn on a 24 x 24 grid with a 2-unit stroke.
void draw(QPainter& p, Icon icon) {
    switch (icon) {
        case Icon::Back:
            // A shaft from right to left, with a chevron whose tip meets the shaft's end at (4,
            // 12).
            p.drawLine(QPointF(20, 12), QPointF(4, 12));
            p.drawPolyline(QPolygonF({{11, 5}, {4, 12}, {11, 19}}));
            break;
        case Icon::Menu:
            // Three full-width bars, 6 units apart.
            for (int y : {6, 12, 18}) {
                p.drawLine(QPointF(3, y), QPointF(21, y));
            }
            break;
        case Icon::Email:
            p.drawRoundedRect(QRectF(3, 5, 18, 14), 2, 2);
            // The flap runs from both top corners down to the centre at (12, 13).
            p.drawPolyline(QPolygonF({{3, 7}, {12, 13}, {21, 7}}));
            break;
        case Icon::Lock:
            p.drawRoundedRect(QRectF(5, 11, 14, 10), 2, 2);
            // Angles are in sixteenths of a degree: start 0 with a span of 180*16 draws the upper
            // half of an 8 x 12 ellipse centred at y 10. This is the shackle, whose ends sit at
            // (8, 10) and (16, 10).
            p.drawArc(QRectF(8, 4, 8, 12), 0, 180 * 16);
            // Short legs join the shackle's ends at y 10 to the body's top edge at y 11.
            p.drawLine(QPointF(8, 10), QPointF(8, 11));
            p.drawLine(QPointF(16, 10), QPointF(16, 11));
            break;
        case Icon::Bell: {
            QPainterPath bell;
            // Straight sides rise from the rim at y 17 to y 11, and two cubic curves form the
            // dome, peaking at (12, 5).
            bell.moveTo(6, 17);
            bell.lineTo(6, 11);
            bell.cubicTo(6, 7, 8.5, 5, 12, 5);
            bell.cubicTo(15.5, 5, 18, 7, 18, 11);
            bell.lineTo(18, 17);
            bell.closeSubpath();
            p.drawPath(bell);
            // The rim reaches 2 units past each side of the body.
            p.drawLine(QPointF(4, 17), QPointF(20, 17));
            // Start and span of 180*16 draw the lower half of a 4-unit circle hanging below the
            // rim.
            p.drawArc(QRectF(10, 17, 4, 4), 180 * 16, 180 * 16);
            break;
        }
        case Icon::Chat: {
            QPainterPath bubble;
            // The bubble is a rounded path; the tail is an open polyline from its bottom edge at y
            // 17, so no line crosses the tail's base.
            bubble.addRoundedRect(QRectF(3, 4, 18, 13), 3, 3);
            p.drawPath(bubble);
            p.drawPolyline(QPolygonF({{8, 17}, {7, 21}, {12, 17}}));
            break;
        }
        case Icon::Logout:
            // An open bracket for the door, then an arrow from inside it out to the right.
            p.drawPolyline(QPolygonF({{10, 4}, {4, 4}, {4, 20}, {10, 20}}));
            p.drawLine(QPointF(9, 12), QPointF(20, 12));
            p.drawPolyline(QPolygonF({{16, 8}, {20, 12}, {16, 16}}));
            break;
        case Icon::Shop:
            // The awning is a closed trapezoid from y 4 down to y 9, with the walls beneath it and
            // a door rising from the floor at y 20.
            p.drawPolyline(QPolygonF({{3, 9}, {5, 4}, {19, 4}, {21, 9}, {3, 9}}));
            p.drawRect(QRectF(5, 9, 14, 11));
            p.drawRect(QRectF(10, 14, 4, 6));
            break;
        case Icon::Office:
            p.drawRect(QRectF(5, 3, 14, 18));
            // Six short dashes in two columns, at y 7, 11 and 15.
            for (int y : {7, 11, 15}) {
                p.drawLine(QPointF(9, y), QPointF(10, y));
                p.drawLine(QPointF(14, y), QPointF(15, y));
            }
            break;
        case Icon::List:
            for (int y : {6, 12, 18}) {
                // With the round-capped 2-unit pen, drawPoint makes a dot 2 units across, used
                // here as a bullet.
                p.drawPoint(QPointF(4, y));
                p.drawLine(QPointF(8, y), QPointF(21, y));
            }
            break;
        case Icon::Tag: {
            QPainterPath tag;
            // A five-sided outline with a square end at the top left and a point at (21, 12), and
            // a hole near that square end.
            tag.moveTo(3, 3);
            tag.lineTo(12, 3);
            tag.lineTo(21, 12);
            tag.lineTo(12, 21);
            tag.lineTo(3, 12);
            tag.closeSubpath();
            p.drawPath(tag);
            p.drawEllipse(QPointF(8, 8), 1.5, 1.5);
            break;
        }
        case Icon::Calculator:
            // A display box near the top, then six keys as dots in two rows of three.
            p.drawRoundedRect(QRectF(5, 2, 14, 20), 2, 2);
            p.drawRect(QRectF(8, 5, 8, 4));
            for (int y : {13, 17}) {
                for (int x : {9, 12, 15}) {
                    p.drawPoint(QPointF(x, y));
                }
            }
            break;
        case Icon::BarChart:
            // Three bars, 8, 14 and 11 units tall, all standing on y 20.
            p.drawRect(QRectF(4, 12, 4, 8));
            p.drawRect(QRectF(10, 6, 4, 14));
            p.drawRect(QRectF(16, 9, 4, 11));
            break;
        case Icon::Book:
            // The spine, then each cover as a polyline from the spine's top out and back to its
            // bottom.
            p.drawPolyline(QPolygonF({{12, 6}, {12, 20}}));
            p.drawPolyline(QPolygonF({{12, 6}, {8, 4}, {3, 4}, {3, 18}, {8, 18}, {12, 20}}));
            p.drawPolyline(QPolygonF({{12, 6}, {16, 4}, {21, 4}, {21, 18}, {16, 18}, {12, 20}}));
            break;
        case Icon::Camera:
            p.drawRoundedRect(QRectF(3, 7, 18, 13), 2, 2);
            // The bump on top runs from the body's top edge at y 7 up to y 4.
            p.drawPolyline(QPolygonF({{8, 7}, {10, 4}, {14, 4}, {16, 7}}));
            p.drawEllipse(QPointF(12, 13.5), 3.5, 3.5);
            break;
        case Icon::Image:
            p.drawRoundedRect(QRectF(3, 4, 18, 16), 2, 2);
            p.drawEllipse(QPointF(9, 9), 1.5, 1.5);
            // A ridge line from the left edge to the right edge, under a sun at (9, 9).
            p.drawPolyline(QPolygonF({{3, 18}, {9, 13}, {13, 16}, {16, 13}, {21, 17}}));
            break;
        case Icon::Phone: {
            QPainterPath phone;
            // One closed handset outline: straight edges for the earpiece and mouthpiece, and
            // cubic curves for the bend between them and the rounded corners.
            phone.moveTo(6, 3);
            phone.lineTo(9, 3);
            phone.lineTo(11, 8);
            phone.lineTo(8.5, 9.5);
            phone.cubicTo(9.5, 12, 12, 14.5, 14.5, 15.5);
            phone.lineTo(16, 13);
            phone.lineTo(21, 15);
            phone.lineTo(21, 18);
            phone.cubicTo(21, 19.5, 19.5, 21, 18, 21);
            phone.cubicTo(10, 20.5, 3.5, 14, 3, 6);
            phone.cubicTo(3, 4.5, 4.5, 3, 6, 3);
            p.drawPath(phone);
            break;
        }
        case Icon::Search:
            // The lens has radius 6 centred at (10, 10), so its rim along the diagonal is at about
            // 14.24. The handle starts at 14.5, just outside the rim.
            p.drawEllipse(QPointF(10, 10), 6, 6);
            p.drawLine(QPointF(14.5, 14.5), QPointF(20, 20));
            break;
        case Icon::Close:
            // Two diagonals crossing at the grid's centre.
            p.drawLine(QPointF(6, 6), QPointF(18, 18));
            p.drawLine(QPointF(18, 6), QPointF(6, 18));
            break;
        case Icon::Home:
            // The roof peaks at (12, 3); the walls start at y 9.5, below the roof's ends at y 11.
            p.drawPolyline(QPolygonF({{3, 11}, {12, 3}, {21, 11}}));
            p.drawPolyline(QPolygonF({{5, 9.5}, {5, 20}, {19, 20}, {19, 9.5}}));
            p.drawRect(QRectF(10, 14, 4, 6));
            break;
        case Icon::Delete:
            // The lid line, the handle above it, the tapering bin, and two slats inside it.
            p.drawLine(QPointF(4, 6), QPointF(20, 6));
            p.drawPolyline(QPolygonF({{9, 6}, {9, 3}, {15, 3}, {15, 6}}));
            p.drawPolyline(QPolygonF({{6, 6}, {7, 21}, {17, 21}, {18, 6}}));
            p.drawLine(QPointF(10, 10), QPointF(10, 17));
            p.drawLine(QPointF(14, 10), QPointF(14, 17));
            break;
        case Icon::Plus:
            p.drawLine(QPointF(12, 4), QPointF(12, 20));
            p.drawLine(QPointF(4, 12), QPointF(20, 12));
            break;
        case Icon::Password:
            // Three starred characters over an underline, as a masked entry shows.
            for (int x : {5, 12, 19}) {
                // Each star is a vertical stroke from 7 to 13 and two diagonals crossing it at (x,
                // 10), each reaching 2.6 units to either side.
                p.drawLine(QPointF(x, 7), QPointF(x, 13));
                p.drawLine(QPointF(x - 2.6, 8.5), QPointF(x + 2.6, 11.5));
                p.drawLine(QPointF(x - 2.6, 11.5), QPointF(x + 2.6, 8.5));
            }
            p.drawLine(QPointF(3, 19), QPointF(21, 19));
            break;
        case Icon::Edit: {
            QPainterPath pencil;
            pencil.moveTo(4, 20);
            pencil.lineTo(5, 15);
            pencil.lineTo(16, 4);
            pencil.lineTo(20, 8);
            pencil.lineTo(9, 19);
            pencil.closeSubpath();
            p.drawPath(pencil);
            p.drawLine(QPointF(13.5, 6.5), QPointF(17.5, 10.5));
            break;
        }
        case Icon::Copy:
            // The front sheet.
            p.drawRoundedRect(QRectF(8, 8, 12, 13), 2, 2);
            // The back sheet shows only where the front sheet does not cover it: its edges stop at
            // x 8 and y 8.
            p.drawPolyline(QPolygonF({{16, 8}, {16, 3}, {4, 3}, {4, 17}, {8, 17}}));
            break;
        case Icon::Smiley:
            p.drawEllipse(QPointF(12, 12), 9, 9);
            p.drawPoint(QPointF(9, 10));
            p.drawPoint(QPointF(15, 10));
            // Start 200 degrees with a span of 140 draws the lower arc of an 8 x 6 ellipse, from
            // 200 to 340 degrees: the smile.
            p.drawArc(QRectF(8, 10, 8, 6), 200 * 16, 140 * 16);
            break;
        case Icon::Send: {
            QPainterPath plane;
            // The plane's outline runs to its tip at (21, 12), then back in to a notch at (6, 12).
            plane.moveTo(3, 4);
            plane.lineTo(21, 12);
            plane.lineTo(3, 20);
            plane.lineTo(6, 12);
            plane.closeSubpath();
            p.drawPath(plane);
            // A fold line from the notch toward the tip, stopping short of it.
            p.drawLine(QPointF(6, 12), QPointF(13, 12));
            break;
        }
        case Icon::QrCode:
            // Three corner squares and a few modules.
            for (const QPointF corner : {QPointF(3, 3), QPointF(14, 3), QPointF(3, 14)}) {
                // Each finder square is 7 units wide, with a dot at its centre.
                p.drawRect(QRectF(corner, QSizeF(7, 7)));
                p.drawPoint(corner + QPointF(3.5, 3.5));
            }
            // Five dots fill the corner left open at the bottom right.
            p.drawPoint(QPointF(15, 15));
            p.drawPoint(QPointF(20, 15));
            p.drawPoint(QPointF(17.5, 17.5));
            p.drawPoint(QPointF(15, 20));
            p.drawPoint(QPointF(20, 20));
            break;
        case Icon::Download:
            // An arrow down into a tray.
            p.drawLine(QPointF(12, 3), QPointF(12, 15));
            p.drawPolyline(QPolygonF({{7, 10}, {12, 15}, {17, 10}}));
            p.drawPolyline(QPolygonF({{4, 15}, {4, 20}, {20, 20}, {20, 15}}));
            break;
        case Icon::Cart:
            // The handle, then the basket's bottom and back, and the top edge running back to x 6;
            // the wheels sit below at y 20.
            p.drawPolyline(QPolygonF({{2, 4}, {5, 4}, {8, 16}, {19, 16}, {21, 7}, {6, 7}}));
            p.drawEllipse(QPointF(9, 20), 1.5, 1.5);
            p.drawEllipse(QPointF(18, 20), 1.5, 1.5);
            break;
        case Icon::Minus:
            p.drawLine(QPointF(4, 12), QPointF(20, 12));
            break;
        case Icon::Person:
            p.drawEllipse(QPointF(12, 8), 4, 4);
            // The upper half of a 16 x 14 ellipse centred at y 21: the shoulders rise from y 21 to
            // y 14 under the head.
            p.drawArc(QRectF(4, 14, 16, 14), 0, 180 * 16);
            break;
        case Icon::Money:
            // A banknote with its middle circle.
            p.drawRect(QRectF(2, 6, 20, 12));
            p.drawEllipse(QPointF(12, 12), 3, 3);
            p.drawPoint(QPointF(5.5, 12));
            p.drawPoint(QPointF(18.5, 12));
            break;
        case Icon::Card:
            // A card with its stripe.
            p.drawRoundedRect(QRectF(2, 5, 20, 14), 2, 2);
            p.drawLine(QPointF(2, 9.5), QPointF(22, 9.5));
            p.drawLine(QPointF(5, 15), QPointF(10, 15));
            break;
        case Icon::Eye: {
            // An outlined eye: the lids meet at the corners, the pupil a ring.
            QPainterPath lids;
            lids.moveTo(2, 12);
            // With control points at y 2 and y 22, each quadratic's midpoint lands at (12 + 2*2 +
            // 12) / 4 = 7 and at 17, so the eye is 10 units tall.
            lids.quadTo(12, 2, 22, 12);
            lids.quadTo(12, 22, 2, 12);
            p.drawPath(lids);
            p.drawEllipse(QPointF(12, 12), 3, 3);
            break;
        }
        case Icon::Calendar:
            // A leaf with its two rings and a row of days.
            p.drawRoundedRect(QRectF(3, 5, 18, 16), 2, 2);
            p.drawLine(QPointF(3, 10), QPointF(21, 10));
            p.drawLine(QPointF(8, 3), QPointF(8, 7));
            p.drawLine(QPointF(16, 3), QPointF(16, 7));
            p.drawPoint(QPointF(8, 15));
            p.drawPoint(QPointF(12, 15));
            p.drawPoint(QPointF(16, 15));
            break;
        case Icon::Backspace:
            // A key pointing left with a cross in it.
            p.drawPolygon(QPolygonF({{8, 5}, {21, 5}, {21, 19}, {8, 19}, {2, 12}}));
            p.drawLine(QPointF(11, 9), QPointF(17, 15));
            p.drawLine(QPointF(17, 9), QPointF(11, 15));
            break;
        case Icon::Check:
            // A short stroke down to (9.5, 18), then a long one up to (20, 6).
            p.drawPolyline(QPolygonF({{4, 12.5}, {9.5, 18}, {20, 6}}));
            break;
    }
}

QPixmap paint(Icon icon, const QColor& color, int size, qreal dpr) {
    // The pixmap's device size is size * dpr: size 24 at ratio 2 gives 48 x 48 pixels, shown as 24
    // logical pixels.
    QPixmap pm(QSize(size, size) * dpr);
    pm.setDevicePixelRatio(dpr);
    // Filled transparent, so only the strokes cover what lies beneath the icon.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Scaling maps the 24-unit grid onto size logical pixels. The pen width scales too, so strokes
    // are 1.5 pixels wide at size 18.
    p.scale(size / 24.0, size / 24.0);
    p.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // No brush, so closed shapes such as the tag or the backspace key are drawn as outlines only.
    p.setBrush(Qt::NoBrush);
    draw(p, icon);
    return pm;
}

// Each (icon, colour, size, pixel ratio) is painted once and shared. Qt's pixmap
// cache keeps the renderings of an icon under the key of its pixmap: a fresh
// pixmap per button would leave one more entry behind every screen built. The
// cache belongs to the application, so no pixmap outlives the window system.
class Cache : public QObject {
public:
    struct Key {
        int icon;
        QRgb color;
        int size;
        qreal dpr;
        // Equality compares all four fields; the ratio is compared exactly as a qreal.
        friend bool operator==(const Key&, const Key&) = default;
        friend size_t qHash(const Key& k, size_t seed = 0) {
            // Hashes the same four fields that == compares, as QHash requires.
            return qHashMulti(seed, k.icon, k.color, k.size, k.dpr);
        }
    };

    static Cache& instance() {
        // The QPointer turns null when the application deletes the cache, so a later call builds a
        // fresh one instead of using a deleted object. Made before any application exists, the
        // cache stays unparented.
        static QPointer<Cache> cache;
        if (!cache) {
            cache = new Cache;
            if (QCoreApplication* app = QCoreApplication::instance()) {
                cache->setParent(app);
            }
        }
        return *cache;
    }

    QHash<Key, QPixmap> pixmaps;
    QHash<Key, QIcon> icons;
};

}  // namespace

QPixmap pixmap(Icon icon, const QColor& color, int size, qreal dpr) {
    // The colour is keyed by its rgba() value, alpha included, so equal colours built in other
    // colour specs share an entry.
    const Cache::Key key{int(icon), color.rgba(), size, dpr};
    QHash<Cache::Key, QPixmap>& pixmaps = Cache::instance().pixmaps;
    auto it = pixmaps.constFind(key);
    if (it == pixmaps.cend()) {
        // On a miss the icon is painted and inserted, and insert's iterator is taken, so both
        // paths return through it.
        it = pixmaps.insert(key, paint(icon, color, size, dpr));
    }
    // Returns a copy of the cached QPixmap, which Qt shares implicitly rather than painting again.
    return *it;
}

QIcon icon(Icon which, const QColor& color, int size) {
    // Without a QGuiApplication the ratio is 1.0. Otherwise the application's ratio is used, so at
    // 1.5 a size-24 icon is painted 36 pixels square.
    const qreal dpr = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    const Cache::Key key{int(which), color.rgba(), size, dpr};
    QHash<Cache::Key, QIcon>& icons = Cache::instance().icons;
    auto it = icons.constFind(key);
    if (it == icons.cend()) {
        // The QIcon wraps the pixmap from pixmap(), so one rendering backs both hashes.
        it = icons.insert(key, QIcon(pixmap(which, color, size, dpr)));
    }
    return *it;
}

}  // namespace Icons
