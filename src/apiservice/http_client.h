#pragma once

#include <qcoro/qcorotask.h>
#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QPair>
#include <QString>
#include <QUrl>
#include <chrono>

class QNetworkAccessManager;

// One form field of a multipart POST: a text, or a file read from a path or
// given as bytes. Files go as application/octet-stream under their file name.
struct FormField {
    enum class Kind { Text, FilePath, FileBytes };
    Kind kind = Kind::Text;
    QString name;
    QString text;      // Text: the value; FilePath: the path
    QByteArray bytes;  // FileBytes
    QString fileName;  // FileBytes: the name sent
};

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

// What came back. status is 0 when there was no reply at all.
struct HttpReply {
    int status = 0;
    QByteArray body;
    QString errorText;  // set when status is 0: why there is no reply
    bool hasReply() const { return status != 0; }
    bool isSuccessStatus() const { return status >= 200 && status <= 299; }
};

// The process's one QNetworkAccessManager and the two request shapes the
// backend takes. Headers are set on each request, never on shared state.
namespace Http {

QNetworkAccessManager& manager();
// Ends every request on its way, as cancelled (done when the program ends).
void cancelAll();

// A request with no progress for this long ends with an error text.
void setIdleTimeout(std::chrono::milliseconds timeout);
std::chrono::milliseconds idleTimeout();

// "key=value&..." with every value percent-encoded as one value.
QByteArray encodeQuery(const QList<QPair<QString, QString>>& items);

// Any GET: API requests, file downloads, images.
QCoro::Task<HttpReply> get(QUrl url, HeaderList headers);
QCoro::Task<HttpReply> postMultipart(QUrl url, HeaderList headers, QList<FormField> fields);

}  // namespace Http
