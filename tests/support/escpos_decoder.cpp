/*
 * Decodes an ESC/POS byte stream for a 384-dot receipt printer into lines of text and raster
 * bands, stopping at the first command it does not accept. decode walks the bytes once, keeping
 * alignment, character size and bold as they change. The first printable byte opens a Line, and a
 * line feed closes it. texts and images both use continuesImage to merge bands that follow a full
 * 256-row band into one image. paint lays the result out on paper in 32 columns of 12 dots,
 * wrapping and scaling each line.
 */
#include "escpos_decoder.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

namespace EscPosDecoder {

namespace {

// A line is 24 dots high at height scale 1. paint adds a 16-dot margin above and below.
constexpr int kPaperDots = 384;
constexpr int kColumns = 32;
constexpr int kCellWidth = kPaperDots / kColumns;  // 12
constexpr int kLineHeight = 24;

// The printable upper half of code page 437, 0x80 to 0xFF.
const QString& upperHalf() {
    // Indexed by byte minus 0x80. The assertion checks the count, because one missing or extra
    // character would shift every later entry.
    static const QString table = QStringLiteral(
        "ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»"
        "░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
        "αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0");
    Q_ASSERT(table.size() == 128);
    return table;
}

// A band right after a full band (256 rows) of the same width goes on with
// the same image.
bool continuesImage(const QList<Item>& items, qsizetype k) {
    // A 256-row band followed by a 40-row band of the same width becomes one image of 296 rows,
    // and a third band after two 256-row bands joins as well. A band after a 255-row band starts a
    // new image.
    return k > 0 && items[k].kind == Item::Kind::Raster &&
           items[k - 1].kind == Item::Kind::Raster && items[k - 1].raster.height == 256 &&
           items[k - 1].raster.widthBytes == items[k].raster.widthBytes;
}

// Two lowercase hex digits, zero-padded: 0x1B gives "1b".
QString hex(quint8 b) {
    return QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0'));
}

}  // namespace

// Rows are widthBytes bytes long, and the leftmost dot is the high bit. For example, with
// widthBytes 3, x 10 and y 2, the index is 7 and the mask is 0x20.
bool Raster::dot(int x, int y) const {
    const int index = y * widthBytes + x / 8;
    return (quint8(data.at(index)) & (0x80 >> (x % 8))) != 0;
}

Decoded decode(const QByteArray& bytes) {
    Decoded out;
    int align = 0;
    int width = 1;
    int height = 1;
    bool bold = false;
    int codePage = 0;
    QString text;
    bool inLine = false;
    Line pending;
    // Puts the offset and the byte there (or "--" past the end) into out.error. The loop runs only
    // while out.ok().
    const auto fail = [&](qsizetype at, const QString& why) {
        out.error = QStringLiteral("byte %1 (0x%2): %3")
                        .arg(at)
                        .arg(at < bytes.size() ? hex(quint8(bytes.at(at))) : QStringLiteral("--"))
                        .arg(why);
    };
    // With at 10, count 3 and 12 bytes in all, 13 > 12 fails as cut short.
    const auto need = [&](qsizetype at, qsizetype count) {
        if (at + count > bytes.size()) {
            fail(at, QStringLiteral("command cut short"));
            return false;
        }
        return true;
    };
    // Style is copied into the line at its first byte. Alignment, size or bold changed after that
    // apply from the next line on.
    const auto startLine = [&] {
        if (!inLine) {
            pending = Line{};
            pending.align = align;
            pending.widthScale = width;
            pending.heightScale = height;
            pending.bold = bold;
            inLine = true;
        }
    };
    // A reset or a raster inside an open line is refused, since either would change what that line
    // shows.
    const auto midLine = [&](qsizetype at, const char* what) {
        if (inLine) {
            fail(at, QStringLiteral("%1 in the middle of a line").arg(QLatin1String(what)));
            return true;
        }
        return false;
    };

    qsizetype i = 0;
    while (i < bytes.size() && out.ok()) {
        const quint8 b = quint8(bytes.at(i));
        if (b == 0x1B) {
            if (!need(i, 2)) {
                break;
            }
            const char c = bytes.at(i + 1);
            if (c == '@') {
                if (midLine(i, "ESC @")) {
                    break;
                }
                align = 0;
                width = height = 1;
                bold = false;
                ++out.resets;
                i += 2;
            } else if (c == 'a' || c == 'E' || c == 't') {
                if (!need(i, 3)) {
                    break;
                }
                const quint8 n = quint8(bytes.at(i + 2));
                if (c == 'a') {
                    // Both 0 to 2 and the digits '0' to '2' are accepted. '1' (0x31) gives 1 and 1
                    // stays 1. '3' gives 3, and any other byte from 0x30 up lands above 2 and
                    // fails.
                    const int value = n >= '0' ? n - '0' : n;
                    if (value < 0 || value > 2) {
                        fail(i + 2, QStringLiteral("alignment out of range"));
                        break;
                    }
                    align = value;
                } else if (c == 'E') {
                    // Only the low bit of n counts, so 0x01 and 0x03 both turn bold on.
                    bold = (n & 1) != 0;
                } else {
                    codePage = n;
                    if (codePage != 0) {
                        fail(i + 2, QStringLiteral("code page other than 437"));
                        break;
                    }
                }
                i += 3;
            } else {
                // No break is needed here: the error set by fail ends the loop at its next test.
                fail(i + 1, QStringLiteral("unknown ESC command"));
            }
        } else if (b == 0x1D) {
            if (!need(i, 3)) {
                break;
            }
            const char c = bytes.at(i + 1);
            if (c == '!') {
                const quint8 n = quint8(bytes.at(i + 2));
                // The high nibble is width minus one and the low nibble is height minus one. 0x11
                // gives 2 by 2, and 0x90 gives width 10, which fails.
                width = (n >> 4) + 1;
                height = (n & 0x0F) + 1;
                if (width > 8 || height > 8) {
                    fail(i + 2, QStringLiteral("character size out of range"));
                    break;
                }
                i += 3;
            } else if (c == 'v') {
                if (!need(i, 8)) {
                    break;
                }
                // The 8-byte header is 1D, 'v', '0', m, xL, xH, yL, yH. Only m = 0 is decoded.
                if (bytes.at(i + 2) != '0' || bytes.at(i + 3) != 0) {
                    fail(i + 2, QStringLiteral("raster other than GS v 0 with m = 0"));
                    break;
                }
                if (midLine(i, "raster")) {
                    break;
                }
                Raster r;
                // Both values are little-endian. xL 0x30, xH 0 gives 48 bytes, the full 384 dots.
                // yL 0, yH 1 gives 256 rows.
                r.widthBytes = quint8(bytes.at(i + 4)) | (quint8(bytes.at(i + 5)) << 8);
                r.height = quint8(bytes.at(i + 6)) | (quint8(bytes.at(i + 7)) << 8);
                r.align = align;
                // Computed as qsizetype so a product up to 65535 × 65535 does not overflow.
                const qsizetype size = qsizetype(r.widthBytes) * r.height;
                if (r.widthBytes == 0 || r.height == 0) {
                    fail(i, QStringLiteral("empty raster"));
                    break;
                }
                // More than 48 bytes per row would not fit the paper.
                if (r.widthBytes * 8 > kPaperDots) {
                    fail(i + 4, QStringLiteral("raster wider than the paper"));
                    break;
                }
                if (!need(i + 8, size)) {
                    break;
                }
                // The band keeps the alignment current at its command. i then moves past the
                // header and the data together.
                r.data = bytes.mid(i + 8, size);
                Item item;
                item.kind = Item::Kind::Raster;
                item.raster = r;
                out.items.append(item);
                i += 8 + size;
            } else {
                fail(i + 1, QStringLiteral("unknown GS command"));
            }
        } else if (b == 0x0A) {
            // startLine is called here too, so a bare line feed still yields an empty line
            // carrying the current style.
            startLine();
            pending.text = text;
            Item item;
            item.line = pending;
            out.items.append(item);
            text.clear();
            inLine = false;
            ++i;
        } else if (b >= 0x20 && b < 0x7F) {
            startLine();
            text += QLatin1Char(char(b));
            ++i;
        } else if (b >= 0x80) {
            startLine();
            text += upperHalf().at(b - 0x80);
            ++i;
        } else {
            fail(i, QStringLiteral("unknown byte"));
        }
    }
    // Text still open at the end of the stream counts as an error, which quotes it.
    if (out.ok() && inLine) {
        out.error = QStringLiteral("text left without a line feed: ") + text;
    }
    return out;
}

// Each text line and each joined image gives one entry. The counter stays in step with images()
// because both skip the same continuing bands.
QStringList Decoded::texts() const {
    QStringList list;
    int image = 0;
    const QList<Raster> joined = images();
    for (qsizetype k = 0; k < items.size(); ++k) {
        if (items[k].kind == Item::Kind::Line) {
            list << items[k].line.text;
            continue;
        }
        if (continuesImage(items, k)) {
            continue;
        }
        const Raster& r = joined.at(image++);
        list << QStringLiteral("[image %1x%2]").arg(r.widthDots()).arg(r.height);
    }
    return list;
}

QList<Raster> Decoded::images() const {
    QList<Raster> list;
    for (qsizetype k = 0; k < items.size(); ++k) {
        if (items[k].kind != Item::Kind::Raster) {
            continue;
        }
        const Raster& band = items[k].raster;
        if (continuesImage(items, k)) {
            // Rows of a continuing band share the byte width checked by continuesImage, so
            // appending its data extends the image downward.
            list.last().height += band.height;
            list.last().data += band.data;
        } else {
            list.append(band);
        }
    }
    return list;
}

// The first pass wraps lines and sums the height so the paper can be sized. The second pass draws.
QImage paint(const Decoded& decoded) {
    // Each line wraps at the printer's width.
    struct Row {
        QString text;
        // Points into decoded.items, which outlives both passes of this call.
        const Line* line;
    };
    QList<QList<Row>> wrapped;
    int total = 16;
    for (const Item& item : decoded.items) {
        if (item.kind == Item::Kind::Raster) {
            total += item.raster.height;
            // An empty list keeps wrapped index-aligned with items for the second pass.
            wrapped.append(QList<Row>());
            continue;
        }
        // Width 2 leaves 16 columns and width 3 leaves 10. A 40-character line at width 1 wraps to
        // rows of 32 and 8. The do-while gives empty text one row, so a blank line still takes
        // height.
        const int columns = kColumns / item.line.widthScale;
        QList<Row> rows;
        QString rest = item.line.text;
        do {
            rows.append({rest.left(columns), &item.line});
            rest = rest.mid(columns);
        } while (!rest.isEmpty());
        total += int(rows.size()) * kLineHeight * item.line.heightScale;
        wrapped.append(rows);
    }
    total += 16;
    QImage paper(kPaperDots, total, QImage::Format_RGB32);
    paper.fill(Qt::white);
    QPainter painter(&paper);
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(20);
    int y = 16;
    for (qsizetype k = 0; k < decoded.items.size(); ++k) {
        const Item& item = decoded.items[k];
        if (item.kind == Item::Kind::Raster) {
            const Raster& r = item.raster;
            // Alignment 1 centres and 2 right-aligns: a 256-dot image centred has 128 dots free
            // and starts at 64.
            const int free = kPaperDots - r.widthDots();
            const int left = r.align == 1 ? free / 2 : r.align == 2 ? free : 0;
            for (int ry = 0; ry < r.height; ++ry) {
                for (int rx = 0; rx < r.widthDots(); ++rx) {
                    if (r.dot(rx, ry)) {
                        paper.setPixel(left + rx, y + ry, qRgb(0, 0, 0));
                    }
                }
            }
            y += r.height;
            continue;
        }
        for (const Row& row : wrapped[k]) {
            const Line& line = *row.line;
            QFont f = font;
            f.setBold(line.bold);
            painter.setFont(f);
            painter.setPen(Qt::black);
            // "TOTAL" at width 2 uses 5 × 24 = 120 dots, leaving 264; centred, it starts at 132.
            const int cell = kCellWidth * line.widthScale;
            const int used = int(row.text.size()) * cell;
            const int free = kPaperDots - used;
            const int left = line.align == 1 ? free / 2 : line.align == 2 ? free : 0;
            painter.save();
            painter.translate(left, y);
            // Scaling after translating lets each glyph be drawn in an unscaled 12 by 24 cell at c
            // times 12. The painter stretches it to the line's size.
            painter.scale(line.widthScale, line.heightScale);
            for (int c = 0; c < row.text.size(); ++c) {
                painter.drawText(QRect(c * kCellWidth, 0, kCellWidth, kLineHeight), Qt::AlignCenter,
                                 row.text.at(c));
            }
            // Restoring removes this row's translation and scale before the next row.
            painter.restore();
            y += kLineHeight * line.heightScale;
        }
    }
    return paper;
}

}  // namespace EscPosDecoder
