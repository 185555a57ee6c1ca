#pragma once

#include <qcoro/qcorotask.h>
#include <QByteArray>
#include <QList>
#include <QPointer>

#include "apiservice/repository.h"
#include "models/keranjang_model.h"
#include "platform/thermal_printer.h"
#include "widgets/formatrupiah_page.h"
#include "widgets/scaffold.h"

class AlertDialog;
class DropdownField;
class QPushButton;

// Prints the receipt of one sale on the paired Bluetooth printer: the cashier
// picks the printer, connects, and prints with the store logo on top ("Print")
// or without it ("Print Tanpa Logo"). It reads the sale, its lines, the store
// and the name of whoever sold again, each on its own.
class PrintstrukPage : public Scaffold {
    Q_OBJECT
public:
    explicit PrintstrukPage(QString id_transaksi_kasir, QWidget* parent = nullptr);

    QString id_transaksi_kasir() const { return m_id_transaksi_kasir; }
    DropdownField* devices() const { return m_devices; }
    QWidget* deviceRow() const { return m_deviceRow; }
    QPushButton* connectButton() const { return m_connect; }
    bool connected() const { return m_connected; }
    // The store's name, the cashier's first name and whether the logos are in.
    QString nama() const { return m_nama; }
    QString cashierName() const { return m_cashierName; }
    bool hasStoreLogo() const { return !m_storeLogo.isEmpty(); }
    bool hasReceiptLogo() const { return !m_receiptLogo.isEmpty(); }
    int lineCount() const { return int(m_lines.size()); }
    // Listening to the printer's state codes (only while the top screen).
    bool listening() const { return bool(m_stateConnection); }

    // What the print guard reads as missing: empty, a single blank or "null".
    static bool isBlank(const QString& text);
    static QString firstWord(const QString& name);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();
    QCoro::Task<void> getDevice();
    QCoro::Task<void> getStruk();
    QCoro::Task<void> getTransaksikasir();
    QCoro::Task<void> getakunKasir();
    QCoro::Task<void> loadStoreAndLogos();
    void onStateCode(int code);
    void updateListening();
    void showConnected();
    void pressConnect();
    void pressPrint();
    void pressPrintTanpaLogo();
    bool loaded() const;
    void refusePrint();
    void pushFresh();
    QCoro::Task<void> _Print();
    QCoro::Task<void> _Printlogo(QPointer<AlertDialog> info);
    void sendReceipt();
    QString rupiah(const QString& amount) const;

    QString m_id_transaksi_kasir;
    ThermalPrinter* m_printer;
    Repository m_repository;
    FormatRupiah m_formatRupiah;

    QList<PrinterDevice> m_bonded;
    bool m_connected = false;
    bool m_devicesLoaded = false;
    QMetaObject::Connection m_stateConnection;

    QString m_id_kasir, m_subtotal, m_diskon, m_pajak, m_total, m_kembalian, m_metode_pembayaran,
        m_jenis_pembayaran, m_tanggal;
    QString m_nama, m_alamat, m_phone, m_slogan;
    QString m_cashierName;
    QList<KeranjangModel> m_lines;
    QByteArray m_storeLogo;
    QByteArray m_receiptLogo;

    QWidget* m_deviceRow = nullptr;
    DropdownField* m_devices = nullptr;
    QPushButton* m_connect = nullptr;
};
