#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Turns print steps into the bytes a 58 mm ESC/POS thermal printer takes:
// 384 dots, 32 columns of the normal font. Pure: no device, no state.
namespace EscPos {

constexpr int kDots = 384;
constexpr int kColumns = 32;
// Cheap printers take a raster of at most this many rows in one command.
constexpr int kBandRows = 256;

struct Step {
    enum class Kind { Text, Pair, Image, NewLine };
    Kind kind = Kind::NewLine;
    QString text;  // Text: the text; Pair: the left text
    QString right;
    int size = 1;
    int align = 0;
    QByteArray image;  // the bytes of an image file

    static Step line(QString text, int size, int align);
    static Step pair(QString left, QString right, int size);
    static Step picture(QByteArray bytes);
    static Step newLine();
};

// Sent once after every connect: reset, then the code page of the texts.
QByteArray initialize();

// The bytes of one step; empty for an image that cannot be decoded.
QByteArray encode(const Step& step);

// Size codes, the printer's character size (GS ! n):
//   0 and 1: normal; 2: double height; 3: double width and height;
//   4: double width; any other code prints normal-size text.
quint8 sizeByte(int sizeCode);
// Columns of one line at a size code: 32, or 16 in double width.
int columnsAt(int sizeCode);

// Text in code page 437; a character outside it prints as "?". Line breaks and
// tabs become blanks and other control characters "?", so a text never carries
// a command of its own.
QByteArray codePage437(const QString& text);

// What the paper shows of an image: flattened on white, scaled down (never up)
// to at most 384 dots wide, thresholded to black and white (8-bit grey, 0 or
// 255 only).
QImage monochrome(const QImage& image);
// An image as the paper shows it (see monochrome), sent centred as raster
// bands (GS v 0, 1 = black, the leftmost dot in the most significant bit).
QByteArray raster(const QImage& image);

}  // namespace EscPos
