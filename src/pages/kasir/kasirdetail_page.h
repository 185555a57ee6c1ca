#pragma once

#include <qcoro/qcorotask.h>
#include <QUrl>
#include <optional>

#include "apiservice/repository.h"
#include "pages/kasir/cart_addition.h"
#include "pages/kasir/till_screen.h"
#include "widgets/scaffold.h"

class CartBadge;
class KasirScan;
class QKeyEvent;
class QLabel;
class QPushButton;

// One product of the cashier's grid: its photo, name, price, stock and
// barcode, a quantity between 1 and the stock, and "Beli", which puts that
// quantity into the server's cart and goes back to a fresh cashier.
// A scan or a person's characters typed here are the grid's: the screen makes
// way for the grid beneath, whose search takes them; while "Beli" is adding,
// they wait and go to the fresh cashier's grid (or, when the addition failed,
// the one beneath).
// The fresh cashier takes the place of this screen and of the grid beneath,
// so the stack holds one grid however many products are bought.
class KasirdetailPage : public Scaffold, public TillScreen {
    Q_OBJECT
public:
    struct Product {
        QString id;
        QString barcode;
        QString nama;
        QString harga_jual;
        QString stok;
        std::optional<QString> photo;
        QString id_toko;
    };
    explicit KasirdetailPage(Product product, QWidget* parent = nullptr);

    qint64 quantity() const { return m_quantity; }
    CartBadge* cartBadge() const { return m_badge; }
    QPushButton* beliButton() const { return m_beli; }
    QPushButton* minusButton() const { return m_minus; }
    QPushButton* plusButton() const { return m_plus; }
    QPushButton* photoButton() const { return m_photo; }
    QUrl photoUrl() const;

    // The till's keys over this screen.
    Role tillRole() const override { return Role::Other; }
    void tillScan(const QString& code, QWidget* focus) override;
    bool tillTyped(const QString& text, QWidget* target) override;
    bool tillKey(QObject* watched, const QKeyEvent* key) override;

    // What the keys were judged to be, kept for a grid.
    struct GridKey {
        enum class Kind { Typed, Enter, Scan } kind;
        QString text;  // the characters typed, or the code scanned
    };

private:
    QCoro::Task<void> getjumlahKeranjang();
    // `confirmed`: "Simpan Lagi" answered about an earlier addition left unknown.
    QCoro::Task<void> beli(bool confirmed = false);
    void setQuantity(qint64 quantity);
    void openPhoto();
    QWidget* gridBeneath() const;  // the grid's stack entry under this screen
    KasirScan* scansBeneath() const;
    void handOver(KasirScan* scans, const QList<GridKey>& keys);

    Product m_product;
    Repository m_repository;
    qint64 m_quantity = 1;
    CartBadge* m_badge = nullptr;
    QPushButton* m_photo = nullptr;
    QPushButton* m_minus = nullptr;
    QPushButton* m_plus = nullptr;
    QLabel* m_quantityLabel = nullptr;
    QPushButton* m_beli = nullptr;
    bool m_adding = false;
    QList<GridKey> m_heldKeys;  // typed or scanned while adding
};
