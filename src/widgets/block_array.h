#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/page_memory.h"

// A growing array of one entry per row, kept in blocks of a fixed size, each a
// block of its own (PageMemory::Block): growing never moves what is stored. A
// std::vector doubles, copying every entry into memory the process has not
// touched yet, so the page that crosses a power of two pays for all the rows
// before it; here each page pays for its own rows. A new block is left
// unwritten: its memory is touched as rows come in. Blocks no longer needed
// (cleared, shrunk, the array gone) go back whole on the releasing thread.
template <typename T, std::size_t BlockSize = 4096>
class BlockArray {
    static_assert(std::is_trivially_destructible_v<T>, "entries are never destroyed");
    static_assert(alignof(T) <= alignof(std::max_align_t), "a block holds entries of this alignment");

public:
    BlockArray() = default;
    BlockArray(const BlockArray&) = delete;
    BlockArray& operator=(const BlockArray&) = delete;
    ~BlockArray() { letGo(0); }

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }

    T& operator[](std::size_t i) { return at(m_blocks[i / BlockSize], i % BlockSize); }
    const T& operator[](std::size_t i) const { return at(m_blocks[i / BlockSize], i % BlockSize); }

    void push_back(const T& value) {
        if (m_size == m_blocks.size() * BlockSize) {
            m_blocks.emplace_back(BlockSize * sizeof(T));
        }
        ::new (bytes(m_blocks[m_size / BlockSize]) + (m_size % BlockSize) * sizeof(T)) T(value);
        ++m_size;
    }

    // New entries are `value`; entries beyond `n` are dropped, and blocks they
    // alone held go back.
    void resize(std::size_t n, const T& value = T()) {
        if (n < m_size) {
            m_size = n;
            letGo((n + BlockSize - 1) / BlockSize);
        }
        while (m_size < n) {
            push_back(value);
        }
    }

    // `n` entries of `value`, in the blocks it has as far as they go.
    void assign(std::size_t n, const T& value) {
        m_size = 0;
        letGo((n + BlockSize - 1) / BlockSize);
        resize(n, value);
    }

    template <typename Range>
    void assignFrom(const Range& values) {
        const std::size_t n = std::size(values);
        m_size = 0;
        letGo((n + BlockSize - 1) / BlockSize);
        for (const T& v : values) {
            push_back(v);
        }
    }

    // Empty; its blocks go back.
    void clear() {
        m_size = 0;
        letGo(0);
    }

private:
    static std::byte* bytes(const PageMemory::Block& block) {
        return static_cast<std::byte*>(block.data());
    }
    static T& at(const PageMemory::Block& block, std::size_t i) {
        return *std::launder(reinterpret_cast<T*>(bytes(block) + i * sizeof(T)));
    }
    // Keeps the first `kept` blocks; the others go to the releasing thread.
    void letGo(std::size_t kept) {
        if (m_blocks.size() <= kept) {
            return;
        }
        std::vector<PageMemory::Block> gone(std::make_move_iterator(m_blocks.begin() + kept),
                                            std::make_move_iterator(m_blocks.end()));
        m_blocks.resize(kept);
        PageMemory::release(std::move(gone));
    }

    std::vector<PageMemory::Block> m_blocks;
    std::size_t m_size = 0;
};
