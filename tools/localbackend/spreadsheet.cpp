/*
 * Reads the first sheet of an uploaded .xlsx or .xls workbook into rows of cell texts, and writes
 * rows of texts out as a one-sheet .xlsx. For .xlsx, a small zip reader pulls out the shared
 * strings and sheet1.xml, which QXmlStreamReader walks. For .xls, the bytes are written to a
 * temporary file that FreeXL opens. Number cells from both kinds pass through numberText, so whole
 * numbers lose their fraction. Writing goes through libxlsxwriter into a temporary directory, and
 * the finished file is read back as bytes.
 */
#include "spreadsheet.h"

#include <freexl.h>
#include <xlsxwriter.h>

#include <zlib.h>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtEndian>

namespace localbackend {

namespace {

// One file of a zip archive (stored or deflated), found through the central
// directory. A workbook needs no more than that. (QuaZip's copy of minizip and
// the system one that libxlsxwriter uses export the same names: both in one
// process break each other, so the backend reads zips itself.)
std::optional<QByteArray> zipEntry(const QByteArray& zip, const QString& name) {
    // u16 and u32 read little-endian values and give 0 past the end of the data, so on a truncated
    // archive the signature checks below fail.
    const auto u16 = [&](qsizetype at) {
        return at + 2 <= zip.size() ? qFromLittleEndian<quint16>(zip.constData() + at) : 0;
    };
    const auto u32 = [&](qsizetype at) {
        return at + 4 <= zip.size() ? qFromLittleEndian<quint32>(zip.constData() + at) : 0u;
    };
    // The end record is 22 bytes long before any archive comment, so the scan goes backwards from
    // the last place it can start. Data shorter than 22 bytes starts the scan below 0 and ends it
    // at once.
    qsizetype end = zip.size() - 22;
    while (end >= 0 && u32(end) != 0x06054b50) {
        --end;
    }
    if (end < 0) {
        return std::nullopt;
    }
    // Offset 16 of the end record holds where the central directory starts, and offset 10 holds
    // the total number of entries.
    qsizetype at = u32(end + 16);
    const int entries = u16(end + 10);
    const QByteArray wanted = name.toUtf8();
    // The loop stops after the stated count or at the first header lacking the central signature.
    for (int i = 0; i < entries && u32(at) == 0x02014b50; ++i) {
        // Central header fields: method at 10, compressed size at 20, uncompressed size at 24,
        // name length at 28, local header offset at 42, name at 46.
        const int method = u16(at + 10);
        const quint32 packed = u32(at + 20);
        const quint32 size = u32(at + 24);
        const int nameLength = u16(at + 28);
        const qsizetype local = u32(at + 42);
        if (zip.mid(at + 46, nameLength) == wanted) {
            if (u32(local) != 0x04034b50) {
                return std::nullopt;
            }
            // The local header is 30 bytes plus its own name and extra lengths, which may differ
            // from the central ones, so they are read here.
            const qsizetype data = local + 30 + u16(local + 26) + u16(local + 28);
            const QByteArray raw = zip.mid(data, packed);
            if (method == 0) {
                return raw;
            }
            // Method 8 is deflate. Any other method, or an uncompressed size above 256 MiB, is
            // refused before the output is allocated.
            if (method != 8 || size > 256u * 1024 * 1024) {
                return std::nullopt;
            }
            QByteArray out(qsizetype(size), Qt::Uninitialized);
            z_stream stream{};
            // Negative window bits select raw deflate, the form that zip entries store, with no
            // zlib header.
            if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) {
                return std::nullopt;
            }
            stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.constData()));
            stream.avail_in = uInt(raw.size());
            stream.next_out = reinterpret_cast<Bytef*>(out.data());
            stream.avail_out = uInt(out.size());
            // One Z_FINISH call inflates into a buffer of exactly the stated size. Any result
            // other than Z_STREAM_END, such as a short buffer or corrupt data, gives nullopt.
            const int result = inflate(&stream, Z_FINISH);
            inflateEnd(&stream);
            if (result != Z_STREAM_END) {
                return std::nullopt;
            }
            return out;
        }
        // The next central header follows the 46 fixed bytes, the name, the extra field (length at
        // 30) and the comment (length at 32).
        at += 46 + nameLength + u16(at + 30) + u16(at + 32);
    }
    return std::nullopt;
}

