// Figures of the product list's rows (the rows of the "Barang" screen, its own
// card with the shared product rows and their photos): 1,000-row pages appended
// up to 100,000 rows in a shown window, every other row with a photo already in
// the image cache. For each page the whole path the user waits for (the reply's
// bytes read as the client reads them, the rows into the model, the layouts
// and paints until the window has settled) beside QJsonDocument::fromJson of
// the same bytes, and the path's parts. Then one scroll frame at 100,000 rows
// with photos in view. "--pages N" appends fewer pages.

#include <QTemporaryDir>

#include "apiservice/api.h"
#include "local_backend.h"
#include "models/barang_model.h"
#include "page_append.h"
#include "product_pages.h"
#include "pages/barang/barang_page.h"
#include "pages/barang/barang_rows.h"
#include "widgets/row_photos.h"

using namespace Bench;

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
    if (!servePhotos(backend)) {
        return 1;
    }
    std::vector<QByteArray> replies = productPages(pages);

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
    const Stats frames = stats(scrollFrames(view->listView(), 300));
    printRow(
        qPrintable(QStringLiteral("wheel step of 40 px at %1 rows").arg(view->model()->rowCount())),
        frames);
    printGoal("wheel step of 40 px, median", frames.median, "ms", 4);
    delete view;
    return met ? exitStatus() : 1;
}
