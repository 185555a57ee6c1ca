/*
 * Runs a local HTTP server that answers each request with a generated body, in a chosen transfer
 * form (sized, chunked, unsized, gzip, deflate or dripped) and with a chosen ending (whole,
 * damaged, cut or held open). FormServer accepts connections and gives each socket a FormExchange,
 * which waits for the whole request, records it, writes the headers and then feeds body bytes from
 * a Body as the socket drains, compressing them with zlib where the form asks. Body produces
 * `total` bytes (its head, then shared 1 MiB filler blocks, then its tail) without ever holding
 * the whole body. Exchanges add the bytes they sent, and closes made by the client, to counters on
 * the server.
 */
#include "form_server.h"

#include <QTcpSocket>
#include <QTimer>

#include <zlib.h>

#include <cstring>

namespace TestSupport {

QString formName(TransferForm form) {
    switch (form) {
        case TransferForm::Length:
            return QStringLiteral("length");
        case TransferForm::Chunked:
            return QStringLiteral("chunked");
        case TransferForm::Unsized:
            return QStringLiteral("unsized");
        case TransferForm::Gzip:
            return QStringLiteral("gzip");
        case TransferForm::Deflate:
            return QStringLiteral("deflate");
        case TransferForm::Dripped:
            return QStringLiteral("dripped");
    }
    return {};
}

bool compressed(TransferForm form) {
    return form == TransferForm::Gzip || form == TransferForm::Deflate;
}

QString endingName(Ending ending) {
    switch (ending) {
        case Ending::Whole:
            return QStringLiteral("whole");
        case Ending::Damaged:
            return QStringLiteral("damaged");
        case Ending::DamagedHeld:
            return QStringLiteral("damaged, held");
        case Ending::Cut:
            return QStringLiteral("cut");
        case Ending::PastRatio:
            return QStringLiteral("past the ratio");
    }
    return {};
}

Body::Body(QByteArray head, QByteArray tail, qint64 total, Filler filler)
    : m_pending(std::move(head)), m_tail(std::move(tail)), m_total(total), m_filler(filler) {
    // The head sits in m_pending already, so it counts as made.
    m_made = m_pending.size();
}

// With `total` equal to the head's size, the filler is never reached and next() only hands the
// bytes out in pieces.
Body::Body(QByteArray whole) : Body(whole, QByteArray(), whole.size(), Filler::Zeros) {}

const QByteArray& Body::block() const {
    // Made once: the server sends as fast as the connection takes it.
    static const QByteArray rows = [] {
        QByteArray rows;
        // Whole rows are appended until the block reaches at least 1 MiB, so it ends on a comma
        // after a complete object and can run a little past 1 MiB.
        for (int row = 1; rows.size() < (1 << 20); ++row) {
            rows += R"({"id":)" + QByteArray::number(row) + R"(,"id_toko":7,"nama":"Kategori )" +
                    QByteArray::number(row * 7919 % 100003) + R"("},)";
        }
        return rows;
    }();
    static const QByteArray noise = [] {
        // Printable, no quote or backslash: still the text of one JSON string.
        QByteArray noise(1 << 20, Qt::Uninitialized);
        quint32 seed = 20240607;
        for (char& c : noise) {
            // A linear congruential step; the fixed seed makes the noise the same on every run.
            seed = seed * 1664525u + 1013904223u;
            c = char('(' + (seed >> 24) % 84);  // '(' .. '{', no '"' or '\\'
            if (c == '\\') {
                c = '~';
            }
        }
        return noise;
    }();
    // ASCII '0' digits, not NUL bytes.
    static const QByteArray zeros(1 << 20, '0');
    switch (m_filler) {
        case Filler::Rows:
            return rows;
        case Filler::Noise:
            return noise;
        case Filler::Zeros:
            return zeros;
    }
    return zeros;
}

QByteArray Body::next(qsizetype most) {
    // A whole block as it is: shared, not copied.
    if (m_pending.isEmpty() && most >= block().size() &&
        m_total - m_tail.size() - m_made > block().size()) {
        m_made += block().size();
        return block();
    }
    // Fills up to `most` bytes or to the end of the body. Example: total 10, head 3, tail 2 makes
    // m_made 3, then left 5 takes five filler bytes (m_made 8), then left 0 appends the tail
    // (m_made 10).
    while (m_pending.size() < most && m_made < m_total) {
        const qint64 left = m_total - m_tail.size() - m_made;
        QByteArray piece = left <= 0 ? m_tail : block().left(left);
        // A filler piece that uses up what is left is cut, so for rows it is turned into spaces,
        // not left as half an object.
        if (left > 0 && piece.size() == left && m_filler == Filler::Rows) {
            piece.fill(' ');  // the rows' end, padded to the length
        }
        m_pending += piece;
        m_made += piece.size();
    }
    // Bytes past `most` stay pending for the next call.
    const QByteArray out = m_pending.left(most);
    m_pending.remove(0, out.size());
    return out;
}

