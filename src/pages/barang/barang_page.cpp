/*
 * Builds the store's product list: a paged, searchable list whose rows are the shared product row
 * plus a price line and a stock line, with edit and delete actions, a camera scan into the search
 * field on phones, and a spreadsheet export. The fetch, search, card, outline and action callbacks
 * are filled into a PagedList description and turned into the view by build(). The BarangRows
 * helper must be attached to the built view afterwards so row photos load. A confirmed delete
 * stores the row's id in m_idDelete before deleteBarang sends it.
 */
#include "pages/barang/barang_page.h"
#include "models/barang_model.h"

#include <QLineEdit>
#include <QToolButton>

#include "pages/barang/barang_rows.h"
#include "pages/list_export.h"
#include "pages/record_write.h"
#include "platform/platform_detail.h"
#include "widgets/app_bar.h"
#include "widgets/barcode_scan.h"
#include "widgets/navigator.h"
#include "widgets/page_registry.h"
#include "widgets/paged_list.h"

BarangPage::BarangPage(QWidget* parent)
    : Scaffold(QStringLiteral("Barang"), Menu::DrawerAndPanel, parent) {
    setObjectName(QStringLiteral("BarangPage"));
    // Phones scan with their camera; desktops have no scan here.
    if (PlatformDetails::instance().isMobile()) {
        m_scan = AppBar::iconButton(Icons::Icon::QrCode, QStringLiteral("Scan Barcode"));
        appBar()->addAction(m_scan);
    }
    m_export = ListExport::button();
    appBar()->addAction(m_export);

    // Made before the list is built so the card lambda can use it; its constructor reads the store
    // id once.
    m_rows = new BarangRows(this);
    PagedList<BarangModel> list;
    // Both fetches take a page number; the search one also gets the keyword in the list's search
    // field.
    list.list = [this](int page) { return m_repository.getlistBarang(page); };
    list.search = [this](int page, QString keyword) {
        return m_repository.getlistBarangsearch(page, std::move(keyword));
    };
    list.searchHint = QStringLiteral("Cari Barang / Barcode");
    list.emptyText = QStringLiteral("Barang Kosong");
    list.card = [this](const ResultBarangModel& row) { return card(*m_rows, row); };
    // A plain function pointer, since the static outline needs no page state.
    list.outline = &BarangPage::outline;
    list.onTap = [this](const ResultBarangModel& row) {
        Navigator::of(this)->push(
            Pages::create(QStringLiteral("BarangdetailPage"), {{"id_barang", row.id}}));
    };
    list.onAction = [this](const ResultBarangModel& row, const QString& action) {
        if (action == RowAction::kEdit) {
            Navigator::of(this)->push(
                Pages::create(QStringLiteral("BarangeditPage"), {{"id_barang", row.id}}));
        } else if (action == RowAction::kDelete) {
            // The QPointer means a confirmation that comes after the page is gone does nothing;
            // the id is copied now, so the row need not outlive the dialog.
            RecordWrite::confirmDelete(this, [self = QPointer<BarangPage>(this), id = row.id] {
                if (self) {
                    self->m_idDelete = id;
                    self->deleteBarang();
                }
            });
        }
    };
    list.onAdd = [this] {
        Navigator::of(this)->push(Pages::create(QStringLiteral("BarangaddPage")));
    };
    m_list = list.build();
    // Must follow build(): the photo loader is made on the built list's view and handed to its
    // delegate.
    m_rows->attach(m_list);
    setContent(m_list);

    if (m_scan) {
        // The scanned code is written into the list's own search field.
        connect(m_scan, &QToolButton::clicked, this,
                [this] { BarcodeScan::intoField(this, m_list->searchField()); });
    }
    connect(m_export, &QToolButton::clicked, this, &BarangPage::exportBarang);
}

RowCard BarangPage::card(const BarangRows& rows, const ResultBarangModel& row) {
    // Starts from the shared name and barcode lines, then appends this list's two lines.
    RowCard card = rows.card(row);
    card.lines.append({QStringLiteral("Dasar: ") + BarangRows::price(row.harga_dasar) +
                       QStringLiteral(" Jual: ") + BarangRows::price(row.harga_jual)});
    card.lines.append({QStringLiteral("Stok: ") + row.stok});
    // Two actions, which is why outline() sets actions to 2.
    card.actions = {RowAction::edit(), RowAction::remove()};
    return card;
}

// Rows far from the view are estimated from this, their prices not formatted.
void BarangPage::outline(const ResultBarangModel& row, RowCardOutline& outline) {
    BarangRows::outline(row, outline);
    // 14 is the fixed text around the prices, since "Dasar: " and " Jual: " are 7 characters each;
    // with price lengths of 9 and 10 the line is estimated at 33 characters.
    outline.lines.append({RowCard::Style::Subtitle, 2,
                          14 + BarangRows::priceLength(row.harga_dasar) +
                              BarangRows::priceLength(row.harga_jual)});
    // 6 is the length of "Stok: "; a stock of "120" gives 9.
    outline.lines.append({RowCard::Style::Subtitle, 2, 6 + row.stok.size()});
    outline.actions = 2;
}

void BarangPage::deleteBarang() {
    RecordWrite::run<WriteResult>(
        this,
        [repository = m_repository, id = m_idDelete]() mutable {
            return repository.deletedBarang(id);
        },
        RecordWrite::kDelete, QStringLiteral("BarangPage"));
}

QString BarangPage::exportFileName(const QDate& day) {
    return ListExport::fileName(QStringLiteral("barang"), day);
}

void BarangPage::exportBarang() {
    // Uses the store id read when the rows helper was made; an empty id is passed on as it is.
    ListExport::start(this, QStringLiteral("barang"), m_rows->idToko());
}
