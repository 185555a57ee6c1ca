#pragma once

#include <algorithm>
#include <any>
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

// A growing array of one entry per row, kept in blocks of a fixed size: growing
// never moves what is stored. A std::vector doubles, copying every entry into
// memory the process has not touched yet, so the page that crosses a power of
// two pays for all the rows before it; here each page pays for its own rows.
// A new block is left unwritten: its memory is touched as rows come in.
template <typename T, std::size_t BlockSize = 4096>
class BlockArray {
    static_assert(std::is_trivially_destructible_v<T>, "entries are never destroyed");

public:
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }

    T& operator[](std::size_t i) { return m_blocks[i / BlockSize]->at(i % BlockSize); }
    const T& operator[](std::size_t i) const { return m_blocks[i / BlockSize]->at(i % BlockSize); }

    void push_back(const T& value) {
        if (m_size == m_blocks.size() * BlockSize) {
            m_blocks.push_back(std::make_unique_for_overwrite<Block>());
        }
        ::new (m_blocks[m_size / BlockSize]->bytes + (m_size % BlockSize) * sizeof(T)) T(value);
        ++m_size;
    }

    // New entries are `value`; entries beyond `n` are dropped.
    void resize(std::size_t n, const T& value = T()) {
        if (n < m_size) {
            m_blocks.resize((n + BlockSize - 1) / BlockSize);
            m_size = n;
        }
        while (m_size < n) {
            push_back(value);
        }
    }

    void assign(std::size_t n, const T& value) {
        clear();
        resize(n, value);
    }

    template <typename Range>
    void assignFrom(const Range& values) {
        clear();
        for (const T& v : values) {
            push_back(v);
        }
    }

    void clear() {
        m_blocks.clear();
        m_size = 0;
    }

    // The entries' memory, `blocksPerPart` blocks to a part, each part freeing
    // its blocks as it goes (ReleasedInTurns); the array is left empty.
    std::vector<std::any> takeBlocks(std::size_t blocksPerPart) {
        std::vector<std::any> parts;
        blocksPerPart = std::max<std::size_t>(blocksPerPart, 1);
        for (std::size_t first = 0; first < m_blocks.size(); first += blocksPerPart) {
            auto part = std::make_shared<std::vector<std::unique_ptr<Block>>>();
            const std::size_t end = std::min(first + blocksPerPart, m_blocks.size());
            for (std::size_t b = first; b < end; ++b) {
                part->push_back(std::move(m_blocks[b]));
            }
            parts.emplace_back(std::move(part));
        }
        clear();
        return parts;
    }

private:
    // Storage for BlockSize entries, made one by one by push_back().
    struct Block {
        alignas(T) std::byte bytes[BlockSize * sizeof(T)];
        T& at(std::size_t i) { return *std::launder(reinterpret_cast<T*>(bytes + i * sizeof(T))); }
        const T& at(std::size_t i) const {
            return *std::launder(reinterpret_cast<const T*>(bytes + i * sizeof(T)));
        }
    };
    std::vector<std::unique_ptr<Block>> m_blocks;
    std::size_t m_size = 0;
};
