#include "widgets/receipt_paper.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "widgets/buttons.h"
#include "widgets/image_loader.h"
#include "widgets/painted_look.h"

namespace {

constexpr int kLogoHeight = 100;
constexpr int kGap = 14;
constexpr int kButtonGap = 10;
// The empty band above the receipt, as a share of the screen's height: the
// receipt starts below the torn edge of the paper.
constexpr double kBandShare = 0.14;

}  // namespace

ReceiptPaper::ReceiptPaper(QWidget* parent) : ReceiptBackground(parent) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);  // no invisible stop in the Tab order
    auto* page = new QWidget;
    m_column = new QVBoxLayout(page);
    m_column->setContentsMargins(20, 0, 20, 20);
    m_column->setSpacing(kGap);

    m_band = new QWidget;
    m_band->setFixedHeight(0);
    m_column->addWidget(m_band);

    m_logo = new QLabel;
    m_logo->setObjectName(QStringLiteral("logo"));
    m_logo->setAccessibleName(QStringLiteral("Logo Toko"));
    m_logo->setFixedHeight(kLogoHeight);
    m_logo->setAlignment(Qt::AlignCenter);
    m_column->addWidget(m_logo);
    m_column->addStretch();

    scroll->setWidget(page);
    PaintedLook::clear(scroll);  // the paper shows through the column and what it holds
    PaintedLook::clearBars(scroll);
    outer->addWidget(scroll);
}

void ReceiptPaper::add(QWidget* widget) {
    m_column->insertWidget(m_column->count() - 1, widget);  // above the closing stretch
}

QLabel* ReceiptPaper::textLine(const QString& text) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    PaintedLook::text(label, Qt::black, 15);
    return label;
}

QPushButton* ReceiptPaper::addButton(const QString& text, const QColor& color) {
    auto* button = new QPushButton(text);
    Buttons::styleFilled(button, color, 8, 16, 12, 24);
    if (m_lastButton) {
        m_column->insertSpacing(m_column->count() - 1, kButtonGap - kGap);
    }
    add(button);
    m_lastButton = button;
    return button;
}

void ReceiptPaper::fitBand(int screenHeight) {
    // Less the column's gap below it: the receipt starts at the band's end.
    m_band->setFixedHeight(qMax(0, qRound(screenHeight * kBandShare) - kGap));
}

void ReceiptPaper::showLogo(const QString& address) {
    if (address == m_logoShown) {
        return;
    }
    m_logoShown = address;
    if (m_logoRequest) {
        m_logoRequest->abort();
    }
    m_logoRequest = ImageLoader::request(QUrl(address), this);
    connect(m_logoRequest, &ImageRequest::finished, this, [this](const QImage& image) {
        if (!image.isNull()) {
            const qreal ratio = devicePixelRatioF();
            QPixmap logo = QPixmap::fromImage(
                image.scaledToHeight(qRound(kLogoHeight * ratio), Qt::SmoothTransformation));
            logo.setDevicePixelRatio(ratio);
            m_logo->setPixmap(logo);
        }
    });
}
