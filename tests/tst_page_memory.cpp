// The blocks of a list's pages go back to the system whole once let go, on the
// releasing thread; a text block only once no text refers to it.

#include <QFile>
#include <QThread>
#include <QtTest>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/page_memory.h"

#if defined(__SANITIZE_ADDRESS__)
#define SORVINA_OWN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SORVINA_OWN_ALLOCATOR 1
#endif
#endif

namespace {

constexpr int kWaitMs = SORVINA_TEST_WAIT_MS;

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

// A text of the page's, as a reader writes one.
QString pageText(PageMemory::Texts& texts, const QString& text) {
    return texts.make(text.size(), [&](QChar* out) {
        std::memcpy(out, text.constData(), size_t(text.size()) * sizeof(QChar));
        return out + text.size();
    });
}

const void* blockOf(const QString& text) {
    return const_cast<QString&>(text).data_ptr().d_ptr();
}

// Destroyed on the thread that lets it go: where that was.
struct Witness {
    std::shared_ptr<Qt::HANDLE> thread = std::make_shared<Qt::HANDLE>(nullptr);
    Witness() = default;
    Witness(Witness&&) = default;
    ~Witness() {
        if (thread) {
            *thread = QThread::currentThreadId();
        }
    }
};

}  // namespace

class TestPageMemory : public QObject {
    Q_OBJECT
private slots:
    // Blocks handed over go back to the system on the releasing thread, every
    // one, and what is handed with them is destroyed there.
    void blocksGoBackWhole_data() {
        QTest::addColumn<int>("blockKb");
        QTest::newRow("16 KB blocks (row offsets)") << 16;
        QTest::newRow("256 KB blocks (a page's rows)") << 256;
        QTest::newRow("4 MB blocks") << 4096;
    }
    void blocksGoBackWhole() {
        QFETCH(int, blockKb);
        QVERIFY(PageMemory::waitUntilReleased(kWaitMs));
        const PageMemory::Counts before = PageMemory::counts();
        constexpr int kTotalMb = 64;
        const int count = kTotalMb * 1024 / blockKb;
        const qint64 empty = residentMb();
        struct Held {
            std::vector<PageMemory::Block> blocks;
            Witness witness;
        } held;
        for (int i = 0; i < count; ++i) {
            held.blocks.emplace_back(size_t(blockKb) * 1024);
            std::memset(held.blocks.back().data(), 1, held.blocks.back().size());
        }
        QCOMPARE(PageMemory::counts().blocks - before.blocks, count);
        const qint64 full = residentMb();
        const std::shared_ptr<Qt::HANDLE> destroyedOn = held.witness.thread;
        PageMemory::release(std::move(held));
        QVERIFY(PageMemory::waitUntilReleased(kWaitMs));
        QCOMPARE(PageMemory::counts().blocksGivenBack - before.blocksGivenBack, count);
        QVERIFY(*destroyedOn != nullptr);
        QVERIFY(*destroyedOn != QThread::currentThreadId());
#if defined(SORVINA_OWN_ALLOCATOR)
        Q_UNUSED(empty);
        Q_UNUSED(full);
#else
        if (empty >= 0) {
            QCOMPARE_GT(full, empty + kTotalMb - 16);
            QCOMPARE_LT(residentMb(), full - (kTotalMb - 16));
        }
#endif
    }

