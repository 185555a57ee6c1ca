// A window resized back and forth keeps its picture's memory: the sizes after
// the first round find their pages already in the process.

#include <QWidget>
#include <QtTest>
#include <cstdlib>

#include "platform/window_memory.h"

#if defined(Q_OS_UNIX)
#include <sys/resource.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define SORVINA_OWN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SORVINA_OWN_ALLOCATOR 1
#endif
#endif

namespace {
long minorFaults() {
#if defined(Q_OS_UNIX)
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
#else
    return 0;
#endif
}
}  // namespace

class TestWindowMemory : public QObject {
    Q_OBJECT
private slots:
    void resizedWindowKeepsItsPages() {
#if !defined(__GLIBC__)
        QSKIP("the setting is glibc's; other allocators keep such blocks their own way");
#elif defined(SORVINA_OWN_ALLOCATOR)
        QSKIP("the address sanitizer brings its own allocator, which takes no such setting");
#else
        QVERIFY(WindowMemory::keepFreedBuffers());
        QWidget window;
        window.setAutoFillBackground(true);
        window.resize(1000, 720);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const int widths[] = {800, 1000, 1400, 1000};
        const auto resizeRound = [&] {
            for (const int width : widths) {
                window.resize(width, 720);
                window.repaint();  // a new picture of the new size, every pixel painted
            }
        };
        resizeRound();
        const long before = minorFaults();
        resizeRound();
        resizeRound();
        // Each picture is 700 to 1,000 pages; a few faults are other things.
        QCOMPARE_LT(minorFaults() - before, 200);
#endif
    }
};

QTEST_MAIN(TestWindowMemory)
#include "tst_window_memory.moc"
