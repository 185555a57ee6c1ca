#include "xls_writer.h"

#include <QtEndian>
#include <cstring>

namespace TestSupport {
namespace {

// Record types of the workbook stream.
constexpr quint16 kBof = 0x0809;
constexpr quint16 kEof = 0x000A;
constexpr quint16 kCodePage = 0x0042;
constexpr quint16 kBoundSheet = 0x0085;
constexpr quint16 kSst = 0x00FC;
constexpr quint16 kContinue = 0x003C;
constexpr quint16 kDimensions = 0x0200;
constexpr quint16 kLabelSst = 0x00FD;
constexpr quint16 kNumber = 0x0203;
// A record's data may hold at most this many bytes.
constexpr int kMaxRecordData = 8224;
constexpr int kMinWorkbookSize = 4096;

void put16(QByteArray& out, quint16 v) {
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

void put32(QByteArray& out, quint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

void putDouble(QByteArray& out, double v) {
    quint64 bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    char b[8];
    qToLittleEndian(bits, b);
    out.append(b, 8);
}

void record(QByteArray& out, quint16 type, const QByteArray& data) {
    put16(out, type);
    put16(out, quint16(data.size()));
    out += data;
}

QByteArray utf16(const QString& text) {
    QByteArray bytes;
    for (const QChar c : text) {
        put16(bytes, c.unicode());
    }
    return bytes;
}

// A beginning-of-substream record: 0x0005 the workbook globals, 0x0010 a worksheet.
QByteArray bof(quint16 kind) {
    QByteArray data;
    put16(data, 0x0600);  // the eighth version of the record format
    put16(data, kind);
    put16(data, 0x0DBB);  // build of the writing program
    put16(data, 0x07CC);  // its year
    put32(data, 0);       // history flags
    put32(data, 0x0006);  // the lowest version that may read the file
    return data;
}

// A string of the shared string table: count of characters, flags (always the
// two-byte form here), the characters.
QByteArray sstString(const QString& text) {
    QByteArray data;
    put16(data, quint16(text.size()));
    data.append(char(0x01));
    data += utf16(text);
    return data;
}

// The shared string table, split into continuation records between strings
// when it outgrows one record.
QByteArray sharedStrings(const QStringList& strings, quint32 references) {
    QByteArray out;
    QByteArray data;
    put32(data, references);
    put32(data, quint32(strings.size()));
    quint16 type = kSst;
    for (const QString& s : strings) {
        const QByteArray entry = sstString(s);
        if (data.size() + entry.size() > kMaxRecordData) {
            record(out, type, data);
            type = kContinue;
            data.clear();
        }
        data += entry;
    }
    record(out, type, data);
    return out;
}

struct Sheet {
    QByteArray cells;
    QStringList strings;
    quint32 references = 0;
    quint32 rows = 0;
    quint16 columns = 0;
};

Sheet cellsOf(const QList<QStringList>& rows, const QSet<int>& numberColumns) {
    Sheet sheet;
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c) {
            const QString& text = rows[r][c];
            if (text.isEmpty()) {
                continue;
            }
            sheet.rows = quint32(r + 1);
            sheet.columns = qMax(sheet.columns, quint16(c + 1));
            QByteArray data;
            put16(data, quint16(r));
            put16(data, quint16(c));
            put16(data, 0);  // cell format: the first
            bool isNumber = false;
            const double number = text.toDouble(&isNumber);
            if (r > 0 && numberColumns.contains(c) && isNumber) {
                putDouble(data, number);
                record(sheet.cells, kNumber, data);
                continue;
            }
            qsizetype index = sheet.strings.indexOf(text);
            if (index < 0) {
                index = sheet.strings.size();
                sheet.strings << text;
            }
            ++sheet.references;
            put32(data, quint32(index));
            record(sheet.cells, kLabelSst, data);
        }
    }
    return sheet;
}

QByteArray workbookStream(const QList<QStringList>& rows, const QSet<int>& numberColumns) {
    Sheet sheet = cellsOf(rows, numberColumns);
    const QString sheetName = QStringLiteral("Barang");

    QByteArray worksheet;
    record(worksheet, kBof, bof(0x0010));
    QByteArray dims;
    put32(dims, 0);
    put32(dims, sheet.rows);  // one past the last row
    put16(dims, 0);
    put16(dims, sheet.columns);  // one past the last column
    put16(dims, 0);
    record(worksheet, kDimensions, dims);
    worksheet += sheet.cells;
    record(worksheet, kEof, {});

    const auto globals = [&](quint32 sheetOffset) {
        QByteArray out;
        record(out, kBof, bof(0x0005));
        QByteArray codePage;
        put16(codePage, 1200);  // texts in UTF-16
        record(out, kCodePage, codePage);
        QByteArray bound;
        put32(bound, sheetOffset);
        bound.append(char(0));  // visible
        bound.append(char(0));  // a worksheet
        bound.append(char(sheetName.size()));
        bound.append(char(0x01));
        bound += utf16(sheetName);
        record(out, kBoundSheet, bound);
        out += sharedStrings(sheet.strings, sheet.references);
        record(out, kEof, {});
        return out;
    };

    // A short stream would belong in the container's mini stream: an unused
    // string of spaces at the end of the shared table makes it long enough.
    const qsizetype shortBy = kMinWorkbookSize - (globals(0).size() + worksheet.size());
    if (shortBy > 0) {
        sheet.strings << QString(int((shortBy + 1) / 2), QLatin1Char(' '));
    }
    const QByteArray head = globals(0);
    return globals(quint32(head.size())) + worksheet;
}

// ---- The compound file around the stream ----

constexpr int kSector = 512;
constexpr quint32 kFreeSect = 0xFFFFFFFF;
constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kFatSect = 0xFFFFFFFD;
constexpr quint32 kNoStream = 0xFFFFFFFF;
constexpr int kHeaderFatEntries = 109;

QByteArray directoryEntry(const QString& name, quint8 type, quint32 child, quint32 start,
                          quint32 size) {
    QByteArray e;
    QByteArray nameBytes = utf16(name);
    const int nameLength = name.isEmpty() ? 0 : int(nameBytes.size()) + 2;  // with its end mark
    nameBytes.resize(64, '\0');
    e += nameBytes;
    put16(e, quint16(nameLength));
    e.append(char(type));
    e.append(char(type == 0 ? 0 : 1));  // black: a tree of one node is trivially balanced
    put32(e, kNoStream);                // left sibling
    put32(e, kNoStream);                // right sibling
    put32(e, child);
    e.append(QByteArray(16, '\0'));  // class id
    put32(e, 0);                     // state bits
    e.append(QByteArray(16, '\0'));  // creation and modification times
    put32(e, start);
    put32(e, size);
    put32(e, 0);  // high half of the size
    return e;
}

QByteArray compoundFile(const QByteArray& stream) {
    const int streamSectors = int((stream.size() + kSector - 1) / kSector);
    // Sectors: the allocation table, one directory sector, then the stream.
    int fatSectors = 1;
    while (fatSectors * (kSector / 4) < fatSectors + 1 + streamSectors) {
        ++fatSectors;
    }
    Q_ASSERT(fatSectors <= kHeaderFatEntries);
    const quint32 directoryStart = quint32(fatSectors);
    const quint32 streamStart = directoryStart + 1;

    QByteArray header;
    header += QByteArray::fromHex("D0CF11E0A1B11AE1");
    header += QByteArray(16, '\0');
    put16(header, 0x003E);  // minor version
    put16(header, 0x0003);  // major version: sectors of 512 bytes
    put16(header, 0xFFFE);  // little-endian
    put16(header, 9);       // sector size 2^9
    put16(header, 6);       // mini sector size 2^6
    header += QByteArray(6, '\0');
    put32(header, 0);  // directory sectors: always 0 in version 3
    put32(header, quint32(fatSectors));
    put32(header, directoryStart);
    put32(header, 0);            // transactions: none
    put32(header, 0x1000);       // streams below 4096 bytes live in the mini stream
    put32(header, kEndOfChain);  // no mini allocation table
    put32(header, 0);
    put32(header, kEndOfChain);  // no further table locations
    put32(header, 0);
    for (int i = 0; i < kHeaderFatEntries; ++i) {
        put32(header, i < fatSectors ? quint32(i) : kFreeSect);
    }
    Q_ASSERT(header.size() == kSector);

    QByteArray fat;
    for (int i = 0; i < fatSectors; ++i) {
        put32(fat, kFatSect);
    }
    put32(fat, kEndOfChain);  // the directory's one sector
    for (int i = 0; i < streamSectors; ++i) {
        put32(fat, i + 1 < streamSectors ? streamStart + quint32(i) + 1 : kEndOfChain);
    }
    while (fat.size() < fatSectors * kSector) {
        put32(fat, kFreeSect);
    }

    QByteArray directory;
    directory += directoryEntry(QStringLiteral("Root Entry"), 5, 1, kEndOfChain, 0);
    directory += directoryEntry(QStringLiteral("Workbook"), 2, kNoStream, streamStart,
                                quint32(stream.size()));
    while (directory.size() < kSector) {
        directory += directoryEntry(QString(), 0, kNoStream, 0, 0);
    }

    QByteArray body = stream;
    body.resize(qsizetype(streamSectors) * kSector, '\0');
    return header + fat + directory + body;
}

}  // namespace

QByteArray xlsWorkbook(const QList<QStringList>& rows, const QSet<int>& numberColumns) {
    return compoundFile(workbookStream(rows, numberColumns));
}

}  // namespace TestSupport
