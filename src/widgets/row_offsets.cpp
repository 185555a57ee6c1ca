/*
 * Keeps the row heights with a 1-based Fenwick tree over them: assign rebuilds the tree in one
 * pass, append extends it from sums already present, setHeight carries a change up through every
 * node covering the row, and top and rowAt read the sums back.
 */
#include "widgets/row_offsets.h"

namespace {
int lowbit(size_t i) {
    // The lowest set bit of i; for example, 12 gives 4, so node 12 covers the four rows ending at
    // row 12.
    return int(i & (~i + 1));
}
}  // namespace

void RowOffsets::assign(std::vector<int> heights) {
    m_heights.assignFrom(heights);
    build();
}

void RowOffsets::build() {
    const size_t n = m_heights.size();
    m_tree.assign(n + 1, 0);
    for (size_t i = 1; i <= n; ++i) {
        m_tree[i] += m_heights[i - 1];
        // Each finished node adds itself into the next node that covers it, so heights {a, b, c}
        // give nodes a, a+b, c.
        const size_t parent = i + size_t(lowbit(i));
        if (parent <= n) {
            m_tree[parent] += m_tree[i];
        }
    }
}

void RowOffsets::append(int height) {
    if (m_tree.empty()) {
        m_tree.push_back(0);
    }
    const size_t i = m_heights.size() + 1;
    // The new node sums the rows (i - lowbit(i), i]: those before it are known.
    const int below = top(int(i) - 1) - top(int(i) - lowbit(i));
    m_heights.push_back(height);
    m_tree.push_back(below + height);
}

void RowOffsets::setHeight(int row, int height) {
    const int delta = height - m_heights[size_t(row)];
    m_heights[size_t(row)] = height;
    for (size_t i = size_t(row) + 1; i < m_tree.size(); i += size_t(lowbit(i))) {
        m_tree[i] += delta;
    }
}

void RowOffsets::setHeights(const std::vector<std::pair<int, int>>& heights) {
    size_t depth = 1;
    // depth comes to about log2 of the row count. With 1000 rows it is 10, so 99 changes go one by
    // one and 100 or more are handled by one rebuild.
    while ((size_t(1) << depth) < m_heights.size()) {
        ++depth;
    }
    if (heights.size() * depth < m_heights.size()) {
        for (const auto& [row, height] : heights) {
            setHeight(row, height);
        }
        return;
    }
    for (const auto& [row, height] : heights) {
        m_heights[size_t(row)] = height;
    }
    build();
}

int RowOffsets::top(int row) const {
    int sum = 0;
    for (size_t i = size_t(row); i > 0; i -= size_t(lowbit(i))) {
        sum += m_tree[i];
    }
    return sum;
}

int RowOffsets::rowAt(int y) const {
    const size_t n = m_heights.size();
    size_t step = 1;
    while (step * 2 <= n) {
        step *= 2;
    }
    size_t pos = 0;  // rows wholly above y
    // Halves the step each time and moves past any block whose sum still fits in y. A y at or past
    // total() comes out as count().
    for (; step > 0; step /= 2) {
        if (pos + step <= n && m_tree[pos + step] <= y) {
            pos += step;
            y -= m_tree[pos];
        }
    }
    return int(pos);
}
