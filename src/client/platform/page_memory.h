#pragma once
// The memory of a list's pages, in blocks of their own, handed back whole.
//
// A long list's rows, their texts and the view's measures of them came from
// the heap, a few small blocks per row, among the heap's other blocks: a
// closed list freed them one by one, and the heap's pages they had held went
// back to the system only when trimmed, in many small stretches, each of
// which the system hands back with a round of every processor the program
// runs on (0.1 ms at rest, up to 2 ms on a busy machine), on the GUI thread.
// Here each page holds its rows in a block of its own and their texts in text
// blocks of its own, made as the page is read; the view keeps its per-row
// measures in blocks too. A closed list hands its blocks to the releasing
// thread (release()), which destroys the rows there and gives each block back
// whole: the GUI thread frees nothing per row and trims nothing.
//
// A text of a page is a QString whose characters lie in the page's text block:
// it is shared as every QString is, so a copy kept after its list closed (a
// row handed to a detail screen) stays valid; its block goes back once no text
// refers to it any more (the releasing thread looks again after each release
// and a few times later), so a text kept long keeps its block (at most
// kTextBlockBytes) that long.
//
// On Linux small blocks share 2 MB slabs (huge pages past the first few), a
// slab unmapped with its last block, and a large block is a mapping of its own;
// on Windows every block is; under the address sanitizer (which must see every
// block to check it) blocks come from the heap.

#include <QString>
#include <QtGlobal>
#include <cstddef>
#include <memory>
#include <utility>

namespace PageMemory {

// Memory of its own, not shared with the heap's other blocks, handed back to
// the system whole when it goes (on the thread that destroys it).
class Block {
public:
    // Blocks of one use are taken side by side: a page's text blocks apart
    // from its rows, so that the one being written can give back its unused end.
    enum class Use { Rows, Texts };

    Block() = default;
    explicit Block(std::size_t bytes, Use use = Use::Rows);
    ~Block();
    Block(Block&& other) noexcept
        : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0)) {}
    Block& operator=(Block&& other) noexcept {
        if (this != &other) {
            Block gone(std::move(*this));
            m_data = std::exchange(other.m_data, nullptr);
            m_size = std::exchange(other.m_size, 0);
        }
        return *this;
    }
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;

    void* data() const { return m_data; }
    std::size_t size() const { return m_size; }
    // Lets the memory past the first `bytes` be taken by the next block, where
    // this is the last block taken for its use; its size then.
    std::size_t shrink(std::size_t bytes);

private:
    void* m_data = nullptr;
    std::size_t m_size = 0;
};

// Something a closed list held, destroyed on the releasing thread.
class Held {
public:
    virtual ~Held() = default;
};
void releaseHeld(std::unique_ptr<Held> held);

// Hands `value` (rows in their blocks, blocks) to the releasing thread, which
// destroys it there, then gives back the text blocks no text refers to any
// more. Its destruction must touch nothing another thread uses: plain values
// and Qt's implicitly shared ones (texts, lists, JSON values) only.
template <typename T>
void release(T value) {
    struct Kept final : Held {
        explicit Kept(T v) : value(std::move(v)) {}
        T value;
    };
    releaseHeld(std::make_unique<Kept>(std::move(value)));
}

// What has happened so far, for the tests and the benchmarks.
struct Counts {
    qint64 blocks = 0;          // blocks made
    qint64 blocksGivenBack = 0;  // blocks given back
    qint64 released = 0;        // things handed to release() and destroyed
    qint64 textBlocks = 0;      // text blocks made
    qint64 textBlocksGivenBack = 0;
};
Counts counts();
// Nothing handed to release() waits or is being destroyed.
bool idle();
// Waits until everything handed to release() so far has been destroyed and
// the text blocks nothing refers to have been given back; false after
// `timeoutMs`.
bool waitUntilReleased(int timeoutMs);

// The size of a page's text block: the texts of a few thousand rows.
inline constexpr std::size_t kTextBlockBytes = 256 * 1024;

// The texts of one page as it is read, written into the page's text blocks.
// Made on one thread; its texts may go to any.
class Texts {
public:
    Texts() = default;
    ~Texts();
    Texts(const Texts&) = delete;
    Texts& operator=(const Texts&) = delete;

    // A text of at most `units` UTF-16 units, written by `write(QChar* out)`,
    // which returns where it ended. A text too long to share a block with
    // others is made in the heap as usual.
    template <typename Write>
    QString make(qsizetype units, Write write) {
        if (units > kLongText) {
            QString text(units, Qt::Uninitialized);
            text.resize(write(text.data()) - text.constData());
            return text;
        }
        QChar* begin = room(units + 1);  // and the terminating NUL QString keeps
        QChar* end = write(begin);
        return adopt(begin, end);
    }

    struct Chunk;  // a text block (page_memory.cpp)

private:
    // Texts longer than this are made on their own (QString's own memory).
    static constexpr qsizetype kLongText = 4096;

    QChar* room(qsizetype units);
    QString adopt(QChar* begin, QChar* end);

    Chunk* m_chunk = nullptr;  // the block being written; held until the next or the end
    QChar* m_next = nullptr;
};

}  // namespace PageMemory
