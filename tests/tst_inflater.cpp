// The decompression of a body as its pieces arrive: every encoding a server
// may send for gzip and deflate, whole or broken, fed in pieces of every size
// (down to a byte at a time, where a stream's header is split), with what came
// out and whether it ended where its stream says.

#include <QTest>

#include <zlib.h>

#include "apiservice/inflater.h"

namespace {

// The three framings zlib can write, chosen by windowBits in compress: a gzip header and trailer,
// a zlib header with Adler-32, or bare deflate with no wrapper.
enum class Wrap { Gzip, Zlib, Raw };

// Compresses data in a single deflate call at level 6 and returns the framed stream, or an empty
// array when deflateInit2 refuses the settings, so every compressed body these tests use is built
// at run time from known text.
QByteArray compress(const QByteArray& data, Wrap wrap) {
    z_stream z{};
    // In deflateInit2, windowBits 15 is a 32 KB window, adding 16 asks for a gzip wrapper, and a
    // negative value asks for raw deflate with no header or trailer.
    const int bits = wrap == Wrap::Gzip ? 15 + 16 : wrap == Wrap::Zlib ? 15 : -15;
    if (deflateInit2(&z, 6, Z_DEFLATED, bits, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        return {};
    }
    // deflateBound gives the worst-case compressed size for this input, so one Z_FINISH call
    // always has room to end the stream; the extra 64 bytes cover the gzip wrapper.
    QByteArray out(qsizetype(deflateBound(&z, uLong(data.size()))) + 64, Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    z.avail_in = uInt(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    // With all input given and enough output room, one Z_FINISH call ends the stream, and
    // total_out is its exact length, which is used to trim the buffer.
    deflate(&z, Z_FINISH);
    out.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    return out;
}

// Builds exactly size bytes of JSON-like rows whose numbers vary, so the text compresses well but
// not trivially; the last row is cut wherever size falls.
QByteArray text(qsizetype size) {
    QByteArray bytes;
    for (int row = 0; bytes.size() < size; ++row) {
        bytes += R"({"id":)" + QByteArray::number(row) + R"(,"nama":"Kopi )" +
                 QByteArray::number(row * 7919 % 1009) + R"("},)";
    }
    bytes.truncate(size);
    return bytes;
}

// What one run through an Inflater yielded: the last feed result, every byte handed to the
// callback, and whether the inflater reported that its stream ended.
struct Outcome {
    Inflater::Fed fed = Inflater::Fed::Ok;
    QByteArray out;
    bool atEnd = false;
};

// Feeds body to the inflater for encoding in slices of piece bytes and stops at the first result
// other than Ok. An encoding with no inflater leaves the default outcome: Ok, nothing out, not at
// the end.
Outcome inflate(const QByteArray& encoding, const QByteArray& body, qsizetype piece) {
    bool known = false;
    std::unique_ptr<Inflater> inflater = Inflater::forEncoding(encoding, &known);
    Outcome outcome;
    if (!inflater) {
        return outcome;
    }
    // The last slice is clamped to what is left: a 10-byte body in 4-byte pieces is fed as 4, 4
    // and 2.
    for (qsizetype at = 0; at < body.size() && outcome.fed == Inflater::Fed::Ok; at += piece) {
        outcome.fed = inflater->feed(QByteArrayView(body).sliced(at, qMin(piece, body.size() - at)),
                                     [&](const QByteArray& got) {
                                         // Returning true asks for more output; stoppedByTheCaller
                                         // returns false instead.
                                         outcome.out += got;
                                         return true;
                                     });
    }
    // atEnd is read even after a Damaged or Stopped feed, so a broken stream must report that it
    // did not end.
    outcome.atEnd = inflater->atEnd();
    return outcome;
}

}  // namespace

// Registers Inflater::Fed so it can be a column type in bodiesDecompressed_data.
Q_DECLARE_METATYPE(Inflater::Fed)

