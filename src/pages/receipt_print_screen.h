#pragma once

#include <qcoro/qcorotask.h>
#include <QByteArray>
#include <QColor>
#include <QList>
#include <QPointer>

#include "apiservice/repository.h"
#include "models/format_rupiah.h"
#include "platform/thermal_printer.h"
#include "widgets/scaffold.h"

class AlertDialog;
class DropdownField;
class QPushButton;

// What the receipt printing screens share: the printer drop-down with
// "Refresh", "Connect"/"Disconnect" and the printer's state codes, "Print"
// (with the store logo, after the "INFO" question) and "Print Tanpa Logo", the
// "Gagal Print" refusal while the receipt is not ready, a button back to the
// screen's section, and the store's texts and logos. A screen names what it
// reads, when its receipt is ready and how it prints.
class ReceiptPrintScreen : public Scaffold {
    Q_OBJECT
public:
    struct Setup {
        QString screenName;  // registered name, for "Refresh"
        QString argName;     // the one argument, the sale's id
        QString id;
        QString backText;  // the button back to the section
        QColor backColor;
        QColor refreshColor;
        // "Refresh" as a pill at least 150 × 40 with 15-pixel text, rather
        // than a small filled button.
        bool refreshPill = false;
        QColor infoCancelColor;  // "BATAL" of the "INFO" question
    };

    DropdownField* devices() const { return m_devices; }
    QWidget* deviceRow() const { return m_deviceRow; }
    QPushButton* connectButton() const { return m_connect; }
    bool connected() const { return m_connected; }
    // The store's name and whether the logos are in.
    QString nama() const { return m_nama; }
    bool hasStoreLogo() const { return !m_storeLogo.isEmpty(); }
    bool hasReceiptLogo() const { return !m_receiptLogo.isEmpty(); }
    // Listening to the printer's state codes: from the end of the device load
    // while the screen is open.
    bool listening() const { return bool(m_stateConnection); }

    // What the print guard reads as missing: empty, a single blank or "null".
    static bool isBlank(const QString& text);
    static QString firstWord(const QString& name);

protected:
    // Builds the screen and starts reading the paired printers.
    ReceiptPrintScreen(Setup setup, QWidget* parent);

    // Whether the receipt's data is in; else both prints refuse.
    virtual bool loaded() const = 0;
    // Sends the receipt, without the store logo.
    virtual void sendReceipt() = 0;
    virtual void pressBack() = 0;

    // The store's texts, then its logo (without credentials) and the receipt
    // logo of the program; a logo that cannot be had stays empty.
    QCoro::Task<void> loadStoreAndLogos();
    // A new line, the store's name, address, phone and slogan centred, a new line.
    void sendStoreHead();
    // A new line, the program's name and line, its logo, its web address, two new lines.
    void sendFooter();
    QString rupiah(const QString& amount) const;
    QString id() const { return m_setup.id; }

    static constexpr int kSize = 1;  // normal-size text
    static constexpr int kLeft = 0;
    static constexpr int kCentre = 1;

    ThermalPrinter* m_printer;
    Repository m_repository;
    FormatRupiah m_formatRupiah;
    QString m_nama, m_alamat, m_phone, m_slogan;

private:
    void build();
    QCoro::Task<void> getDevice();
    void onStateCode(int code);
    // Whether this is the print screen nearest the top of the stack, the one
    // that speaks for the printer while several are open.
    bool speaksForPrinter() const;
    void showConnected();
    void pressConnect();
    void pressPrint();
    void pressPrintTanpaLogo();
    void refusePrint();
    void pushFresh();
    QCoro::Task<void> _Print();
    QCoro::Task<void> _Printlogo(QPointer<AlertDialog> info);

    Setup m_setup;
    QList<PrinterDevice> m_bonded;
    bool m_connected = false;
    QMetaObject::Connection m_stateConnection;
    QByteArray m_storeLogo;
    QByteArray m_receiptLogo;

    QWidget* m_deviceRow = nullptr;
    DropdownField* m_devices = nullptr;
    QPushButton* m_connect = nullptr;
};
