// The receipt printer's byte encoder, read back through the independent
// decoder: texts with their alignment and size, left/right pairs on the
// 32-column line, the code page, and images as raster bands.

#include <QBuffer>
#include <QPainter>
#include <QTest>

#include "escpos_decoder.h"
#include "platform/escpos_encoder.h"

using EscPos::Step;
using EscPosDecoder::Decoded;
using EscPosDecoder::Item;

namespace {

// Step::picture takes encoded image bytes, so each test image is first saved as PNG.
QByteArray png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// An opaque white image in RGB32; white is what the encoder leaves as paper.
QImage blank(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

QByteArray hexBytes(const char* text) {
    return QByteArray::fromHex(text);
}

}  // namespace

class TestEscPos : public QObject {
    Q_OBJECT

private slots:
    // Size and alignment go in as codes; the decoded line gives back its alignment and its width
    // and height scales.
    void text_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("align");
        QTest::addColumn<QString>("printed");
        QTest::addColumn<int>("printedAlign");
        QTest::addColumn<int>("widthScale");
        QTest::addColumn<int>("heightScale");
        const QString store = QStringLiteral("Toko Sumber Rejeki");
        QTest::newRow("centred, normal size") << store << 1 << 1 << store << 1 << 1 << 1;
        QTest::newRow("left") << store << 1 << 0 << store << 0 << 1 << 1;
        // Alignment 7 is unknown and prints as left (0).
        QTest::newRow("unknown alignment reads left") << store << 1 << 7 << store << 0 << 1 << 1;
        // Size codes 0 and 1 are normal, 2 doubles the height, 3 doubles both, 4 doubles the
        // width, and any other code prints normal.
        QTest::newRow("code 0 normal") << store << 0 << 0 << store << 0 << 1 << 1;
        QTest::newRow("code 2 double height") << store << 2 << 0 << store << 0 << 1 << 2;
        QTest::newRow("code 3 double both") << store << 3 << 0 << store << 0 << 2 << 2;
        QTest::newRow("code 4 double width") << store << 4 << 0 << store << 0 << 2 << 1;
        QTest::newRow("unknown code normal") << store << 9 << 0 << store << 0 << 1 << 1;
        // Letters the selected code page holds print as themselves and decode back unchanged.
        QTest::newRow("code page 437 letters")
            << QStringLiteral("Café crème ½ kg °C") << 1 << 0
            << QStringLiteral("Café crème ½ kg °C") << 0 << 1 << 1;
        // Each character outside the code page becomes one '?'.
        QTest::newRow("outside the code page") << QStringLiteral("Harga €5 — 世界") << 1 << 0
                                               << QStringLiteral("Harga ?5 ? ??") << 0 << 1 << 1;
        // The emoji is two UTF-16 units but one code point, so it yields a single '?'.
        QTest::newRow("a surrogate pair is one character")
            << QStringLiteral("Senyum 😀!") << 1 << 0 << QStringLiteral("Senyum ?!") << 0 << 1 << 1;
        // Each of \n, \r and \t becomes one blank, so "\r\t" leaves two blanks between "3" and
        // "Sleman".
        QTest::newRow("line breaks and tabs are blanks")
            << QStringLiteral("Jl. Kaliurang\nNo. 3\r\tSleman") << 1 << 1
            << QStringLiteral("Jl. Kaliurang No. 3  Sleman") << 1 << 1 << 1;
        // The ESC, GS and 0x11 control bytes become '?', so text cannot carry a printer command;
        // the printable '@' and '!' stay.
        QTest::newRow("a command in a text is harmless")
            << QStringLiteral(
                   "A\x1b@B\x1d!\x11"
                   "C")
            << 1 << 0 << QStringLiteral("A?@B?!?C") << 0 << 1 << 1;
        // An empty text still prints one empty line.
        QTest::newRow("empty text is an empty line")
            << QString() << 1 << 1 << QString() << 1 << 1 << 1;
    }
    // Each text is one printed line in the code page, with its alignment and size.
    void text() {
        QFETCH(QString, text);
        QFETCH(int, size);
        QFETCH(int, align);
        const Decoded d = EscPosDecoder::decode(EscPos::encode(Step::line(text, size, align)));
        QVERIFY2(d.ok(), qPrintable(d.error));
        QCOMPARE(d.items.size(), 1);
        QCOMPARE(d.items[0].kind, Item::Kind::Line);
        const EscPosDecoder::Line& line = d.items[0].line;
        QTEST(line.text, "printed");
        QTEST(line.align, "printedAlign");
        QTEST(line.widthScale, "widthScale");
        QTEST(line.heightScale, "heightScale");
        QVERIFY(!line.bold);
    }

    void normalSizeBytes() {
        // Size code 1 is the printer's normal size, GS ! 0, whatever it followed.
        const QByteArray bytes = EscPos::encode(Step::line(QStringLiteral("A"), 1, 1));
        // The alignment command with 1 (centre), the size command with 0, the letter, then a line
        // feed; the size command is always written.
        QCOMPARE(bytes, hexBytes("1b6101"
                                 "1d2100"
                                 "41"
                                 "0a"));
        // Initializing resets the printer and then selects code page 0.
        QCOMPARE(EscPos::initialize(), hexBytes("1b40"
                                                "1b7400"));
        QCOMPARE(EscPos::encode(Step::newLine()), hexBytes("0a"));
    }

