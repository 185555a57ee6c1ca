#pragma once

#include <QImage>
#include <QWidget>

class QPushButton;
class QToolButton;
class QVideoFrame;
class QVideoSink;

// The scanner's own screen over a whole window: the camera's picture, a
// viewfinder with a red scan line across it, a torch button (disabled when the
// camera has no torch) and a cancel button.
class ScannerOverlay : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kScanLineColor = "#ff6666";

    // Covers `window`; `cancelText` "" labels the cancel button "Cancel".
    ScannerOverlay(QWidget* window, const QString& cancelText, bool hasTorch);

    QVideoSink* videoSink() const { return m_sink; }  // the camera's frames go here
    QPushButton* cancelButton() const { return m_cancel; }
    QToolButton* torchButton() const { return m_torch; }
    // The viewfinder, in this widget's coordinates; the scan line runs across its middle.
    QRect viewfinder() const;

Q_SIGNALS:
    void cancelled();
    void torchToggled(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showFrame(const QVideoFrame& frame);
    void placeButtons();

    QVideoSink* m_sink = nullptr;
    QPushButton* m_cancel = nullptr;
    QToolButton* m_torch = nullptr;
    QImage m_frame;
};
