/*
 * Lists the store's PPOB sales through the generic paged list. It wires the plain and search
 * requests, the row card, its height outline, the copy action and the tap that opens the receipt
 * screen. card and outline walk the same plainTexts lines with the same style and gap rules, then
 * both add two price lines, so the estimated heights follow the drawn cards.
 */
#include "pages/transaksippob/transaksippob_page.h"

#include <QClipboard>
#include <QGuiApplication>

#include "models/format_rupiah.h"
#include "models/transaksippob_model.h"
#include "pages/transaksikasir/transaksikasir_rows.h"
#include "widgets/navigator.h"
#include "widgets/page_registry.h"
#include "widgets/paged_list.h"
#include "widgets/snackbar.h"

namespace {

qsizetype amountLength(const QString& text) {
    // The length the formatted Rupiah text would have. When the amount cannot be converted, it
    // falls back to the raw text's length, which is what TransaksikasirRows::amount shows in that
    // case.
    return FormatRupiah::convertedTextLength(text).value_or(text.size());
}

// The texts of the card's two blocks, the prices left out.
QStringList plainTexts(const ResultTransaksippobModel& row) {
    return {row.tanggal,
            row.customer_name,
            row.customer_no,
            row.jenis_transaksi.value_or(QString()),
            QStringLiteral("ID TRX: ") + row.id,
            QStringLiteral("Nama Kasir: ") + row.nama_kasir.value_or(QString()),
            QStringLiteral("Email Kasir: ") + row.email_kasir.value_or(QString()),
            QStringLiteral("Refid: ") + row.ref_id.value_or(QString()),
            QStringLiteral("SKU: ") + row.buyer_sku_code,
            QStringLiteral("Produk: ") + row.product.value_or(QString()),
            QStringLiteral("Status: ") + row.status.value_or(QString()),
            QStringLiteral("SN/TOKEN: ") + row.serial_number.value_or(QString())};
}

// Entries 0 to 4 of plainTexts form the first block: the date, the customer name, the customer
// number, the kind and the id line.
constexpr int kFirstBlock = 5;

RowCard::Style styleOf(int line) {
    if (line == 0) {
        return RowCard::Style::Caption;
    }
    // The date is a caption, the other first-block entries are titles, and entries 5 onward are
    // subtitles.
    return line < kFirstBlock ? RowCard::Style::Title : RowCard::Style::Subtitle;
}

int gapAfter(int line) {
    // A gap of 4 after the date, 8 after the id line that closes the first block, and 2 after
    // every other line.
    return line == 0 ? 4 : line == kFirstBlock - 1 ? 8 : 2;
}

}  // namespace

TransaksippobPage::TransaksippobPage(QWidget* parent)
    : Scaffold(QStringLiteral("Transaksi PPOB"), Menu::DrawerAndPanel, parent) {
    setObjectName(QStringLiteral("TransaksippobPage"));
    PagedList<TransaksippobModel> list;
    list.list = [this](int page) { return m_repository.getlistTransaksippob(page); };
    list.search = [this](int page, QString keyword) {
        return m_repository.getlistTransaksippobsearch(page, std::move(keyword));
    };
    list.searchHint = QStringLiteral("ID TRX/(tgl/bln/tahun:10/05/2022)");
    list.emptyText = QStringLiteral("Transaksi PPOB Kosong");
    list.card = &TransaksippobPage::card;
    list.outline = &TransaksippobPage::outline;
    list.onAction = [this](const ResultTransaksippobModel& row, const QString& action) {
        // Only the copy action is handled. A row with no reference copies an empty string.
        if (action == kCopyRefId) {
            copyRefId(row.ref_id.value_or(QString()));
        }
    };
    list.onTap = [this](const ResultTransaksippobModel& row) {
        // The receipt screen is created by name through the page registry, carrying the row's id.
        Navigator::of(this)->push(Pages::create(QStringLiteral("strukppob"), {{"id", row.id}}));
    };
    m_list = list.build();
    setContent(m_list);
}

RowCard TransaksippobPage::card(const ResultTransaksippobModel& row) {
    RowCard card;
    const QStringList texts = plainTexts(row);
    for (int i = 0; i < texts.size(); ++i) {
        card.lines.append({texts[i], styleOf(i), gapAfter(i)});
    }
    card.lines.append(
        {QStringLiteral("Harga Beli: ") + TransaksikasirRows::amount(row.selling_price)});
    card.lines.append(
        {QStringLiteral("Harga Jual: ") + TransaksikasirRows::amount(row.selling_price_toko)});
    card.actions = {RowAction::copy(kCopyRefId)};
    return card;
}

void TransaksippobPage::outline(const ResultTransaksippobModel& row, RowCardOutline& outline) {
    const QStringList texts = plainTexts(row);
    for (int i = 0; i < texts.size(); ++i) {
        outline.lines.append({styleOf(i), gapAfter(i), texts[i].size()});
    }
    // 12 is the length of the "Harga Beli: " prefix, and "Harga Jual: " is also 12 characters, so
    // both price lines add it to the amount's length.
    outline.lines.append({RowCard::Style::Subtitle, 2, 12 + amountLength(row.selling_price)});
    outline.lines.append({RowCard::Style::Subtitle, 2, 12 + amountLength(row.selling_price_toko)});
    // One action, matching the single copy button in card().
    outline.actions = 1;
}

void TransaksippobPage::copyRefId(const QString& refId) {
    QGuiApplication::clipboard()->setText(refId);
    Snackbar::plain(this, QStringLiteral("REF ID Dicopy !"));
}
