// Figures of the prepaid price list at 5,000 products in one category: each
// keystroke of a search typed into the list's search field, timed from the key
// to the window settled (the list's rules, filtering by name and regrouping
// under the brands as the screen does, the model, the layout and the paint),
// with its filter and model part beside a bare case-blind contains over the same
// 5,000 names; and one scroll frame of the grouped list beside one of a paged
// list with the same number of rows, both in shown windows of the same size.

#include <QKeyEvent>
#include <QLineEdit>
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

// A key typed into a field, pressed and released.
void type(QWidget* field, QChar ch) {
    const int key = ch.isLetter()  ? Qt::Key_A + (ch.toUpper().unicode() - 'A')
                    : ch.isDigit() ? Qt::Key_0 + (ch.unicode() - '0')
                                   : Qt::Key_Space;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
    QCoreApplication::sendEvent(field, &press);
    QCoreApplication::sendEvent(field, &release);
}

}  // namespace

int main(int argc, char** argv) {
    prepareWindowPlatform();
    App app(argc, argv, "Price list");

    const QList<TransaksippobdaftarhargaModel> read = products();
    QStringList names;
    for (const auto& p : read) {
        names << p.product_name;
    }
    auto list = std::make_shared<PriceList>();
    list->setProducts(read);

    // The price list as its screen builds it; its fetch once the products and
    // margins are read: the rows of the search, put into the model.
    auto* model = new PriceListModel;
    PagedListView::Options options;
    options.searchHint = QStringLiteral("Cari Produk");
    options.view = [model](PagedListModel*) {
        auto* view = new QListView;
        view->setItemDelegate(new PriceListDelegate(model, view));
        return view;
    };
    double filterMs = 0;  // of the keystroke now typed
    const auto fetch = [model, list, &filterMs](
                           int, ListQuery query) -> QCoro::Task<std::optional<FetchedPage>> {
        FetchedPage page;
        page.page = 1;
        page.maxpage = 1;
        page.put = [model, list, &filterMs, keyword = query.keyword](bool) {
            QElapsedTimer t;
            t.start();
            model->show(list, list->rows(keyword), 500, 2000);
            filterMs = msSince(t);
        };
        co_return page;
    };
    PagedListView priceView(model, fetch, options);
    priceView.resize(1000, 720);
    priceView.show();
    priceView.controller()->open();
    waitUntil([&] { return model->rowCount() > 0; });
    settle();
    QLineEdit* field = priceView.searchField();
    field->setFocus();
    settle();

    // Each keystroke of searches typed letter by letter, then cleared.
    const QStringList typed = {"telkomsel 10", "paket 49", "mobile legends", "dana 2"};
    std::vector<double> keyMs;
    std::vector<double> intoModelMs;
    std::vector<double> containsMs;
    int sink = 0;
    for (int run = 0; run < 15; ++run) {
        for (const QString& text : typed) {
            for (qsizetype n = 1; n <= text.size(); ++n) {
                const QString prefix = text.left(n);
                QElapsedTimer t;
                t.start();
                int hits = 0;
                for (const QString& name : names) {
                    hits += name.contains(prefix, Qt::CaseInsensitive) ? 1 : 0;
                }
                containsMs.push_back(msSince(t));
                sink += hits;
                filterMs = 0;
                t.restart();
                type(field, text[n - 1]);
                settle();
                keyMs.push_back(msSince(t));
                intoModelMs.push_back(filterMs);
            }
            field->clear();
            settle();
        }
    }
    std::printf("\n");
    printHeading(qPrintable(QStringLiteral("Per keystroke over %1 names").arg(kItems)));
    const Stats keys = stats(keyMs);
    printRow("key to the window settled", keys);
    printRow("  filter + regroup + into the model", stats(intoModelMs));
    printRow("bare case-blind contains", stats(containsMs));
    printRatio("filter and model / contains", intoModelMs, containsMs, 3);
    printGoal("key to the window settled, median", keys.median, "ms", 16);

    // Scroll frames: the whole grouped list against a paged list of as many rows.
    model->show(list, list->rows(QString()), 500, 2000);
    priceView.listView()->doItemsLayout();
    settle();
    const int rows = model->rowCount();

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
    const auto [priceFrames, pagedFrames] =
        scrollFramesInTurns(priceView.listView(), pagedView.listView(), 400);
    std::printf("\n");
    printHeading(
        qPrintable(QStringLiteral("Scroll frame at %1 rows (40-px step, painted)").arg(rows)));
    printRow("price list", stats(priceFrames));
    printRow("paged list of as many rows", stats(pagedFrames));
    printRatio("price list / paged list", priceFrames, pagedFrames, 2);
    return sink < 0 ? 1 : exitStatus();
}
