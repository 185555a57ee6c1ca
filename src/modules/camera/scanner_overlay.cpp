/*
 * Draws the scanner's screen over a whole window: the picture from each frame arriving on its own
 * video sink, scaled to fit, with everything outside a centred viewfinder dimmed and a frame and
 * scan line drawn in it. An event filter on the window keeps the overlay covering it and the
 * buttons placed after each resize. Escape and the cancel button both emit cancelled, and the
 * torch button's toggles are passed on as torchToggled.
 */
#include "modules/camera/scanner_overlay.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVideoFrame>
#include <QVideoSink>

namespace {

constexpr int kMargin = 24;

}  // namespace

ScannerOverlay::ScannerOverlay(QWidget* window, const QString& cancelText, bool hasTorch)
    : QWidget(window), m_sink(new QVideoSink(this)) {
    setObjectName(QStringLiteral("ScannerOverlay"));
    // Each paint starts by filling the whole widget with black, so Qt need not clear the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(m_sink, &QVideoSink::videoFrameChanged, this, &ScannerOverlay::showFrame);

    m_cancel = new QPushButton(cancelText.isEmpty() ? QStringLiteral("Cancel") : cancelText, this);
    connect(m_cancel, &QPushButton::clicked, this, &ScannerOverlay::cancelled);

    m_torch = new QToolButton(this);
    m_torch->setText(QStringLiteral("\u26A1"));
    m_torch->setAccessibleName(QStringLiteral("Torch"));
    m_torch->setCheckable(true);
    m_torch->setEnabled(hasTorch);
    connect(m_torch, &QToolButton::toggled, this, &ScannerOverlay::torchToggled);

    if (window) {
        window->installEventFilter(this);
        setGeometry(window->rect());
    }
    placeButtons();
    raise();
    show();
    m_cancel->setFocus();
}

QRect ScannerOverlay::viewfinder() const {
    // A wide box: linear codes are wider than tall.
    const int w = qMax(0, qMin(width() - 2 * kMargin, 640));
    // For a 1000 by 700 widget: w = min(952, 640) = 640 and h = min(320, 700 − 144 = 556) = 320,
    // so the box is 640 by 320 at (180, 190).
    const int h = qMin(w / 2, qMax(0, height() - 6 * kMargin));
    return QRect((width() - w) / 2, (height() - h) / 2, w, h);
}

void ScannerOverlay::placeButtons() {
    m_cancel->adjustSize();
    m_cancel->move((width() - m_cancel->width()) / 2, height() - kMargin - m_cancel->height());
    m_torch->adjustSize();
    m_torch->move(width() - kMargin - m_torch->width(), kMargin);
}

void ScannerOverlay::showFrame(const QVideoFrame& frame) {
    // The frame is converted once, when it arrives, so every repaint reuses the same image.
    m_frame = frame.toImage();
    update();
}

void ScannerOverlay::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    if (!m_frame.isNull()) {
        const QSize size = m_frame.size().scaled(this->size(), Qt::KeepAspectRatio);
        const QRect target(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2),
                           size);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(target, m_frame);
    }
    // Dim all but the viewfinder.
    const QRect box = viewfinder();
    const QColor dim(0, 0, 0, 110);
    // Four strips around the box: full width above and below, then left and right at the box's
    // height; QRect's right and bottom are inclusive, hence the +1.
    p.fillRect(QRect(0, 0, width(), box.top()), dim);
    p.fillRect(QRect(0, box.bottom() + 1, width(), height() - box.bottom() - 1), dim);
    p.fillRect(QRect(0, box.top(), box.left(), box.height()), dim);
    p.fillRect(QRect(box.right() + 1, box.top(), width() - box.right() - 1, box.height()), dim);
    p.setPen(QPen(Qt::white, 2));
    p.drawRect(box);
    p.setPen(QPen(QColor(QLatin1String(kScanLineColor)), 2));
    const int middle = box.center().y();
    p.drawLine(box.left() + 4, middle, box.right() - 4, middle);
}

bool ScannerOverlay::eventFilter(QObject* watched, QEvent* event) {
    // Only the parent's resizes are handled, and the event is never consumed, so the window still
    // receives it.
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        placeButtons();
    }
    return QWidget::eventFilter(watched, event);
}

void ScannerOverlay::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        emit cancelled();
        return;
    }
    QWidget::keyPressEvent(event);
}
