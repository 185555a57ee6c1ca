#pragma once
// Workbooks in the binary format of older spreadsheet programs (.xls), written
// at test time so that the import of such files can be tested: the backend
// reads them with a library of its own, and nothing on this machine writes them.

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QStringList>

namespace TestSupport {

// One worksheet holding `rows` from the top left: a cell of a column in
// `numberColumns` that reads as a number is written as a number (header row
// excepted), every other non-empty cell as a text; an empty text leaves the
// cell out. The workbook stream sits in a compound file (version 3, sectors of
// 512 bytes) and is made at least 4096 bytes long, so it needs no mini stream.
QByteArray xlsWorkbook(const QList<QStringList>& rows, const QSet<int>& numberColumns = {});

}  // namespace TestSupport
