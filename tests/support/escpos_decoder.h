#pragma once
// Reads the bytes sent to a receipt printer back into what the paper shows,
// from the printer's command reference alone: initialise (ESC @), code page
// (ESC t), alignment (ESC a), bold (ESC E), character size (GS !), line feed
// and raster images (GS v 0). Any other byte is a failure, so a test sees a
// command it does not expect.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

namespace EscPosDecoder {

struct Line {
    QString text;
    int align = 0;        // 0 left, 1 centre, 2 right
    int widthScale = 1;   // 1 to 8
    int heightScale = 1;  // 1 to 8
    bool bold = false;
};

struct Raster {
    int widthBytes = 0;
    int height = 0;
    int align = 0;
    QByteArray data;  // height rows of widthBytes; MSB the leftmost dot, 1 black
    bool dot(int x, int y) const;
    int widthDots() const { return widthBytes * 8; }
};

struct Item {
    enum class Kind { Line, Raster };
    Kind kind = Kind::Line;
    Line line;
    Raster raster;
};

struct Decoded {
    QList<Item> items;  // in paper order
    int resets = 0;     // ESC @ seen
    QString error;      // set when a byte was not understood; items then stop there
    bool ok() const { return error.isEmpty(); }

    // One text per item: a line's text, or "[image WxH]" (dots) for a raster
    // (bands that follow one another make one image).
    QStringList texts() const;
    // The rasters, consecutive bands joined into one image each.
    QList<Raster> images() const;
};

Decoded decode(const QByteArray& bytes);

// The paper: 384 dots wide, 32 columns of a monospace font, lines wrapped at
// the printer's width, images at their alignment.
QImage paint(const Decoded& decoded);

}  // namespace EscPosDecoder
