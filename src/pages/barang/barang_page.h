#pragma once

#include <qcoro/qcorotask.h>
#include <QDate>

#include "apiservice/repository.h"
#include "models/barang_model.h"
#include "widgets/row_card.h"
#include "widgets/scaffold.h"

class BarangRows;
class PagedListView;
class QToolButton;

// The store's products: search by name or barcode (typed, or scanned on
// phones), each row with its photo, prices and stock, an edit and a delete
// button; a tap opens the product's detail, "+" the add form, and the title
// bar's download button exports the whole catalogue as a spreadsheet.
class BarangPage : public Scaffold {
    Q_OBJECT
public:
    explicit BarangPage(QWidget* parent = nullptr);

    PagedListView* list() const { return m_list; }
    BarangRows* rows() const { return m_rows; }
    QToolButton* scanButton() const { return m_scan; }  // null where there is no camera scan
    QToolButton* exportButton() const { return m_export; }
    QString idDelete() const { return m_idDelete; }

    // "sorvina-exportbarang-" + ten random letters and digits + "-dd-MM-yyyy.xlsx".
    static QString exportFileName(const QDate& day);

    // A row of this list: the shared product row, both prices on one line, the
    // stock, edit and delete; and its outline for rows far from the view.
    static RowCard card(const BarangRows& rows, const ResultBarangModel& row);
    static void outline(const ResultBarangModel& row, RowCardOutline& outline);

private:
    void deleteBarang();
    void exportBarang();

    Repository m_repository;
    BarangRows* m_rows = nullptr;
    PagedListView* m_list = nullptr;
    QToolButton* m_scan = nullptr;
    QToolButton* m_export = nullptr;
    QString m_idDelete;  // the product whose delete was confirmed
};
