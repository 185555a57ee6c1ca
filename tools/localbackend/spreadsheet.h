#pragma once
// Reading the first sheet of a workbook sent for import, and writing the
// import template.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace localbackend {

// The cells of the first sheet as texts, row by row from the top (a missing
// cell is ""); nullopt when the bytes are no workbook of the named kind
// (.xlsx or .xls, by the file name's suffix).
std::optional<QList<QStringList>> readFirstSheet(const QByteArray& bytes, const QString& fileName);

// A workbook with one sheet holding `rows` (texts; a text of digits is written
// as a number, except in the columns of `textColumns`: a barcode stays text), as
// .xlsx bytes.
QByteArray writeWorkbook(const QList<QStringList>& rows, const QList<int>& textColumns = {});

}  // namespace localbackend
