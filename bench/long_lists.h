#pragma once
// The two long lists of the benchmarks, as the backend sends them: the
// notifications (texts of varying length, badges, a copy action) and the
// cashier's sales (nine to thirteen lines of amounts and states), in 1,000-row
// pages, with the screens' own row code.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListView>
#include <QScrollBar>
#include <QSize>
#include <QStringList>
#include <cstring>
#include <memory>
#include <vector>

#include "bench_support.h"
#include "models/notifikasi_model.h"
#include "models/transaksikasir_model.h"
#include "pages/notifikasi/notifikasi_page.h"
#include "pages/transaksikasir/transaksikasir_rows.h"
#include "widgets/paged_list.h"

namespace Bench {

constexpr int kPageRows = 1000;

inline QByteArray page(const QJsonArray& rows, int page, int pages) {
    const QJsonObject body{
        {"success", true},
        {"data", QJsonObject{{"data", rows}, {"current_page", page}, {"last_page", pages}}}};
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

// Notifications of every kind, bodies of varying length (some wrap), two in
// five with an order id and a transfer reference.
inline QByteArray notificationPage(int number, int pages) {
    static const QStringList bodies = {
        QStringLiteral("Saldo PPOB sudah masuk ke akun toko Anda."),
        QStringLiteral("Segera transfer sesuai nominal agar top up saldo PPOB diproses otomatis. "
                       "Pembayaran yang melewati batas waktu akan dibatalkan oleh sistem dan "
                       "saldo tidak bertambah."),
        QStringLiteral("Beberapa barang tinggal sedikit. Periksa daftar barang."),
        QStringLiteral("Fitur laporan keuangan kini dapat diekspor ke Excel."),
    };
    QJsonArray rows;
    for (int i = 0; i < kPageRows; ++i) {
        const int n = (number - 1) * kPageRows + i;
        const bool order = n % 5 < 2;
        rows.append(QJsonObject{
            {"id", n + 1},
            {"id_toko", 1},
            {"nama", QStringLiteral("Notifikasi %1").arg(n + 1)},
            {"deskripsi", bodies[n % bodies.size()]},
            {"order_id_manual",
             order ? QJsonValue(QStringLiteral("TRX-%1").arg(240000000 + n)) : QJsonValue("0")},
            {"berita_transfer",
             order ? QJsonValue(QStringLiteral("SRV%1").arg(n)) : QJsonValue::Null},
            {"status", 1},
            {"created_at", QStringLiteral("2024-05-%1T%2:30:00.000000Z")
                               .arg(1 + n % 28, 2, 10, QLatin1Char('0'))
                               .arg(n % 24, 2, 10, QLatin1Char('0'))},
        });
    }
    return page(rows, number, pages);
}

// Sales paid in cash, by QRIS and by card (with the terminal's four lines), in
// full and on credit, in every state.
inline QByteArray salesPage(int number, int pages) {
    static const char* const methods[] = {"tunai", "qris", "edc"};
    QJsonArray rows;
    for (int i = 0; i < kPageRows; ++i) {
        const int n = (number - 1) * kPageRows + i;
        const qint64 total = 12500 + (n * 7919) % 2500000;
        const bool edc = n % 3 == 2;
        rows.append(QJsonObject{
            {"id", 700000 + n},
            {"id_toko", 1},
            {"nama_kasir", QStringLiteral("Kasir %1").arg(n % 7)},
            {"total", total},
            {"pembayaran", total + (n % 4) * 5000},
            {"kembalian", (n % 4) * 5000},
            {"metode_pembayaran", methods[n % 3]},
            {"status_transaksi", n % 11 ? 1 : 0},
            {"jenis_pembayaran", n % 5 ? 1 : 0},
            {"edc_bank", edc ? QJsonValue("BANK MANDIRI") : QJsonValue::Null},
            {"no_kartu", edc ? QJsonValue(QStringLiteral("5264 **** **** %1").arg(1000 + n % 9000))
                             : QJsonValue::Null},
            {"trace_no", edc ? QJsonValue(QString::number(100000 + n % 900000)) : QJsonValue::Null},
            {"approval_code",
             edc ? QJsonValue(QStringLiteral("A%1").arg(n % 99999)) : QJsonValue::Null},
            {"created_at", QStringLiteral("2024-05-%1T%2:15:00.000000Z")
                               .arg(1 + n % 28, 2, 10, QLatin1Char('0'))
                               .arg(n % 24, 2, 10, QLatin1Char('0'))},
        });
    }
    return page(rows, number, pages);
}

// A page of `replies` read as the list's operation reads it.
template <typename PageRecord>
QCoro::Task<Result<PageRecord>> servedPage(std::shared_ptr<const std::vector<QByteArray>> replies,
                                           const char* path, int number) {
    co_return readPageReply<PageRecord>(path, (*replies)[size_t(number - 1)]);
}

// Scrolls `view` to its end, as a user does, until it holds `pages` pages.
inline void scrollToPage(PagedListView* view, int pages) {
    PagedListModel* model = view->model();
    waitUntil([&] { return model->rowCount() > 0; });
    while (view->controller()->page() < pages) {
        const int before = model->rowCount();
        QScrollBar* bar = view->listView()->verticalScrollBar();
        bar->setValue(bar->maximum());
        view->controller()->scrolledToEnd();
        waitUntil([&] { return model->rowCount() > before; });
    }
    settle();
}

// The sales list ("transaksi") or the notifications ("notifikasi") with the
// screens' rows, shown at `size`, its `pages` pages appended as a user scrolling
// to the end gets them (the waits cut out), settled.
inline std::unique_ptr<PagedListView> fullList(const QString& name, int pages, QSize size) {
    auto replies = std::make_shared<std::vector<QByteArray>>();
    const bool sales = name == QLatin1String("transaksi");
    for (int p = 1; p <= pages; ++p) {
        replies->push_back(sales ? salesPage(p, pages) : notificationPage(p, pages));
    }
    std::unique_ptr<PagedListView> view;
    if (sales) {
        PagedList<TransaksikasirModel> config;
        config.list = [replies](int page) {
            return servedPage<TransaksikasirModel>(replies, "transaksikasir/list", page);
        };
        config.card = &TransaksikasirRows::card;
        config.outline = &TransaksikasirRows::outline;
        config.onTap = [](const TransaksikasirModel::Row&) {};
        view.reset(config.build());
    } else {
        PagedList<NotifikasiModel> config;
        config.list = [replies](int page) {
            return servedPage<NotifikasiModel>(replies, "notifikasi/list", page);
        };
        config.card = &NotifikasiPage::card;
        config.onTap = [](const NotifikasiModel::Row&) {};
        view.reset(config.build());
    }
    view->resize(size);
    view->show();
    scrollToPage(view.get(), pages);
    return view;
}

}  // namespace Bench
