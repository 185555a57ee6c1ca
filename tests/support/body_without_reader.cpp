// A reply's body taken from the reply itself, with nothing bounding it as it
// arrived: this must not build (tests/CMakeLists.txt). A body comes only from
// the reader that read it (Http::ReplyReader).

#include <QByteArray>
#include <QNetworkReply>

#include "apiservice/reply_bound.h"

QByteArray bodyOf(QNetworkReply* reply) {
    return Http::takeBody(reply);
}
