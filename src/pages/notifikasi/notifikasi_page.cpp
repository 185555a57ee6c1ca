/*
 * Sets up a paged, searchable list of notifications through PagedList and tells the backend they
 * were read as soon as the page is built. Each row becomes a card with the date, name and
 * description, plus badges for the order id and the transfer reference when present. The order id
 * badge brings a copy action, which puts the id on the clipboard and confirms it with a snackbar.
 */
#include "pages/notifikasi/notifikasi_page.h"
#include "models/notifikasi_model.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>

#include "widgets/paged_list.h"
#include "widgets/snackbar.h"

NotifikasiPage::NotifikasiPage(QWidget* parent)
    : Scaffold(QStringLiteral("Notifikasi"), Menu::DrawerAndPanel, parent) {
    setObjectName(QStringLiteral("NotifikasiPage"));
    PagedList<NotifikasiModel> list;
    list.list = [this](int page) { return m_repository.getlistNotifikasi(page); };
    list.search = [this](int page, QString keyword) {
        return m_repository.getlistNotifikasisearch(page, std::move(keyword));
    };
    list.searchHint = QStringLiteral("tgl/bln/tahun:10/05/2022");
    list.emptyText = QStringLiteral("Notifikasi Kosong");
    list.card = &NotifikasiPage::card;
    // Only the copy action is handled, and only when the row has an order id.
    list.onAction = [this](const ResultNotifikasiModel& row, const QString& action) {
        if (action == kCopyOrderId && row.order_id_manual) {
            copyOrderId(*row.order_id_manual);
        }
    };
    m_list = list.build();
    setContent(m_list);
    updateNotifikasi();
}

RowCard NotifikasiPage::card(const ResultNotifikasiModel& row) {
    RowCard card;
    card.lines = {{row.tanggal, RowCard::Style::Caption, 10},
                  {row.nama.value_or(QString()), RowCard::Style::Title, 10},
                  {row.deskripsi.value_or(QString())}};
    // A badge appears only for a value that isEmptyBadge does not reject; the copy action comes
    // with the order id badge alone.
    if (!ResultNotifikasiModel::isEmptyBadge(row.order_id_manual)) {
        card.badges << QStringLiteral("ORDER ID: ") + *row.order_id_manual;
        card.actions = {RowAction::copy(kCopyOrderId)};
    }
    if (!ResultNotifikasiModel::isEmptyBadge(row.berita_transfer)) {
        card.badges << QStringLiteral("BERITA TRANSFER: ") + *row.berita_transfer;
    }
    return card;
}

QCoro::Task<void> NotifikasiPage::updateNotifikasi() {
    // Nothing shows for the notice, whatever it yields.
    QPointer<NotifikasiPage> self(this);
    auto updating = m_repository.updateNotifikasi();
    co_await std::move(updating);
    // The flag is set only if the page still exists when the reply comes.
    if (self) {
        self->m_noticeAnswered = true;
    }
}

void NotifikasiPage::copyOrderId(const QString& orderId) {
    QGuiApplication::clipboard()->setText(orderId);
    Snackbar::plain(this, QStringLiteral("Order ID Dicopy !"));
}
