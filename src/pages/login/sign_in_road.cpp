/*
 * Builds the pieces shared by the sign-in screens: a scrolling form column, a two-line header, a
 * centred text-and-link row, and a push by registry name.
 */
#include "pages/login/sign_in_road.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "widgets/buttons.h"
#include "widgets/form_layout.h"
#include "widgets/navigator.h"
#include "widgets/painted_look.h"
#include "widgets/theme.h"

namespace SignInRoad {

QVBoxLayout* column(QWidget* page) {
    const FormLayout::Parts parts = FormLayout::build(24, 56);
    // The outer layout has no margins, so the scroll area fills the page while the FormLayout
    // parts keep their own margins.
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(parts.scroll);
    return parts.column;
}

QWidget* header(const QString& title, const QString& subtitle, int titlePointSize) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* titleLabel = new QLabel(title);
    titleLabel->setObjectName(QStringLiteral("roadTitle"));
    // Plain text format stops titles from being read as rich text.
    titleLabel->setTextFormat(Qt::PlainText);
    titleLabel->setWordWrap(true);
    PaintedLook::textColor(titleLabel, Theme::primary());
    QFont titleFont = titleLabel->font();
    titleFont.setPointSize(titlePointSize);
    titleFont.setBold(true);
    titleLabel->setFont(titleFont);
    column->addWidget(titleLabel);
    auto* line = new QLabel(subtitle);
    line->setTextFormat(Qt::PlainText);
    PaintedLook::text(line, QColor(0x42, 0x42, 0x42), 16);
    column->addWidget(line);
    return box;
}

// The stretches on both sides centre the label and the link, and zero spacing puts the link right
// after the text, so the text carries its own trailing space.
QPushButton* addLinkRow(QVBoxLayout* column, const QString& text, const QString& link) {
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->addStretch();
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    PaintedLook::text(label, QColor(0x42, 0x42, 0x42), 14);
    row->addWidget(label);
    auto* button = Buttons::link(link);
    row->addWidget(button);
    row->addStretch();
    column->addLayout(row);
    return button;
}

// Each call asks Pages::create for a new screen by name and pushes it on the navigator that holds
// from.
void open(QWidget* from, const QString& name, const Pages::Args& args) {
    Navigator::of(from)->push(Pages::create(name, args));
}

}  // namespace SignInRoad
