#include "widgets/photo_sheet.h"

#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "platform/file_picker.h"
#include "platform/platform_detail.h"
#include "widgets/bottom_sheet.h"
#include "widgets/icons.h"
#include "widgets/painted_look.h"
#include "widgets/theme.h"

namespace PhotoSheet {
namespace {

enum class Pick { None, Open, Chosen };

QPushButton* entry(const QString& label, Icons::Icon icon) {
    auto* b = new QPushButton(label);
    b->setIcon(Icons::icon(icon, QColor(0x42, 0x42, 0x42), 24));
    b->setIconSize(QSize(24, 24));
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(48);
    b->setAutoDefault(true);  // Enter chooses it, as Space does
    // The focus is a ring at the entry's edge, clear of its label.
    PaintedLook::FlatLook look;
    look.kind = PaintedLook::Flat::Row;
    look.text = QColor(0x21, 0x21, 0x21);
    look.textPixelSize = 16;
    look.fill = Qt::white;
    look.hover = QColor(0xF5, 0xF5, 0xF5);
    look.ring = Theme::focusRing();
    look.padding = QSize(20, 8);  // the ring's 2 and room of 18 by 6
    PaintedLook::flat(b, look);
    return b;
}

}  // namespace

BottomSheet* open(QWidget* context, std::function<void(const QString&)> onChosen, Options options) {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* sheet = new BottomSheet(content);
    QPointer<BottomSheet> guard(sheet);
    QPointer<QWidget> owner(context);
    // One sheet, one picker, one photo: while a picker is open a second press
    // (a picker that leaves the window free, as a phone's) opens none, and once
    // a file is chosen the sheet's work is done: it closes, or waits beneath
    // that photo's upload, where a reader's press still reaches it. A cancelled
    // pick lets it offer again.
    auto pick = std::make_shared<Pick>(Pick::None);

    const auto choose = [guard, owner, onChosen, options, pick](bool file,
                                                                FilePicker::ImageSource source) {
        if (*pick != Pick::None) {
            return;
        }
        *pick = Pick::Open;
        if (options.closeOnChoice && guard) {
            guard->close();
        }
        QCoro::Task<std::optional<QString>> picking =
            file ? FilePicker::instance().pickFile(owner, options.extensions)
                 : FilePicker::instance().pickImage(owner, source);
        // Nothing happens when the screen went away while the picker was open.
        QCoro::connect(std::move(picking), owner.data(),
                       [onChosen, pick](const std::optional<QString>& path) {
                           *pick = path ? Pick::Chosen : Pick::None;
                           if (path && onChosen) {
                               onChosen(*path);
                           }
                       });
    };
    if (PlatformDetails::instance().isMobile()) {
        auto* camera = entry(QStringLiteral("Camera"), Icons::Icon::Camera);
        QObject::connect(camera, &QPushButton::clicked, sheet,
                         [choose] { choose(false, FilePicker::ImageSource::Camera); });
        column->addWidget(camera);
        auto* gallery = entry(QStringLiteral("Gallery"), Icons::Icon::Image);
        QObject::connect(gallery, &QPushButton::clicked, sheet,
                         [choose] { choose(false, FilePicker::ImageSource::Gallery); });
        column->addWidget(gallery);
    } else {
        auto* gallery = entry(QStringLiteral("Gallery"), Icons::Icon::Image);
        QObject::connect(gallery, &QPushButton::clicked, sheet,
                         [choose] { choose(true, FilePicker::ImageSource::Gallery); });
        column->addWidget(gallery);
    }
    sheet->open(context);
    return sheet;
}

}  // namespace PhotoSheet
