// Figures of the cart drawer with a 500-line cart, after a plus on its first
// line: the whole path the user waits for (the cart's reply read as the client
// reads it, the lines and sums applied, then the layouts and paints the event
// loop runs until the window has settled) beside QJsonDocument::fromJson of
// the same bytes, run by run, and the path's parts; and beside a floor of the
// same work done with the toolkit's own parts: the same bytes read by
// QJsonDocument, each line's texts (name, price, quantity, amount) into a
// QListView of equal rows (its default delegate) the drawer's size, laid out
// and painted: goal, the drawer no slower than that list. Then the drawer
// painted again whole with nothing changed, and one scroll frame of the drawer.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QListView>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringListModel>

#include "bench_support.h"
#include "models/format_rupiah.h"
#include "models/keranjang_model.h"
#include "pages/kasir/keranjang/keranjang_lines.h"
#include "pages/kasir/keranjang/keranjang_page.h"
#include "widgets/end_drawer.h"

using namespace Bench;

namespace {

constexpr int kLines = 500;
constexpr int kRuns = 60;

QByteArray cartReply(int bump) {
    QJsonArray rows;
    for (int i = 0; i < kLines; ++i) {
        rows.append(QJsonObject{
            {"id", 1000 + i},
            {"nama",
             QStringLiteral("Barang Contoh Nomor %1 Kemasan %2 gram").arg(i + 1).arg(i % 900)},
            {"harga", QString::number(1500 + (i * 37) % 60000)},
            {"photo", i % 2 ? QJsonValue::Null : QJsonValue(QStringLiteral("p%1.png").arg(i))},
            {"qty", 1 + (i + (i == 0 ? bump : 0)) % 7},
            {"id_toko", 7}});
    }
    return QJsonDocument(QJsonObject{{"success", true}, {"data", rows}})
        .toJson(QJsonDocument::Compact);
}

// The cart's read as the Repository reads it.
QList<KeranjangModel> records(const QByteArray& raw) {
    return *readReply(apiGet("keranjang/show"), raw,
                      [](const ApiReply& reply) { return reply.list(&KeranjangModel::fromJson); });
}

}  // namespace

int main(int argc, char** argv) {
    prepareWindowPlatform();
    App app(argc, argv, "Cart drawer");

    // The drawer as the cart badge shows it, over a 1000 x 720 window.
    QWidget window;
    window.resize(1000, 720);
    auto* page = new KeranjangPage;
    auto* drawer = new EndDrawer(page);
    drawer->setParent(&window);
    drawer->setGeometry(window.rect());
    window.show();
    page->applyLines(records(cartReply(kRuns)));
    settle();

    // The floor: a list of equal rows (only those in view are laid out and
    // painted, as the drawer's blocks are), the drawer's size.
    QListView list;
    list.setUniformItemSizes(true);
    list.resize(page->size());
    auto* model = new QStringListModel(&list);
    list.setModel(model);
    list.show();
    settle();
    const FormatRupiah format;
    const auto floorPath = [&](const QByteArray& raw) {
        const QJsonArray rows = QJsonDocument::fromJson(raw).object().value("data").toArray();
        QStringList texts;
        texts.reserve(rows.size());
        for (const QJsonValue& row : rows) {
            const QJsonObject line = row.toObject();
            const qint64 price = line.value("harga").toString().toLongLong();
            const qint64 qty = line.value("qty").toInteger();
            texts.append(line.value("nama").toString() + QLatin1Char('\n') +
                         format.convertIDR(price) + QStringLiteral("\nQty : ") +
                         QString::number(qty) + QLatin1Char('\n') + format.convertIDR(price * qty));
        }
        model->setStringList(texts);
        settle();
        return texts.size();
    };

    std::vector<double> floorMs, wholeMs, recordMs, applyMs, layoutMs, paintMs, listMs;
    int unpainted = 0;
    for (int run = 0; run < kRuns; ++run) {
        const QByteArray raw = cartReply(run);
        {
            QElapsedTimer t;
            t.start();
            const QJsonDocument doc = QJsonDocument::fromJson(raw);
            floorMs.push_back(msSince(t));
            if (doc.isNull()) {
                return 1;
            }
        }
        app.resetPhases();
        QElapsedTimer t;
        t.start();
        const QList<KeranjangModel> lines = records(raw);
        recordMs.push_back(msSince(t));
        page->applyLines(lines);
        applyMs.push_back(msSince(t) - recordMs.back());
        settle();
        wholeMs.push_back(msSince(t));
        layoutMs.push_back(app.layoutMs);
        paintMs.push_back(app.paintMs);
        unpainted += app.paints == 0 ? 1 : 0;
        {
            QElapsedTimer l;
            l.start();
            if (floorPath(raw) != lines.size()) {
                return 1;
            }
            listMs.push_back(msSince(l));
        }
        settle();
    }
    if (unpainted > 0) {
        std::printf("note: %d runs painted nothing\n", unpainted);
    }
    std::printf("\n");
    printHeading(qPrintable(QStringLiteral("%1-line cart after a plus").arg(kLines)));
    printRow("QJsonDocument::fromJson of the bytes", stats(floorMs));
    printRow("whole path: bytes to painted drawer", stats(wholeMs));
    printRow("  the reply read into records", stats(recordMs));
    printRow("  lines and sums applied", stats(applyMs));
    printRow("  layouts", stats(layoutMs));
    printRow("  paints", stats(paintMs));
    printRow("the same work on QListView (floor)", stats(listMs));
    printRatio("whole path / QJsonDocument::fromJson", wholeMs, floorMs, 3);
    printRatio("whole path / the same work on QListView", wholeMs, listMs, 1);

    std::vector<double> repaintMs;
    for (int i = 0; i < 30; ++i) {
        QElapsedTimer t;
        t.start();
        page->repaint();
        repaintMs.push_back(msSince(t));
    }
    printRow("the drawer painted whole, nothing changed", stats(repaintMs));

    QScrollBar* bar = page->scrollArea()->verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    settle();
    std::vector<double> stepMs;
    for (int i = 0; i < 300; ++i) {
        QElapsedTimer t;
        t.start();
        bar->setValue(bar->value() + (i % 60 < 30 ? 40 : -40));
        settle();
        stepMs.push_back(msSince(t));
    }
    const Stats steps = stats(stepMs);
    printRow("scroll frame, 40 px", steps);
    printGoal("scroll frame, 40 px, median", steps.median, "ms", 4);
    return exitStatus();
}
