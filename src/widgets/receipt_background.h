#pragma once

#include <QPixmap>
#include <QWidget>

// The paper receipt picture behind a screen's content, stretched to fill it
// (the QRIS screens and the receipt).
class ReceiptBackground : public QWidget {
    Q_OBJECT
public:
    explicit ReceiptBackground(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_paper;
};
