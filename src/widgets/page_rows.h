#pragma once

#include <QList>
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>
#include <variant>

#include "platform/page_memory.h"

// The rows of one page of a list, in a block of their own (PageMemory): moved
// in as the page comes, and destroyed with the block, on the thread that lets
// them go (the releasing thread, for a closed list): a closed list frees no
// row's memory on its own, it hands back whole blocks.
template <typename Row>
class PageRows {
    static_assert(alignof(Row) <= alignof(std::max_align_t),
                  "a block holds rows of this alignment");

public:
    PageRows() = default;
    // The rows, moved out of `rows` where it holds them alone.
    explicit PageRows(QList<Row> rows) : m_block(sizeof(Row) * std::size_t(rows.size())) {
        Row* out = data();
        const bool alone = rows.isDetached();
        try {
            for (qsizetype i = 0; i < rows.size(); ++i, ++m_count) {
                if (alone) {
                    ::new (out + i) Row(std::move(rows[i]));
                } else {
                    ::new (out + i) Row(std::as_const(rows)[i]);
                }
            }
        } catch (...) {
            destroy();
            throw;
        }
        if constexpr (PageMemory::StatesTextMembers<Row>) {
            m_texts.count(data(), std::size_t(m_count));
        }
    }
    PageRows(PageRows&& other) noexcept
        : m_block(std::move(other.m_block)),
          m_count(std::exchange(other.m_count, 0)),
          m_texts(std::move(other.m_texts)) {}
    PageRows& operator=(PageRows&& other) noexcept {
        if (this != &other) {
            destroy();
            m_block = std::move(other.m_block);
            m_count = std::exchange(other.m_count, 0);
            m_texts = std::move(other.m_texts);
        }
        return *this;
    }
    ~PageRows() { destroy(); }

    qsizetype size() const { return m_count; }
    const Row& operator[](qsizetype i) const { return begin()[i]; }
    const Row* begin() const { return static_cast<const Row*>(m_block.data()); }
    const Row* end() const { return begin() + m_count; }

private:
    Row* data() { return static_cast<Row*>(m_block.data()); }
    // A row of texts alone (PageMemory::TextReferences) lets its texts go
    // with the page's others, counted as they came: a reference count dropped
    // once per header, not once per text, no row read again; the rows'
    // destructors, which would do that alone, are skipped.
    void destroy() {
        Row* rows = data();
        if constexpr (PageMemory::StatesTextMembers<Row>) {
            m_texts.release(rows, std::size_t(m_count));
        } else {
            for (qsizetype i = 0; i < m_count; ++i) {
                rows[i].~Row();
            }
        }
        m_count = 0;
    }

    PageMemory::Block m_block;
    qsizetype m_count = 0;
    [[no_unique_address]] std::conditional_t<PageMemory::StatesTextMembers<Row>,
                                             PageMemory::TextReferences, std::monostate>
        m_texts;
};
