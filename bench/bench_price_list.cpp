// Figures of the prepaid price list at 5,000 products in one category: each
// keystroke of a search (filtering by name and regrouping under the brands,
// put into the model) beside a bare case-blind contains over the same 5,000
// names, and one scroll frame of the grouped list beside one of a paged list
// with the same number of rows, both in shown windows of the same size.

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QRandomGenerator>
#include <QScrollBar>

#include <cstdio>
#include <vector>

#include "bench_support.h"
#include "pages/ppob/price_list.h"
#include "platform/delay.h"
#include "widgets/paged_list.h"

using namespace Bench;

namespace {

constexpr int kItems = 5000;

QList<TransaksippobdaftarhargaModel> products() {
    static const QStringList brands = {"TELKOMSEL",      "INDOSAT",     "XL",
                                       "AXIS",           "TRI",         "by.U",
                                       "SMARTFREN",      "GO PAY",      "OVO",
                                       "DANA",           "SHOPEE PAY",  "LinkAja",
                                       "MOBILE LEGENDS", "FREE FIRE",   "PUBG MOBILE",
                                       "Genshin Impact", "VALORANT",    "PLN",
                                       "Steam Wallet",   "Google Play", "iTunes",
                                       "Garena Shell",   "Point Blank", "Call of Duty",
                                       "Higgs Domino"};
    QRandomGenerator random(11);
    QList<TransaksippobdaftarhargaModel> list;
    list.reserve(kItems);
    for (int i = 0; i < kItems; ++i) {
        const QString& brand = brands[i % brands.size()];
        const int amount = 1000 + int(random.bounded(500)) * 1000;
        list.append({QStringLiteral("%1 %2.000 Paket %3").arg(brand).arg(amount / 1000).arg(i),
                     brand, QString::number(amount + int(random.bounded(900))),
                     QStringLiteral("sku%1").arg(i)});
    }
    return list;
}

QCoro::Task<std::optional<FetchedPage>> none(int, ListQuery) {
    co_return std::nullopt;
}

// One frame: a wheel step and the paint of what shows.
std::vector<double> scrollFrames(QListView* list) {
    QScrollBar* bar = list->verticalScrollBar();
    bar->setValue(bar->maximum() / 3);
    std::vector<double> ms;
    for (int i = 0; i < 400; ++i) {
        QElapsedTimer t;
        t.start();
        bar->setValue(bar->value() + 40);
        list->viewport()->repaint();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qInstallMessageHandler(quietOffscreen);
    QApplication app(argc, argv);
    app.setStyle(QStringLiteral("Fusion"));
    Delay::setScale(0);
    std::printf("Price list benchmark (%s build, Qt %s, platform %s)\n", SORVINA_BENCH_CONFIG,
                qVersion(), qPrintable(QGuiApplication::platformName()));

    const QList<TransaksippobdaftarhargaModel> read = products();
    QStringList names;
    for (const auto& p : read) {
        names << p.product_name;
    }
    auto list = std::make_shared<PriceList>();
    list->setProducts(read);

    // The price list as its screen builds it.
    auto* model = new PriceListModel;
    PagedListView::Options options;
    options.searchHint = QStringLiteral("Cari Produk");
    options.view = [model](PagedListModel*) {
        auto* view = new QListView;
        view->setItemDelegate(new PriceListDelegate(model, view));
        return view;
    };
    PagedListView priceView(model, none, options);
    priceView.resize(1000, 720);
    priceView.show();
    model->show(list, list->rows(QString()), 500, 2000);
    priceView.listView()->doItemsLayout();
    settle();

    // Each keystroke of searches typed letter by letter.
    const QStringList typed = {"telkomsel 10", "paket 49", "mobile legends", "dana 2"};
    std::vector<double> filterMs;
    std::vector<double> containsMs;
    int sink = 0;
    for (int run = 0; run < 15; ++run) {
        for (const QString& text : typed) {
            for (int n = 1; n <= text.size(); ++n) {
                const QString prefix = text.left(n);
                QElapsedTimer t;
                t.start();
                int hits = 0;
                for (const QString& name : names) {
                    hits += name.contains(prefix, Qt::CaseInsensitive) ? 1 : 0;
                }
                containsMs.push_back(double(t.nsecsElapsed()) / 1e6);
                sink += hits;
                t.restart();
                model->show(list, list->rows(prefix), 500, 2000);
                filterMs.push_back(double(t.nsecsElapsed()) / 1e6);
            }
        }
    }
    const Stats filter = stats(filterMs);
    const Stats contains = stats(containsMs);
    std::printf("\nPer keystroke over %d names (%zu keystrokes)      median      p90      max\n",
                kItems, filterMs.size());
    std::printf("  filter + regroup + into the model        %8.3f ms %7.3f ms %7.3f ms\n",
                filter.median, filter.p90, filter.max);
    std::printf("  bare case-blind contains                 %8.3f ms %7.3f ms %7.3f ms\n",
                contains.median, contains.p90, contains.max);
    std::printf("  ratio (medians)                          %8.2f x   (at most 3)\n",
                filter.median / contains.median);

    // Scroll frames: the whole grouped list against a paged list of as many rows.
    model->show(list, list->rows(QString()), 500, 2000);
    priceView.listView()->doItemsLayout();
    settle();
    const int rows = model->rowCount();
    const Stats priceFrame = stats(scrollFrames(priceView.listView()));

    auto* paged = new PagedRowsModel<QString>([](const QString& name) {
        RowCard card;
        card.lines = {{name, RowCard::Style::Title},
                      {QStringLiteral("Harga Beli: Rp 10.500,00")},
                      {QStringLiteral("Harga Jual: Rp 12.500,00")}};
        return card;
    });
    PagedListView pagedView(paged, none, {});
    pagedView.resize(1000, 720);
    pagedView.show();
    QList<QString> pagedRows;
    for (int i = 0; i < rows; ++i) {
        pagedRows.append(names[i % names.size()]);
    }
    paged->replace(pagedRows);
    pagedView.listView()->doItemsLayout();
    settle();
    const Stats pagedFrame = stats(scrollFrames(pagedView.listView()));
    std::printf("\nScroll frame at %d rows (a 40-px step, painted) median      p90      max\n",
                rows);
    std::printf("  price list                               %8.3f ms %7.3f ms %7.3f ms\n",
                priceFrame.median, priceFrame.p90, priceFrame.max);
    std::printf("  paged list of as many rows               %8.3f ms %7.3f ms %7.3f ms\n",
                pagedFrame.median, pagedFrame.p90, pagedFrame.max);
    std::printf("  ratio (medians)                          %8.2f x   (at most 2)\n",
                priceFrame.median / pagedFrame.median);
    return sink < 0 ? 1 : 0;
}
