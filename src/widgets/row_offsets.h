#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "widgets/block_array.h"

// Row tops as running sums of the row heights (a Fenwick tree): a row's top,
// the row at a height, one row's change and rows added at the end all cost
// O(log rows), so a list that grows by pages never lays out its old rows again.
class RowOffsets {
public:
    void assign(std::vector<int> heights);
    void append(int height);
    void setHeight(int row, int height);
    // Several rows' heights at once ({row, height}): with many, the sums are
    // built again in one pass.
    void setHeights(const std::vector<std::pair<int, int>>& heights);
    void clear() { assign({}); }

    int count() const { return int(m_heights.size()); }
    int height(int row) const { return m_heights[size_t(row)]; }
    int top(int row) const;  // the sum of the heights above the row
    int total() const { return top(count()); }
    // The row that covers `y` (0 <= y < total()).
    int rowAt(int y) const;

private:
    void build();

    // In blocks: a list that grows by pages never copies its old rows' entries.
    BlockArray<int> m_heights;
    BlockArray<int> m_tree;  // 1-based; m_tree[i] sums rows (i - lowbit(i), i]
};
