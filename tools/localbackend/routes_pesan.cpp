// The support chat of a store: the conversation, the store's texts and photos, and the
// photo store that serves uploaded pictures back on the image host.

#include <QBuffer>
#include <QDateTime>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include "local_backend.h"

namespace localbackend {

namespace {

// The store the request names, when it is the bearer's own; -1 otherwise.
int ownStore(const RouteContext& c, const QString& idToko) {
    bool ok = false;
    const int store = idToko.toInt(&ok);
    // The account index is bounds-checked before use, and the store must be both the account's own
    // and present in stores.
    if (!ok || c.account < 0 || c.account >= c.state.data.accounts.size() ||
        c.state.data.accounts[c.account].storeId != store || !c.state.data.stores.contains(store)) {
        return -1;
    }
    return store;
}

// The key prefix in state.files for a store's photos. The message text holds only the file name,
// so seedPesanImages and storephoto both join this prefix to it.
QString photoDirectory(int store) {
    return QStringLiteral("images/pesan/toko/%1/").arg(store);
}

void append(State& state, int store, const QString& pesan) {
    const QString storeEmail = state.data.stores.value(store).value("email").toString();
    // Support has not seen it yet; the store has read its own message.
    state.data.messages[store].append(messageRow(++state.data.lastMessageId, store, storeEmail,
                                                 QString::fromLatin1(LocalBackend::kSupportEmail),
                                                 pesan, 1, 0, QDateTime::currentDateTime()));
}

// The name under which an uploaded photo is kept: its own name after a time stamp, the
// extension in lower case ("jpeg" as "jpg"); empty for anything but a jpg or png file.
QString storedPhotoName(const QString& uploaded) {
    QString name = uploaded;
    // Slashes of both kinds are dropped first, so a name like a/b.png is kept as ab.png inside the
    // store's directory.
    name.remove(u'/').remove(u'\\');
    const QFileInfo info(name);
    QString suffix = info.suffix().toLower();
    if (suffix == QLatin1String("jpeg")) {
        suffix = QStringLiteral("jpg");
    }
    if (suffix != QLatin1String("jpg") && suffix != QLatin1String("png")) {
        return {};
    }
    // The stem is cut by the original suffix length. Rak.JPEG gives the stem Rak, and the stored
    // name ends in -Rak.jpg after the time stamp.
    const QString stem = name.left(name.size() - info.suffix().size() - 1);
    // The millisecond time stamp keeps two uploads of the same name apart unless they land in the
    // same millisecond.
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmsszzz")) + u'-' +
           stem + u'.' + suffix;
}

// A drinks shelf: three boards of bottles and cans.
QByteArray demoShelfPhoto() {
    QImage image(480, 480, QImage::Format_RGB32);
    image.fill(QColor(0xf3, 0xe5, 0xd0));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colours[] = {QColor(0xe5, 0x39, 0x35), QColor(0x1e, 0x88, 0xe5),
                              QColor(0x43, 0xa0, 0x47), QColor(0xfb, 0x8c, 0x00),
                              QColor(0x8e, 0x24, 0xaa)};
    for (int shelf = 0; shelf < 3; ++shelf) {
        // The shelf boards sit at y 150, 300 and 450, 150 pixels apart.
        const int floor = 150 + shelf * 150;
        p.fillRect(QRect(20, floor, 440, 14), QColor(0x79, 0x55, 0x48));
        for (int i = 0; i < 8; ++i) {
            // Colours cycle through the five with a shift of two per shelf, so the shelves do not
            // repeat one order.
            const QColor c = colours[(i + shelf * 2) % 5];
            const int x = 34 + i * 54;
            // Every third slot, offset by the shelf, is a short can; the rest are tall bottles
            // with a neck drawn above.
            const bool can = (i + shelf) % 3 == 0;
            const int h = can ? 60 : 110;
            p.setPen(Qt::NoPen);
            p.setBrush(c);
            p.drawRoundedRect(QRectF(x, floor - h, 38, h), 6, 6);
            if (!can) {
                p.drawRect(QRectF(x + 12, floor - h - 14, 14, 16));
            }
            p.setBrush(QColor(255, 255, 255, 200));
            p.drawRect(QRectF(x + 4, floor - h / 2 - 10, 30, 18));
        }
    }
    // The painter is ended before the image is encoded, so all of the drawing is in the saved
    // bytes.
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Encoded as JPEG at quality 85, which fits the .jpg names seedPesanImages stores it under.
    image.save(&buffer, "JPG", 85);
    return bytes;
}

}  // namespace

// Every seeded message whose text ends in .jpg gets the same generated picture under its store's
// directory; other texts get no file.
void seedPesanImages(State& state) {
    for (auto it = state.data.messages.cbegin(); it != state.data.messages.cend(); ++it) {
        for (const QJsonValue& row : *it) {
            const QString pesan = row[QLatin1String("pesan")].toString();
            if (pesan.endsWith(QLatin1String(".jpg"))) {
                state.files.insert(photoDirectory(it.key()) + pesan, demoShelfPhoto());
            }
        }
    }
}

void addPesanRoutes(Routes& routes) {
    routes.get("app/v1/pesan/jumlah", [](RouteContext& c) {
        const int store = c.request.queryValue("id_toko").toInt();
        return success(c.state.data.unreadMessages.value(store, 0));
    });

    routes.get("app/v1/pesan/list", [](RouteContext& c) {
        const int store = ownStore(c, c.request.queryValue("id_toko"));
        if (store < 0) {
            return failure(QStringLiteral("Toko tidak ditemukan"));
        }
        // A store with no conversation gets an empty array.
        return success(c.state.data.messages.value(store));
    });

    // Judged by the status: a refused write answers other than 200.
    routes.post("app/v1/pesan/store", [](RouteContext& c) {
        const int store = ownStore(c, c.request.fieldValue("id_toko"));
        if (store < 0) {
            return Reply::json(404, {{"success", false}, {"message", "Toko tidak ditemukan"}});
        }
        // Only presence is checked, so an empty pesan field is accepted and stored.
        if (!c.request.hasField("pesan")) {
            return Reply::json(422, {{"success", false}, {"message", "Pesan harus diisi"}});
        }
        append(c.state, store, c.request.fieldValue("pesan"));
        return success(QJsonValue::Null, QStringLiteral("Pesan terkirim"));
    });

    routes.post("app/v1/pesan/storephoto", [](RouteContext& c) {
        const int store = ownStore(c, c.request.fieldValue("id_toko"));
        if (store < 0) {
            return failure(QStringLiteral("Toko tidak ditemukan"));
        }
        const RecordedField* photo = nullptr;
        // Only the first file field named photo is used; a plain text field of that name is passed
        // over.
        for (const RecordedField& f : c.request.fields) {
            if (f.name == QLatin1String("photo") && f.isFile) {
                photo = &f;
                break;
            }
        }
        if (!photo || photo->value.isEmpty()) {
            return failure(QStringLiteral("Foto harus diisi"));
        }
        const QString name = storedPhotoName(photo->filename);
        if (name.isEmpty()) {
            return failure(QStringLiteral("Foto harus berformat jpg atau png"));
        }
        // The bytes go into state.files under the directory plus the stored name, and the message
        // text is that name alone.
        c.state.files.insert(photoDirectory(store) + name, photo->value);
        append(c.state, store, name);
        return success(QJsonValue::Null, QStringLiteral("Foto terkirim"));
    });

    // The store has read support's messages.
    routes.post("app/v1/pesan/update", [](RouteContext& c) {
        const int store = ownStore(c, c.request.fieldValue("id_toko"));
        if (store < 0) {
            return Reply::json(404, {{"success", false}, {"message", "Toko tidak ditemukan"}});
        }
        // operator[] creates an empty conversation for a store that has none, and the loop then
        // does nothing.
        QJsonArray& rows = c.state.data.messages[store];
        const QString support = QString::fromLatin1(LocalBackend::kSupportEmail);
        for (qsizetype i = 0; i < rows.size(); ++i) {
            // The row is copied out, changed and written back, because indexing a QJsonArray does
            // not give a reference to the object inside it.
            QJsonObject row = rows[i].toObject();
            if (row.value("email_pengirim").toString() == support) {
                row["status"] = 1;
                rows[i] = row;
            }
        }
        c.state.data.unreadMessages[store] = 0;
        return success(QJsonValue::Null);
    });

    // The service drops its push reminders of read messages here; the stand-in has none.
    routes.post("app/v1/pesan/destroy", [](RouteContext& c) {
        if (ownStore(c, c.request.fieldValue("id_toko")) < 0) {
            return Reply::json(404, {{"success", false}, {"message", "Toko tidak ditemukan"}});
        }
        return success(QJsonValue::Null);
    });
}

}  // namespace localbackend
