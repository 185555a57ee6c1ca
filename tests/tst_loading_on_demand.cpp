// What the program loads only when it is first needed: the chart, camera and
// Bluetooth modules (with QtCharts, Qt Multimedia and ZXing, QtBluetooth), and the image
// decoders of the toolkit's plugins. A missing module leaves its screen standing.

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "modules/bluetooth_module.h"
#include "modules/camera_module.h"
#include "modules/charts_module.h"
#include "platform/barcode_scanner.h"
#include "platform/bluetooth_printer_link.h"
#include "platform/feature_module.h"
#include "test_support.h"
#include "widgets/image_loader.h"
#include "widgets/line_chart.h"
#include "widgets/navigator.h"

namespace {

// Whether a library whose file name contains `name` is mapped into this process.
bool mapped(const QByteArray& name) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) {
        qFatal("no /proc/self/maps");
    }
    return maps.readAll().contains(name);
}

QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format)) {
        qFatal("could not write %s", format);
    }
    return bytes;
}

}  // namespace

class TestLoadingOnDemand : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        TestSupport::prepareApplication();
#ifndef Q_OS_LINUX
        QSKIP("reads the process's mappings from /proc");
#endif
    }

    // First, before any module is loaded: where none can be found, the report
    // screen's chart is a blank stand-in that keeps its data, and a scan
    // fails as it does without a camera.
    void missingModules() {
        QTemporaryDir empty;
        FeatureModule::setSearchPathsForTests({empty.path()});
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("module charts could not be loaded"));
        std::unique_ptr<LineChart> chart(LineChart::create(QStringLiteral("Laporan")));
        QVERIFY(chart->widget());
        QVERIFY(!chart->view());
        chart->setData({"Sen", "Sel"}, {{"Tunai", Qt::green, {1, 2}}});
        QCOMPARE(chart->categories(), (QStringList{"Sen", "Sel"}));
        QVERIFY(chart->pointLabels().isEmpty());

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("module camera could not be loaded"));
        QWidget window;
        const BarcodeScanner::Scan scan =
            QCoro::waitFor(BarcodeScanner::instance().scan(&window, QString()));
        QVERIFY(scan.outcome == BarcodeScanner::Scan::Outcome::Failed);

        // No radio: the adapter reads as off, and a connect fails.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("module bluetooth could not be loaded"));
        BluetoothPrinterLink link;
        QCOMPARE(link.state(), ThermalPrinter::kBluetoothOff);
        QList<int> codes;
        connect(&link, &PrinterLink::stateChanged, this, [&codes](int code) { codes << code; });
        link.open({QStringLiteral("Printer"), QStringLiteral("00:11:22:33:44:55")});
        QTRY_COMPARE(codes, QList<int>{ThermalPrinter::kError});
        QVERIFY(!link.transport());
        const auto found = QCoro::waitFor(link.discoverPairedDevices());
        QVERIFY(found && found->isEmpty());
        FeatureModule::setSearchPathsForTests({});
    }

    // The program links neither QtCharts nor Qt Multimedia: each comes with
    // its module, when first asked for.
    void modulesBringTheirLibraries() {
        QVERIFY(!mapped("libQt6Charts"));
        QVERIFY(!mapped("libQt6Multimedia"));
        QVERIFY(!mapped("libQt6Bluetooth"));
        QVERIFY(!mapped("sorvina_charts"));

        std::unique_ptr<LineChart> chart(LineChart::create(QStringLiteral("Laporan")));
        QVERIFY(chart->view());
        QVERIFY(mapped("sorvina_charts"));
        QVERIFY(mapped("libQt6Charts"));
        QVERIFY(!mapped("libQt6Multimedia"));

        QVERIFY(FeatureModule::get<CameraModule>(QStringLiteral("camera")));
        QVERIFY(mapped("libQt6Multimedia"));
        // Loaded once: the same module answers again.
        QCOMPARE(FeatureModule::load(QStringLiteral("camera")),
                 FeatureModule::load(QStringLiteral("camera")));
        {
            BluetoothPrinterLink link;
            QVERIFY(mapped("libQt6Bluetooth"));
        }
        QVERIFY(FeatureModule::get<BluetoothModule>(QStringLiteral("bluetooth")));
        // Each module's root offers only its own interface.
        QVERIFY(!FeatureModule::get<ChartsModule>(QStringLiteral("camera")));
    }

    // Before any bytes of an unknown kind are decoded (the toolkit's guess
    // loads every image plugin): a PNG, from the network or the program's
    // resources, loads none.
    void pngLoadsNoImagePlugin() {
        // The bytes as they come: writing a PNG here would ask the plugins too.
        QFile logo(QStringLiteral(":/images/logo.png"));
        QVERIFY(logo.open(QIODevice::ReadOnly));
        const QImage fromBytes = ImageLoader::decode(logo.readAll());
        QVERIFY(!fromBytes.isNull());
        QCOMPARE(ImageLoader::resource(QStringLiteral(":/images/logo.png")).size(),
                 fromBytes.size());
        QVERIFY(!mapped("imageformats/libqsvg"));
        QVERIFY(!mapped("imageformats/libqico"));
    }

    // A module that calls what no library offers is refused as it loads, with
    // the loader's reason, rather than loaded to end the program at the call.
    void unresolvedModuleIsRefused() {
#ifndef Q_OS_LINUX
        QSKIP("the module is built with its symbol left open on ELF only");
#endif
        FeatureModule::setSearchPathsForTests({QStringLiteral(SORVINA_UNRESOLVED_MODULE_DIR)});
        QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression("module unresolved could not be loaded: .*sorvinaOfferedByNobody"));
        QVERIFY(!FeatureModule::load(QStringLiteral("unresolved")));
        FeatureModule::setSearchPathsForTests({});
    }

    // A photo is read by the decoder its first bytes name; other bytes are
    // left to the toolkit's guess.
    void photosDecodeByTheirFormat_data() {
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("png") << QByteArray("png");
        QTest::newRow("jpeg") << QByteArray("jpeg");
        QTest::newRow("bmp, by the toolkit's guess") << QByteArray("bmp");
    }
    void photosDecodeByTheirFormat() {
        QFETCH(QByteArray, format);
        QImage image(37, 23, QImage::Format_RGB32);
        image.fill(QColor(200, 40, 40));
        const QImage read = ImageLoader::decode(encoded(image, format));
        QCOMPARE(read.size(), image.size());
        QVERIFY(qAbs(read.pixelColor(5, 5).red() - 200) <= 3);  // JPEG is lossy
    }

    void unreadableBytes_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("nothing") << QByteArray();
        QTest::newRow("text") << QByteArray("<html>not found</html>");
        QTest::newRow("PNG signature, no image") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\0", 12);
        QTest::newRow("JPEG start, no image") << QByteArray("\xff\xd8\xff\xe0garbage");
    }
    void unreadableBytes() {
        QFETCH(QByteArray, bytes);
        QVERIFY(ImageLoader::decode(bytes).isNull());
    }
};

QTEST_MAIN(TestLoadingOnDemand)
#include "tst_loading_on_demand.moc"
