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
#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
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

// Keeps the heap's large blocks (128 kB and over: a page's reply, a picture of
// rows) each in a mapping of its own, given back as it is freed. By default
// glibc's allocator raises that bound to the largest such block freed (the
// splash's logo, a reply), after which they come from the top of the heap: a
// long list's load left some 50 MB there, freed but held under a block still
// in use, and the list's close handed all of it back at once on the GUI
// thread. Called once, before the program's windows; elsewhere a no-op.
void keepLargeBlocksApart();

// What has happened so far, for the tests and the benchmarks.
struct Counts {
    qint64 blocks = 0;           // blocks made
    qint64 blocksGivenBack = 0;  // blocks given back
    qint64 released = 0;         // things handed to release() and destroyed
    qint64 textBlocks = 0;       // text blocks made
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

// ---- Rows of texts alone, their texts let go in one step ----
//
// Destroying a row of texts drops one reference per text, each an atomic
// operation on its header, read from rows long out of the cache: for a long
// list most of its close. A row type made of texts alone says which they are,
// all of them:
//     static constexpr auto textMembers() { return std::tuple(&Row::id, &Row::nama, ...); }
// (QString or std::optional<QString> members, nothing else, no destructor of
// its own). Its page counts the references its rows hold to each header as
// they come in (TextReferences::count), and when they go drops each header's
// in one subtraction, without reading a row again: the rows' destructors are
// skipped. A member added later and not named there fails to compile
// (textMembersCoverRow): its destructor would be skipped too.

namespace Detail {
template <typename Row, typename Member>
Member memberType(Member Row::*);
template <typename Member>
inline constexpr bool isText =
    std::is_same_v<Member, QString> || std::is_same_v<Member, std::optional<QString>>;
template <typename A, typename B>
constexpr bool sameMember(A a, B b) {
    if constexpr (std::is_same_v<A, B>) {
        return a == b;
    } else {
        return false;
    }
}
}  // namespace Detail

template <typename Row>
concept StatesTextMembers = requires {
    Row::textMembers();
};

// Every member of Row is named once in textMembers() and is a text: their
// sizes add up to the row's (nothing else, not even padding, fits in it).
template <StatesTextMembers Row>
constexpr bool textMembersCoverRow() {
    constexpr auto members = Row::textMembers();
    return std::apply(
        [](auto... member) {
            const bool texts = (Detail::isText<decltype(Detail::memberType(member))> && ...);
            const std::size_t bytes = (sizeof(decltype(Detail::memberType(member))) + ... + 0);
            bool once = true;
            const auto namedOnce = [&](auto m) {
                once = once && (int(Detail::sameMember(m, member)) + ...) == 1;
            };
            (namedOnce(member), ...);
            return texts && once && bytes == sizeof(Row) && !std::is_polymorphic_v<Row>;
        },
        members);
}

// The references rows of texts alone hold, by header. Counted as the rows
// come in (they are in the cache then), and the rows never change after; a
// page whose texts lie under more headers than it keeps tallies for (texts of
// the heap's: long ones, ones made elsewhere) is counted again, row by row,
// as it goes. Dropped as the texts' destructors would drop them: a text whose
// last reference goes is freed as QString frees it.
class TextReferences {
public:
    TextReferences() = default;
    TextReferences(TextReferences&& other) noexcept { *this = std::move(other); }
    TextReferences& operator=(TextReferences&& other) noexcept {
        if (this != &other) {
            m_tallies = other.m_tallies;
            m_used = std::exchange(other.m_used, 0);
            m_counted = std::exchange(other.m_counted, false);
        }
        return *this;
    }

    // Counts the references of `rows`, which are not to change until release().
    template <StatesTextMembers Row>
    void count(const Row* rows, std::size_t n) {
        m_used = 0;
        m_counted = true;
        forEachText(rows, n, [this](QArrayData* header) {
            if (m_counted && !add(header)) {
                m_counted = false;  // counted again as they go
            }
        });
        if (!m_counted) {
            m_used = 0;
        }
    }

    // Lets go of every text of `rows` (the rows counted, if they were), which
    // must not be used, nor destroyed, afterwards.
    template <StatesTextMembers Row>
    void release(const Row* rows, std::size_t n) {
        if (!m_counted) {
            m_used = 0;
            forEachText(rows, n, [this](QArrayData* header) {
                if (!add(header)) {
                    dropOldest();
                    add(header);
                }
            });
        }
        dropAll();
    }

    // Whether the references were counted as the rows came in.
    bool counted() const { return m_counted; }

private:
    struct Tally {
        QArrayData* header = nullptr;
        int count = 0;
    };

    template <typename Row, typename Each>
    static void forEachText(const Row* rows, std::size_t n, Each each) {
        static_assert(textMembersCoverRow<Row>(),
                      "textMembers() names every member of the row, each a text");
        constexpr auto members = Row::textMembers();
        const auto one = [&](const auto& text) {
            if constexpr (std::is_same_v<std::decay_t<decltype(text)>, QString>) {
                if (QArrayData* header = const_cast<QString&>(text).data_ptr().d_ptr()) {
                    each(header);  // else null, or a literal: nothing refers
                }
            } else if (text) {
                if (QArrayData* header = const_cast<QString&>(*text).data_ptr().d_ptr()) {
                    each(header);
                }
            }
        };
        for (std::size_t i = 0; i < n; ++i) {
            std::apply([&](auto... member) { (one(rows[i].*member), ...); }, members);
        }
    }

    // One more reference to `header`; false when every tally is taken.
    bool add(QArrayData* header) {
        if (m_used && m_tallies[m_last].header == header) {
            ++m_tallies[m_last].count;
            return true;
        }
        for (std::size_t i = 0; i < m_used; ++i) {
            if (m_tallies[i].header == header) {
                ++m_tallies[i].count;
                m_last = i;
                return true;
            }
        }
        if (m_used == m_tallies.size()) {
            return false;
        }
        m_tallies[m_used] = {header, 1};
        m_last = m_used++;
        return true;
    }
    void dropOldest();
    void dropAll();

    std::array<Tally, 16> m_tallies{};
    std::size_t m_used = 0;
    std::size_t m_last = 0;  // the tally counted last
    bool m_counted = false;
};

}  // namespace PageMemory
