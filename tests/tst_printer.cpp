// The printer layer: steps queued in order after the reset of each connect,
// nothing printed without a connection, undecodable images passed over,
// chunked writes through a slow device, and the real QtBluetooth link on a
// machine without an adapter.

#include <QBluetoothLocalDevice>
#include <QBuffer>
#include <QPainter>
#include <QTest>
#include <QTimer>

#include "escpos_decoder.h"
#include "fakes.h"
#include "platform/bluetooth_printer_link.h"
#include "platform/delay.h"
#include "platform/escpos_encoder.h"
#include "platform/queued_printer.h"

using TestSupport::FakePrinterLink;

namespace {

const PrinterDevice kPrinter{QStringLiteral("RPP02N"), QStringLiteral("66:22:B1:07:3C:9E")};

QByteArray png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A printer that takes at most 64 bytes per write and reports them written
// later, as a Bluetooth socket does. It notes a write that came before the
// last one was reported.
class SlowPrinter : public QIODevice {
public:
    QByteArray received;
    int writes = 0;
    bool overlapped = false;

    SlowPrinter() { open(QIODevice::WriteOnly); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        ++writes;
        if (m_unreported) {
            overlapped = true;
        }
        const qint64 taken = qMin<qint64>(size, 64);
        received.append(data, taken);
        m_unreported = true;
        QTimer::singleShot(0, this, [this, taken] {
            m_unreported = false;
            emit bytesWritten(taken);
        });
        return taken;
    }

private:
    bool m_unreported = false;
};

}  // namespace

class TestPrinter : public QObject {
    Q_OBJECT

    static void connectTo(FakePrinterLink& link, QueuedPrinter& printer) {
        printer.connectDevice(kPrinter);
        QTRY_COMPARE(link.state(), 1);
    }

private slots:
    // After a connect the printer is reset first; steps then print in the
    // order sent, and a second receipt follows the first whole.
    void stepsInOrderAfterReset() {
        FakePrinterLink link;
        QueuedPrinter printer(&link);
        connectTo(link, printer);
        QImage image(16, 4, QImage::Format_RGB32);
        image.fill(Qt::black);
        for (int round = 1; round <= 2; ++round) {
            printer.printNewLine();
            printer.printCustom(QStringLiteral("Toko %1").arg(round), 1, 1);
            printer.printImageBytes(png(image));
            printer.printLeftRight(QStringLiteral("Total"), QStringLiteral("Rp %1").arg(round), 1);
        }
        QTRY_VERIFY(printer.idle());
        QVERIFY(link.bytes().startsWith(EscPos::initialize()));
        const EscPosDecoder::Decoded d = EscPosDecoder::decode(link.bytes());
        QVERIFY2(d.ok(), qPrintable(d.error));
        QCOMPARE(d.resets, 1);
        const QString total = QStringLiteral("Total") + QString(23, ' ') + QStringLiteral("Rp ");
        QCOMPARE(d.texts(), (QStringList{"", "Toko 1", "[image 16x4]", total + "1", "", "Toko 2",
                                         "[image 16x4]", total + "2"}));

        // A new connection resets the printer again.
        printer.disconnectDevice();
        QTRY_COMPARE(link.state(), 0);
        link.clearBytes();
        connectTo(link, printer);
        printer.printNewLine();
        QTRY_VERIFY(printer.idle());
        QCOMPARE(link.bytes(), EscPos::initialize() + "\n");
    }

    // Steps sent with no printer connected print nothing, then or later.
    void nothingWithoutConnection() {
        FakePrinterLink link;
        QueuedPrinter printer(&link);
        printer.printCustom(QStringLiteral("Hilang"), 1, 0);
        printer.printNewLine();
        connectTo(link, printer);
        printer.printCustom(QStringLiteral("Ada"), 1, 0);
        QTRY_VERIFY(printer.idle());
        const EscPosDecoder::Decoded d = EscPosDecoder::decode(link.bytes());
        QCOMPARE(d.texts(), QStringList{"Ada"});

        // A connection lost while steps wait drops them.
        link.printer = new SlowPrinter;
        link.printer->setParent(this);
        printer.disconnectDevice();
        QTRY_COMPARE(link.state(), 0);
        connectTo(link, printer);
        for (int i = 0; i < 50; ++i) {
            printer.printCustom(QStringLiteral("Baris %1").arg(i), 1, 0);
        }
        link.report(0);
        QVERIFY(printer.idle());
        printer.printNewLine();
        QVERIFY(printer.idle());
    }

