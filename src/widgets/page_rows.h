#pragma once

#include <QList>
#include <cstddef>
#include <new>
#include <utility>

#include "platform/page_memory.h"

// The rows of one page of a list, in a block of their own (PageMemory): moved
// in as the page comes, and destroyed with the block, on the thread that lets
// them go (the releasing thread, for a closed list): a closed list frees no
// row's memory on its own, it hands back whole blocks.
template <typename Row>
class PageRows {
    static_assert(alignof(Row) <= alignof(std::max_align_t), "a block holds rows of this alignment");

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
    }
    PageRows(PageRows&& other) noexcept
        : m_block(std::move(other.m_block)), m_count(std::exchange(other.m_count, 0)) {}
    PageRows& operator=(PageRows&& other) noexcept {
        if (this != &other) {
            destroy();
            m_block = std::move(other.m_block);
            m_count = std::exchange(other.m_count, 0);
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
    void destroy() {
        Row* rows = data();
        for (qsizetype i = 0; i < m_count; ++i) {
            rows[i].~Row();
        }
        m_count = 0;
    }

    PageMemory::Block m_block;
    qsizetype m_count = 0;
};
