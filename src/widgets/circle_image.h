#pragma once

#include <QImage>
#include <QWidget>

// A round photo over a light pink ground; the ground alone shows while the
// photo is missing or does not load.
class CircleImage : public QWidget {
    Q_OBJECT
public:
    explicit CircleImage(int diameter, QWidget* parent = nullptr);
    // Loads the image at the address; an empty address shows the ground.
    void setAddress(const QString& address);
    QString address() const { return m_address; }
    bool hasImage() const { return !m_image.isNull(); }

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString m_address;
    QImage m_image;
};
