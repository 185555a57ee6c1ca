#pragma once

#include <QDateTime>
#include <QList>
#include <QWidget>
#include <optional>

#include "apiservice/repository.h"
#include "models/diskonaktif_model.h"
#include "models/format_rupiah.h"
#include "models/keranjang_model.h"
#include "models/pajakaktif_model.h"
#include "models/pelanggan_model_select.h"
#include "models/sale_totals.h"
#include "pages/kasir/keranjang/metode_pembayaran.h"
#include "widgets/form.h"
#include "widgets/loading_page.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QScrollArea;
#include "widgets/bottom_sheet.h"
class KeranjangLines;

// The cart drawer: the signed-in user's server-held cart with minus and plus
// on each line, the active discount and tax when their boxes are ticked, a sale
// on store credit (customer, note, due date), the four sums and "Pembayaran".
// Everything chosen here lives as long as the drawer; the cart itself is re-read
// at each opening. The sums follow the lines by the one rule of SaleTotals,
// which the payment screens apply again to the lines they read; a cart whose
// lines cannot be priced or summed shows "Gagal Menampilkan Data" in red and
// offers no payment. "Pembayaran" waits for a quantity change and its re-read
// still on their way, and reads the cart again after a re-read that failed.
class KeranjangPage : public QWidget {
    Q_OBJECT
    // 1 for a sale paid in full, 0 for one on store credit, readable by name.
    Q_PROPERTY(int jenis_pembayaran READ jenisPembayaran)
public:
    explicit KeranjangPage(QWidget* parent = nullptr);

    // The state the payment choices read.
    const QList<KeranjangModel>& lines() const { return m_lines; }
    qint64 subtotal() const { return m_subtotal; }
    qint64 total() const { return m_total; }
    qint64 nominalDiskon() const { return m_nominalDiskon; }
    qint64 nominalPajak() const { return m_nominalPajak; }
    // What the sale costs: the lines plus the tax less the discount (0 while
    // the cart cannot be summed).
    qint64 payable() const { return m_payable; }
    // The lines are priced and their sums fit.
    bool summed() const { return m_summed; }
    // How the ticked discount and tax follow the lines.
    SaleRule rule() const;
    int jenisPembayaran() const { return m_jenisPembayaran; }
    bool kasbon() const { return m_kasbon; }
    QString idPelanggan() const;
    QDateTime tanggalJatuhtempo() const { return m_tanggalJatuhtempo; }
    MetodePembayaran::Sale sale() const;

    // The controls, for the keyboard and for tests.
    KeranjangLines* linesView() const { return m_linesView; }
    QScrollArea* scrollArea() const { return m_scroll; }
    QCheckBox* diskonBox() const { return m_diskonBox; }
    QCheckBox* kasbonBox() const { return m_kasbonBox; }
    QCheckBox* pajakBox() const { return m_pajakBox; }
    DropdownField* pelangganField() const { return m_pelanggan; }
    QPushButton* tambahPelangganButton() const { return m_tambahPelanggan; }
    TextField* keteranganField() const { return m_keterangan; }
    TextField* tglTempoField() const { return m_tglTempo; }
    QPushButton* pilihButton() const { return m_pilih; }
    QLabel* sumLabel(int row) const { return m_sums.value(row); }  // Subtotal, Diskon, Pajak, Total
    // The red "Gagal Menampilkan Data" of a cart that cannot be summed.
    QLabel* failureLabel() const { return m_failure; }
    QPushButton* pembayaranButton() const { return m_pembayaran; }
    BottomSheet* sheet() const { return m_sheet; }

    QCoro::Task<void> getKeranjang();
    QCoro::Task<void> tambahQty(qint64 id);
    QCoro::Task<void> kurangiQty(qint64 id);
    // Shows a cart as read: its lines, the sums and a ticked percentage taken
    // of the new subtotal.
    void applyLines(const QList<KeranjangModel>& lines);
    // Where the keyboard starts in the drawer.
    QWidget* openingFocus() const;

private:
    QCoro::Task<void> getPelanggan();
    // "Diskon Belum di Pilih" or its tax twin ("Diskon", "Pajak"), whose "Pilih"
    // opens `listScreen`.
    void showNoneActive(const QString& word, const QString& listScreen);
    QCoro::Task<void> getDiskonaktif();
    QCoro::Task<void> getPajakaktif();
    void build();
    void recompute();
    void showSums();
    void onDiskonToggled(bool ticked);
    void onPajakToggled(bool ticked);
    void onKasbonToggled(bool ticked);
    void pilihTanggal();
    void pembayaran();
    // A quantity change or a cart read has ended: a "Pembayaran" that waited
    // goes on.
    void settled();
    bool changing() const { return m_changes > 0 || m_readsOnTheWay > 0; }
    void metodePembayaran();

    Repository m_repository;
    FormatRupiah m_format;
    QList<KeranjangModel> m_lines;
    qint64 m_subtotal = 0;
    qint64 m_total = 0;
    qint64 m_nominalDiskon = 0;
    qint64 m_nominalPajak = 0;
    qint64 m_payable = 0;
    bool m_priced = true;  // every line's price and quantity read, their sum fits
    bool m_summed = true;  // and the total too
    int m_jenisPembayaran = 1;
    bool m_diskon = false;
    bool m_kasbon = false;
    bool m_pajak = false;
    // The active discount and tax as read at the tick: the amount follows the
    // lines from these, so a sale never posts a percentage of an older subtotal.
    std::optional<DiskonaktifModel> m_activeDiskon;
    std::optional<PajakaktifModel> m_activePajak;
    QList<PelangganModelSelect> m_pelangganList;
    QDateTime m_tanggalJatuhtempo;
    // Each read started is numbered; only the newest one's reply is applied.
    quint64 m_cartRead = 0;
    quint64 m_diskonRead = 0;
    quint64 m_pajakRead = 0;
    // Quantity changes and cart reads on their way, and whether the newest
    // read failed: the cart shown may then be older than the server's.
    int m_changes = 0;
    int m_readsOnTheWay = 0;
    bool m_readFailed = false;
    bool m_read = false;          // a read of the cart has ended
    bool m_holdingFocus = false;  // the drawer holds the keyboard until then
    // "Pembayaran" was pressed while the cart was changing.
    bool m_payWhenSettled = false;
    LoadingHandle m_waiting;

    Form m_form;
    QScrollArea* m_scroll = nullptr;
    KeranjangLines* m_linesView = nullptr;
    QCheckBox* m_diskonBox = nullptr;
    QCheckBox* m_kasbonBox = nullptr;
    QCheckBox* m_pajakBox = nullptr;
    QWidget* m_kasbonRows = nullptr;
    DropdownField* m_pelanggan = nullptr;
    QPushButton* m_tambahPelanggan = nullptr;
    TextField* m_keterangan = nullptr;
    TextField* m_tglTempo = nullptr;
    QPushButton* m_pilih = nullptr;
    QList<QLabel*> m_sums;
    QLabel* m_failure = nullptr;
    QPushButton* m_pembayaran = nullptr;
    QPointer<BottomSheet> m_sheet;
};