class TestInflater : public QObject {
    Q_OBJECT

private slots:
    // known says whether forEncoding recognises the header, and decompressed whether it returns an
    // inflater. An empty header and identity are known but need none. Names are matched trimmed
    // and in any case, as " X-GZip " shows, and a stacked "gzip, gzip" is unknown.
    void encodingsKnown_data() {
        QTest::addColumn<QByteArray>("encoding");
        QTest::addColumn<bool>("known");
        QTest::addColumn<bool>("decompressed");
        QTest::newRow("none") << QByteArray() << true << false;
        QTest::newRow("identity") << QByteArray("identity") << true << false;
        QTest::newRow("gzip") << QByteArray("gzip") << true << true;
        QTest::newRow("x-gzip, any case") << QByteArray(" X-GZip ") << true << true;
        QTest::newRow("deflate") << QByteArray("deflate") << true << true;
        QTest::newRow("brotli") << QByteArray("br") << false << false;
        QTest::newRow("zstd") << QByteArray("zstd") << false << false;
        QTest::newRow("twice") << QByteArray("gzip, gzip") << false << false;
    }
    void encodingsKnown() {
        QFETCH(QByteArray, encoding);
        QFETCH(bool, known);
        QFETCH(bool, decompressed);
        // isKnown starts as the opposite of the expected value, so the comparison passes only if
        // forEncoding writes it.
        bool isKnown = !known;
        const std::unique_ptr<Inflater> inflater = Inflater::forEncoding(encoding, &isKnown);
        QCOMPARE(isKnown, known);
        QCOMPARE(bool(inflater), decompressed);
    }

