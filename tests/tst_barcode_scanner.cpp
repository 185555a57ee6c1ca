// The barcode scanner: frames made here with the barcode writer, at a camera's
// size and slightly tilted, go through the video sink as a camera's would; the
// desktop scanner on this machine (no camera); the scanner's own screen.

#include <QAudioDevice>
#include <QCameraDevice>
#include <QImage>
#include <QMediaDevices>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <QVideoSink>

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include "modules/camera/barcode_frame_reader.h"
#include "platform/barcode_scanner.h"
#include "modules/camera/scanner_overlay.h"
#include "test_support.h"

using namespace TestSupport;

namespace {

// Every picture is built at this camera frame size, so the reader and the overlay get frames as
// large as a real camera's, not just the code.
constexpr QSize kCameraSize(1280, 720);

// A camera's view of a printed code: on a grey desk, turned by `degrees`.
QImage cameraPicture(ZXing::BarcodeFormat format, const QString& text, double degrees) {
    // QR codes are encoded into a square area and linear codes into a wide strip; the image below
    // takes the bit matrix's own width and height rather than the requested ones.
    const bool square = format == ZXing::BarcodeFormat::QRCode;
    const int width = square ? 360 : 560;
    const int height = square ? 360 : 220;
    const ZXing::BitMatrix bits =
        ZXing::MultiFormatWriter(format).setMargin(10).encode(text.toStdString(), width, height);
    // Each set module becomes dark grey (20) and each unset one light grey (235), so the code has
    // strong contrast without being pure black on white.
    QImage code(bits.width(), bits.height(), QImage::Format_Grayscale8);
    for (int y = 0; y < bits.height(); ++y) {
        uchar* line = code.scanLine(y);
        for (int x = 0; x < bits.width(); ++x) {
            line[x] = bits.get(x, y) ? 20 : 235;
        }
    }
    // The desk colour fills the whole frame first, and everything outside the turned code stays
    // that colour.
    QImage picture(kCameraSize, QImage::Format_ARGB32);
    picture.fill(QColor(140, 138, 130));
    // Moving the origin to the frame's centre before rotating makes the tilt pivot on the code's
    // middle. For example, at 1280x720 the origin moves to (640, 360), and a 560-wide code is
    // drawn from x = -280 so that it stays centred.
    QPainter p(&picture);
    // Smooth transforms interpolate the rotated edges, so a tilted bar has soft edges instead of
    // jagged steps.
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.translate(picture.width() / 2.0, picture.height() / 2.0);
    p.rotate(degrees);
    p.drawImage(QPointF(-code.width() / 2.0, -code.height() / 2.0), code);
    return picture;
}

// Builds the frame row by row because the frame's bytesPerLine may be wider than the picture's
// row. Copying the buffer in one block would shift later rows. If mapping fails, an invalid frame
// is returned.
QVideoFrame frameOf(const QImage& picture) {
    // ARGB32 lies in memory as B, G, R, A on the little-endian machines tests run on.
    QVideoFrame frame(QVideoFrameFormat(picture.size(), QVideoFrameFormat::Format_BGRA8888));
    if (!frame.map(QVideoFrame::WriteOnly)) {
        return {};
    }
    // Each row is 1280 * 4 = 5120 bytes at the camera size, one byte per channel.
    const int rowBytes = picture.width() * 4;
    for (int y = 0; y < picture.height(); ++y) {
        memcpy(frame.bits(0) + y * frame.bytesPerLine(0), picture.constScanLine(y), rowBytes);
    }
    // Unmapping before returning ends the write access before the sink receives the frame.
    frame.unmap();
    return frame;
}

}  // namespace

