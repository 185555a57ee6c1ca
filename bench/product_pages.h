#pragma once

// The product pages the product rows and the cashier grid are measured with:
// 1,000 products a page, every other with one of 40 photos, and those photos
// served by the local backend and loaded once into the image cache.

#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <cstdio>
#include <vector>

#include "local_backend.h"
#include "widgets/image_loader.h"

namespace Bench {

constexpr int kProductPageRows = 1000;
constexpr int kProductPhotos = 40;  // distinct photo files

inline QByteArray productPage(int page, int pages) {
    QJsonArray rows;
    for (int i = 0; i < kProductPageRows; ++i) {
        const int n = (page - 1) * kProductPageRows + i;
        rows.append(QJsonObject{
            {"id", n + 1},
            {"id_toko", 1},
            {"id_kategori", 1 + n % 6},
            {"nama",
             QStringLiteral("Barang Contoh Nomor %1 Kemasan %2 gram").arg(n + 1).arg(n % 900)},
            {"photo", n % 2 ? QJsonValue::Null
                            : QJsonValue(QStringLiteral("p%1.png").arg(n % kProductPhotos))},
            {"barcode", QStringLiteral("899%1").arg(100000000 + n, 10, 10, QLatin1Char('0'))},
            {"harga_dasar", 1000 + n % 50000},
            {"harga_jual", 1500 + n % 60000},
            {"stok", n % 300},
            {"letak_rak", QStringLiteral("Rak A-%1").arg(n % 9)},
            {"berat", n % 3 ? QJsonValue(250) : QJsonValue::Null},
            {"satuan", "pcs"},
        });
    }
    const QJsonObject body{
        {"success", true},
        {"data", QJsonObject{{"data", rows}, {"current_page", page}, {"last_page", pages}}}};
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

inline std::vector<QByteArray> productPages(int pages) {
    std::vector<QByteArray> replies;
    for (int p = 1; p <= pages; ++p) {
        replies.push_back(productPage(p, pages));
    }
    return replies;
}

// The photos put on the backend (the store's folder is store 1's) and each
// loaded once. False, said on the standard error, when one does not load.
inline bool servePhotos(localbackend::LocalBackend& backend) {
    for (int i = 0; i < kProductPhotos; ++i) {
        const QString path = QStringLiteral("images/barang/1/p%1.png").arg(i);
        backend.putFile(path, localbackend::productPhoto(QStringLiteral("Foto %1").arg(i), i));
        auto loading = ImageLoader::load(QUrl(backend.rootUrl() + path));
        if (QCoro::waitFor(std::move(loading)).isNull()) {
            std::fprintf(stderr, "photo %d did not load\n", i);
            return false;
        }
    }
    return true;
}

}  // namespace Bench
