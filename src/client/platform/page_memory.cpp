#include "platform/page_memory.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <new>
#include <thread>
#include <type_traits>
#include <unordered_map>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define SORVINA_PAGE_MEMORY_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SORVINA_PAGE_MEMORY_HEAP 1
#endif
#endif

#if !defined(SORVINA_PAGE_MEMORY_HEAP)
#if defined(Q_OS_WIN)
#define SORVINA_PAGE_MEMORY_WINDOWS 1
// Without min/max macros: std::max below.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#elif defined(Q_OS_UNIX)
#define SORVINA_PAGE_MEMORY_MAPPED 1
#include <sys/mman.h>
#endif
#endif

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace PageMemory {

namespace {

// QString's header of its characters: a reference count and the room after it.
using TextHeader = QTypedArrayData<char16_t>;
static_assert(std::is_same_v<QString::DataPointer, QArrayDataPointer<char16_t>>,
              "a text is its header and its characters");

std::atomic<qint64> g_blocks{0};
std::atomic<qint64> g_blocksGivenBack{0};
std::atomic<qint64> g_textBlocks{0};
std::atomic<qint64> g_textBlocksGivenBack{0};

// On the releasing thread, while it destroys what it was handed: the blocks
// let go, given back together afterwards, neighbours in one call.
thread_local std::vector<std::pair<void*, std::size_t>>* t_gathered = nullptr;

#if defined(SORVINA_PAGE_MEMORY_MAPPED)
constexpr std::size_t kPage = 4096;
// Blocks up to half a slab share slabs: mappings of 2 MB on a 2 MB boundary,
// each taken by blocks in turn and unmapped once none of them is left. Past
// the first few, a slab is backed by one huge page of the system's (where it
// has them): a long list's memory is then faulted in and handed back 2 MB at a
// time, not 4 KB, and its unmapping frees a few dozen pages, not thousands,
// with far fewer rounds of every processor. The first slabs keep small pages,
// so a short list costs the memory it touches, not a whole huge page.
constexpr std::size_t kSlabBytes = std::size_t(2) << 20;
constexpr std::size_t kSlabbedMax = kSlabBytes / 2;
constexpr std::size_t kSlabAlign = 64;
constexpr std::size_t kSmallSlabs = 2;

std::size_t rounded(std::size_t bytes) {
    return (bytes + kSlabAlign - 1) / kSlabAlign * kSlabAlign;
}

bool slabbed(std::size_t bytes) {
    return bytes <= kSlabbedMax;
}

class Slabs {
public:
    void* take(std::size_t bytes, Block::Use use) {
        std::lock_guard lock(m_mutex);
        Slab*& current = m_current[int(use)];
        if (!current || kSlabBytes - current->used < bytes) {
            current = newSlab();  // the one before goes back with its last block
            if (!current) {
                return nullptr;
            }
        }
        char* at = current->base + current->used;
        current->used += rounded(bytes);
        ++current->live;
        return at;
    }

    // The block at `at` of `bytes` ends at `fewer` bytes, when it is the last
    // taken from its slab and the slab is still taken from.
    bool shrink(void* at, std::size_t bytes, std::size_t fewer) {
        std::lock_guard lock(m_mutex);
        for (Slab* slab : m_current) {
            if (slab && slab->base + slab->used == static_cast<char*>(at) + rounded(bytes)) {
                slab->used -= rounded(bytes) - rounded(fewer);
                return true;
            }
        }
        return false;
    }

    // The slab to unmap once `at`, a block of one, goes: its last block; else
    // nullptr.
    void* giveBack(void* at) {
        std::lock_guard lock(m_mutex);
        const auto it = m_slabs.find(key(at));
        if (it == m_slabs.end()) {
            return nullptr;
        }
        Slab& slab = it->second;
        if (--slab.live > 0) {
            return nullptr;
        }
        // Its last block gone, even the slab being taken from goes back: a
        // list closed leaves none of its memory behind.
        for (Slab*& current : m_current) {
            if (current == &slab) {
                current = nullptr;
            }
        }
        void* base = slab.base;
        m_slabs.erase(it);
        return base;
    }

private:
    struct Slab {
        char* base = nullptr;
        std::size_t used = 0;
        int live = 0;  // blocks taken and not given back
    };

    static std::uintptr_t key(const void* at) {
        return reinterpret_cast<std::uintptr_t>(at) & ~std::uintptr_t(kSlabBytes - 1);
    }

    // A mapping of kSlabBytes on a kSlabBytes boundary: twice that reserved,
    // the rest unmapped.
    Slab* newSlab() {
        void* reserved = ::mmap(nullptr, 2 * kSlabBytes, PROT_READ | PROT_WRITE,
                                MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (reserved == MAP_FAILED) {
            return nullptr;
        }
        char* start = static_cast<char*>(reserved);
        char* base = reinterpret_cast<char*>(key(start + kSlabBytes - 1));
        if (base > start) {
            ::munmap(start, std::size_t(base - start));
        }
        char* end = start + 2 * kSlabBytes;
        if (end > base + kSlabBytes) {
            ::munmap(base + kSlabBytes, std::size_t(end - (base + kSlabBytes)));
        }
#if defined(MADV_HUGEPAGE)
        if (m_slabs.size() >= kSmallSlabs) {
            ::madvise(base, kSlabBytes, MADV_HUGEPAGE);
        }
#endif
        Slab& slab = m_slabs[key(base)];
        slab.base = base;
        return &slab;
    }

    std::mutex m_mutex;
    std::unordered_map<std::uintptr_t, Slab> m_slabs;  // by base; nodes never move
    Slab* m_current[2] = {};                           // the slabs blocks are taken from, by use
};

Slabs& slabs() {
    static Slabs* made = new Slabs;  // never destroyed: blocks may go back at the very end
    return *made;
}
#endif

// The size a block of `bytes` takes: whole pages of the system's for a mapping
// of its own.
std::size_t mappedSize(std::size_t bytes) {
#if defined(SORVINA_PAGE_MEMORY_MAPPED)
    if (slabbed(bytes)) {
        return rounded(bytes);
    }
    return (bytes + kPage - 1) / kPage * kPage;
#else
    return bytes;
#endif
}

void* mapped(std::size_t bytes, Block::Use use) {
#if defined(SORVINA_PAGE_MEMORY_MAPPED)
    if (slabbed(bytes)) {
        return slabs().take(bytes, use);
    }
    void* at = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return at == MAP_FAILED ? nullptr : at;
#elif defined(SORVINA_PAGE_MEMORY_WINDOWS)
    Q_UNUSED(use);
    return ::VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
#else
    Q_UNUSED(use);
    return std::malloc(bytes);
#endif
}

// The range a block's going hands back to the system: the block's own mapping,
// its slab once it was the slab's last block, or none (size 0).
std::pair<void*, std::size_t> letGo(void* at, std::size_t bytes) {
#if defined(SORVINA_PAGE_MEMORY_MAPPED)
    if (slabbed(bytes)) {
        void* slab = slabs().giveBack(at);
        return {slab, slab ? kSlabBytes : 0};
    }
#endif
    return {at, bytes};
}

void unmapped(void* at, std::size_t bytes) {
#if defined(SORVINA_PAGE_MEMORY_MAPPED)
    ::munmap(at, bytes);
#elif defined(SORVINA_PAGE_MEMORY_WINDOWS)
    Q_UNUSED(bytes);
    ::VirtualFree(at, 0, MEM_RELEASE);
#else
    Q_UNUSED(bytes);
    std::free(at);
#endif
}

}  // namespace

Block::Block(std::size_t bytes, Use use) {
    if (bytes == 0) {
        return;
    }
    bytes = mappedSize(bytes);
    m_data = mapped(bytes, use);
    if (!m_data) {
        throw std::bad_alloc();
    }
    m_size = bytes;
    ++g_blocks;
}

Block::~Block() {
    if (m_data) {
        const auto [at, bytes] = letGo(m_data, m_size);
        if (!at) {
            // its slab still holds other blocks
        } else if (t_gathered) {
            t_gathered->emplace_back(at, bytes);
        } else {
            unmapped(at, bytes);
        }
        ++g_blocksGivenBack;
    }
}

std::size_t Block::shrink(std::size_t bytes) {
#if defined(SORVINA_PAGE_MEMORY_MAPPED)
    bytes = mappedSize(bytes);
    if (m_data && bytes < m_size && slabbed(m_size) && slabs().shrink(m_data, m_size, bytes)) {
        m_size = bytes;
    }
#else
    Q_UNUSED(bytes);
#endif
    return m_size;
}

namespace {

// Gives back the blocks gathered, each run of neighbouring mappings in one
// call: every call costs a round of every processor the program runs on.
void unmapGathered(std::vector<std::pair<void*, std::size_t>>& blocks) {
    std::sort(blocks.begin(), blocks.end());
    for (std::size_t i = 0; i < blocks.size();) {
        char* start = static_cast<char*>(blocks[i].first);
        std::size_t bytes = blocks[i].second;
        std::size_t j = i + 1;
#if defined(SORVINA_PAGE_MEMORY_MAPPED)
        for (; j < blocks.size() && static_cast<char*>(blocks[j].first) == start + bytes; ++j) {
            bytes += blocks[j].second;
        }
#endif
        unmapped(start, bytes);
        i = j;
    }
    blocks.clear();
}

}  // namespace

// A text block: QString's header, then the characters of a page's texts. The
// block's one reference is the registry's; each text adds one, and so does the
// Texts writing into it. Once only the registry's is left, no text can come to
// refer to it again: it is given back.
struct Texts::Chunk {
    explicit Chunk(std::size_t bytes) : block(bytes, Block::Use::Texts) {
        header = new (block.data()) TextHeader;
        header->ref_.storeRelaxed(1);
        header->flags = {};
        auto* start = static_cast<char*>(block.data()) + sizeof(TextHeader);
        begin = reinterpret_cast<QChar*>(start);
        end = reinterpret_cast<QChar*>(static_cast<char*>(block.data()) + bytes);
        header->alloc = end - begin;
        ++g_textBlocks;
    }
    ~Chunk() { ++g_textBlocksGivenBack; }
    bool referred() const { return header->ref_.loadAcquire() > 1; }

    Block block;
    TextHeader* header = nullptr;
    QChar* begin = nullptr;
    QChar* end = nullptr;
};

namespace {

static_assert(sizeof(TextHeader) % alignof(char16_t) == 0 &&
                  sizeof(TextHeader) == sizeof(QArrayData),
              "a text's characters follow QString's header");

// The releasing thread: destroys what closed lists held, then gives back the
// text blocks no text refers to, and looks at them again a few times later
// (a text copied out of a row may outlive its row by a while).
class Releaser {
public:
    static Releaser& instance() {
        // Never destroyed: a list closed while the program ends may still
        // hand its rows over; the thread is stopped by Stop below.
        static Releaser* releaser = new Releaser;
        return *releaser;
    }

    void add(std::unique_ptr<Held> held) {
        std::unique_lock lock(m_mutex);
        if (m_stopped) {
            lock.unlock();
            held.reset();  // the program is ending: here, at once
            lock.lock();
            ++m_done;
            return;
        }
        startLocked();
        m_queue.push_back(std::move(held));
        m_lastAdd = std::chrono::steady_clock::now();
        ++m_submitted;
        m_lookAgain = 0;
        m_wake.notify_one();
    }

    // A text block made: the blocks are looked at again from now on (one a
    // page read and then dropped has nothing referring to it).
    void addChunk(Texts::Chunk* chunk) {
        std::lock_guard lock(m_mutex);
        m_chunks.push_back(chunk);
        if (!m_stopped) {
            startLocked();
            m_lookAgain = 0;
            m_sweepAsked = true;
            m_wake.notify_one();
        }
    }

    bool waitUntilReleased(int timeoutMs) {
        std::unique_lock lock(m_mutex);
        if (m_stopped) {
            sweep(lock);
            ++m_sweeps;
            return true;
        }
        startLocked();
        const qint64 target = m_submitted;
        const qint64 sweeps = m_sweeps;
        m_sweepAsked = true;
        m_wake.notify_one();
        return m_settled.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                  [&] { return m_done >= target && m_sweeps > sweeps; });
    }

    qint64 done() {
        std::lock_guard lock(m_mutex);
        return m_done;
    }

    bool idle() {
        std::lock_guard lock(m_mutex);
        return m_queue.empty() && !m_busy;
    }

    // Ends the thread once everything handed over is destroyed: at the end of
    // the program, before its memory checks.
    void stop() {
        std::unique_lock lock(m_mutex);
        if (m_stopped) {
            return;
        }
        m_stopped = true;
        m_wake.notify_one();
        lock.unlock();
        if (m_thread.joinable()) {
            m_thread.join();
        }
    }

private:
    void startLocked() {
        if (!m_thread.joinable()) {
            m_thread = std::thread([this] { run(); });
        }
    }

    void run() {
        // After a release, the blocks are looked at again this long after it,
        // then left until the next.
        static constexpr int kLookAgainSeconds[] = {1, 4, 16, 64};
        std::unique_lock lock(m_mutex);
        bool looking = false;  // a look at the text blocks is due at nextLook
        std::chrono::steady_clock::time_point nextLook;
        for (;;) {
            const auto woken = [&] { return !m_queue.empty() || m_sweepAsked || m_stopped; };
            if (looking) {
                m_wake.wait_until(lock, nextLook, woken);
            } else {
                m_wake.wait(lock, woken);
            }
            m_busy = true;
            // What a close lets go comes in a burst, while the GUI thread builds
            // the next screen: given back once the burst has ended, the blocks'
            // hand-back (a round of every processor the program runs on, for
            // each call) does not interrupt that work.
            while (!m_queue.empty() && !m_stopped &&
                   std::chrono::steady_clock::now() < m_lastAdd + kQuiet) {
                m_wake.wait_until(lock, m_lastAdd + kQuiet);
            }
            std::vector<std::pair<void*, std::size_t>> gathered;
            t_gathered = &gathered;
            while (!m_queue.empty()) {
                std::unique_ptr<Held> held = std::move(m_queue.front());
                m_queue.pop_front();
                lock.unlock();
                held.reset();
                lock.lock();
                ++m_done;
            }
            sweep(lock);
            t_gathered = nullptr;
            lock.unlock();
            unmapGathered(gathered);
            lock.lock();
            ++m_sweeps;
            m_sweepAsked = false;
            m_busy = false;
            m_settled.notify_all();
            if (m_stopped) {
                return;
            }
            if (m_lookAgain < int(std::size(kLookAgainSeconds)) && !m_chunks.empty()) {
                looking = true;
                nextLook = std::chrono::steady_clock::now() +
                           std::chrono::seconds(kLookAgainSeconds[m_lookAgain++]);
            } else {
                looking = false;
            }
        }
    }

    // A text block is only ever made referred again by a text that refers to
    // it. Given back outside the lock: the GUI thread hands things over
    // meanwhile without waiting.
    void sweep(std::unique_lock<std::mutex>& lock) {
        const auto unreferred = std::stable_partition(
            m_chunks.begin(), m_chunks.end(), [](const Texts::Chunk* c) { return c->referred(); });
        std::vector<Texts::Chunk*> gone(unreferred, m_chunks.end());
        m_chunks.erase(unreferred, m_chunks.end());
        if (!gone.empty()) {
            lock.unlock();
            for (Texts::Chunk* chunk : gone) {
                delete chunk;
            }
            lock.lock();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_settled;
    std::deque<std::unique_ptr<Held>> m_queue;
    std::vector<Texts::Chunk*> m_chunks;
    std::thread m_thread;
    static constexpr std::chrono::milliseconds kQuiet{250};
    std::chrono::steady_clock::time_point m_lastAdd;  // the last thing handed over
    qint64 m_submitted = 0;
    qint64 m_done = 0;
    qint64 m_sweeps = 0;
    int m_lookAgain = 0;
    bool m_sweepAsked = false;
    bool m_busy = false;  // destroying or giving back
    bool m_stopped = false;
};

// Stops the releasing thread as the program ends, once what it was handed is
// destroyed; made before the first thing is handed over, so destroyed after
// whatever is made later.
struct Stop {
    ~Stop() { Releaser::instance().stop(); }
};

Releaser& releaser() {
    static Stop stop;
    return Releaser::instance();
}

}  // namespace

void releaseHeld(std::unique_ptr<Held> held) {
    if (held) {
        releaser().add(std::move(held));
    }
}

Counts counts() {
    Counts c;
    c.blocks = g_blocks.load();
    c.blocksGivenBack = g_blocksGivenBack.load();
    c.released = releaser().done();
    c.textBlocks = g_textBlocks.load();
    c.textBlocksGivenBack = g_textBlocksGivenBack.load();
    return c;
}

bool idle() {
    return releaser().idle();
}

bool waitUntilReleased(int timeoutMs) {
    return releaser().waitUntilReleased(timeoutMs);
}

Texts::~Texts() {
    if (m_chunk) {
        // The rest of the block is the next page's. Its texts' shared header
        // keeps its room as it was: a text in it is always shared, so nothing
        // ever writes past its own characters.
        m_chunk->block.shrink(std::size_t(reinterpret_cast<char*>(m_next) -
                                          static_cast<char*>(m_chunk->block.data())));
        m_chunk->header->deref();  // never the last: the registry holds one
    }
}

QChar* Texts::room(qsizetype units) {
    if (!m_chunk || m_chunk->end - m_next < units) {
        const std::size_t bytes =
            std::max(kTextBlockBytes, sizeof(TextHeader) + std::size_t(units) * sizeof(QChar));
        auto* chunk = new Chunk(bytes);
        chunk->header->ref();  // this one's, while it writes into it
        releaser().addChunk(chunk);
        if (m_chunk) {
            m_chunk->header->deref();
        }
        m_chunk = chunk;
        m_next = chunk->begin;
    }
    return m_next;
}

QString Texts::adopt(QChar* begin, QChar* end) {
    *end = QChar(0);
    m_next = end + 1;
    m_chunk->header->ref();
    return QString(
        QString::DataPointer(m_chunk->header, reinterpret_cast<char16_t*>(begin), end - begin));
}

namespace {

// As many derefs at once. A text block never comes to 0 here (its registry
// holds a reference); a text of the heap's whose last reference this was is
// freed as QString frees it.
void dropReferences(QArrayData* header, int count) {
    if (header->ref_.fetchAndSubOrdered(count) == count) {
        TextHeader::deallocate(header);
    }
}

}  // namespace

void TextReferences::dropOldest() {
    dropReferences(m_tallies[0].header, m_tallies[0].count);
    std::move(m_tallies.begin() + 1, m_tallies.begin() + m_used, m_tallies.begin());
    --m_used;
    m_last = 0;
}

void TextReferences::dropAll() {
    for (std::size_t i = 0; i < m_used; ++i) {
        dropReferences(m_tallies[i].header, m_tallies[i].count);
    }
    m_used = 0;
    m_counted = false;
}

void keepLargeBlocksApart() {
#if defined(__GLIBC__)
    // glibc's own starting values, set explicitly: a bound set by the program
    // stays where it is, where the default one rises with the largest block
    // freed (and the heap's free top goes back once past 128 kB, as it does
    // before the default bounds first rise).
    ::mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    ::mallopt(M_TRIM_THRESHOLD, 128 * 1024);
#endif
}

}  // namespace PageMemory
