#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

// The program's line icons, drawn in code so they take any colour and size.
namespace Icons {

enum class Icon {
    Back,
    Menu,
    Email,
    Lock,
    Bell,
    Chat,
    Logout,
    Shop,
    Office,
    List,
    Tag,
    Calculator,
    BarChart,
    Book,
    Camera,
    Image,
    Phone,
    Search,
    Close,
    Home,
    Delete,
    Plus,
    Password,
    Edit,
    Copy,
    Smiley,
    Send,
    QrCode,
    Download,
    Cart,
    Minus,
    Person,
    Money,
    Card,
    Eye,
    Calendar,
    Backspace,
    Check,
};

QPixmap pixmap(Icon icon, const QColor& color, int size = 24, qreal devicePixelRatio = 1.0);
QIcon icon(Icon icon, const QColor& color, int size = 24);

}  // namespace Icons
