// A desktop has no share sheet of its own: a sheet rises over the window with
// the subject and the text, which the user copies with "Salin" and pastes into
// a mail or chat program. The sheet is an entry of the window's stack, so the
// back action or a tap above it dismisses it.
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/share.h"
#include "widgets/bottom_sheet.h"
#include "widgets/buttons.h"
#include "widgets/painted_look.h"
#include "widgets/theme.h"

namespace {

class DesktopShare final : public Share {
public:
    void share(const QWidget* context, const QString& text, const QString& subject) override {
        auto* content = new QWidget;
        content->setObjectName(QStringLiteral("shareSheet"));
        auto* column = new QVBoxLayout(content);
        column->setContentsMargins(20, 4, 20, 4);
        column->setSpacing(12);

        auto* title = new QLabel(subject);
        title->setObjectName(QStringLiteral("shareSubject"));
        title->setTextFormat(Qt::PlainText);
        PaintedLook::text(title, QColor(0x21, 0x21, 0x21), 18, QFont::Bold);
        column->addWidget(title);

        // One line that scrolls sideways: a long address is selected and copied
        // whole, with no line breaks slipped into it.
        auto* address = new QLineEdit(text);
        address->setObjectName(QStringLiteral("shareText"));
        address->setAccessibleName(subject);
        address->setReadOnly(true);
        address->setCursorPosition(0);
        PaintedLook::FieldLook look;
        look.fill = QColor(0xF5, 0xF5, 0xF5);
        look.border = look.fill;
        look.width = 2;
        look.focus = Theme::focusRing();
        look.radius = 6;
        look.padding = 8;
        look.text = QColor(0x21, 0x21, 0x21);
        look.textPixelSize = 15;
        PaintedLook::field(address, look);
        column->addWidget(address);

        auto* salin = new QPushButton(QStringLiteral("Salin"));
        salin->setObjectName(QStringLiteral("shareCopy"));
        Buttons::styleFilled(salin, Theme::primary(), 8, 16, 12, 24);
        column->addWidget(salin);

        auto* sheet = new BottomSheet(content);
        QPointer<BottomSheet> guard(sheet);
        QObject::connect(salin, &QPushButton::clicked, sheet, [guard, text] {
            QGuiApplication::clipboard()->setText(text);
            if (guard) {
                guard->close();
            }
        });
        sheet->open(context);
        salin->setFocus();
    }
};

Share*& current() {
    static DesktopShare desktop;
    static Share* in_use = &desktop;
    return in_use;
}

Share* desktop() {
    static Share* const original = current();
    return original;
}

}  // namespace

Share& Share::instance() {
    return *current();
}

void Share::setInstance(Share* share) {
    desktop();  // remember the desktop one before it is replaced
    current() = share ? share : desktop();
}
