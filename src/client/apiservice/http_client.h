#pragma once

#include <qcoro/qcorotask.h>
#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QPair>
#include <QString>
#include <QUrl>
#include <chrono>

class QIODevice;
class QNetworkAccessManager;

// One form field of a multipart POST: a text, or a file read from a path or
// given as bytes. Files go as application/octet-stream under their file name.
struct FormField {
    enum class Kind { Text, FilePath, FileBytes };
    Kind kind = Kind::Text;
    QString name;
    QString text;      // Text: the value; FilePath: the path
    QByteArray bytes;  // FileBytes
    QString fileName;  // the name sent; for FilePath, the path's last part when empty
};

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

// What came back. status is 0 when there was no reply at all.
struct HttpReply {
    int status = 0;
    QByteArray body;
    QString errorText;  // set when status is 0: why there is no reply
    // The request went out and no answer came (the connection failed or closed,
    // a timeout): what the server made of it is unknown. Not set for a request
    // that never left (a file that cannot be read).
    bool unanswered = false;
    // The request provably never reached the server: the connection was refused,
    // the host not found or not reachable, or the secure channel failed, before
    // any byte of it was written. A failure that may be tried again.
    bool unsent = false;
    bool hasReply() const { return status != 0; }
    bool isSuccessStatus() const { return status >= 200 && status <= 299; }
};

// The process's one QNetworkAccessManager and the two request shapes the
// backend takes. Headers are set on each request, never on shared state.
//
// Every request but an image stays with its origin: a redirect to another
// scheme, host or port is not followed (the headers and a re-sent form would
// carry the credentials there) and ends as an error status, the redirect's own.
namespace Http {

QNetworkAccessManager& manager();
// Ends every request on its way, as cancelled (done when the program ends).
void cancelAll();

// A request with no progress for this long ends with an error text.
void setIdleTimeout(std::chrono::milliseconds timeout);
std::chrono::milliseconds idleTimeout();
// Gives the reply up once idleTimeout() has passed without a byte either way,
// counted from when its request left (a stalled connection must not leave a
// loading dialog up for ever).
void abortWhenIdle(QNetworkReply* reply);

// A connection that is not made within this long (the system's own limit is
// about two minutes) ends the request. Counted from when the request's own
// connection starts, so a request waiting for one of the host's few
// connections is not charged.
void setConnectTimeout(std::chrono::milliseconds timeout);
std::chrono::milliseconds connectTimeout();

// An API or token request ends this long after it was sent (after its upload
// for a form post) even while bytes still trickle in, with the timeout's text.
// Scaled by Delay like every other wait.
std::chrono::milliseconds totalDeadline();

// What a GET fetches, which decides how far it may go and how long it may take.
// Either is bound in size (reply_bound.h).
enum class Fetch {
    Api,          // same origin only; the total deadline
    PublicImage,  // no credentials: follows redirects anywhere; no total deadline
};

// "key=value&..." with every value percent-encoded as one value.
QByteArray encodeQuery(const QList<QPair<QString, QString>>& items);

// A read: sent again by the network layer when its connection closes before
// any reply byte.
QCoro::Task<HttpReply> get(QUrl url, HeaderList headers, Fetch fetch = Fetch::Api);
// A file asked for: same origin only, no total deadline (a file may be large),
// no bound on its size. The body of a status-200 reply is written to `sink`
// (open for writing; it must outlive the task) as it arrives, so memory holds
// only a small part of it at a time; the reply's own body stays empty. A sink
// that refuses bytes ends the request with an error text and no status.
QCoro::Task<HttpReply> save(QUrl url, HeaderList headers, QIODevice* sink);
// Always an API request. It changes data, so it is never sent twice: when its
// connection closes before the reply it ends with an error text, and whether the
// server took it is unknown. A same-origin 307/308 is followed (the server did
// not take it).
QCoro::Task<HttpReply> postMultipart(QUrl url, HeaderList headers, QList<FormField> fields);

}  // namespace Http