class TestBarcodeScanner : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { prepareApplication(); }

    // The format goes in as an int column and is cast back in the test. The QR row expects no code
    // at all, even though its picture holds a readable one.
    void readsLinearCodes_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("printed");
        QTest::addColumn<double>("degrees");
        QTest::addColumn<QString>("read");  // "" when nothing may be read
        // The lambda keeps each case on one line. Latin-1 is enough because every printed text is
        // ASCII.
        const auto row = [](const char* name, ZXing::BarcodeFormat format, const char* printed,
                            double degrees, const char* read) {
            QTest::newRow(name) << int(format) << QString::fromLatin1(printed) << degrees
                                << QString::fromLatin1(read);
        };
        row("EAN-13, tilted", ZXing::BarcodeFormat::EAN13, "8992761111113", 3, "8992761111113");
        row("EAN-13 with leading zeros", ZXing::BarcodeFormat::EAN13, "0012345678905", -2.5,
            "0012345678905");
        row("Code 128 with letters", ZXing::BarcodeFormat::Code128, "SRV-000123", -4, "SRV-000123");
        row("QR code", ZXing::BarcodeFormat::QRCode, "8992761111113", 0, "");
    }
    void readsLinearCodes() {
        QFETCH(int, format);
        QFETCH(QString, printed);
        QFETCH(double, degrees);
        QFETCH(QString, read);

        QVideoSink sink;
        BarcodeFrameReader reader(&sink);
        QSignalSpy codes(&reader, &BarcodeFrameReader::codeRead);
        sink.setVideoFrame(frameOf(cameraPicture(ZXing::BarcodeFormat(format), printed, degrees)));
        // The test waits for the decode count rather than the spy, so a frame that yields no code
        // still ends the wait and the empty-spy check is meaningful.
        QTRY_COMPARE(reader.framesDecoded(), 1);
        if (read.isEmpty()) {
            QCOMPARE(codes.size(), 0);
        } else {
            QCOMPARE(codes.size(), 1);
            QCOMPARE(codes.at(0).at(0).toString(), read);
        }
    }

    // Frames that come while one is decoded are dropped, not queued; after a
    // code the reader takes no more.
    void oneFrameAtATime() {
        QVideoSink sink;
        BarcodeFrameReader reader(&sink);
        QSignalSpy codes(&reader, &BarcodeFrameReader::codeRead);
        // A QR frame keeps the reader busy without producing a code, so the test can count decodes
        // apart from reads.
        const QVideoFrame qr =
            frameOf(cameraPicture(ZXing::BarcodeFormat::QRCode, "8992761111113", 0));
        // Five frames arrive before any event runs. Only the first is decoded, so the count stays
        // at 1 instead of 5.
        for (int i = 0; i < 5; ++i) {
            sink.setVideoFrame(qr);  // no event is processed in between
        }
        // The reader is still busy right after the frames arrive, which shows that decoding runs
        // outside the call that delivered the frame.
        QVERIFY(reader.busy());
        QTRY_VERIFY(!reader.busy());
        QCOMPARE(reader.framesDecoded(), 1);

        const QVideoFrame ean =
            frameOf(cameraPicture(ZXing::BarcodeFormat::EAN13, "8992761111113", 1));
        sink.setVideoFrame(ean);
        QTRY_COMPARE(codes.size(), 1);
        QCOMPARE(reader.framesDecoded(), 2);
        // A frame sent after a code has been read does not make the reader busy and is not
        // counted.
        sink.setVideoFrame(ean);
        QVERIFY(!reader.busy());
        QCOMPARE(reader.framesDecoded(), 2);
    }

    // This machine has no camera: the desktop scanner ends with the platform
    // error, and shows nothing.
    void desktopScannerWithoutCamera() {
        // With a camera attached, the outcome would depend on the hardware, so the test runs only
        // on a machine without one.
        if (!QMediaDevices::videoInputs().isEmpty()) {
            QSKIP("a camera is attached");
        }
        QWidget window;
        window.resize(800, 600);
        window.show();
        // An empty cancel text is passed, and the test blocks until the scan reports how it ended.
        const BarcodeScanner::Scan scan = wait(BarcodeScanner::instance().scan(&window, QString()));
        QCOMPARE(int(scan.outcome), int(BarcodeScanner::Scan::Outcome::Failed));
        QVERIFY(scan.code.isEmpty());
        // Failing must not leave an overlay behind in the window.
        QVERIFY(!window.findChild<ScannerOverlay*>());
    }

    void overlayButtons_data() {
        QTest::addColumn<QString>("cancelText");
        QTest::addColumn<bool>("hasTorch");
        QTest::addColumn<QString>("shown");
        // A null cancel text falls back to the button text "Cancel".
        QTest::newRow("no text, no torch") << QString() << false << "Cancel";
        QTest::newRow("own text, torch") << "Batal" << true << "Batal";
    }
    void overlayButtons() {
        QFETCH(QString, cancelText);
        QFETCH(bool, hasTorch);
        QFETCH(QString, shown);

        QWidget window;
        window.resize(900, 600);
        window.show();
        // The window owns the overlay and deletes it, and the overlay covers the window's whole
        // rectangle.
        auto* overlay = new ScannerOverlay(&window, cancelText, hasTorch);
        QCOMPARE(overlay->geometry(), window.rect());
        QCOMPARE(overlay->cancelButton()->text(), shown);
        QCOMPARE(overlay->torchButton()->isEnabled(), hasTorch);
        QSignalSpy torch(overlay, &ScannerOverlay::torchToggled);
        // Without a torch the button is disabled, so the click is ignored and no toggle is
        // emitted.
        QTest::mouseClick(overlay->torchButton(), Qt::LeftButton);
        QCOMPARE(torch.size(), hasTorch ? 1 : 0);

        QSignalSpy cancelled(overlay, &ScannerOverlay::cancelled);
        QTest::mouseClick(overlay->cancelButton(), Qt::LeftButton);
        QCOMPARE(cancelled.size(), 1);
        // Escape cancels just as the button does, which brings the count to 2.
        QTest::keyClick(overlay, Qt::Key_Escape);
        QCOMPARE(cancelled.size(), 2);

        // The overlay follows the window's size after a resize as well as at creation.
        window.resize(700, 500);
        QCOMPARE(overlay->geometry(), window.rect());
    }

    // The camera's picture fills the screen; the scan line is red across the viewfinder.
    void overlayShowsTheCamera() {
        QWidget window;
        window.resize(1000, 720);
        window.show();
        auto* overlay = new ScannerOverlay(&window, QString(), false);
        overlay->videoSink()->setVideoFrame(
            frameOf(cameraPicture(ZXing::BarcodeFormat::EAN13, "8992761111113", 3)));
        // The test waits until a grab succeeds, since the frame is shown only after events run.
        QTRY_VERIFY(!overlay->grab().isNull());
        const QImage shot = overlay->grab().toImage();
        const QRect box = overlay->viewfinder();
        // Grabs are in device pixels, so logical points are scaled. At a ratio of 2, for example,
        // point (x, y) is read at (2x, 2y).
        const qreal dpr = shot.devicePixelRatio();
        // Two points on the viewfinder's middle row, 20 px inside the left edge and 40 px right of
        // centre, must both have the scan line's colour.
        QCOMPARE(shot.pixelColor(QPoint(box.left() + 20, box.center().y()) * dpr),
                 QColor(QLatin1String(ScannerOverlay::kScanLineColor)));
        QCOMPARE(shot.pixelColor(QPoint(box.center().x() + 40, box.center().y()) * dpr),
                 QColor(QLatin1String(ScannerOverlay::kScanLineColor)));
        // Outside the viewfinder the picture shows, dimmed.
        QVERIFY(shot.pixelColor(QPoint(box.left() / 2, box.top() / 2) * dpr) != QColor(Qt::black));
        screenshot(&window, QStringLiteral("scanner_test_frame"));
    }
};

QTEST_MAIN(TestBarcodeScanner)
#include "tst_barcode_scanner.moc"
