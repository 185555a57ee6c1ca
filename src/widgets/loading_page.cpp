/*
 * Builds the loading overlay, a white rounded card with a spinner above a "Loading..." label that
 * resizeEvent keeps centred, and opens it through Loading::loading, which returns a handle the
 * caller closes.
 */
#include "widgets/loading_page.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

#include "widgets/painted_look.h"
#include "widgets/spinner.h"

LoadingOverlay::LoadingOverlay(int textPixelSize) {
    setObjectName(QStringLiteral("loadingDialog"));
    setClosedByBack(false);  // the work it covers decides when it goes
    // No control of its own: it holds the focus itself, by the name it shows.
    setAccessibleName(QStringLiteral("Loading..."));
    auto* card = new RoundedFrame(4, this);
    card->setObjectName(QStringLiteral("loadingCard"));
    PaintedLook::background(card, Qt::white);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(15);
    column->addWidget(new Spinner(36, 4), 0, Qt::AlignHCenter);
    auto* label = new QLabel(QStringLiteral("Loading..."));
    QFont f = label->font();
    // A size of zero or less keeps the label's own font size.
    if (textPixelSize > 0) {
        f.setPixelSize(textPixelSize);
    }
    label->setFont(f);
    label->setAlignment(Qt::AlignCenter);
    column->addWidget(label);
    m_card = card;
}

void LoadingOverlay::resizeEvent(QResizeEvent* event) {
    Overlay::resizeEvent(event);
    const QSize hint = m_card->sizeHint();
    // The card is the wider of its hint and 80% of the overlay, capped at 280; e.g. a 300-px
    // overlay gives max(hint, 240).
    const int w = qMax(hint.width(), qMin(280, int(width() * 0.8)));
    m_card->setGeometry((width() - w) / 2, (height() - hint.height()) / 2, w, hint.height());
}

LoadingHandle Loading::loading(const QWidget* context, int textPixelSize) {
    auto* overlay = new LoadingOverlay(textPixelSize);
    overlay->open(context);
    // The handle holds a QPointer, so closing it after the overlay is gone does nothing.
    return LoadingHandle(overlay);
}