    void bodiesDecompressed_data() {
        QTest::addColumn<QByteArray>("encoding");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<Inflater::Fed>("fed");
        QTest::addColumn<QByteArray>("out");  // what came out before the end or the fault
        QTest::addColumn<bool>("atEnd");
        // 300 KB of text gives many 16 KB feeds and more than one chunk of output.
        const QByteArray page = text(300 * 1024);
        const QByteArray gzip = compress(page, Wrap::Gzip);
        const QByteArray zlib = compress(page, Wrap::Zlib);
        const QByteArray raw = compress(page, Wrap::Raw);
        QTest::newRow("gzip") << QByteArray("gzip") << gzip << Inflater::Fed::Ok << page << true;
        QTest::newRow("deflate, zlib") << QByteArray("deflate") << zlib << Inflater::Fed::Ok << page
                                       << true;
        QTest::newRow("deflate, raw") << QByteArray("deflate") << raw << Inflater::Fed::Ok << page
                                      << true;
        // Two gzip members back to back must come out as one body; the cut at 1000 bytes falls
        // inside a row of the text.
        QTest::newRow("gzip in two members")
            << QByteArray("gzip") << compress(page.first(1000), Wrap::Gzip) + compress(page.mid(1000), Wrap::Gzip)
            << Inflater::Fed::Ok << page << true;
        QTest::newRow("empty body") << QByteArray("gzip") << QByteArray() << Inflater::Fed::Ok
                                    << QByteArray() << true;
        // Cut short: what came, then no end.
        QTest::newRow("gzip cut") << QByteArray("gzip") << gzip.first(gzip.size() / 2)
                                  << Inflater::Fed::Ok << page << false;
        // Chopping 4 bytes removes the gzip trailer's length field; all the text still comes out,
        // but the stream is not at its end.
        QTest::newRow("gzip without its trailer")
            << QByteArray("gzip") << gzip.chopped(4) << Inflater::Fed::Ok << page << false;
        // Damaged: a changed byte caught by its check, no stream at all, bytes
        // after the stream.
        QByteArray flipped = gzip;
        // The gzip trailer is the CRC-32 followed by the length, 4 bytes each, so the sixth byte
        // from the end lies in the CRC: the data inflates but its check fails.
        flipped[flipped.size() - 6] = char(flipped[flipped.size() - 6] ^ 0x55);
        QTest::newRow("gzip, checksum wrong") << QByteArray("gzip") << flipped
                                              << Inflater::Fed::Damaged << page << false;
        // 4096 bytes of 0xff read neither as a zlib header nor as a raw deflate stream, so nothing
        // comes out.
        QTest::newRow("no stream") << QByteArray("deflate") << QByteArray(4096, '\xff')
                                   << Inflater::Fed::Damaged << QByteArray() << false;
        // The member itself ends cleanly; the 64 bytes after it do not form another member and are
        // reported as Damaged.
        QTest::newRow("garbage after the member")
            << QByteArray("gzip") << gzip + QByteArray(64, '\xff') << Inflater::Fed::Damaged
            << page << false;
        // A decompression bomb: refused past 10 MB out when it expands more
        // than forty times; below that, read.
        const QByteArray zeros(16 << 20, '0');
        // 16 MB of one character expands far more than forty times, so output is refused past 10
        // MB; out holds the whole input, and the check below requires only that what came out is a
        // prefix of it.
        QTest::newRow("past the ratio") << QByteArray("gzip") << compress(zeros, Wrap::Gzip)
                                        << Inflater::Fed::Damaged << zeros << false;
        // 8 MB stays under the 10 MB limit, so the same extreme ratio is read to the end.
        QTest::newRow("highly compressed, under 10 MB")
            << QByteArray("gzip") << compress(zeros.first(8 << 20), Wrap::Gzip)
            << Inflater::Fed::Ok << zeros.first(8 << 20) << true;
    }
    void bodiesDecompressed() {
        QFETCH(QByteArray, encoding);
        QFETCH(QByteArray, body);
        QFETCH(Inflater::Fed, fed);
        QFETCH(QByteArray, out);
        QFETCH(bool, atEnd);
        // Whole, in network-sized pieces, and a byte at a time.
        for (const qsizetype piece : {qMax<qsizetype>(1, body.size()), qsizetype(16384), qsizetype(1)}) {
            // The one-byte pass is skipped only for bodies over 1 MB as fed.
            if (piece == 1 && body.size() > (1 << 20)) {
                continue;  // the bomb, a byte at a time: slow and no different
            }
            // A fresh inflater is made for each piece size, so no state from an earlier pass
            // carries over.
            const Outcome outcome = inflate(encoding, body, piece);
            QCOMPARE(outcome.fed, fed);
            QCOMPARE(outcome.atEnd, atEnd);
            if (atEnd) {
                // Sizes are compared first so a mismatch reports two numbers instead of printing
                // megabytes of output.
                QCOMPARE(outcome.out.size(), out.size());
                QVERIFY(outcome.out == out);
            } else {
                // Broken off: what came out is the body's start, no more.
                QVERIFY2(out.startsWith(outcome.out),
                         qPrintable(QStringLiteral("%1 bytes out").arg(outcome.out.size())));
            }
        }
    }

    // The caller stops it: nothing more comes out.
    void stoppedByTheCaller() {
        bool known = false;
        std::unique_ptr<Inflater> inflater = Inflater::forEncoding("gzip", &known);
        // 1 MB of text, compressed, inflates to more than one chunk, so a second callback would
        // show if the stop were ignored.
        const QByteArray body = compress(text(1 << 20), Wrap::Gzip);
        int pieces = 0;
        // The whole body goes in one feed; returning false on the first chunk must end that feed
        // with Stopped.
        QCOMPARE(inflater->feed(body,
                                [&](const QByteArray&) {
                                    ++pieces;
                                    return false;
                                }),
                 Inflater::Fed::Stopped);
        QCOMPARE(pieces, 1);
    }
};

// QTEST_GUILESS_MAIN makes a QCoreApplication, which is enough because no widget is used.
QTEST_GUILESS_MAIN(TestInflater)
#include "tst_inflater.moc"
