// Figures of the cart drawer with a 500-line cart, as after a plus: the reply
// read into records, the lines and sums applied, the line blocks laid out and
// the drawer painted once; beside it, in the same run, parsing the reply with
// QJsonDocument alone and resetting and painting the same lines as one-line
// rows of a QListView with its default delegate. Then one scroll frame of the
// drawer.

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListView>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringListModel>

#include <cstdio>
#include <vector>

#include "apiservice/api_request.h"
#include "bench_support.h"
#include "models/json_text.h"
#include "models/keranjang_model.h"
#include "platform/delay.h"
#include "widgets/end_drawer.h"
#include "widgets/keranjang/keranjang_lines.h"
#include "widgets/keranjang/keranjang_page.h"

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

// What the repository does with the reply: the cart's read judged as the
// request pattern judges it, then one record per line.
QList<KeranjangModel> records(const QByteArray& raw) {
    const ApiRequest request =
        ApiRequest::get(QStringLiteral("http://127.0.0.1/"), QStringLiteral("keranjang/show"))
            .readsRows();
    HttpReply http;
    http.status = 200;
    http.body = raw;
    const ApiReply reply = ApiClient::judge(request, http);
    return *reply.list(&KeranjangModel::fromJson, &KeranjangModel::fromRow);
}

double msSince(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e6;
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

    std::printf("Cart drawer benchmark (%s build, Qt %s, platform %s)\n", SORVINA_BENCH_CONFIG,
                qVersion(), qPrintable(QGuiApplication::platformName()));

    // The drawer as the cart badge shows it, over a 1000 x 720 window.
    QWidget window;
    window.resize(1000, 720);
    auto* page = new KeranjangPage;
    auto* drawer = new EndDrawer(page);
    drawer->setParent(&window);
    drawer->setGeometry(window.rect());
    window.show();
    settle();

    QListView list;
    list.resize(400, 720);
    auto* model = new QStringListModel(&list);
    list.setModel(model);
    list.show();
    settle();

    std::vector<double> plainMs, drawerMs, listMs, recordMs, applyMs;
    for (int run = 0; run < kRuns; ++run) {
        const QByteArray raw = cartReply(run);
        {
            QElapsedTimer t;
            t.start();
            const QJsonDocument doc = QJsonDocument::fromJson(raw);
            plainMs.push_back(msSince(t));
            if (doc.isNull()) {
                return 1;
            }
        }
        {
            QElapsedTimer t;
            t.start();
            const QList<KeranjangModel> lines = records(raw);
            recordMs.push_back(msSince(t));
            page->applyLines(lines);
            applyMs.push_back(msSince(t) - recordMs.back());
            // As the event loop does: the layout the new lines asked for, then the
            // paint of the drawer, which is what changed (as the QListView's viewport is).
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            page->repaint();
            drawerMs.push_back(msSince(t));
        }
        {
            const QList<KeranjangModel> lines = records(raw);
            QElapsedTimer t;
            t.start();
            QStringList rows;
            rows.reserve(lines.size());
            for (const KeranjangModel& l : lines) {
                rows.append(l.nama.value_or(QString()) + QStringLiteral("  Qty : ") + l.qty);
            }
            model->setStringList(rows);
            list.doItemsLayout();
            list.viewport()->repaint();
            listMs.push_back(msSince(t));
        }
        settle();
    }
    const Stats plain = stats(plainMs);
    const Stats shown = stats(drawerMs);
    const Stats rows = stats(listMs);
    std::printf("\n%d-line cart, %d runs                              median      p90      max\n",
                kLines, kRuns);
    std::printf("  QJsonDocument::fromJson alone              %8.2f ms %7.2f ms %7.2f ms\n",
                plain.median, plain.p90, plain.max);
    std::printf("  QListView reset and paint, default rows    %8.2f ms %7.2f ms %7.2f ms\n",
                rows.median, rows.p90, rows.max);
    std::printf("  records, sums, blocks laid out, painted    %8.2f ms %7.2f ms %7.2f ms\n",
                shown.median, shown.p90, shown.max);
    std::printf("    of which the reply to records            %8.2f ms\n", stats(recordMs).median);
    std::printf("    of which lines and sums applied          %8.2f ms\n", stats(applyMs).median);
    std::printf("  drawer / QJsonDocument alone (medians)     %8.2f x (at most 3)\n",
                shown.median / plain.median);
    std::printf("  drawer / QListView (medians)               %8.2f x (at most 4)\n",
                shown.median / rows.median);

    std::vector<double> repaintMs;
    for (int i = 0; i < 30; ++i) {
        QElapsedTimer t;
        t.start();
        page->repaint();
        repaintMs.push_back(msSince(t));
    }
    std::printf("  the drawer painted again, nothing changed  %8.2f ms\n", stats(repaintMs).median);

    QScrollBar* bar = page->scrollArea()->verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    window.repaint();
    std::vector<double> stepMs;
    for (int i = 0; i < 300; ++i) {
        QElapsedTimer t;
        t.start();
        bar->setValue(bar->value() + (i % 60 < 30 ? 40 : -40));
        page->repaint();
        stepMs.push_back(msSince(t));
    }
    const Stats step = stats(stepMs);
    std::printf(
        "  drawer scroll frame (40 px, repainted)     %8.2f ms %7.2f ms %7.2f ms (at most 4)\n",
        step.median, step.p90, step.max);
    return 0;
}
