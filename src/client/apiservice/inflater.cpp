#include "apiservice/inflater.h"

#include <zlib.h>

#include <cstring>

namespace {

// Auto-detects a gzip or a zlib header.
constexpr int kWrapped = MAX_WBITS + 32;
constexpr int kRaw = -MAX_WBITS;
// Output is handed over in pieces of this size.
constexpr qsizetype kPiece = 64 * 1024;
// The input kept in case it has to be read again as raw deflate: a header
// longer than this (a gzip name or comment) is read only wrapped.
constexpr qsizetype kHeadKept = 64 * 1024;

}  // namespace

struct Inflater::Stream {
    z_stream z;
    bool open = false;

    bool start(int windowBits) {
        end();
        std::memset(&z, 0, sizeof z);
        open = inflateInit2(&z, windowBits) == Z_OK;
        return open;
    }
    void end() {
        if (open) {
            inflateEnd(&z);
            open = false;
        }
    }
    ~Stream() { end(); }
};

std::unique_ptr<Inflater> Inflater::forEncoding(const QByteArray& encoding, bool* known) {
    const QByteArray name = encoding.trimmed().toLower();
    *known = true;
    if (name.isEmpty() || name == "identity") {
        return nullptr;
    }
    if (name == "gzip" || name == "x-gzip" || name == "deflate") {
        return std::make_unique<Inflater>();
    }
    *known = false;
    return nullptr;
}

Inflater::Inflater() : m_stream(std::make_unique<Stream>()) {
    m_stream->start(kWrapped);
}

Inflater::~Inflater() = default;

Inflater::Fed Inflater::feed(QByteArrayView input, const Output& output) {
    if (!m_stream->open) {
        return Fed::Damaged;
    }
    if (input.isEmpty()) {
        return Fed::Ok;
    }
    z_stream& z = m_stream->z;
    if (m_streamEnded) {
        // Another member follows the one that ended.
        if (inflateReset(&z) != Z_OK) {
            return Fed::Damaged;
        }
        m_streamEnded = false;
    }
    m_in += input.size();
    QByteArray head;
    if (m_out == 0 && !m_triedRaw && m_head.size() + input.size() <= kHeadKept) {
        m_head.append(input.data(), input.size());
    }
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
    z.avail_in = uInt(input.size());
    if (m_piece.isEmpty()) {
        m_piece = QByteArray(kPiece, Qt::Uninitialized);
    }
    QByteArray& piece = m_piece;
    for (;;) {
        z.next_out = reinterpret_cast<Bytef*>(piece.data());
        z.avail_out = uInt(piece.size());
        const uInt inBefore = z.avail_in;
        const int ret = inflate(&z, Z_NO_FLUSH);
        const qsizetype produced = piece.size() - qsizetype(z.avail_out);
        if (ret == Z_DATA_ERROR && m_out == 0 && produced == 0 && !m_triedRaw &&
            !m_head.isEmpty()) {
            // "deflate" sent raw, without its zlib wrapping: everything so far again.
            m_triedRaw = true;
            head = std::move(m_head);
            m_head.clear();
            if (!m_stream->start(kRaw)) {
                return Fed::Damaged;
            }
            z.next_in = reinterpret_cast<Bytef*>(head.data());
            z.avail_in = uInt(head.size());
            continue;
        }
        if (ret != Z_OK && ret != Z_STREAM_END && ret != Z_BUF_ERROR) {
            return Fed::Damaged;
        }
        if (produced > 0) {
            m_out += produced;
            if (m_out > kRatioCheckAfter && m_out / kMaxRatio > m_in) {
                return Fed::Damaged;
            }
            m_head.clear();
            if (!output(piece.first(produced))) {
                return Fed::Stopped;
            }
        }
        if (ret == Z_STREAM_END) {
            m_streamEnded = true;
            if (z.avail_in == 0) {
                return Fed::Ok;
            }
            if (inflateReset(&z) != Z_OK) {
                return Fed::Damaged;
            }
            m_streamEnded = false;
            continue;
        }
        if (z.avail_in == 0 && z.avail_out != 0) {
            return Fed::Ok;
        }
        if (produced == 0 && z.avail_in == inBefore) {
            // No progress with input left and room for output: not a sound stream.
            return Fed::Damaged;
        }
    }
}
