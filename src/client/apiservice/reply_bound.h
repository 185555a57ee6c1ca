#pragma once

#include <QByteArray>
#include <QtGlobal>

class QIODevice;
class QNetworkReply;

// The bound of a reply's size (Api::maxReplyBytes()): an API answer or an image.
// The reader makes its own copy and nodes beside a reply's bytes: a reply of
// any size, however it is sent (a declared length, chunks, a body that ends
// when its connection closes, compressed, dripped), must not be able to take
// the program's memory. No page of the backend comes near the bound.
//
// Qt reports download progress only once it has caught up with the data
// queued from its network thread, so a check made there comes after a fast
// reply has piled up whole. The bytes are taken where they arrive instead:
// each readyRead reads what the reply holds (decompressed, as the reader will
// see it) and counts it, and the reply's own buffer is capped, which stops Qt
// reading the connection while it is full. Read as they come, the bytes also
// keep Qt's network thread going: a capped buffer left unread may stop it
// below the cap for good.
namespace Http {

// What a reply's own buffer holds at most before it is read.
inline constexpr qint64 kReadChunk = 256 * 1024;

// Reads `reply`'s body as it arrives and ends the reply as soon as its headers
// declare a body past the bound, or the body read grows past it: at most the
// bound and one chunk are ever held. Call before the event loop runs again,
// and before anything else waits for the reply's end.
void boundReplySize(QNetworkReply* reply);
// Whether boundReplySize ended it.
bool endedTooLarge(const QNetworkReply* reply);
// The body boundReplySize read: the whole body once the reply has finished.
// Handed over once.
QByteArray takeBody(QNetworkReply* reply);

// A file saved on request: the body of a status-200 reply goes to `sink` as it
// arrives and is never held whole; any other reply's body is read and dropped.
// No bound. A sink that refuses bytes ends the reply (sinkFailed). `sink` must
// outlive the reply. Called as boundReplySize is.
void streamInto(QNetworkReply* reply, QIODevice* sink);
// Whether streamInto ended the reply because its sink refused bytes.
bool sinkFailed(const QNetworkReply* reply);

}  // namespace Http
