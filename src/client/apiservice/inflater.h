#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

#include <functional>
#include <memory>

// Decompresses a body sent gzip- or deflate-encoded as its pieces arrive,
// holding none of it: each piece of output goes to the caller at once.
// Several gzip members one after another are one body; "deflate" is read
// with its zlib wrapping or, as some servers send it, raw.
class Inflater {
public:
    enum class Fed {
        Ok,       // all input taken
        Damaged,  // not a stream of the encoding, or it expands past the ratio
        Stopped,  // the caller refused a piece of output
    };
    // Takes one piece of output; false stops the decompression.
    using Output = std::function<bool(const QByteArray&)>;

    // The decompressor of a Content-Encoding value, or none for a body sent
    // as it is ("identity", no value). `known` is false for an encoding
    // this program cannot read ("br", "zstd", "gzip, gzip").
    static std::unique_ptr<Inflater> forEncoding(const QByteArray& encoding, bool* known);

    // Past kRatioCheckAfter bytes of output, a body that expands more than
    // kMaxRatio times its input is taken for a decompression bomb and refused
    // as damaged (as Qt's own check of a body it decompresses judges).
    static constexpr qint64 kRatioCheckAfter = 10 << 20;
    static constexpr qint64 kMaxRatio = 40;

    Inflater();
    ~Inflater();
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    Fed feed(QByteArrayView input, const Output& output);
    // The stream has ended where it says it does, or none began: a body that
    // stops short of that is cut.
    bool atEnd() const { return m_in == 0 || m_streamEnded; }

private:
    struct Stream;
    std::unique_ptr<Stream> m_stream;
    qint64 m_in = 0;
    qint64 m_out = 0;
    bool m_streamEnded = false;
    bool m_triedRaw = false;
    // The input before the first byte of output: read again as raw deflate
    // when it turns out to carry no zlib wrapping.
    QByteArray m_head;
    QByteArray m_piece;  // where output is made before it is handed over
};