// "B12" -> 1 (the column, from 0).
int columnOf(const QString& reference) {
    // The letters count in base 26 with digits 1 to 26: "AB" is 1*26+2 = 28, so the result is 27.
    // A reference without letters gives -1.
    int column = 0;
    for (const QChar c : reference) {
        if (!c.isLetter()) {
            break;
        }
        column = column * 26 + (c.toUpper().unicode() - 'A' + 1);
    }
    return column - 1;
}

// A number cell's text: "12" rather than "12.0" for whole numbers.
QString numberText(const QString& raw) {
    bool ok = false;
    const double d = raw.toDouble(&ok);
    // Compares the value with its whole-number cut: "12.0" gives 12 and then "12", while "12.5" is
    // returned as written.
    if (ok && d == double(qint64(d))) {
        return QString::number(qint64(d));
    }
    return raw;
}

std::optional<QList<QStringList>> readXlsx(const QByteArray& bytes) {
    QStringList shared;
    // Shared strings are optional. Each si item joins all of its t runs, and its place in the list
    // is the index that "s" cells hold.
    if (const auto strings = zipEntry(bytes, QStringLiteral("xl/sharedStrings.xml"))) {
        QXmlStreamReader xml(*strings);
        QString current;
        bool inItem = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("si")) {
                inItem = true;
                current.clear();
            } else if (xml.isStartElement() && xml.name() == QLatin1String("t") && inItem) {
                current += xml.readElementText();
            } else if (xml.isEndElement() && xml.name() == QLatin1String("si")) {
                shared << current;
                inItem = false;
            }
        }
    }
    const auto sheet = zipEntry(bytes, QStringLiteral("xl/worksheets/sheet1.xml"));
    if (!sheet) {
        return std::nullopt;
    }
    QList<QStringList> rows;
    QXmlStreamReader xml(*sheet);
    QStringList row;
    int rowNumber = 0;
    QString type;
    int column = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("row")) {
            // r is the 1-based row number. After row 2, a row with r="5" first appends empty rows
            // for 3 and 4. A missing r reads as 0 and adds no padding.
            const int r = xml.attributes().value(QLatin1String("r")).toInt();
            // Rows left out of the file are empty rows.
            while (rowNumber + 1 < r) {
                rows << QStringList();
                ++rowNumber;
            }
            row.clear();
        } else if (xml.isEndElement() && xml.name() == QLatin1String("row")) {
            rows << row;
            ++rowNumber;
        } else if (xml.isStartElement() && xml.name() == QLatin1String("c")) {
            // type and column are set for each c element and used by the v or t element inside it.
            type = xml.attributes().value(QLatin1String("t")).toString();
            column = columnOf(xml.attributes().value(QLatin1String("r")).toString());
        } else if (xml.isStartElement() &&
                   (xml.name() == QLatin1String("v") || xml.name() == QLatin1String("t"))) {
            const QString raw = xml.readElementText();
            QString text = raw;
            // Shared-string cells hold an index, and an index out of range gives "". Other types
            // keep their raw text.
            if (type == QLatin1String("s")) {
                text = shared.value(raw.toInt());
            } else if (type.isEmpty() || type == QLatin1String("n")) {
                text = numberText(raw);
            }
            // Pads the row with empty texts up to the cell's column, so a gap in a row becomes ""
            // cells.
            while (row.size() <= column) {
                row << QString();
            }
            // Appends rather than assigns, so several t runs inside one inline cell are joined.
            row[column] += text;
        }
    }
    // Malformed XML anywhere in the sheet makes the whole read fail.
    if (xml.hasError()) {
        return std::nullopt;
    }
    return rows;
}

