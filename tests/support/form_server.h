#pragma once
// A server of the test's own that sends one body in each way HTTP can carry
// it, and ends it whole or as a broken server or proxy would: the toolkit's
// own parsing is what it meets, which the local backend's library hides.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTcpServer>

#include <functional>
#include <memory>

class QTcpSocket;

namespace TestSupport {

// How the body travels.
enum class TransferForm {
    Length,   // Content-Length
    Chunked,  // Transfer-Encoding: chunked
    Unsized,  // neither: it ends when the connection closes
    Gzip,     // gzip-encoded, chunked
    Deflate,  // deflate-encoded (zlib), chunked
    Dripped,  // chunked, in small pieces each written on its own
};
QString formName(TransferForm form);
bool compressed(TransferForm form);

// How it ends.
enum class Ending {
    Whole,
    // Compressed: a byte no decoder takes halfway, then the rest of the stream
    // and the body's proper end.
    Damaged,
    // The same, then nothing more: the connection stays open.
    DamagedHeld,
    // Identity forms: the connection closes halfway. Compressed: the stream
    // stops halfway and the transfer ends properly (a server's compressor
    // that died).
    Cut,
    // Compressed: a body that expands more than a thousand times (a
    // decompression bomb), then nothing more: the connection stays open.
    PastRatio,
};
QString endingName(Ending ending);

// The bytes of a body, made as they are sent: `head`, a filler repeated up to
// `total` bytes, then `tail`.
class Body {
public:
    enum class Filler {
        Rows,   // rows of a page, which compress about as a real page does
        Noise,  // printable bytes in no order: a little smaller compressed
        Zeros,  // compress a thousandfold
    };
    Body(QByteArray head, QByteArray tail, qint64 total, Filler filler);
    explicit Body(QByteArray whole);  // exactly these bytes
    qint64 total() const { return m_total; }
    bool atEnd() const { return m_pending.isEmpty() && m_made >= m_total; }
    QByteArray next(qsizetype most);

private:
    const QByteArray& block() const;

    QByteArray m_pending;
    QByteArray m_tail;
    qint64 m_total;
    qint64 m_made = 0;
    Filler m_filler;
};

// What a connection asked.
struct FormRequest {
    QByteArray method;
    QByteArray target;  // path and query as sent
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray header(const QByteArray& name) const;
};

// Answers every request on its own connection with status 200 and a body made
// by `makeBody`, sent in `form` and ended as `ending` says. Writes only while
// the connection takes what it was given, so the server holds little whatever
// it sends.
class FormServer : public QObject {
public:
    using MakeBody = std::function<Body()>;
    FormServer(TransferForm form, Ending ending, MakeBody makeBody,
               QByteArray contentType = "application/octet-stream");
    ~FormServer() override;

    QString rootUrl() const;
    bool listening() const { return m_server.isListening(); }
    int connections() const { return m_connections; }
    // Bytes of the body handed to connections, before any compression.
    qint64 sent() const { return m_sent; }
    // Connections the client closed or gave up.
    int closedByClient() const { return m_closedByClient; }
    const QList<FormRequest>& requests() const { return m_requests; }

private:
    friend class FormExchange;
    QTcpServer m_server;
    TransferForm m_form;
    Ending m_ending;
    MakeBody m_makeBody;
    QByteArray m_contentType;
    int m_connections = 0;
    int m_closedByClient = 0;
    qint64 m_sent = 0;
    QList<FormRequest> m_requests;
};

}  // namespace TestSupport