    void pair_data() {
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::addColumn<int>("size");
        QTest::addColumn<QStringList>("lines");
        // The line is 32 columns. 26 + 1 blank + 5 fills it exactly; 27 + 5 leaves no room for the
        // blank, so the pair splits over two lines.
        const QString left26(26, QLatin1Char('L'));
        const QString left27(27, QLatin1Char('L'));
        // 11 + 5 characters leave 16 blanks between the two sides.
        QTest::newRow("both fit") << QStringLiteral("Kasir: Rina") << QStringLiteral("tunai") << 1
                                  << QStringList{QStringLiteral("Kasir: Rina") + QString(16, ' ') +
                                                 QStringLiteral("tunai")};
        QTest::newRow("exactly one blank between")
            << left26 << QStringLiteral("Lunas") << 1
            << QStringList{left26 + QStringLiteral(" Lunas")};
        // On the second line, the right side is pushed to the right edge with 27 blanks.
        QTest::newRow("no room for the blank")
            << left27 << QStringLiteral("Lunas") << 1
            << QStringList{left27, QString(27, ' ') + QStringLiteral("Lunas")};
        // An empty right side prints the left alone with no trailing blanks; an empty left side
        // still pushes the right side to the edge.
        QTest::newRow("right side empty")
            << QStringLiteral("ID TRX: 12") << QString() << 1 << QStringList{"ID TRX: 12"};
        QTest::newRow("left side empty") << QString() << QStringLiteral("Lunas") << 1
                                         << QStringList{QString(27, ' ') + QStringLiteral("Lunas")};
        const QString long40(40, QLatin1Char('R'));
        // A right side wider than the line goes on its own line after the left, unpadded.
        QTest::newRow("right side longer than the line")
            << QStringLiteral("Kasir: Rina") << long40 << 1
            << QStringList{QStringLiteral("Kasir: Rina"), long40};
        // Size 3 doubles the width, so the line holds 16 columns: 16 − 5 − 4 = 7 blanks.
        QTest::newRow("double width has 16 columns")
            << QStringLiteral("Total") << QStringLiteral("Rp 9") << 3
            << QStringList{QStringLiteral("Total") + QString(7, ' ') + QStringLiteral("Rp 9")};
        // Widths count printed characters: "Kasir: Zoë" is 10, the emoji prints as one '?', and 32
        // − 10 − 1 = 21 blanks.
        QTest::newRow("counted in printed characters")
            << QStringLiteral("Kasir: Zoë") << QStringLiteral("😀") << 1
            << QStringList{QStringLiteral("Kasir: Zoë") + QString(21, ' ') + QStringLiteral("?")};
    }
    // A pair fills one line edge to edge, or takes two lines when it must.
    void pair() {
        QFETCH(QString, left);
        QFETCH(QString, right);
        QFETCH(int, size);
        QFETCH(QStringList, lines);
        const Decoded d = EscPosDecoder::decode(EscPos::encode(Step::pair(left, right, size)));
        QVERIFY2(d.ok(), qPrintable(d.error));
        QCOMPARE(d.texts(), lines);
        // Every line is sent left-aligned; the sides are placed with blanks alone.
        for (const Item& item : d.items) {
            QCOMPARE(item.line.align, 0);
        }
    }

    // A small image with a known pattern, byte for byte: centred, one band,
    // width in bytes, the leftmost dot in the top bit, padding white.
    void rasterBytes() {
        // Traced by row: dots 0 and 9 give 80 40; ten dark dots give ff c0; dots 1, 3, 5 and 7
        // give 55, then 00 because dot 8 is light grey and dot 9 white. Ten dots round up to two
        // bytes, the six spare bits white.
        QImage image = blank(10, 3);
        image.setPixel(0, 0, qRgb(0, 0, 0));
        image.setPixel(9, 0, qRgb(0, 0, 0));
        for (int x = 0; x < 10; ++x) {
            image.setPixel(x, 1, qRgb(20, 20, 20));  // dark grey prints black
        }
        for (int x = 1; x < 9; x += 2) {
            image.setPixel(x, 2, qRgb(0, 0, 0));
        }
        image.setPixel(8, 2, qRgb(200, 200, 200));  // light grey stays paper
        const QByteArray bytes = EscPos::encode(Step::picture(png(image)));
        // After the centring command comes the raster command with mode 0, then the width in bytes
        // and the height in rows, each as two bytes low first: 2 and 3.
        QCOMPARE(bytes, hexBytes("1b6101"
                                 "1d763000"
                                 "0200"
                                 "0300"
                                 "8040"
                                 "ffc0"
                                 "5500"));
    }

