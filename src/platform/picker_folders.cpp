/*
 * Keeps one remembered folder per kind of file in a static two-slot array. remember() fills it
 * with an absolute path, and startFolder() reads it back, falling back to the standard location
 * and then to home.
 */
#include "platform/picker_folders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace PickerFolders {
namespace {

QString& remembered(Kind kind) {
    static QString folders[2];
    // Spreadsheets use slot 1 and Pictures slot 0.
    return folders[kind == Kind::Spreadsheets ? 1 : 0];
}

}  // namespace

Kind kindOf(const QStringList& extensions) {
    if (extensions.isEmpty()) {
        return Kind::Pictures;
    }
    // One extension that is not a spreadsheet's, as in {"xlsx", "csv"}, gives Pictures. Case is
    // ignored, so "XLSX" still counts.
    for (const QString& e : extensions) {
        if (e.compare(QLatin1String("xls"), Qt::CaseInsensitive) != 0 &&
            e.compare(QLatin1String("xlsx"), Qt::CaseInsensitive) != 0) {
            return Kind::Pictures;
        }
    }
    return Kind::Spreadsheets;
}

void remember(Kind kind, const QString& folder) {
    remembered(kind) = QFileInfo(folder).absoluteFilePath();
}

QString startFolder(Kind kind) {
    const QString& last = remembered(kind);
    if (!last.isEmpty() && QFileInfo(last).isDir()) {
        return last;
    }
    const QString standard = QStandardPaths::writableLocation(
        kind == Kind::Spreadsheets ? QStandardPaths::DocumentsLocation
                                   : QStandardPaths::PicturesLocation);
    return QFileInfo(standard).isDir() ? standard : QDir::homePath();
}

}  // namespace PickerFolders
