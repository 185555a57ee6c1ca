#pragma once

#include <qcoro/qcorotask.h>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

// Choosing a file: the file picker of desktops, and the camera or gallery of
// phones. A cancelled choice yields nothing.
class FilePicker {
public:
    enum class ImageSource { Camera, Gallery };

    virtual ~FilePicker() = default;
    // One file whose extension is one of `extensions` ("jpg", "png", ...; no
    // other spelling). The picker belongs to `parent`, the screen that asks: it
    // ends, as a cancel, when that screen is hidden (covered by another or
    // replaced) or deleted, and is not opened for a screen that is hidden.
    virtual QCoro::Task<std::optional<QString>> pickFile(QWidget* parent,
                                                         QStringList extensions) = 0;
    // One image from the camera or the gallery, unscaled; phones only.
    virtual QCoro::Task<std::optional<QString>> pickImage(QWidget* parent, ImageSource source) = 0;

    static FilePicker& instance();
    static void setInstance(FilePicker* picker);  // tests; not owned
};
