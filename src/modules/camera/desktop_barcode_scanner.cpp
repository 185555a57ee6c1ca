/*
 * Runs a barcode scan on the default camera as a coroutine: scan builds a ScanSession parented to
 * the caller's window and awaits its ended signal. The session connects the camera, through a
 * capture session, to the video sink of a full-window ScannerOverlay, and a BarcodeFrameReader
 * reads that same sink. A read code, a cancel, a camera error and the session's destruction all go
 * into end, which records the Scan, stops the camera, deletes the overlay and emits ended. scan
 * then copies the result and schedules the session's deletion unless the session is already being
 * destroyed.
 */
#include <qcoro/qcorosignal.h>
#include <QCamera>
#include <QCameraDevice>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QPointer>
#include <QWidget>

#include "modules/camera/barcode_frame_reader.h"
#include "modules/camera/desktop_barcode_scanner.h"
#include "modules/camera/scanner_overlay.h"
#include "platform/barcode_scanner.h"

namespace {

// One scan: the camera, its picture on the overlay, the reader of its frames.
// Ends once, with the first of a code, a cancel, a camera error or the window
// going away.
class ScanSession : public QObject {
    Q_OBJECT
public:
    ScanSession(QWidget* window, const QCameraDevice& device, const QString& cancelText)
        : QObject(window), m_camera(new QCamera(device, this)) {
        connect(m_camera, &QCamera::errorOccurred, this, [this](QCamera::Error error) {
            if (error != QCamera::NoError) {
                end(BarcodeScanner::Scan::failed());
            }
        });
        m_overlay = new ScannerOverlay(window, cancelText,
                                       m_camera->isTorchModeSupported(QCamera::TorchOn));
        m_capture.setCamera(m_camera);
        m_capture.setVideoSink(m_overlay->videoSink());
        auto* reader = new BarcodeFrameReader(m_overlay->videoSink(), this);
        connect(reader, &BarcodeFrameReader::codeRead, this,
                [this](const QString& code) { end(BarcodeScanner::Scan::read(code)); });
        connect(m_overlay, &ScannerOverlay::cancelled, this,
                [this] { end(BarcodeScanner::Scan::cancelled()); });
        connect(m_overlay, &ScannerOverlay::torchToggled, this, [this](bool on) {
            m_camera->setTorchMode(on ? QCamera::TorchOn : QCamera::TorchOff);
        });
        m_camera->start();
    }
    ~ScanSession() override {
        // The window closed mid-scan: the caller still gets its answer.
        m_dying = true;
        end(BarcodeScanner::Scan::cancelled());
    }

    const BarcodeScanner::Scan& result() const { return m_result; }
    bool hasEnded() const { return m_ended; }
    bool isDying() const { return m_dying; }

Q_SIGNALS:
    void ended();

private:
    // Only the first call counts: later reasons, such as the destructor's cancel after a code was
    // read, are ignored.
    void end(BarcodeScanner::Scan result) {
        if (m_ended) {
            return;
        }
        m_ended = true;
        m_result = std::move(result);
        m_camera->stop();
        // The overlay's parent is the window, not this session, so it has to be deleted here; the
        // QPointer turns this into a no-op if the window has already destroyed it.
        delete m_overlay.data();
        emit ended();
    }

    QCamera* m_camera;
    QMediaCaptureSession m_capture;
    QPointer<ScannerOverlay> m_overlay;
    BarcodeScanner::Scan m_result;
    bool m_ended = false;
    bool m_dying = false;
};

class DesktopBarcodeScanner final : public BarcodeScanner {
public:
    QCoro::Task<Scan> scan(QWidget* parent, QString cancelText) override {
        const QCameraDevice device = QMediaDevices::defaultVideoInput();
        if (device.isNull() || !parent) {
            co_return Scan::failed();
        }
        QPointer<ScanSession> session = new ScanSession(parent->window(), device, cancelText);
        // A camera error may end it before the wait begins.
        if (!session->hasEnded()) {
            auto ending = qCoro(session.data(), &ScanSession::ended);
            co_await std::move(ending);
        }
        if (!session) {
            co_return Scan::cancelled();
        }
        const Scan result = session->result();
        // When ended came from the destructor, the session is already being deleted, so it must
        // not also be scheduled for deletion.
        if (!session->isDying()) {
            session->deleteLater();
        }
        co_return result;
    }
};

}  // namespace

BarcodeScanner& desktopBarcodeScanner() {
    // A single function-local instance, built on the first call, serves every caller.
    static DesktopBarcodeScanner desktop;
    return desktop;
}

#include "desktop_barcode_scanner.moc"