    // An image whose bytes are missing or no image is passed over; what
    // follows it prints.
    void undecodableImageSkipped() {
        FakePrinterLink link;
        QueuedPrinter printer(&link);
        connectTo(link, printer);
        printer.printCustom(QStringLiteral("Sebelum"), 1, 1);
        printer.printImageBytes(QByteArray());
        printer.printImageBytes(QByteArray("GIF89a but not really"));
        printer.printCustom(QStringLiteral("Sesudah"), 1, 1);
        QTRY_VERIFY(printer.idle());
        const EscPosDecoder::Decoded d = EscPosDecoder::decode(link.bytes());
        QVERIFY2(d.ok(), qPrintable(d.error));
        QCOMPARE(d.texts(), (QStringList{"Sebelum", "Sesudah"}));
    }

    // Through a device that takes 64 bytes at a time, a receipt with a large
    // image arrives whole and in order, each write after the last was reported.
    void chunkedWrites() {
        FakePrinterLink link;
        SlowPrinter slow;
        link.printer = &slow;
        QueuedPrinter printer(&link);
        connectTo(link, printer);
        QImage image(384, 300, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            for (int y = 0; y < 300; y += 7) {
                painter.fillRect(y % 384, y, 40, 3, Qt::black);
            }
        }
        const QByteArray logo = png(image);
        QByteArray expected = EscPos::initialize();
        const QList<EscPos::Step> steps{
            EscPos::Step::line(QStringLiteral("Toko Sumber Rejeki"), 1, 1),
            EscPos::Step::picture(logo),
            EscPos::Step::pair(QStringLiteral("Kasir: Rina"), QStringLiteral("tunai"), 1),
            EscPos::Step::newLine()};
        for (const EscPos::Step& step : steps) {
            expected += EscPos::encode(step);
        }
        printer.printCustom(QStringLiteral("Toko Sumber Rejeki"), 1, 1);
        printer.printImageBytes(logo);
        printer.printLeftRight(QStringLiteral("Kasir: Rina"), QStringLiteral("tunai"), 1);
        printer.printNewLine();
        QVERIFY(expected.size() > 14000);
        QTRY_VERIFY(printer.idle());
        QCOMPARE(slow.received.size(), expected.size());
        QVERIFY(slow.received == expected);
        QVERIFY(!slow.overlapped);
        QVERIFY(slow.writes >= expected.size() / 64);
    }

    // The real link on a machine without a Bluetooth adapter: no devices,
    // the state stream begins with "off", and a connect ends in an error
    // within seconds instead of hanging.
    void bluetoothWithoutAdapter() {
        if (QBluetoothLocalDevice().isValid()) {
            QSKIP("this machine has a Bluetooth adapter");
        }
        Delay::setScale(0.1);
        BluetoothPrinterLink link;
        QueuedPrinter printer(&link);
        QList<int> codes;
        printer.listenStates(this, [&codes](int code) { codes << code; });
        QCOMPARE(codes, QList<int>{ThermalPrinter::kBluetoothOff});

        auto listing = printer.getBondedDevices();
        const std::optional<QList<PrinterDevice>> devices = QCoro::waitFor(std::move(listing));
        QVERIFY(devices.has_value());
        QVERIFY(devices->isEmpty());
        // The listing of platforms without BlueZ says the same.
        auto discovery = link.discoverPairedDevices();
        const std::optional<QList<PrinterDevice>> found = QCoro::waitFor(std::move(discovery));
        QVERIFY(found.has_value());
        QVERIFY(found->isEmpty());

        // The connect's deadline, before scaling, stretched so far that only the
        // link's own failure can end the connect within the test.
        Delay::setScale(1000.0);
        Delay::startRecording();
        printer.connectDevice(kPrinter);
        const bool deadline = Delay::recorded().contains(std::chrono::milliseconds(20000));
        Delay::stopRecording();
        Delay::setScale(0.1);
        QVERIFY(deadline);
        QTRY_VERIFY(codes.contains(ThermalPrinter::kError));
        QVERIFY(!codes.contains(ThermalPrinter::kConnected));
        auto asking = printer.isConnected();
        QVERIFY(!QCoro::waitFor(std::move(asking)));
        QCOMPARE(printer.currentState(), ThermalPrinter::kBluetoothOff);

        // Printing now sends nothing anywhere and leaves nothing queued.
        printer.printCustom(QStringLiteral("Tidak tercetak"), 1, 0);
        QVERIFY(printer.idle());
        printer.disconnectDevice();
        QTRY_COMPARE(codes.last(), ThermalPrinter::kDisconnected);
        Delay::setScale(1.0);
    }
};

QTEST_MAIN(TestPrinter)
#include "tst_printer.moc"