    // A logo on a transparent ground prints its shape only: the hidden colour
    // of a transparent pixel (black here) and a faint shadow are paper.
    void transparentGroundPrintsWhite() {
        // A fully transparent black ground, a solid black 8×8 square, and columns from 20 on at
        // alpha 60. Only the square may print.
        QImage logo(32, 16, QImage::Format_ARGB32);
        logo.fill(qRgba(0, 0, 0, 0));
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 32; ++x) {
                if (x >= 8 && x < 16 && y >= 4 && y < 12) {
                    logo.setPixel(x, y, qRgba(0, 0, 0, 255));
                } else if (x >= 20) {
                    logo.setPixel(x, y, qRgba(0, 0, 0, 60));
                }
            }
        }
        const Decoded d = EscPosDecoder::decode(EscPos::encode(Step::picture(png(logo))));
        QVERIFY2(d.ok(), qPrintable(d.error));
        QCOMPARE(d.images().size(), 1);
        const EscPosDecoder::Raster r = d.images().first();
        QCOMPARE(r.widthDots(), 32);
        QCOMPARE(r.height, 16);
        QCOMPARE(r.align, 1);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 32; ++x) {
                const bool square = x >= 8 && x < 16 && y >= 4 && y < 12;
                QVERIFY2(r.dot(x, y) == square, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
        }
    }

    void imageSize_data() {
        QTest::addColumn<QSize>("source");
        QTest::addColumn<int>("widthDots");
        QTest::addColumn<QList<int>>("bands");
        // Widths round up to whole bytes: 100 dots become 104, and 1 becomes 8. Images wider than
        // 384 shrink keeping their proportions, so 768×100 becomes 384×50.
        QTest::newRow("small stays small") << QSize(100, 40) << 104 << QList<int>{40};
        QTest::newRow("paper width as it is") << QSize(384, 10) << 384 << QList<int>{10};
        QTest::newRow("twice the paper halves") << QSize(768, 100) << 384 << QList<int>{50};
        // 600 rows split into bands of 256, 256 and 88.
        QTest::newRow("tall image in bands") << QSize(384, 600) << 384 << QList<int>{256, 256, 88};
        QTest::newRow("one band exactly") << QSize(200, 256) << 200 << QList<int>{256};
        QTest::newRow("a single dot") << QSize(1, 1) << 8 << QList<int>{1};
    }
    // Scaled down, never up, to the paper's 384 dots; at most 256 rows a band.
    void imageSize() {
        QFETCH(QSize, source);
        QFETCH(int, widthDots);
        QFETCH(QList<int>, bands);
        QImage image = blank(source.width(), source.height());
        // A one-dot black column at the left edge, which must survive scaling. The temporary
        // painter finishes at the end of the statement.
        QPainter(&image).fillRect(0, 0, 1, source.height(), Qt::black);
        const Decoded d = EscPosDecoder::decode(EscPos::encode(Step::picture(png(image))));
        QVERIFY2(d.ok(), qPrintable(d.error));
        QList<int> heights;
        // Each band must be a raster of the same width; their heights are collected in order.
        for (const Item& item : d.items) {
            QCOMPARE(item.kind, Item::Kind::Raster);
            QCOMPARE(item.raster.widthDots(), widthDots);
            heights << item.raster.height;
        }
        QCOMPARE(heights, bands);
        // The bands of one picture read back as a single image.
        QCOMPARE(d.images().size(), 1);
        // The left edge's line survives the scaling.
        QVERIFY(d.images().first().dot(0, 0));
    }

    void undecodableImage_data() {
        QTest::addColumn<QByteArray>("bytes");
        // Empty bytes, non-image bytes and a PNG cut to its first 60 bytes each encode to nothing
        // at all, not even an alignment command.
        QTest::newRow("none") << QByteArray();
        QTest::newRow("not an image") << QByteArray("<html>404 Not Found</html>");
        QTest::newRow("cut short") << png(blank(40, 40)).left(60);
    }
    void undecodableImage() {
        QFETCH(QByteArray, bytes);
        QCOMPARE(EscPos::encode(Step::picture(bytes)), QByteArray());
    }

    void decoderRefusesWhatItDoesNotKnow_data() {
        QTest::addColumn<QByteArray>("bytes");
        // The decoder accepts only the commands it knows, so anything else the encoder might emit
        // fails the tests above.
        QTest::newRow("a control byte") << hexBytes("07");
        QTest::newRow("an unknown ESC command") << hexBytes("1b2100");
        QTest::newRow("a raster other than m = 0") << hexBytes("1d76300101000100ff");
        // Two bytes wide and two rows high needs four data bytes, but only one follows.
        QTest::newRow("a raster cut short") << hexBytes("1d7630000200020000");
        QTest::newRow("text without a line feed") << QByteArray("Sorvina");
        QTest::newRow("a size out of range") << hexBytes("1d21ff");
    }
    void decoderRefusesWhatItDoesNotKnow() {
        QFETCH(QByteArray, bytes);
        QVERIFY(!EscPosDecoder::decode(bytes).ok());
    }
};

QTEST_MAIN(TestEscPos)
#include "tst_escpos.moc"