std::optional<QList<QStringList>> readXls(const QByteArray& bytes) {
    // FreeXL reads files only.
    QTemporaryDir dir;
    // The temporary directory and the file are removed when dir goes out of scope, after
    // freexl_close has run.
    const QString path = dir.filePath(QStringLiteral("import.xls"));
    QFile file(path);
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        return std::nullopt;
    }
    file.close();
    const void* handle = nullptr;
    if (freexl_open(QFile::encodeName(path).constData(), &handle) != FREEXL_OK) {
        return std::nullopt;
    }
    std::optional<QList<QStringList>> result;
    unsigned int rowCount = 0;
    unsigned short columnCount = 0;
    // Only worksheet 0 is read. If it cannot be selected or sized, the result stays nullopt, and
    // the handle is still closed.
    if (freexl_select_active_worksheet(handle, 0) == FREEXL_OK &&
        freexl_worksheet_dimensions(handle, &rowCount, &columnCount) == FREEXL_OK) {
        QList<QStringList> rows;
        for (unsigned int r = 0; r < rowCount; ++r) {
            QStringList row;
            for (unsigned short c = 0; c < columnCount; ++c) {
                FreeXL_CellValue cell;
                QString text;
                // A cell that FreeXL cannot read, or a cell of an unlisted type, stays "".
                if (freexl_get_cell_value(handle, r, c, &cell) == FREEXL_OK) {
                    switch (cell.type) {
                        case FREEXL_CELL_INT:
                            text = QString::number(cell.value.int_value);
                            break;
                        case FREEXL_CELL_DOUBLE:
                            // The value is written with ten decimals and trailing zeros are
                            // stripped: 3.5 gives "3.5000000000" and then "3.5", and 12.0 gives
                            // "12".
                            text = numberText(
                                QString::number(cell.value.double_value, 'f', 10)
                                    .remove(QRegularExpression(QStringLiteral("\\.?0+$"))));
                            break;
                        case FREEXL_CELL_TEXT:
                        case FREEXL_CELL_SST_TEXT:
                        case FREEXL_CELL_DATE:
                        case FREEXL_CELL_DATETIME:
                        case FREEXL_CELL_TIME:
                            // Dates and times are taken as FreeXL's text, unchanged.
                            text = QString::fromUtf8(cell.value.text_value);
                            break;
                        default:
                            break;
                    }
                }
                row << text;
            }
            rows << row;
        }
        result = rows;
    }
    freexl_close(handle);
    return result;
}

}  // namespace

std::optional<QList<QStringList>> readFirstSheet(const QByteArray& bytes, const QString& fileName) {
    // The file name's suffix alone picks the reader, compared without case. Any other suffix gives
    // nullopt without looking at the bytes.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("xlsx")) {
        return readXlsx(bytes);
    }
    if (suffix == QLatin1String("xls")) {
        return readXls(bytes);
    }
    return std::nullopt;
}

QByteArray writeWorkbook(const QList<QStringList>& rows, const QList<int>& textColumns) {
    QTemporaryDir dir;
    // libxlsxwriter writes to a path, so the book is built in a temporary directory that is
    // removed on return.
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("book.xlsx")));
    lxw_workbook* workbook = workbook_new(path.constData());
    if (!workbook) {
        return {};
    }
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    // Matches integers without leading zeros of up to 15 digits, which a double holds exactly.
    // "-42" becomes a number, but "007" and 16-digit texts stay text.
    static const QRegularExpression digits(QStringLiteral("^-?[1-9][0-9]{0,14}$|^0$"));
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c) {
            const QString& text = rows[r][c];
            // An empty text leaves the cell unwritten.
            if (text.isEmpty()) {
                continue;
            }
            if (!textColumns.contains(c) && digits.match(text).hasMatch()) {
                worksheet_write_number(sheet, lxw_row_t(r), lxw_col_t(c), text.toDouble(), nullptr);
            } else {
                worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), text.toUtf8().constData(),
                                       nullptr);
            }
        }
    }
    // The file is complete on disk only after workbook_close, which also frees the workbook; a
    // failure gives empty bytes.
    if (workbook_close(workbook) != LXW_NO_ERROR) {
        return {};
    }
    QFile file(QFile::decodeName(path));
    // A file that cannot be opened also gives empty bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace localbackend
