// The image host: store photos, product photos and other files placed with putFile.

#include "local_backend.h"

#include <QBuffer>
#include <QColor>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

#include <iterator>

namespace localbackend {

namespace {

// The content type comes from the path's suffix alone, not from the stored bytes, and the check
// ignores case: "logo.PNG" gets image/png. Any other suffix, or none, falls back to
// application/octet-stream.
QByteArray contentTypeFor(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("png")) {
        return "image/png";
    }
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")) {
        return "image/jpeg";
    }
    if (suffix == QLatin1String("gif")) {
        return "image/gif";
    }
    return "application/octet-stream";
}

// Takes the first letter of at most two words, upper-cased: "toko maju jaya" gives "TM" and "budi"
// gives "B". Empty words are skipped, so at(0) always has a character. A blank name gives an empty
// string, so only the colour shows.
QString initialsOf(const QString& name) {
    QString initials;
    for (const QString& word : name.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        initials += word.at(0).toUpper();
        if (initials.size() == 2) {
            break;
        }
    }
    return initials;
}

// A coloured square with the store's initials, encoded as its file name says.
QByteArray demoPhoto(int storeId, const QString& name, const QString& fileName) {
    static const QColor palette[] = {QColor(0x1e, 0x88, 0xe5), QColor(0x43, 0xa0, 0x47),
                                     QColor(0xfb, 0x8c, 0x00), QColor(0x8e, 0x24, 0xaa)};
    QImage image(128, 128, QImage::Format_RGB32);
    // qAbs keeps a negative id off a negative index. The four colours repeat by store id, so store
    // 6 gets palette[2].
    image.fill(palette[qAbs(storeId) % std::size(palette)]);
    // Text needs the font database, which only a GUI application has; the stand-alone
    // backend program has none and serves plain squares.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QPainter painter(&image);
        QFont font;
        font.setPixelSize(56);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(image.rect(), Qt::AlignCenter, initialsOf(name));
    }
    // The format follows the file name's suffix. When the writer cannot produce that format, PNG
    // bytes are stored under the name instead: "foto.xyz" still holds PNG data, and fileReply
    // serves it as application/octet-stream.
    QByteArray format = QFileInfo(fileName).suffix().toLower().toLatin1();
    if (!QImageWriter::supportedImageFormats().contains(format)) {
        format = "png";
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format.constData());
    return bytes;
}

// Writes the image into an in-memory buffer in the given format. The result of save is not
// checked, so a failed encode returns whatever bytes were written.
QByteArray encode(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A code-like pattern with the three corner squares: enough to look like the
// shop's printed QRIS sticker in the demo.
QByteArray demoQris(int storeId) {
    // A 29-module grid at 10 px per module, plus a 4-module white margin on each side: the image
    // is (29 + 8) * 10 = 370 px square, and the translate below shifts drawing 40 px in.
    constexpr int modules = 29;
    constexpr int scale = 10;
    QImage image((modules + 8) * scale, (modules + 8) * scale, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(4 * scale, 4 * scale);
    // The seed starts from the store id, so each store gets its own pattern and the same pattern
    // on every run. Each module advances the seed with one multiply-add, and bit 27 of the result
    // decides whether that module is black.
    quint32 seed = 2166136261u ^ quint32(storeId);
    for (int y = 0; y < modules; ++y) {
        for (int x = 0; x < modules; ++x) {
            seed = seed * 1664525u + 1013904223u;
            if ((seed >> 27) & 1) {
                painter.fillRect(x * scale, y * scale, scale, scale, Qt::black);
            }
        }
    }
    // The corner squares are drawn after the random modules so they cover them. Each is a 7x7
    // black square, then a 5x5 white square, then a 3x3 black square, placed at modules (0,0),
    // (22,0) and (0,22).
    for (const QPoint corner : {QPoint(0, 0), QPoint(modules - 7, 0), QPoint(0, modules - 7)}) {
        const QRect outer(corner * scale, QSize(7, 7) * scale);
        painter.fillRect(outer, Qt::black);
        painter.fillRect(outer.adjusted(scale, scale, -scale, -scale), Qt::white);
        painter.fillRect(outer.adjusted(2 * scale, 2 * scale, -2 * scale, -2 * scale), Qt::black);
    }
    painter.end();
    return encode(image, "png");
}

QByteArray demoBrochure() {
    QImage image(300, 300, QImage::Format_RGB32);
    image.fill(QColor(0xe5, 0x39, 0x35));
    QPainter painter(&image);
    painter.fillRect(QRect(40, 40, 220, 220), Qt::white);
    // As in demoPhoto, the text is drawn only under a GUI application. Otherwise the brochure is a
    // red frame around a blank white square.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QFont font;
        font.setPixelSize(54);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(QColor(0xe5, 0x39, 0x35));
        painter.drawText(QRect(40, 60, 220, 90), Qt::AlignCenter, QStringLiteral("QRIS"));
        font.setPixelSize(20);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRect(40, 150, 220, 90), Qt::AlignCenter | Qt::TextWordWrap,
                         QStringLiteral("Satu kode untuk semua pembayaran"));
    }
    painter.end();
    return encode(image, "png");
}

}  // namespace

// Looks the path up in state.files exactly as given, so it must match the keys written by
// seedDemoImages or putFile. A missing file answers a JSON 404 rather than an empty image.
Reply fileReply(const State& state, const QString& path) {
    const auto it = state.files.constFind(path);
    if (it == state.files.constEnd()) {
        return Reply::json(404, {{"success", false}, {"message", "Not found"}});
    }
    Reply reply;
    reply.body = it.value();
    reply.contentType = contentTypeFor(path);
    return reply;
}

// Only stores with a non-empty photo or qris_statis get files. Photos are keyed by file name
// alone, while QRIS images are also keyed by store id, so the same QRIS file name used by two
// stores yields two separate entries. The brochure is added once for all stores.
void seedDemoImages(State& state) {
    for (auto it = state.data.stores.cbegin(); it != state.data.stores.cend(); ++it) {
        const QString photo = it->value(QStringLiteral("photo")).toString();
        if (!photo.isEmpty()) {
            state.files.insert(
                QStringLiteral("images/toko/") + photo,
                demoPhoto(it.key(), it->value(QStringLiteral("nama")).toString(), photo));
        }
        const QString qris = it->value(QStringLiteral("qris_statis")).toString();
        if (!qris.isEmpty()) {
            state.files.insert(QStringLiteral("images/qrisstatis/%1/%2").arg(it.key()).arg(qris),
                               demoQris(it.key()));
        }
    }
    state.files.insert(QStringLiteral("images/default/brosurqris.png"), demoBrochure());
}

void addImageRoutes(Routes& routes) {
    // Every path under "images/" is served from state.files without a bearer.
    routes.getPrefix(
        "images/", [](RouteContext& c) { return fileReply(c.state, c.path); }, Access::Public);
}

}  // namespace localbackend
