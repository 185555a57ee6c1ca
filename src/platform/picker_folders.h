#pragma once

#include <QString>
#include <QStringList>

// The folder a file dialog opens in, one per kind of file: a dialog for
// pictures opens where the last picture was chosen, one for spreadsheets where
// the last spreadsheet was chosen or saved (an export, the import template),
// so a file just saved is a click away. Kept for the run of the program.
namespace PickerFolders {

enum class Kind { Pictures, Spreadsheets };

// Spreadsheets when every extension is a spreadsheet's ("xls", "xlsx"), else pictures.
Kind kindOf(const QStringList& extensions);

// A file of `kind` was chosen or saved in `folder`.
void remember(Kind kind, const QString& folder);

// The remembered folder while it exists; before that the user's pictures or
// documents (where downloads are saved); the home folder when those are missing.
QString startFolder(Kind kind);

}  // namespace PickerFolders
