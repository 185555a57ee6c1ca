#pragma once

#include <qcoro/qcorotask.h>
#include <QList>
#include <QPointer>

#include "apiservice/repository.h"
#include "models/barang_model.h"
#include "pages/kasir/till_screen.h"
#include "widgets/alert_dialog.h"
#include "widgets/scaffold.h"

class CartBadge;
class CellGridView;
class KasirScan;
class PagedListView;
class QLabel;
class QPropertyAnimation;
class QPushButton;
class QScrollArea;
class QToolButton;
class RowPhotos;
template <typename Row>
class PagedRowsModel;

// The cashier's home tab, where a sale starts: the store's name, the search by
// name or barcode (a USB scanner types into it, and each scanned code goes
// into the cart at once: KasirScan; phones have a scan button), "Semua" and a
// chip per category, and the products as a grid of cells with photo, price
// and stock. A tap on a cell opens the product to put it in the cart; the
// cart badge opens the cart. Tab goes as the screen reads: the search, the
// chips, the cards, the cart, then the side menu and the shell's tabs.
class KasirhomePage : public Scaffold, public TillScreen {
    Q_OBJECT
public:
    explicit KasirhomePage(QWidget* parent = nullptr);
    ~KasirhomePage() override;

    // The till's keys, on the grid standing alone on its stack (in the
    // cashier's shell, the shell hands them over: KasirPage).
    Role tillRole() const override { return Role::Grid; }
    bool startsSale() const override { return true; }
    void tillScan(const QString& code, QWidget* focus) override;
    bool tillTyped(const QString& text, QWidget* target) override;
    bool tillKey(QObject* watched, const QKeyEvent* key) override;

    PagedListView* list() const { return m_list; }
    CellGridView* grid() const { return m_grid; }
    RowPhotos* photos() const { return m_photos; }
    CartBadge* cartBadge() const { return m_badge; }
    QLabel* storeName() const { return m_storeName; }
    QToolButton* scanButton() const { return m_scan; }  // null on desktops
    QPushButton* semuaChip() const { return m_semua; }
    QList<QPushButton*> categoryChips() const { return m_chips; }
    QScrollArea* categoryStrip() const { return m_strip; }
    bool isAllProducts() const { return m_allProducts; }
    int chosenChip() const { return m_chosenChip; }
    AlertDialog* emptyAlert() const { return m_emptyAlert; }
    KasirScan* scans() const { return m_scans; }
    // The grid on a stack entry: a cashier shell on its home tab, or the grid
    // itself; else null.
    static KasirhomePage* of(QWidget* entry);
    // The Tab stops in the order Tab reaches them, those not shown left out.
    QList<QWidget*> tabStops() const;

protected:
    bool event(QEvent* event) override;

private:
    QCoro::Task<void> getnamaToko();
    QCoro::Task<void> getKategoriselect();
    QCoro::Task<void> getjumlahKeranjang();
    void getListbarang();
    void chooseAll();
    void buildKategori(const QString& id, int index, const QString& name);
    void chooseCategory(int index);
    void styleChips();
    void scrollStripTo(int index);
    void openDetail(const ResultBarangModel& row);
    QList<QWidget*> allTabStops() const;  // shown or not
    void orderTabs();

    Repository m_repository;
    QString m_idToko;
    PagedListView* m_list = nullptr;
    PagedRowsModel<ResultBarangModel>* m_rows = nullptr;
    CellGridView* m_grid = nullptr;
    RowPhotos* m_photos = nullptr;
    CartBadge* m_badge = nullptr;
    QLabel* m_storeName = nullptr;
    QToolButton* m_scan = nullptr;
    QPushButton* m_semua = nullptr;
    QScrollArea* m_strip = nullptr;
    QWidget* m_chipRow = nullptr;
    QList<QPushButton*> m_chips;
    QList<QString> m_categoryIds;
    QPropertyAnimation* m_stripScroll = nullptr;
    bool m_allProducts = true;
    int m_chosenChip = 0;
    QPointer<AlertDialog> m_emptyAlert;
    KasirScan* m_scans = nullptr;
    int m_countReads = 0;
};
