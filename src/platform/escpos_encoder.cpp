/*
 * Turns receipt steps into ESC/POS printer bytes. Steps are built by the Step factories, and
 * encode dispatches on each step's kind. Text becomes alignment and character-size commands, then
 * code-page-437 bytes, then a line feed. A pair pads its left and right texts to the line width,
 * or splits them onto two lines when they don't fit. An image is flattened onto white, narrowed to
 * kDots if wider, thresholded to black and white, and sent as raster bands of at most kBandRows
 * rows. initialize gives the bytes that reset the printer.
 */
#include "platform/escpos_encoder.h"

#include <QPainter>

namespace EscPos {

namespace {

constexpr char kEsc = 0x1B;
constexpr char kGs = 0x1D;
constexpr char kLf = 0x0A;

// Code page 437 from 0x80 to 0xFF.
constexpr char16_t kUpperHalf[128] = {
    u'\u00C7', u'\u00FC', u'\u00E9', u'\u00E2', u'\u00E4', u'\u00E0', u'\u00E5', u'\u00E7',
    u'\u00EA', u'\u00EB', u'\u00E8', u'\u00EF', u'\u00EE', u'\u00EC', u'\u00C4', u'\u00C5',
    u'\u00C9', u'\u00E6', u'\u00C6', u'\u00F4', u'\u00F6', u'\u00F2', u'\u00FB', u'\u00F9',
    u'\u00FF', u'\u00D6', u'\u00DC', u'\u00A2', u'\u00A3', u'\u00A5', u'\u20A7', u'\u0192',
    u'\u00E1', u'\u00ED', u'\u00F3', u'\u00FA', u'\u00F1', u'\u00D1', u'\u00AA', u'\u00BA',
    u'\u00BF', u'\u2310', u'\u00AC', u'\u00BD', u'\u00BC', u'\u00A1', u'\u00AB', u'\u00BB',
    u'\u2591', u'\u2592', u'\u2593', u'\u2502', u'\u2524', u'\u2561', u'\u2562', u'\u2556',
    u'\u2555', u'\u2563', u'\u2551', u'\u2557', u'\u255D', u'\u255C', u'\u255B', u'\u2510',
    u'\u2514', u'\u2534', u'\u252C', u'\u251C', u'\u2500', u'\u253C', u'\u255E', u'\u255F',
    u'\u255A', u'\u2554', u'\u2569', u'\u2566', u'\u2560', u'\u2550', u'\u256C', u'\u2567',
    u'\u2568', u'\u2564', u'\u2565', u'\u2559', u'\u2558', u'\u2552', u'\u2553', u'\u256B',
    u'\u256A', u'\u2518', u'\u250C', u'\u2588', u'\u2584', u'\u258C', u'\u2590', u'\u2580',
    u'\u03B1', u'\u00DF', u'\u0393', u'\u03C0', u'\u03A3', u'\u03C3', u'\u00B5', u'\u03C4',
    u'\u03A6', u'\u0398', u'\u03A9', u'\u03B4', u'\u221E', u'\u03C6', u'\u03B5', u'\u2229',
    u'\u2261', u'\u00B1', u'\u2265', u'\u2264', u'\u2320', u'\u2321', u'\u00F7', u'\u2248',
    u'\u00B0', u'\u2219', u'\u00B7', u'\u221A', u'\u207F', u'\u00B2', u'\u25A0', u'\u00A0',
};

// The size is passed explicitly, so zero bytes in a command, as in ESC t 0, are kept.
QByteArray bytes(std::initializer_list<char> list) {
    return QByteArray(list.begin(), qsizetype(list.size()));
}

// Printable ASCII passes through. Line breaks and tabs become spaces, so a step stays on one
// printed line. Other characters are found by a linear scan of the table. Anything not found
// becomes '?', including every character above U+FFFF, which a char16_t entry cannot hold.
char toCodePage(char32_t c) {
    if (c >= 0x20 && c < 0x7F) {
        return char(c);
    }
    if (c == U'\n' || c == U'\r' || c == U'\t') {
        return ' ';
    }
    for (int i = 0; i < 128; ++i) {
        if (kUpperHalf[i] == c) {
            return char(0x80 + i);
        }
    }
    return '?';
}

// Any value other than 1 or 2 reads as 0, so align 5 prints left-aligned.
QByteArray alignment(int align) {
    // 0 left, 1 centre, 2 right; anything else reads as left.
    const char n = align == 1 || align == 2 ? char(align) : char(0);
    return bytes({kEsc, 'a', n});
}

QByteArray characterSize(int sizeCode) {
    return bytes({kGs, '!', char(sizeByte(sizeCode))});
}

// Low byte first, then high byte: 384 is written as 0x80, 0x01.
void appendWord(QByteArray& out, int value) {
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

}  // namespace

Step Step::line(QString text, int size, int align) {
    Step s;
    s.kind = Kind::Text;
    s.text = std::move(text);
    s.size = size;
    s.align = align;
    return s;
}

Step Step::pair(QString left, QString right, int size) {
    Step s;
    s.kind = Kind::Pair;
    s.text = std::move(left);
    s.right = std::move(right);
    s.size = size;
    return s;
}

Step Step::picture(QByteArray bytes) {
    Step s;
    s.kind = Kind::Image;
    s.image = std::move(bytes);
    return s;
}

Step Step::newLine() {
    return Step{};
}

QByteArray initialize() {
    // ESC @ resets the printer, then ESC t selects character table 0 for the code-page bytes that
    // follow.
    return bytes({kEsc, '@', kEsc, 't', 0});
}

quint8 sizeByte(int sizeCode) {
    switch (sizeCode) {
        case 2:
            return 0x01;
        case 3:
            return 0x11;
        case 4:
            return 0x10;
        // Size 1 and any unknown code both give 0x00, normal size.
        default:
            return 0x00;
    }
}

int columnsAt(int sizeCode) {
    // The high nibble counts extra width. Size 3 gives 0x11, whose high nibble is 1, so only
    // kColumns / 2 characters fit. Size 2 gives 0x01 and keeps full width.
    return kColumns / ((sizeByte(sizeCode) >> 4) + 1);
}

QByteArray codePage437(const QString& text) {
    QByteArray out;
    // At most one byte per UTF-16 unit is written, because a surrogate pair becomes a single byte.
    out.reserve(text.size());
    // toUcs4 makes a character outside the basic plane one '?' rather than two.
    for (const char32_t c : text.toUcs4()) {
        out.append(toCodePage(c));
    }
    return out;
}

QImage monochrome(const QImage& image) {
    if (image.isNull()) {
        return {};
    }
    // Flatten first: a transparent pixel is paper, whatever colour it hides.
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    {
        // The painter is scoped so it finishes drawing before flat is scaled or read.
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
    }
    // Only shrinks: an image narrower than kDots keeps its width and is not enlarged.
    if (flat.width() > kDots) {
        flat = flat.scaledToWidth(kDots, Qt::SmoothTransformation);
    }
    QImage grey = flat.convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < grey.height(); ++y) {
        uchar* row = grey.scanLine(y);
        for (int x = 0; x < grey.width(); ++x) {
            // Pixels darker than 128 become black, and the rest become paper.
            row[x] = row[x] < 128 ? 0 : 255;
        }
    }
    return grey;
}

QByteArray raster(const QImage& image) {
    const QImage dots = monochrome(image);
    if (dots.isNull()) {
        return {};
    }
    // Rows are padded to whole bytes: a width of 10 needs 2 bytes, and the 6 spare bits stay 0,
    // which is white.
    const int widthBytes = (dots.width() + 7) / 8;
    // Centred once, before all the bands.
    QByteArray out = alignment(1);
    for (int top = 0; top < dots.height(); top += kBandRows) {
        // The last band takes whatever rows remain, so it may be shorter than kBandRows.
        const int rows = qMin(kBandRows, dots.height() - top);
        // Each band is a GS v 0 raster command, followed by its width in bytes and its row count
        // as two-byte words.
        out.append(bytes({kGs, 'v', '0', 0}));
        appendWord(out, widthBytes);
        appendWord(out, rows);
        for (int y = top; y < top + rows; ++y) {
            const uchar* row = dots.constScanLine(y);
            for (int b = 0; b < widthBytes; ++b) {
                quint8 byte = 0;
                for (int bit = 0; bit < 8; ++bit) {
                    const int x = b * 8 + bit;
                    // A black pixel (0) sets its bit, with the leftmost pixel in the high bit.
                    // Positions beyond the width stay clear.
                    if (x < dots.width() && row[x] == 0) {
                        byte |= quint8(0x80 >> bit);
                    }
                }
                out.append(char(byte));
            }
        }
    }
    return out;
}

QByteArray encode(const Step& step) {
    switch (step.kind) {
        case Step::Kind::NewLine:
            return QByteArray(1, kLf);
        case Step::Kind::Text:
            // Each line resends alignment and size, so a step never inherits the settings of the
            // one before it.
            return alignment(step.align) + characterSize(step.size) + codePage437(step.text) + kLf;
        case Step::Kind::Pair: {
            const QByteArray left = codePage437(step.text);
            const QByteArray right = codePage437(step.right);
            const int columns = columnsAt(step.size);
            const QByteArray head = alignment(0) + characterSize(step.size);
            if (right.isEmpty()) {
                return head + left + kLf;
            }
            // At least one blank between the two, so they never read as one word.
            const qsizetype gapNeeded = left.isEmpty() ? 0 : 1;
            if (left.size() + gapNeeded + right.size() <= columns) {
                return head + left + QByteArray(columns - left.size() - right.size(), ' ') + right +
                       kLf;
            }
            // Too long for one line: the left text alone, the right one under it
            // at the right edge.
            const QByteArray pad(qMax<qsizetype>(0, columns - right.size()), ' ');
            return head + left + kLf + pad + right + kLf;
        }
        case Step::Kind::Image:
            // Data that doesn't decode gives a null image, which raster turns into no bytes at
            // all.
            return raster(QImage::fromData(step.image));
    }
    // Reached only for a kind value outside the enum's listed ones.
    return {};
}

}  // namespace EscPos
