#pragma once

#include <QImage>
#include <QWidget>

// A photo that fills its area and can be zoomed (wheel, +/-) and panned (drag,
// arrows); a double click or 0 fits it again. No rotation.
class ZoomableImage : public QWidget {
    Q_OBJECT
public:
    explicit ZoomableImage(QWidget* parent = nullptr);
    void setImage(const QImage& image);
    QImage image() const { return m_image; }
    double zoom() const { return m_zoom; }
    void setZoom(double zoom, QPointF anchor);
    void resetView();

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QRectF imageRect() const;
    void clampOffset();

    QImage m_image;
    double m_zoom = 1.0;
    QPointF m_offset;  // pan, in widget pixels
    QPointF m_dragStart;
};
