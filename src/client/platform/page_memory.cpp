#include "platform/page_memory.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <new>
#include <thread>
#include <type_traits>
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

// The size a mapping of `bytes` takes: whole pages of the system's.
std::size_t mappedSize(std::size_t bytes) {
#if defined(SORVINA_PAGE_MEMORY_MAPPED)
    constexpr std::size_t kPage = 4096;
    return (bytes + kPage - 1) / kPage * kPage;
#else
    return bytes;
#endif
}

void* mapped(std::size_t bytes) {
#if defined(SORVINA_PAGE_MEMORY_MAPPED)
    void* at = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return at == MAP_FAILED ? nullptr : at;
#elif defined(SORVINA_PAGE_MEMORY_WINDOWS)
    return ::VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
#else
    return std::malloc(bytes);
#endif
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

Block::Block(std::size_t bytes) {
    if (bytes == 0) {
        return;
    }
    bytes = mappedSize(bytes);
    m_data = mapped(bytes);
    if (!m_data) {
        throw std::bad_alloc();
    }
    m_size = bytes;
    ++g_blocks;
}

Block::~Block() {
    if (m_data) {
        if (t_gathered) {
            t_gathered->emplace_back(m_data, m_size);
        } else {
            unmapped(m_data, m_size);
        }
        ++g_blocksGivenBack;
    }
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
    explicit Chunk(std::size_t bytes) : block(bytes) {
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
        return m_settled.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
            return m_done >= target && m_sweeps > sweeps;
        });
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
    return QString(QString::DataPointer(m_chunk->header, reinterpret_cast<char16_t*>(begin),
                                        end - begin));
}

}  // namespace PageMemory
