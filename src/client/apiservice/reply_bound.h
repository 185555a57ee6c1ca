#pragma once

#include <QByteArray>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QtGlobal>

#include <memory>

class Inflater;
class QIODevice;
class QNetworkRequest;

// The bound of a reply's size (Api::maxReplyBytes()): an API answer or an image.
// The reader makes its own copy and nodes beside a reply's bytes: a reply of
// any size, however it is sent (a declared length, chunks, a body that ends
// when its connection closes, compressed, dripped), must not be able to take
// the program's memory. No page of the backend comes near the bound.
//
// Qt reports download progress only once it has caught up with the data
// queued from its network thread, so a check made there comes after a fast
// reply has piled up whole. The bytes are taken where they arrive instead:
// each readyRead reads what the reply holds and counts it (decompressed, as
// the reader will see it), and the reply's own buffer is capped, which stops
// Qt reading the connection while it is full. Read as they come, the bytes
// also keep Qt's network thread going: a capped buffer left unread may stop it
// below the cap for good.
//
// A compressed body is decompressed here, not by Qt: Qt keeps every
// compressed byte of a body it decompresses until the reply goes (the bound
// and the whole compressed body held), and when its own check of the
// expansion ratio refuses one, its reply never finishes. Here the compressed
// bytes go as they are decompressed, and a body that cannot be decompressed,
// that ends before its compressed stream does, or that expands past the
// ratio a decompression bomb shows, breaks the transfer off at once.
namespace Http {

// What a reply's own buffer holds at most before it is read.
inline constexpr qint64 kReadChunk = 256 * 1024;

// Asks for the compressed encodings the reader decompresses itself (gzip,
// deflate), which keeps Qt from decompressing. Every request whose reply a
// ReplyReader reads is made so (a reply of a request made otherwise is
// decompressed by Qt, the reader taking its bytes as they come).
void acceptEncodings(QNetworkRequest& request);

// Takes a reply's bytes as they arrive, into its body up to the bound or out
// to a sink, and tells when the transfer has ended: the only way to a reply's
// body. Lives as the reply's child.
class ReplyReader : public QObject {
    Q_OBJECT
public:
    ReplyReader(QNetworkReply* reply, qint64 limit, QIODevice* sink);
    ~ReplyReader() override;

    // Why the reader ended the transfer itself, if it did.
    enum class Cause {
        None,
        TooLarge,      // past the bound, declared or counted
        SinkFailed,    // the sink refused bytes
        Undecodable,   // compressed, and damaged, cut short or past the ratio
        Short,         // ended before its declared length
    };
    Cause cause() const { return m_cause; }
    bool hasEnded() const { return m_ended; }
    // Ended, and the body came whole: the reply finished without an error of
    // its transfer. An error status (4xx, 5xx) and a redirect Qt refused to
    // follow are whole replies; a body cut, damaged, undecodable or stopped
    // is not, whatever status came before it.
    bool whole() const;
    // The body read, whole when whole(). Handed over once.
    QByteArray takeBody();

Q_SIGNALS:
    // Once, when the transfer has ended: the reply finished, or an error broke
    // it off that Qt does not finish it after.
    void ended();

private:
    void readHeaders();
    void read();
    void deliver(const QByteArray& bytes);
    void transferError(QNetworkReply::NetworkError error);
    void finish();
    bool shortOfDeclared() const;
    void breakOff(Cause cause);
    void end();

    QNetworkReply* m_reply;
    qint64 m_limit;
    QPointer<QIODevice> m_sink;
    QByteArray m_body;
    std::unique_ptr<Inflater> m_inflater;
    qint64 m_received = 0;  // bytes as they came, before any decompression
    bool m_bodyStarted = false;
    bool m_ended = false;
    Cause m_cause = Cause::None;
};

// Reads `reply`'s body as it arrives and ends the reply as soon as its headers
// declare a body past the bound, or the body read grows past it: at most the
// bound and one chunk are ever held. Call before the event loop runs again,
// and before anything else waits for the reply's end.
ReplyReader* boundReplySize(QNetworkReply* reply);

// A file saved on request: the body of a status-200 reply goes to `sink` as it
// arrives and is never held whole; any other reply's body is read and dropped.
// No bound. A sink that refuses bytes ends the reply. `sink` must outlive the
// reply. Called as boundReplySize is.
ReplyReader* streamInto(QNetworkReply* reply, QIODevice* sink);

}  // namespace Http