    // Small blocks share larger stretches of memory: one kept while the blocks
    // around it go back keeps what was written in it, and once it goes too the
    // memory goes back.
    void blocksKeptBesideOthersThatGoStayIntact_data() {
        QTest::addColumn<int>("blockKb");
        QTest::addColumn<int>("keptEvery");
        QTest::newRow("16 KB blocks, every 50th kept") << 16 << 50;
        QTest::newRow("256 KB blocks, every 3rd kept") << 256 << 3;
        QTest::newRow("1 MB blocks, every 2nd kept") << 1024 << 2;
    }
    void blocksKeptBesideOthersThatGoStayIntact() {
        QFETCH(int, blockKb);
        QFETCH(int, keptEvery);
        QVERIFY(PageMemory::waitUntilReleased(kWaitMs));
        const PageMemory::Counts before = PageMemory::counts();
        constexpr int kTotalMb = 64;
        const int count = kTotalMb * 1024 / blockKb;
        const qint64 empty = residentMb();
        std::vector<PageMemory::Block> kept;
        std::vector<PageMemory::Block> gone;
        for (int i = 0; i < count; ++i) {
            PageMemory::Block block(size_t(blockKb) * 1024);
            std::memset(block.data(), i % 251, block.size());
            (i % keptEvery == 0 ? kept : gone).push_back(std::move(block));
        }
        const auto gone1 = gone.size();
        PageMemory::release(std::move(gone));
        QVERIFY(PageMemory::waitUntilReleased(kWaitMs));
        QCOMPARE(PageMemory::counts().blocksGivenBack - before.blocksGivenBack, qint64(gone1));
        for (size_t k = 0; k < kept.size(); ++k) {
            const auto* bytes = static_cast<const unsigned char*>(kept[k].data());
            const int i = int(k) * keptEvery;
            const size_t size = kept[k].size();
            QVERIFY(bytes[0] == i % 251 && bytes[size / 2] == i % 251 && bytes[size - 1] == i % 251);
        }
        // Written again after the others went: still its own.
        for (PageMemory::Block& block : kept) {
            std::memset(block.data(), 7, block.size());
        }
        PageMemory::release(std::move(kept));
        QVERIFY(PageMemory::waitUntilReleased(kWaitMs));
        QCOMPARE(PageMemory::counts().blocksGivenBack - before.blocksGivenBack, count);
#if !defined(SORVINA_OWN_ALLOCATOR)
        if (empty >= 0) {
            QCOMPARE_LT(residentMb(), empty + 8);
        }
#else
        Q_UNUSED(empty);
#endif
    }

    // A page's texts share its text blocks; a block goes back once no text
    // refers to it, and a text kept after its page went stays as it was.
    void textBlocksGoBackOnceNoTextRefersToThem() {
        QVERIFY(PageMemory::waitUntilReleased(kWaitMs));
        const PageMemory::Counts before = PageMemory::counts();
        const qint64 empty = residentMb();
        auto texts = std::make_unique<PageMemory::Texts>();
        std::vector<QString> page;
        constexpr int kTexts = 200000;  // 100 bytes each: some 80 blocks
        for (int i = 0; i < kTexts; ++i) {
            page.push_back(pageText(*texts, QStringLiteral("Jl. Merdeka No. %1, Kel. Sukamaju, "
                                                           "Kec. Cibeunying")
                                                .arg(i, 8, 10, QLatin1Char('0'))));
        }
        const qint64 made = PageMemory::counts().textBlocks - before.textBlocks;
        QCOMPARE_GT(made, 1);
        QCOMPARE_LT(made, kTexts / 1000);  // a block holds many texts
        QCOMPARE(blockOf(page[0]), blockOf(page[1]));
        // A long text is made on its own, as any other QString.
        const QString longText = pageText(*texts, QString(5000, u'x'));
        QCOMPARE(PageMemory::counts().textBlocks - before.textBlocks, made);
        QCOMPARE(longText, QString(5000, u'x'));
        QString kept = page[kTexts - 1];
        const qint64 full = residentMb();

        page.clear();
        texts.reset();
        QVERIFY(PageMemory::waitUntilReleased(kWaitMs));
        QCOMPARE(PageMemory::counts().textBlocksGivenBack - before.textBlocksGivenBack, made - 1);
        QCOMPARE(kept, QStringLiteral("Jl. Merdeka No. %1, Kel. Sukamaju, Kec. Cibeunying")
                           .arg(kTexts - 1, 8, 10, QLatin1Char('0')));
        // Changing the kept text changes a copy of its own, never the block.
        QString changed = kept;
        changed.replace(0, 3, QStringLiteral("Gg."));
        QVERIFY(changed.startsWith(QStringLiteral("Gg. Merdeka")));
        QVERIFY(kept.startsWith(QStringLiteral("Jl. Merdeka")));
        changed.clear();
        QVERIFY(PageMemory::waitUntilReleased(kWaitMs));
        QCOMPARE(PageMemory::counts().textBlocksGivenBack - before.textBlocksGivenBack, made - 1);

        kept = QString();
        QVERIFY(PageMemory::waitUntilReleased(kWaitMs));
        QCOMPARE(PageMemory::counts().textBlocksGivenBack - before.textBlocksGivenBack, made);
#if !defined(SORVINA_OWN_ALLOCATOR)
        if (empty >= 0) {
            QCOMPARE_GT(full, empty + 16);
            QCOMPARE_LT(residentMb(), full - 12);
        }
#else
        Q_UNUSED(empty);
        Q_UNUSED(full);
#endif
    }
};

QTEST_MAIN(TestPageMemory)
#include "tst_page_memory.moc"
