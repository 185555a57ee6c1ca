// Memory freed below blocks still in use goes back to the system when asked:
// what a long list leaves behind as it closes.

#include <QFile>
#include <QtTest>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/freed_memory.h"

#if defined(__SANITIZE_ADDRESS__)
#define SORVINA_OWN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SORVINA_OWN_ALLOCATOR 1
#endif
#endif

namespace {
// Resident memory in MB, from /proc; -1 elsewhere.
qint64 residentMb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').first().toLongLong() / 1024;
        }
    }
    return -1;
}
}  // namespace

class TestFreedMemory : public QObject {
    Q_OBJECT
private slots:
    void freedBlocksGoBack() {
#if !defined(__GLIBC__)
        QSKIP("the call is glibc's; other allocators give back their own way");
#elif defined(SORVINA_OWN_ALLOCATOR)
        QSKIP("the address sanitizer brings its own allocator");
#else
        if (residentMb() < 0) {
            QSKIP("no resident size on this platform");
        }
        // 64 MB of rows (small blocks, from the heap itself), and one block
        // after them still in use: the heap's top cannot shrink past it.
        constexpr int kBlocks = 64 * 1024;
        constexpr size_t kSize = 1000;
        std::vector<char*> rows;
        rows.reserve(kBlocks);
        for (int i = 0; i < kBlocks; ++i) {
            rows.push_back(static_cast<char*>(std::malloc(kSize)));
            std::memset(rows.back(), 1, kSize);
        }
        std::unique_ptr<char[]> kept(new char[kSize]);
        kept[0] = 1;
        const qint64 full = residentMb();
        for (char* row : rows) {
            std::free(row);
        }
        // Freed, the rows' pages stay in the process.
        QCOMPARE_GT(residentMb(), full - 16);
        const int given = FreedMemory::givenBack();
        FreedMemory::giveBack();
        QCOMPARE(FreedMemory::givenBack(), given + 1);
        QCOMPARE_LT(residentMb(), full - 48);
#endif
    }
};

QTEST_MAIN(TestFreedMemory)
#include "tst_freed_memory.moc"
