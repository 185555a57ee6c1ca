#include "widgets/form_layout.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "widgets/buttons.h"
#include "widgets/painted_look.h"

namespace FormLayout {

Parts build(int margin, int top) {
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("formScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Nothing marks a focused scroll area, so Tab would seem to vanish on it; the
    // area still scrolls to whichever field takes the focus.
    scroll->setFocusPolicy(Qt::NoFocus);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("formPage"));
    PaintedLook::background(page, Qt::white);
    auto* centre = new QHBoxLayout(page);
    centre->setContentsMargins(margin, top < 0 ? margin : top, margin, margin);
    auto* host = new QWidget;
    host->setObjectName(QStringLiteral("formColumn"));
    host->setMaximumWidth(kMaxWidth);
    centre->addWidget(host);
    auto* column = new QVBoxLayout(host);
    column->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(page);
    return {scroll, column};
}

QPushButton* mainButton(const QString& text) {
    return Buttons::pill(text);
}

}  // namespace FormLayout
