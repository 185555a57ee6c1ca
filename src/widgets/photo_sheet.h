#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;
class BottomSheet;

// The sheet that offers where a photo comes from: "Camera" and "Gallery" on a
// phone, the file picker ("Gallery") on a desktop, limited to `extensions`.
// `onChosen` gets the chosen file's path; a cancelled choice calls nothing. A
// sheet opens one picker at a time and takes one file: a press while its picker
// is open, or after a file was chosen, opens none.
namespace PhotoSheet {

struct Options {
    QStringList extensions = {QStringLiteral("jpg"), QStringLiteral("png")};
    bool closeOnChoice = false;  // whether choosing an entry closes the sheet
};

BottomSheet* open(QWidget* context, std::function<void(const QString& path)> onChosen,
                  Options options);

}  // namespace PhotoSheet
