// The program's relocation tables go back to the system once loaded: their
// pages leave the process, and whatever reads them again (or anything else of
// the program's image) finds what the file holds.

#include <QFile>
#include <QLibrary>
#include <QtTest>
#include <array>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "platform/load_tables.h"

#if defined(__linux__)
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <unistd.h>
#endif

namespace {

// Pointers into a library: each entry a relocation the loader resolves by
// name, so that this program's table spans many pages, as the program's does.
using Version = const char* (*)();
constexpr int kEntries = 8192;
template <int... I>
constexpr auto makeTable(std::integer_sequence<int, I...>) {
    return std::array<Version, sizeof...(I)>{((void)I, &qVersion)...};
}
const auto kTable = makeTable(std::make_integer_sequence<int, kEntries>{});

#if defined(__linux__)
struct Stretch {
    quintptr begin = 0;
    quintptr end = 0;
    qint64 fileOffset = 0;
};

quintptr programBase() {
    quintptr base = 0;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            *static_cast<quintptr*>(out) = info->dlpi_addr;
            return 1;  // the first object listed is the program
        },
        &base);
    return base;
}

// Where the named section of this program lies in memory, read from the file
// (not from what the loader was told).
Stretch section(const QByteArray& file, const char* name) {
    const auto* header = reinterpret_cast<const ElfW(Ehdr)*>(file.constData());
    const auto* sections = reinterpret_cast<const ElfW(Shdr)*>(file.constData() + header->e_shoff);
    const char* names = file.constData() + sections[header->e_shstrndx].sh_offset;
    for (int i = 0; i < header->e_shnum; ++i) {
        if (std::strcmp(names + sections[i].sh_name, name) == 0) {
            const quintptr begin = programBase() + sections[i].sh_addr;
            return {begin, begin + sections[i].sh_size, qint64(sections[i].sh_offset)};
        }
    }
    return {};
}

// How many of the pages wholly inside [begin, end) are in the process now;
// -1 when the system does not say.
int presentPages(quintptr begin, quintptr end) {
    const quintptr page = quintptr(::sysconf(_SC_PAGESIZE));
    const int fd = ::open("/proc/self/pagemap", O_RDONLY);
    if (fd < 0) {
        return -1;
    }
    int present = 0;
    for (quintptr at = (begin + page - 1) & ~(page - 1); at + page <= end; at += page) {
        quint64 entry = 0;
        if (::pread(fd, &entry, sizeof entry, off_t(at / page * sizeof entry)) != sizeof entry) {
            ::close(fd);
            return -1;
        }
        present += int(entry >> 63);
    }
    ::close(fd);
    return present;
}
#endif

}  // namespace

class TestLoadTables : public QObject {
    Q_OBJECT

private slots:
    void tablesLeaveAndComeBackAsTheFileHolds();
};

void TestLoadTables::tablesLeaveAndComeBackAsTheFileHolds() {
#if !defined(__linux__)
    QCOMPARE(LoadTables::releaseLoadTables(), 0L);
    QSKIP("only an ELF program's tables are handed back");
#else
    QFile exe(QStringLiteral("/proc/self/exe"));
    QVERIFY(exe.open(QIODevice::ReadOnly));
    const QByteArray file = exe.readAll();
    const Stretch relocations = section(file, ".rela.dyn");
    QVERIFY2(relocations.end - relocations.begin >= kEntries * sizeof(ElfW(Rela)),
             "the program's relocation table is smaller than its fixture");
    const int before = presentPages(relocations.begin, relocations.end);
    if (before < 0) {
        QSKIP("this system does not say which pages a process holds");
    }
    QVERIFY2(before > 0, "the loader's reading left no page of the table behind");

    const long released = LoadTables::releaseLoadTables();
    QCOMPARE(presentPages(relocations.begin, relocations.end), 0);
    QVERIFY(released >= long(before) * ::sysconf(_SC_PAGESIZE));
    // Again: the same pages handed back (none of them present), nothing
    // beyond them, and no harm.
    QCOMPARE(LoadTables::releaseLoadTables(), released);

    // What the loader wrote stays: the table it filled still points into the
    // library, and the program loads a library and throws as before.
    for (int i = 0; i < kEntries; i += 1024) {
        QCOMPARE(QByteArray(kTable[i]()), QByteArray(qVersion()));
    }
    QLibrary zlib(QStringLiteral("z"), 1);
    QVERIFY2(zlib.load(), qPrintable(zlib.errorString()));
    QVERIFY(zlib.resolve("zlibVersion"));
    bool caught = false;
    try {
        throw std::runtime_error("after");
    } catch (const std::runtime_error&) {
        caught = true;
    }
    QVERIFY(caught);

    // Read again, the pages are the file's.
    const auto* inMemory = reinterpret_cast<const char*>(relocations.begin);
    const qsizetype size = qsizetype(relocations.end - relocations.begin);
    QVERIFY(std::memcmp(inMemory, file.constData() + relocations.fileOffset, size_t(size)) == 0);
#endif
}

QTEST_GUILESS_MAIN(TestLoadTables)
#include "tst_load_tables.moc"
