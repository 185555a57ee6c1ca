#include "modules/camera/barcode_frame_reader.h"

#include <QVideoFrame>
#include <QVideoSink>
#include <QtConcurrent>

#include <ZXing/ReadBarcode.h>

BarcodeFrameReader::BarcodeFrameReader(QVideoSink* sink, QObject* parent) : QObject(parent) {
    connect(sink, &QVideoSink::videoFrameChanged, this, &BarcodeFrameReader::take);
    connect(&m_watcher, &QFutureWatcherBase::finished, this, &BarcodeFrameReader::decoded);
}

void BarcodeFrameReader::take(const QVideoFrame& frame) {
    if (m_done || m_busy || !frame.isValid()) {
        return;  // dropped
    }
    // The frame's buffer belongs to the camera; the worker gets its own image.
    QImage image = frame.toImage();
    if (image.isNull()) {
        return;
    }
    m_busy = true;
    m_watcher.setFuture(QtConcurrent::run([image = std::move(image)] { return decode(image); }));
}

void BarcodeFrameReader::decoded() {
    ++m_decoded;
    m_busy = false;
    const std::optional<QString> code = m_watcher.result();
    if (code && !m_done) {
        m_done = true;
        emit codeRead(*code);
    }
}

std::optional<QString> BarcodeFrameReader::decode(const QImage& image) {
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(),
                                ZXing::ImageFormat::Lum, int(gray.bytesPerLine()));
    ZXing::DecodeHints hints;
    // A UPC-A symbol is an EAN-13 one whose first digit is 0. Asked for UPC-A the
    // decoder drops that 0, and "0012345678905" on a label would not find the
    // product saved with it; without UPC-A every such code reads in 13 digits.
    hints.setFormats(ZXing::BarcodeFormat::EAN8 | ZXing::BarcodeFormat::EAN13 |
                     ZXing::BarcodeFormat::UPCE | ZXing::BarcodeFormat::Code128 |
                     ZXing::BarcodeFormat::Code39 | ZXing::BarcodeFormat::Code93 |
                     ZXing::BarcodeFormat::ITF | ZXing::BarcodeFormat::Codabar);
    hints.setTryHarder(true);
    hints.setTryRotate(true);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid()) {
        return std::nullopt;
    }
    return QString::fromStdWString(result.text());
}
