// Figures of the product list's rows (the rows of the "Barang" screen, its own
// card with the shared product rows and their photos): 1,000-row pages appended
// up to 100,000 rows in a shown window, every other row with a photo already in
// the image cache. For each page the whole path the user waits for (the reply's
// bytes read as the client reads them, the rows into the model, the layouts
// and paints until the window has settled) beside QJsonDocument::fromJson of
// the same bytes, and the path's parts. Then one scroll frame at 100,000 rows
// with photos in view. "--pages N" appends fewer pages.

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include "apiservice/api.h"
#include "local_backend.h"
#include "models/barang_model.h"
#include "page_append.h"
#include "pages/barang/barang_page.h"
#include "pages/barang/barang_rows.h"
#include "widgets/image_loader.h"
#include "widgets/row_photos.h"

using namespace Bench;

namespace {

constexpr int kPageRows = 1000;
constexpr int kPhotos = 40;  // distinct photo files

QByteArray pageReply(int page, int pages) {
    QJsonArray rows;
    for (int i = 0; i < kPageRows; ++i) {
        const int n = (page - 1) * kPageRows + i;
        rows.append(QJsonObject{
            {"id", n + 1},
            {"id_toko", 1},
            {"id_kategori", 1 + n % 6},
            {"nama",
             QStringLiteral("Barang Contoh Nomor %1 Kemasan %2 gram").arg(n + 1).arg(n % 900)},
            {"photo",
             n % 2 ? QJsonValue::Null : QJsonValue(QStringLiteral("p%1.png").arg(n % kPhotos))},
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

int pagesAsked(const QStringList& args, int fallback) {
    const qsizetype at = args.indexOf(QLatin1String("--pages"));
    return at >= 0 ? std::max(12, args.value(at + 1).toInt()) : fallback;
}

}  // namespace

int main(int argc, char** argv) {
    prepareWindowPlatform();
    App app(argc, argv, "Product rows");
    const int pages = pagesAsked(app.arguments(), 100);

    // The photos, served once and then in the image cache; the store's folder
    // is the signed-in store's.
    localbackend::LocalBackend backend;
    if (backend.start() < 0) {
        std::fprintf(stderr, "no local backend\n");
        return 1;
    }
    Api::overrideSetting("SORVINA_BASEURLIMAGE", backend.rootUrl());
    QTemporaryDir preferences;
    storeSignedInStore(preferences.path(), QStringLiteral("1"));
    for (int i = 0; i < kPhotos; ++i) {
        const QString path = QStringLiteral("images/barang/1/p%1.png").arg(i);
        backend.putFile(path, localbackend::productPhoto(QStringLiteral("Foto %1").arg(i), i));
        auto loading = ImageLoader::load(QUrl(backend.rootUrl() + path));
        if (QCoro::waitFor(std::move(loading)).isNull()) {
            std::fprintf(stderr, "photo %d did not load\n", i);
            return 1;
        }
    }
    std::vector<QByteArray> replies;
    for (int p = 1; p <= pages; ++p) {
        replies.push_back(pageReply(p, pages));
    }

    // The list as the product screen makes it: its operation's reading, its card.
    PageAppend<BarangModel> append(std::move(replies), [](const QByteArray& bytes) {
        return readPageReply<BarangModel>("barang/list", bytes);
    });
    BarangRows look;
    PagedList<BarangModel> config;
    config.list = [&append](int page) { return append.page(page); };
    config.card = [&look](const ResultBarangModel& row) { return BarangPage::card(look, row); };
    config.outline = &BarangPage::outline;
    config.onTap = [](const ResultBarangModel&) {};
    config.onAction = [](const ResultBarangModel&, const QString&) {};
    config.onAdd = [] {};
    PagedListView* view = config.build();
    look.attach(view);
    view->resize(1000, 720);
    view->show();

    append.run(app, view, view->listView());
    if (!look.photos()->pending().isEmpty()) {
        std::printf("note: %lld photos were asked for again\n",
                    qlonglong(look.photos()->pending().size()));
    }
    const bool met = append.report("Per 1,000-row page appended", 3);

    std::printf("\n");
    printHeading("Scrolling, photos in view");
    printRow(qPrintable(QStringLiteral("wheel step of 40 px at %1 rows (goal 4 ms)")
                            .arg(view->model()->rowCount())),
             stats(scrollFrames(view->listView(), 300)));
    delete view;
    return met ? 0 : 1;
}
