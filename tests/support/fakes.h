#pragma once
// Stand-ins for platform facilities, and small helpers for driving screens.

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include <QBuffer>
#include <QObject>
#include <QPointer>

#include "local_backend.h"
#include "platform/barcode_scanner.h"
#include "platform/file_picker.h"
#include "platform/opener.h"
#include "platform/printer_link.h"
#include "platform/share.h"

class AlertDialog;
class Navigator;
class QPushButton;
class QWidget;
class TextField;

namespace TestSupport {

// Records the addresses asked for and opened, and the files handed over.
class FakeOpener : public Opener {
public:
    bool canOpen = true;
    bool opensFiles = true;  // false: no program takes a file (the file is still recorded)
    QStringList asked;       // fully encoded
    QStringList opened;      // fully encoded
    QStringList openedFiles;
    QStringList openedTypes;  // the media type each file was handed over with
    bool canOpenUrl(const QUrl& url) override;
    bool openUrl(const QUrl& url) override;
    bool openFile(const QString& path, const QString& mimeType) override;
};

// Records every text offered for sharing, with its subject.
class FakeShare : public Share {
public:
    struct Offer {
        QString text;
        QString subject;
    };
    QList<Offer> offers;
    void share(const QWidget*, const QString& text, const QString& subject) override {
        offers.append({text, subject});
    }
};

// Answers every pick with `next`, or cancels when it is empty.
// While `held`, a pick stays open until release(): a picker that leaves the
// window free (a phone's gallery), or a choice made late.
class FakePicker : public FilePicker {
public:
    std::optional<QString> next;
    QStringList extensions;  // of the last file pick
    int picks = 0;
    bool held = false;
    int open = 0;  // picks not answered yet
    QCoro::Task<std::optional<QString>> pickFile(QWidget*, QStringList extensions) override;
    QCoro::Task<std::optional<QString>> pickImage(QWidget*, ImageSource) override;
    void release();

private:
    QCoro::Task<std::optional<QString>> answer();
    std::shared_ptr<class PickerGate> m_gate;
};

class PickerGate : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void released();
};

// Answers every scan with `next`; while `held`, the answer waits for release()
// (a result that arrives late).
class FakeScanner : public QObject, public BarcodeScanner {
    Q_OBJECT
public:
    Scan next = Scan::cancelled();
    bool held = false;
    int scans = 0;
    QString cancelText;  // of the last scan
    QCoro::Task<Scan> scan(QWidget*, QString cancelText) override;
    void release();

Q_SIGNALS:
    void released();
};

// A printer link without a radio: the paired devices as set, a connect that
// answers at once (or never), and a byte collector as the printer.
class FakePrinterLink : public PrinterLink {
    Q_OBJECT
public:
    FakePrinterLink();

    QList<PrinterDevice> devices;
    bool listFails = false;
    bool answersConnect = true;  // false: a connect reports nothing
    QList<PrinterDevice> opened;
    int closes = 0;
    QBuffer collector;
    QPointer<QIODevice> printer;  // the transport; the collector unless set

    QByteArray bytes() const { return collector.data(); }
    void clearBytes();
    // The state becomes `code` (1 and 0 and 10 are states) and is reported.
    void report(int code);

    QCoro::Task<std::optional<QList<PrinterDevice>>> bondedDevices() override;
    int state() const override { return m_state; }
    void open(const PrinterDevice& device) override;
    void close() override;
    QIODevice* transport() const override;

private:
    int m_state = 0;
};

// The object name of the top entry of the stack.
QString topName(Navigator* nav);
// The visible button with this text, or null.
QPushButton* buttonIn(QWidget* in, const QString& text);
// Clicks the visible button with this text (a test failure when there is none).
bool click(QWidget* in, const QString& text);
// Replaces a field's text as a person types it.
void type(TextField* field, const QString& text);
// The alerts on the stack, bottom first.
QList<AlertDialog*> openAlerts(Navigator* nav);
// The names of a request's form fields, in order.
QStringList fieldNames(const localbackend::RecordedRequest& request);

}  // namespace TestSupport
