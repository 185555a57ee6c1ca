// PPOB balance top-ups: the two histories, the gateway switch, the amounts, the
// gateway's channels and bills (with QR pictures on the image host), the
// operator's company record and bank accounts, and the bank-transfer proofs.
// Reads take any bearer of the store; creating a top-up is the store owner's.
// Another store's id_toko is refused everywhere.

#include <QBuffer>
#include <QDateTime>
#include <QFileInfo>
#include <QImage>
#include <QTimeZone>

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <algorithm>

#include "local_backend.h"
#include "topup_demo.h"

namespace localbackend {

namespace {

// This name serves both as the company record's nama and as the holder of every listed bank
// account.
const QString kOperator = QStringLiteral("PT Sorvina Digital Indonesia");

// The shop's day as the owner types it: Indonesia's western time.
QString shopDate(const QJsonObject& row) {
    // Parses tanggal_pembayaran as ISO text with milliseconds and shows it at UTC+7, so a payment
    // at 18:30 UTC reads as the next day. An unparsable time gives an empty text.
    const QDateTime at =
        QDateTime::fromString(row.value("tanggal_pembayaran").toString(), Qt::ISODateWithMs);
    return at.isValid() ? at.toTimeZone(QTimeZone(7 * 3600)).toString("dd/MM/yyyy") : QString();
}

bool isOwner(const RouteContext& c) {
    // Any account that is not a cashier counts as the owner.
    return !c.state.data.accounts[c.account].isCashier();
}

// Where this backend is reached, as the client addressed it.
QString hostAddress(const RouteContext& c) {
    return QStringLiteral("http://") + c.request.header("host") + QLatin1Char('/');
}

// Serves all four history routes. manual picks the bank-transfer list over the gateway list, and
// search reads the keyword query; the plain lists ignore any keyword sent.
Reply history(RouteContext& c, bool manual, bool search) {
    if (!asksOwnStore(c)) {
        return failure(QStringLiteral("Toko Tidak Ditemukan"));
    }
    const int store = c.state.storeOf(c.account);
    const QString keyword = search ? c.request.queryValue("keyword") : QString();
    QList<QJsonObject> rows;
    for (const QJsonObject& t : manual ? c.state.data.topupsManual : c.state.data.topupsGateway) {
        if (t.value("id_toko").toInt() != store) {
            continue;
        }
        // A row passes when matches finds the keyword in its order_id, or when its UTC+7 day text
        // contains the trimmed keyword. For example, 05/ finds rows on the fifth day of any month
        // and rows from May.
        if (!keyword.isEmpty() && !matches(t, {QStringLiteral("order_id")}, keyword) &&
            !shopDate(t).contains(keyword.trimmed())) {
            continue;
        }
        QJsonObject row = t;
        // The payment code and key are dropped from list rows only; the detail routes still return
        // them.
        row.remove("kode_pembayaran");
        row.remove("kunci_pembayaran");
        rows.append(row);
    }
    std::reverse(rows.begin(), rows.end());  // newest first
    return pageOf(rows, c);
}

// Encodes the text as a QR symbol with a two-module margin, leaving the size to the encoder by
// passing width and height 0. Each dark module is then drawn as an 8 by 8 black square on white.
QByteArray qrPicture(const QString& text) {
    const ZXing::BitMatrix matrix = ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode)
                                        .setMargin(2)
                                        .encode(text.toStdWString(), 0, 0);
    const int scale = 8;
    // A 29-module matrix, for example, gives a 232 by 232 pixel image.
    QImage image(matrix.width() * scale, matrix.height() * scale, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    for (int y = 0; y < matrix.height(); ++y) {
        for (int x = 0; x < matrix.width(); ++x) {
            if (matrix.get(x, y)) {
                for (int dy = 0; dy < scale; ++dy) {
                    uchar* line = image.scanLine(y * scale + dy);
                    std::fill(line + x * scale, line + (x + 1) * scale, uchar(0));
                }
            }
        }
    }
    // The PNG is written into a byte array through a QBuffer, so the bytes can be stored or served
    // without any file.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// Looks up the form's order_id among the given rows, within the caller's store only, so another
// store's order reads as not found. The returned pointer refers into the state's list.
const QJsonObject* findOwn(const RouteContext& c, const QList<QJsonObject>& rows) {
    const QString orderId = c.request.fieldValue("order_id");
    const int store = c.state.storeOf(c.account);
    for (const QJsonObject& t : rows) {
        if (t.value("order_id").toString() == orderId && t.value("id_toko").toInt() == store) {
            return &t;
        }
    }
    return nullptr;
}

// The detail as the backend answers it: the store's name and contacts beside
// the bill, a QR picture's address on this host.
QJsonObject detailOf(const RouteContext& c, QJsonObject row) {
    // row is a copy, so the added store fields and the rewritten code never reach the stored
    // record. A store missing from the map leaves these four keys absent, since inserting an
    // undefined value removes a key.
    const QJsonObject store = c.state.data.stores.value(row.value("id_toko").toInt());
    for (const char* key : {"nama", "alamat", "phone", "email"}) {
        row.insert(key, store.value(key));
    }
    const QString code = row.value("kode_pembayaran").toString();
    if (code.startsWith(QLatin1String("images/"))) {
        row.insert("kode_pembayaran", hostAddress(c) + code);
    }
    return row;
}

}  // namespace

void addPpobTopupRoutes(Routes& routes) {
    routes.get("app/v1/transaksiisisaldoppob/list",
               [](RouteContext& c) { return history(c, false, false); });
    routes.get("app/v1/transaksiisisaldoppob/listsearch",
               [](RouteContext& c) { return history(c, false, true); });
    routes.get("app/v1/transaksiisisaldoppobmanual/list",
               [](RouteContext& c) { return history(c, true, false); });
    routes.get("app/v1/transaksiisisaldoppobmanual/listsearch",
               [](RouteContext& c) { return history(c, true, true); });

    // Reports the gateway switch straight from the shared state.
    routes.get("app/v1/pembayaranotomatis", [](RouteContext& c) {
        return success(QJsonObject{{"id", 1}, {"status", c.state.data.gatewayStatus}});
    });

    routes.get("app/v1/pembayaranppob/list", [](RouteContext&) {
        QJsonArray amounts;
        int id = 1;
        // Ids are positions counted from 1 in the order of kAmounts.
        for (const int harga : TopupDemo::kAmounts) {
            amounts.append(QJsonObject{{"id", id++}, {"harga", harga}});
        }
        return success(amounts);
    });

    routes.get("app/v1/transaksimidtrans/pembayaran", [](RouteContext&) {
        QJsonArray channels;
        int id = 1;
        for (const TopupDemo::Channel& ch : TopupDemo::channels()) {
            // The icon name is the channel name lowercased, with .png added.
            channels.append(QJsonObject{{"id", id++},
                                        {"nama", ch.nama},
                                        {"biaya_transfer", ch.biaya},
                                        {"jenis", ch.jenis},
                                        {"icon", ch.nama.toLower() + ".png"}});
        }
        return success(channels);
    });

    routes.post("app/v1/transaksimidtrans/pembayaranisisaldo", [](RouteContext& c) {
        // Only an owner sending their own store's id_toko may create a gateway top-up. Cashiers
        // and wrong stores get the same message.
        if (!isOwner(c) || !sendsOwnStore(c)) {
            return failure(QStringLiteral("Hanya Pemilik Toko"));
        }
        const QString nama = c.request.fieldValue("nama_pembayaran");
        const std::optional<TopupDemo::Channel> channel = TopupDemo::channel(nama);
        bool ok = false;
        const double total = c.request.fieldValue("total").toDouble(&ok);
        // The channel must be known by name, and total must parse as a number above zero.
        // gatewayBill then receives the total as the original text rather than the parsed value,
        // and the answer carries only the new order_id.
        if (!channel || !ok || total <= 0) {
            return failure(QStringLiteral("Pembayaran Tidak Dikenal"));
        }
        QJsonObject bill = TopupDemo::gatewayBill(c.state, c.state.storeOf(c.account), *channel,
                                                  c.request.fieldValue("total"),
                                                  QDateTime::currentDateTimeUtc(), "pending");
        return success(bill.value("order_id"));
    });

    routes.post("app/v1/transaksimidtrans/pembayaranlangganandetail", [](RouteContext& c) {
        // Viewing a detail needs only the store check, not ownership, so the store's cashiers may
        // read it.
        if (!sendsOwnStore(c)) {
            return failure(QStringLiteral("Toko Tidak Ditemukan"));
        }
        const QJsonObject* bill = findOwn(c, c.state.data.topupsGateway);
        return bill ? success(detailOf(c, *bill)) : failure(QStringLiteral("Tidak Ditemukan"));
    });

    routes.get("app/v1/company", [](RouteContext& c) {
        // Both guide links point at the public pages registered just below, on the host the client
        // used.
        const QString host = hostAddress(c);
        return success(QJsonObject{{"id", 1},
                                   {"nama", kOperator},
                                   {"alamat", "Jl. Merdeka No. 10, Bandung"},
                                   {"phone", "0221234567"},
                                   {"slogan", "Kasir Pintar untuk Toko"},
                                   {"email", "halo@sorvina.local"},
                                   {"map", QJsonValue::Null},
                                   {"cara_pembayaran", host + "panduan-pembayaran/otomatis"},
                                   {"cara_pembayaran_manual", host + "panduan-pembayaran/manual"},
                                   {"facebook", QJsonValue::Null},
                                   {"logo", "logo.png"}});
    });
    // Registers one public HTML page per kind. page is captured by value, so each handler keeps
    // its own path and echoes it in the body.
    for (const char* kind : {"otomatis", "manual"}) {
        const QString page = QStringLiteral("panduan-pembayaran/") + QLatin1String(kind);
        routes.get(
            page,
            [page](RouteContext&) {
                Reply r;
                r.contentType = "text/html; charset=utf-8";
                r.body = "<html><body><h1>Cara Pembayaran</h1><p>" + page.toUtf8() +
                         "</p></body></html>";
                return r;
            },
            Access::Public);
    }

    routes.get("app/v1/akunbank/list", [](RouteContext&) {
        QJsonArray accounts;
        int id = 1;
        // Each pair in kBankAccounts becomes an account held in the operator's name, numbered from
        // 1 in table order.
        for (const auto& [bank, norek] : TopupDemo::kBankAccounts) {
            accounts.append(QJsonObject{{"id", id++},
                                        {"nama_bank", QString::fromLatin1(bank)},
                                        {"norek", QString::fromLatin1(norek)},
                                        {"atas_nama", kOperator}});
        }
        return success(accounts);
    });

    routes.post("app/v1/transaksimanual/cekpembayaranisisaldo", [](RouteContext& c) {
        if (!isOwner(c) || !sendsOwnStore(c)) {
            return failure(QStringLiteral("Hanya Pemilik Toko"));
        }
        const int store = c.state.storeOf(c.account);
        // Counts only this store's manual top-ups whose status_transaksi is exactly pending.
        const auto pending = std::count_if(
            c.state.data.topupsManual.cbegin(), c.state.data.topupsManual.cend(),
            [store](const QJsonObject& t) {
                return t.value("id_toko").toInt() == store &&
                       t.value("status_transaksi").toString() == QLatin1String("pending");
            });
        // Two or more pending transfers refuse; otherwise the answer is boleh. This route only
        // reports, and the manual creation route below does not count pending rows itself.
        if (pending >= 2) {
            return failure(QStringLiteral("Tagihan Pending Sudah 2"));
        }
        return success(QStringLiteral("boleh"));
    });

    routes.post("app/v1/transaksimanual/pembayaranisisaldo", [](RouteContext& c) {
        if (!isOwner(c) || !sendsOwnStore(c)) {
            return failure(QStringLiteral("Hanya Pemilik Toko"));
        }
        const RecordedField* proof = nullptr;
        // When several file fields are named bukti_pembayaran, the last one is taken.
        for (const RecordedField& f : c.request.fields) {
            if (f.name == QLatin1String("bukti_pembayaran") && f.isFile) {
                proof = &f;
            }
        }
        const QString tagihan = c.request.fieldValue("tagihan");
        // The proof must be a non-empty file, tagihan a whole number by wholeNumber's rules, and
        // nama_pembayaran non-empty. berita_transfer may be empty.
        if (!proof || proof->value.isEmpty() || !wholeNumber(tagihan) ||
            c.request.fieldValue("nama_pembayaran").isEmpty()) {
            return failure(QStringLiteral("Data Tidak Lengkap"));
        }
        const int store = c.state.storeOf(c.account);
        // manualTopup receives the proof's file suffix and returns the new row, whose
        // bukti_pembayaran names the file to keep.
        QJsonObject row = TopupDemo::manualTopup(
            c.state, store, c.request.fieldValue("nama_pembayaran"), tagihan,
            c.request.fieldValue("berita_transfer"), QDateTime::currentDateTimeUtc(), "pending",
            QFileInfo(proof->filename).suffix());
        // The proof bytes are kept in the state's file map under the store's folder; for example,
        // store 3 stores them under images/pembayaranmanual/3/ followed by that name.
        c.state.files.insert(QStringLiteral("images/pembayaranmanual/%1/%2")
                                 .arg(store)
                                 .arg(row.value("bukti_pembayaran").toString()),
                             proof->value);
        return success(row.value("order_id"));
    });

    routes.post("app/v1/transaksimanual/pembayaranlangganandetail", [](RouteContext& c) {
        if (!sendsOwnStore(c)) {
            return failure(QStringLiteral("Toko Tidak Ditemukan"));
        }
        const QJsonObject* row = findOwn(c, c.state.data.topupsManual);
        return row ? success(detailOf(c, *row)) : failure(QStringLiteral("Tidak Ditemukan"));
    });
}

namespace TopupDemo {

// Gives TopupDemo callers the same PNG bytes that qrPicture draws.
QByteArray qr(const QString& text) {
    return qrPicture(text);
}

}  // namespace TopupDemo

}  // namespace localbackend
