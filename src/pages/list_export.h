#pragma once

#include <QDate>
#include <QString>

class QToolButton;
class QWidget;

// A list's spreadsheet export: the title bar's download button fetches the
// store's whole list of one kind ("barang", "pelanggan", ...) from
// "<kind>/export/<download token>?id_toko=<store>" and saves it in the documents
// folder, where it opens. The list stays usable and shows nothing for it, unless
// the saved file cannot be opened: then a snackbar says where it is.
namespace ListExport {

// The title bar's download button, "Export Excel".
QToolButton* button();

// "sorvina-export<kind>-" + ten random letters and digits + "-dd-MM-yyyy.xlsx".
QString fileName(const QString& kind, const QDate& day);

// Holds the download token: never logged, never shown.
QString address(const QString& kind, const QString& idToko);

// Starts the download and returns at once; the download ends even if the list
// screen (`context`) closes meanwhile.
void start(const QWidget* context, const QString& kind, const QString& idToko);

}  // namespace ListExport
