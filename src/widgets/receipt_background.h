#pragma once

#include <QPixmap>
#include <QWidget>

class QScrollArea;

// The paper receipt picture behind a screen's content, stretched to fill it
// (the QRIS screens, the receipts and the top-up details).
class ReceiptBackground : public QWidget {
    Q_OBJECT
public:
    explicit ReceiptBackground(QWidget* parent = nullptr);

    // Fills this background with a scroll area holding `content`, both
    // see-through so that the paper shows behind the content as it scrolls.
    // QScrollArea::setWidget switches the content's background fill on, which
    // would paint the window colour over the paper: it is turned off after.
    QScrollArea* setScrolledContent(QWidget* content);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_paper;
};