QByteArray FormRequest::header(const QByteArray& name) const {
    for (const auto& [key, value] : headers) {
        // Names match in any case; the first match wins, and an absent header gives an empty
        // value.
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            return value;
        }
    }
    return {};
}

// One request answered. Lives as its socket's child.
class FormExchange : public QObject {
public:
    // Parented to the socket, so deleting the socket deletes the exchange; each exchange gets a
    // fresh body from the server's factory.
    FormExchange(QTcpSocket* socket, FormServer* server)
        : QObject(socket), m_socket(socket), m_server(server), m_body(server->m_makeBody()) {
        m_half = m_body.total() / 2;
        connect(socket, &QTcpSocket::readyRead, this, &FormExchange::readRequest);
        connect(socket, &QTcpSocket::disconnected, this, [this] {
            // A close counts as the client's only when this side did not start it.
            if (!m_closing) {
                ++m_server->m_closedByClient;
            }
            m_socket->deleteLater();
        });
    }
    ~FormExchange() override {
        // deflateEnd only after deflateInit2 succeeded.
        if (m_zipping) {
            deflateEnd(&m_zip);
        }
    }

private:
    static constexpr qsizetype kPiece = 1 << 20;
    static constexpr qsizetype kDrop = 4 * 1024;  // a dripped piece
    // Caps the bytes queued on the socket at 8 MiB, so a large body is generated as it drains and
    // not buffered all at once.
    static constexpr qint64 kInFlight = 8 << 20;

    TransferForm form() const { return m_server->m_form; }
    Ending ending() const { return m_server->m_ending; }
    // Chunked, gzip, deflate and dripped all use chunk framing.
    bool chunked() const { return form() != TransferForm::Length && form() != TransferForm::Unsized; }
    // Where the ending's fault comes, in the body's bytes.
    bool faultsHalfway() const {
        return ending() == Ending::Damaged || ending() == Ending::DamagedHeld ||
               ending() == Ending::Cut;
    }

    void readRequest() {
        m_request += m_socket->readAll();
        const qsizetype end = m_request.indexOf("\r\n\r\n");
        // After the answer has started, further request bytes are ignored.
        if (m_started || end < 0) {
            return;
        }
        FormRequest request;
        // Split on '\n' and trimmed, so the '\r' of each line goes; header lines with no colon, or
        // one at the start, are dropped.
        const QList<QByteArray> lines = m_request.left(end).split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        request.target = first.value(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0) {
                request.headers.append(
                    {lines[i].left(colon).trimmed(), lines[i].mid(colon + 1).trimmed()});
            }
        }
        // Answered once the request's body is in, as a server reads it first.
        if (m_request.size() - end - 4 < request.header("Content-Length").toLongLong()) {
            // A missing Content-Length reads as 0, so a request without a body is answered as soon
            // as its blank line arrives; a body split across packets waits for later readyRead
            // calls.
            return;
        }
        m_started = true;
        m_server->m_requests.append(request);

        QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: " + m_server->m_contentType + "\r\n";
        if (form() == TransferForm::Length) {
            head += "Content-Length: " + QByteArray::number(m_body.total()) + "\r\n";
        } else if (form() == TransferForm::Unsized) {
            head += "Connection: close\r\n";
        } else {
            head += "Transfer-Encoding: chunked\r\n";
        }
        if (compressed(form())) {
            const bool gzip = form() == TransferForm::Gzip;
            head += gzip ? "Content-Encoding: gzip\r\n" : "Content-Encoding: deflate\r\n";
            std::memset(&m_zip, 0, sizeof m_zip);
            // Level 1, the fastest; window bits 15 + 16 give the gzip wrapper and plain 15 the
            // zlib wrapper used for deflate.
            m_zipping = deflateInit2(&m_zip, 1, Z_DEFLATED, gzip ? 15 + 16 : 15, 8,
                                     Z_DEFAULT_STRATEGY) == Z_OK;
        }
        m_socket->write(head + "\r\n");
        if (form() == TransferForm::Dripped) {
            auto* drip = new QTimer(this);
            drip->setInterval(0);
            connect(drip, &QTimer::timeout, this, [this] {
                // At most 16 KiB (four drops) are kept queued, so the body goes out in 4 KiB
                // pieces over many event-loop turns.
                if (m_socket->bytesToWrite() < 4 * kDrop) {
                    send(kDrop);
                }
            });
            drip->start();
        } else {
            // Other forms refill each time the socket reports bytes written.
            connect(m_socket, &QTcpSocket::bytesWritten, this, &FormExchange::pump);
            pump();
        }
    }

    void pump() {
        while (!m_done && m_socket->bytesToWrite() < kInFlight &&
               m_socket->state() == QAbstractSocket::ConnectedState) {
            send(kPiece);
        }
    }

    void send(qsizetype size) {
        if (m_done || m_socket->state() != QAbstractSocket::ConnectedState) {
            return;
        }
        // The fault fires once, at the first send after half the body has gone.
        if (faultsHalfway() && !m_faulted && m_given >= m_half) {
            fault();
            if (m_done) {
                return;
            }
        }
        if (faultsHalfway() && !m_faulted) {
            // Before the fault, pieces are shortened so the body stops exactly at the half: with
            // half 5 MiB and 4.5 MiB given, a 1 MiB request becomes 0.5 MiB; at least one byte is
            // asked for, so a send always moves on.
            size = qMin<qint64>(size, qMax<qint64>(1, m_half - m_given));
        }
        QByteArray piece = m_body.next(size);
        m_given += piece.size();
        m_server->m_sent += piece.size();
        const bool last = m_body.atEnd();
        // For PastRatio the last piece gets a sync flush, not a finish, so the compressed stream
        // never ends and nothing ends the transfer.
        const bool held = last && ending() == Ending::PastRatio;
        if (m_zipping) {
            piece = deflated(piece, last && !held ? Z_FINISH : Z_SYNC_FLUSH);
        }
        write(piece);
        if (held) {
            m_done = true;  // nothing more: the connection stays open
        } else if (last) {
            end();
        }
    }

    // The ending's fault, halfway.
    void fault() {
        m_faulted = true;
        // Compressed forms are chunked, so the terminating chunk ends the transfer while the
        // deflate stream stays unfinished; other forms drop the connection mid-body.
        if (ending() == Ending::Cut) {
            if (compressed(form())) {
                // The stream stops, the transfer ends properly.
                write("0\r\n\r\n", false);
                m_done = true;
            } else {
                close();
            }
            return;
        }
        // A block boundary, then a block of the reserved type: refused by
        // any decoder at once.
        write(deflated(QByteArray(), Z_FULL_FLUSH));
        write(QByteArray(1, '\xff'));
        // Damaged keeps sending the rest of the body after the bad byte; DamagedHeld sends nothing
        // more and leaves the connection open.
        if (ending() == Ending::DamagedHeld) {
            m_done = true;
        }
    }

    void write(const QByteArray& bytes, bool framed = true) {
        // Skipped because an empty chunk would be read as the end of the transfer.
        if (bytes.isEmpty()) {
            return;
        }
        if (chunked() && framed) {
            m_socket->write(QByteArray::number(bytes.size(), 16) + "\r\n" + bytes + "\r\n");
        } else {
            m_socket->write(bytes);
        }
    }

    void end() {
        m_done = true;
        if (chunked()) {
            write("0\r\n\r\n", false);
        } else if (form() == TransferForm::Unsized) {
            close();
        }
    }

    void close() {
        m_done = true;
        // Marks the close as this side's, so the disconnected handler does not count it as the
        // client's.
        m_closing = true;
        m_socket->disconnectFromHost();
    }

    QByteArray deflated(const QByteArray& piece, int flush) {
        QByteArray out;
        m_zip.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.constData()));
        m_zip.avail_in = uInt(piece.size());
        char buffer[16384];
        do {
            m_zip.next_out = reinterpret_cast<Bytef*>(buffer);
            m_zip.avail_out = sizeof buffer;
            deflate(&m_zip, flush);
            out.append(buffer, qsizetype(sizeof buffer - m_zip.avail_out));
        } while (m_zip.avail_out == 0);
        return out;
    }

    QTcpSocket* m_socket;
    FormServer* m_server;
    Body m_body;
    qint64 m_half = 0;
    qint64 m_given = 0;  // bytes of the body sent so far
    QByteArray m_request;
    bool m_started = false;
    bool m_done = false;
    bool m_faulted = false;
    bool m_closing = false;
    bool m_zipping = false;
    z_stream m_zip;
};

FormServer::FormServer(TransferForm form, Ending ending, MakeBody makeBody, QByteArray contentType)
    : m_form(form),
      m_ending(ending),
      m_makeBody(std::move(makeBody)),
      m_contentType(std::move(contentType)) {
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            ++m_connections;
            new FormExchange(socket, this);
        }
    });
    // Listens on port 0, so the system picks a free port; rootUrl() reads it back.
    m_server.listen(QHostAddress::LocalHost);
}

FormServer::~FormServer() {
    // The connections it holds open go with it, without counting as the client's.
    for (QTcpSocket* socket : m_server.findChildren<QTcpSocket*>()) {
        // Signals are cut before the abort, so no disconnected handler counts a client close or
        // reaches a server being destroyed.
        socket->disconnect();
        socket->abort();
    }
}

QString FormServer::rootUrl() const {
    return QStringLiteral("http://127.0.0.1:%1/").arg(m_server.serverPort());
}

}  // namespace TestSupport
