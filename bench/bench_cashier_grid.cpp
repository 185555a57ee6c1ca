// Figures of the cashier's product grid (the home tab's grid, its cells and
// photos): 1,000-product pages appended through the paged list's own rules up
// to 100,000 products, in a shown window wide enough for four columns, every
// other product with a photo already in the image cache. For each page the
// whole path the user waits for (the reply's bytes read as the client reads
// them, the rows into the model, the layouts and paints until the window has
// settled) beside QJsonDocument::fromJson of the same bytes, and the path's
// parts. Then one scroll frame at 1,000 products and at 100,000, in the same
// run, the two grids taking turns. "--pages N" appends fewer pages.

#include <QTemporaryDir>

#include "apiservice/api.h"
#include "local_backend.h"
#include "models/barang_model.h"
#include "page_append.h"
#include "pages/kasir/kasir_grid_delegate.h"
#include "product_pages.h"
#include "widgets/cell_grid.h"
#include "widgets/row_photos.h"

using namespace Bench;

namespace {

constexpr int kFrames = 300;

}  // namespace

int main(int argc, char** argv) {
    prepareWindowPlatform();
    App app(argc, argv, "Cashier grid");
    const int pages = pagesAsked(app.arguments(), 100);

    // The photos, served once and then in the image cache.
    localbackend::LocalBackend backend;
    if (backend.start() < 0) {
        std::fprintf(stderr, "no local backend\n");
        return 1;
    }
    Api::overrideSetting("SORVINA_BASEURLIMAGE", backend.rootUrl());
    if (!servePhotos(backend)) {
        return 1;
    }
    std::vector<QByteArray> replies = productPages(pages);

    // The grid as the home tab makes it, with its operation's reading; a
    // second one holds the first page alone.
    const auto read = [](const QByteArray& bytes) {
        return readPageReply<BarangModel>("barang/list", bytes);
    };
    PageAppend<BarangModel> onePage({replies.front()}, read);
    PageAppend<BarangModel> append(std::move(replies), read);
    const auto makeGrid = [](PageAppend<BarangModel>& pages, CellGridView*& grid) {
        PagedList<BarangModel> config;
        config.list = [&pages](int page) { return pages.page(page); };
        config.search = [&pages](int page, QString) { return pages.page(page); };
        config.card = &KasirGridDelegate::card;
        config.onTap = [](const ResultBarangModel&) {};
        config.view = [&grid](PagedRowsModel<ResultBarangModel>* rows) {
            grid = KasirGridDelegate::grid(rows, QStringLiteral("1"));
            return grid;
        };
        PagedListView* view = config.build();
        view->resize(1120, 800);  // the content beside the menu panel of a 1400-px window
        view->show();
        waitUntil([&] { return view->model()->rowCount() > 0; });
        settle();
        return view;
    };
    CellGridView* grid = nullptr;
    PagedListView* view = makeGrid(append, grid);
    append.run(app, view, grid);
    CellGridView* smallGrid = nullptr;
    PagedListView* smallView = makeGrid(onePage, smallGrid);
    const auto [smallMs, largeMs] = scrollFramesInTurns(smallGrid, grid, kFrames);
    const Stats small = stats(smallMs);
    const Stats large = stats(largeMs);
    delete smallView;
    RowPhotos* photos = static_cast<KasirGridDelegate*>(grid->itemDelegate())->photos();
    if (!photos->pending().isEmpty()) {
        std::printf("note: %lld photos were asked for again\n",
                    qlonglong(photos->pending().size()));
    }
    const bool met = append.report(
        qPrintable(
            QStringLiteral("Per 1,000-product page appended, %1 columns").arg(grid->columns())),
        3);

    std::printf("\n");
    printHeading("One scroll frame (40-px step, move and paint)");
    printRow(qPrintable(QStringLiteral("at %1 products").arg(kProductPageRows)), small);
    printRow(qPrintable(QStringLiteral("at %1 products").arg(view->model()->rowCount())), large);
    printGoal(qPrintable(QStringLiteral("at %1 products, median").arg(view->model()->rowCount())),
              large.median, "ms", 4);
    printGoal("100,000 / 1,000 (medians)", small.median > 0 ? large.median / small.median : 0, "x ",
              1.5);
    delete view;
    return met ? exitStatus() : 1;
}
