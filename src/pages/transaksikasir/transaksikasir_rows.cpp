/*
 * Builds the transaction lists shared by the cashier and store screens. Each row becomes a card of
 * labelled lines, with four terminal lines added for EDC sales. It also becomes an outline that
 * predicts each line's style, spacing and text length without building the strings. build picks
 * the repository calls by Kind, and buildList adds the shared hint, empty text, card, outline and
 * a tap that opens the "struk" page.
 */
#include "pages/transaksikasir/transaksikasir_rows.h"

#include "apiservice/repository.h"
#include "models/format_rupiah.h"
#include "models/transaksikasir_model.h"
#include "models/transaksikasirtoko_model.h"
#include "widgets/navigator.h"
#include "widgets/page_registry.h"
#include "widgets/paged_list.h"

namespace TransaksikasirRows {

namespace {

const QString kSearchHint = QStringLiteral("ID TRX/(tgl/bln/tahun:10/05/2022)");
const QString kEmptyText = QStringLiteral("Transaksi Kasir Kosong");

// Only "0" means Hutang; any other value, empty included, reads as Lunas.
QString jenisText(const QString& jenis) {
    return jenis == QLatin1String("0") ? QStringLiteral("Jenis Pembayaran: Hutang")
                                       : QStringLiteral("Jenis Pembayaran: Lunas");
}

// "0" is Pending, "1" is Sukses, and everything else, empty included, is Gagal.
QString statusText(const QString& status) {
    if (status == QLatin1String("0")) {
        return QStringLiteral("Status Transaksi: Pending");
    }
    return status == QLatin1String("1") ? QStringLiteral("Status Transaksi: Sukses")
                                        : QStringLiteral("Status Transaksi: Gagal");
}

// Mirrors amount(): when the text cannot be converted, the raw text's length is used, just as
// amount() then shows the raw text.
qsizetype amountLength(const QString& text) {
    return FormatRupiah::convertedTextLength(text).value_or(text.size());
}

// Shared by card and outline, where outline measures them with qstrlen, so a label and its counted
// length cannot drift apart.
const char* const kTerminalLabels[] = {"EDC BANK: ", "No Kartu: ", "Trace No: ", "Approval Code: "};

}  // namespace

QString amount(const QString& text) {
    return FormatRupiah().convertText(text).value_or(text);
}

RowCard card(const ResultTransaksikasirModel& row) {
    RowCard card;
    card.lines = {
        {row.tanggal, RowCard::Style::Caption, 4},
        {row.nama_kasir.value_or(QString()), RowCard::Style::Title, 2},
        {QStringLiteral("ID TRX: ") + row.id, RowCard::Style::Title, 8},
        {QStringLiteral("Total Tagihan: ") + amount(row.total)},
        {QStringLiteral("Total Pembayaran: ") + amount(row.pembayaran)},
        {QStringLiteral("Kembalian: ") + amount(row.kembalian)},
        {QStringLiteral("Metode Pembayaran: ") + row.metode_pembayaran.value_or(QString())},
        {jenisText(row.jenis_pembayaran)},
        {statusText(row.status_transaksi)},
    };
    // EDC rows gain four lines in the order of kTerminalLabels, and the values array must keep
    // that same order.
    if (row.isEdc()) {
        const QString* values[] = {&row.edc_bank, &row.no_kartu, &row.trace_no, &row.approval_code};
        for (int i = 0; i < 4; ++i) {
            card.lines.append({QLatin1String(kTerminalLabels[i]) + *values[i]});
        }
    }
    return card;
}

// Must list the same lines in the same order as card, each with the length of that line's full
// text. The constants are prefix lengths: 8 is "ID TRX: " with its colon and space, so a
// 5-character id gives 13.
void outline(const ResultTransaksikasirModel& row, RowCardOutline& outline) {
    outline.lines.append({RowCard::Style::Caption, 4, row.tanggal.size()});
    outline.lines.append({RowCard::Style::Title, 2, row.nama_kasir.value_or(QString()).size()});
    outline.lines.append({RowCard::Style::Title, 8, 8 + row.id.size()});
    // The lines that card builds from text alone are recorded here as Subtitle with 2.
    outline.lines.append({RowCard::Style::Subtitle, 2, 15 + amountLength(row.total)});
    outline.lines.append({RowCard::Style::Subtitle, 2, 18 + amountLength(row.pembayaran)});
    outline.lines.append({RowCard::Style::Subtitle, 2, 11 + amountLength(row.kembalian)});
    outline.lines.append(
        {RowCard::Style::Subtitle, 2, 19 + row.metode_pembayaran.value_or(QString()).size()});
    outline.lines.append({RowCard::Style::Subtitle, 2, jenisText(row.jenis_pembayaran).size()});
    outline.lines.append({RowCard::Style::Subtitle, 2, statusText(row.status_transaksi).size()});
    if (row.isEdc()) {
        const QString* values[] = {&row.edc_bank, &row.no_kartu, &row.trace_no, &row.approval_code};
        for (int i = 0; i < 4; ++i) {
            outline.lines.append({RowCard::Style::Subtitle, 2,
                                  qsizetype(qstrlen(kTerminalLabels[i])) + values[i]->size()});
        }
    }
}

namespace {

// Serves either page model, as long as its rows are ResultTransaksikasirModel, the type that card,
// outline and onTap take.
template <typename Page>
PagedListView* buildList(PagedList<Page> list, QWidget* screen) {
    list.searchHint = kSearchHint;
    list.emptyText = kEmptyText;
    list.card = &TransaksikasirRows::card;
    list.outline = &TransaksikasirRows::outline;
    list.onTap = [screen](const ResultTransaksikasirModel& row) {
        Navigator::of(screen)->push(
            Pages::create(QStringLiteral("struk"), {{"id_transaksi_kasir", row.id}}));
    };
    return list.build();
}

}  // namespace

// The fetch lambdas keep a pointer to repository, so it must outlive the returned view;
// TransaksikasirPage passes its own member. Toko uses the ...toko calls, and any other Kind uses
// the cashier's.
PagedListView* build(Kind kind, Repository& repository, QWidget* screen) {
    Repository* r = &repository;
    if (kind == Kind::Toko) {
        PagedList<TransaksikasirtokoModel> list;
        list.list = [r](int page) { return r->getlistTransaksikasirtoko(page); };
        list.search = [r](int page, QString keyword) {
            return r->getlistTransaksikasirtokosearch(page, std::move(keyword));
        };
        return buildList(std::move(list), screen);
    }
    PagedList<TransaksikasirModel> list;
    list.list = [r](int page) { return r->getlistTransaksikasir(page); };
    list.search = [r](int page, QString keyword) {
        return r->getlistTransaksikasirsearch(page, std::move(keyword));
    };
    return buildList(std::move(list), screen);
}

}  // namespace TransaksikasirRows
