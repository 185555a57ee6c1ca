/*
 * Places each row of the model in one fixed-size cell of a column grid, computed from the row
 * number alone. placeCells sets the column count and cell size from the width; cellRect, indexAt
 * and totalHeight turn those into positions, hit tests and the scroll range. The layout, resize
 * and row-change hooks rerun placeCells or repaint only what moved, and paintEvent has the
 * delegate paint the cells that touch the exposed area. Scrolling is vertical only and moves the
 * viewport's pixels.
 */
#include "widgets/cell_grid.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

CellGridView::CellGridView(QWidget* parent) : QListView(parent) {}

void CellGridView::setBackground(const QColor& color) {
    m_background = color;
    // Only a valid colour with full alpha turns the attributes on; an invalid or translucent one
    // turns them off, and paintEvent then fills nothing.
    const bool opaque = color.isValid() && color.alpha() == 255;
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent, opaque);
    // Cells stand where their row numbers put them whatever the viewport's
    // height: a taller viewport (the loading strip gone) paints only what it
    // newly shows. Every change of the cells asks for its own paint.
    viewport()->setAttribute(Qt::WA_StaticContents, opaque);
    viewport()->update();
}

void CellGridView::setColumnsRule(std::function<int()> rule) {
    m_rule = std::move(rule);
    scheduleDelayedItemsLayout();
}

void CellGridView::setSpacing(int pixels) {
    m_spacing = pixels;
    scheduleDelayedItemsLayout();
}

void CellGridView::setAspectRatio(double ratio) {
    m_ratio = ratio;
    scheduleDelayedItemsLayout();
}

int CellGridView::rowCount() const {
    return model() ? model()->rowCount(rootIndex()) : 0;
}

void CellGridView::placeCells() {
    // A rule that yields zero or less gives one column, so the divisions by m_columns never see
    // zero.
    m_columns = std::max(1, m_rule ? m_rule() : 1);
    // The width cells are laid out in keeps room for the scroll bar even while
    // none shows, so that its coming does not resize every cell.
    const QScrollBar* bar = verticalScrollBar();
    const int barRoom = bar->sizeHint().width();
    // A visible bar has already taken barRoom from the viewport, so it is added and taken away
    // again; for a hidden bar its room is taken here. Either way the width comes out the same.
    const int width = viewport()->width() + (bar->isVisibleTo(this) ? barRoom : 0) - barRoom;
    // Example: width 400, spacing 12 and 3 columns give (400 - 48) / 3 = 117, and ratio 0.75 gives
    // a height of 156.
    const int cellWidth = std::max(1, (width - m_spacing * (m_columns + 1)) / m_columns);
    m_cell = QSize(cellWidth, std::max(1, int(std::lround(cellWidth / m_ratio))));
}

int CellGridView::totalHeight() const {
    // Lines round up: 7 rows in 3 columns make 3 lines, 12 + 3 * 168 = 516 high; no rows give 0,
    // with no outer gap.
    const int rows = (rowCount() + m_columns - 1) / m_columns;
    return rows == 0 ? 0 : m_spacing + rows * (m_cell.height() + m_spacing);
}

QRect CellGridView::cellRect(int row) const {
    const int line = row / m_columns;
    const int column = row % m_columns;
    const int x = m_spacing + column * (m_cell.width() + m_spacing);
    const int y = m_spacing + line * (m_cell.height() + m_spacing);
    // Right to left mirrors x in the viewport, so column 0 stands at the right edge.
    return QRect(QPoint(isRightToLeft() ? viewport()->width() - x - m_cell.width() : x, y), m_cell);
}

void CellGridView::doItemsLayout() {
    // The cell at the top stays in view when the cells change size.
    const QModelIndex top = indexAt(QPoint(m_spacing + 1, m_spacing + 1));
    placeCells();
    QAbstractItemView::doItemsLayout();  // the scroll range, a clean viewport
    // A view at the very top stays there; otherwise the scroll puts the line of that cell one gap
    // below the viewport's top edge.
    if (top.isValid() && verticalScrollBar()->value() > 0) {
        verticalScrollBar()->setValue(cellRect(top.row()).top() - m_spacing);
    }
}

void CellGridView::rowsInserted(const QModelIndex& parent, int start, int end) {
    QAbstractItemView::rowsInserted(parent, start, end);
    updateGeometries();
    // Only from the line of the first new cell down: the cells above are as they were.
    const int top = cellRect(start).top() - m_spacing - verticalOffset();
    // A first new line below the viewport repaints nothing, and one above its top repaints the
    // whole viewport. Example: a top 40 above the viewport's bottom repaints only that 40-pixel
    // band.
    if (top < viewport()->height()) {
        viewport()->update(
            QRect(0, std::max(0, top), viewport()->width(), viewport()->height() - top));
    }
}

void CellGridView::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) {
    QAbstractItemView::rowsAboutToBeRemoved(parent, start, end);
    // Removal moves every later cell, so the whole grid is laid out again.
    scheduleDelayedItemsLayout();
}

void CellGridView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                               const QList<int>& roles) {
    QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
    viewport()->update();
}

void CellGridView::updateGeometries() {
    QScrollBar* bar = verticalScrollBar();
    bar->setPageStep(viewport()->height());
    // A single step is an eighth of a line: cells 156 high with spacing 12 step 21 pixels.
    bar->setSingleStep(std::max(1, (m_cell.height() + m_spacing) / 8));
    bar->setRange(0, std::max(0, totalHeight() - viewport()->height()));
    horizontalScrollBar()->setRange(0, 0);
    QAbstractItemView::updateGeometries();
}

void CellGridView::resizeEvent(QResizeEvent* event) {
    QAbstractItemView::resizeEvent(event);
    // Arithmetic only: the cells take their new size before anything is painted.
    // A change of height alone (the loading strip come or gone) keeps the cells
    // where they stand: only what it newly shows is painted.
    const int columns = m_columns;
    const QSize cell = m_cell;
    placeCells();
    if (m_columns == columns && m_cell == cell) {
        updateGeometries();
        return;
    }
    // The layout finds the cell at the top where it stood before.
    m_columns = columns;
    m_cell = cell;
    doItemsLayout();
}

QSize CellGridView::viewportSizeHint() const {
    return QSize(viewport()->width(), totalHeight());
}

QRect CellGridView::visualRect(const QModelIndex& index) const {
    // Only column-0 children of the root below the row count have a cell; scrollTo treats the
    // empty rect as nothing to do.
    if (!index.isValid() || index.parent() != rootIndex() || index.column() != 0 ||
        index.row() >= rowCount()) {
        return {};
    }
    return cellRect(index.row()).translated(-horizontalOffset(), -verticalOffset());
}

QModelIndex CellGridView::indexAt(const QPoint& point) const {
    if (!model()) {
        return {};
    }
    const int y = point.y() + verticalOffset() - m_spacing;
    const int stepY = m_cell.height() + m_spacing;
    const int stepX = m_cell.width() + m_spacing;
    const int x = (isRightToLeft() ? viewport()->width() - 1 - point.x() : point.x()) - m_spacing;
    // The remainder against the step tells a cell from the gap after it. Example: spacing 12 and
    // cells 117 wide: point x 145 gives 133, and 133 % 129 = 4 falls in column 1; point x 130
    // gives 118, a gap.
    if (x < 0 || y < 0 || x % stepX >= m_cell.width() || y % stepY >= m_cell.height()) {
        return {};  // a gap between cells
    }
    const int column = x / stepX;
    const int row = (y / stepY) * m_columns + column;
    if (column >= m_columns || row >= rowCount()) {
        return {};
    }
    return model()->index(row, 0, rootIndex());
}

void CellGridView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    const QRect rect = visualRect(index);
    if (!rect.isValid()) {
        return;
    }
    const int height = viewport()->height();
    int by = 0;
    switch (hint) {
        case EnsureVisible:
            // A cell above the top, or one taller than the viewport, goes to the top with its gap
            // above it; one past the bottom is scrolled up just enough to show it and the gap
            // under it.
            if (rect.top() < 0 || rect.height() > height) {
                by = rect.top() - m_spacing;
            } else if (rect.bottom() >= height) {
                by = rect.bottom() + 1 + m_spacing - height;
            }
            break;
        case PositionAtTop:
            by = rect.top() - m_spacing;
            break;
        case PositionAtBottom:
            by = rect.bottom() + 1 + m_spacing - height;
            break;
        case PositionAtCenter:
            by = rect.center().y() - height / 2;
            break;
    }
    verticalScrollBar()->setValue(verticalScrollBar()->value() + by);
}

QModelIndex CellGridView::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
    const int count = rowCount();
    if (count == 0) {
        return {};
    }
    const QModelIndex current = currentIndex();
    const int row = current.isValid() ? current.row() : -1;
    if (row < 0) {
        return model()->index(0, 0, rootIndex());
    }
    const int perPage =
        m_columns * std::max(1, viewport()->height() / (m_cell.height() + m_spacing));
    int to = row;
    switch (action) {
        case MoveLeft:
        case MovePrevious:
            to = row - 1;
            break;
        case MoveRight:
        case MoveNext:
            to = row + 1;
            break;
        case MoveUp:
            to = row - m_columns;
            break;
        case MoveDown:
            to = row + m_columns;
            break;
        case MoveHome:
            to = 0;
            break;
        case MoveEnd:
            to = count - 1;
            break;
        case MovePageUp:
            to = row - perPage;
            break;
        case MovePageDown:
            to = row + perPage;
            break;
    }
    // Moves past either end stop at the first or last cell: MoveUp on the first line goes to cell
    // 0.
    return model()->index(std::clamp(to, 0, count - 1), 0, rootIndex());
}

int CellGridView::horizontalOffset() const {
    return horizontalScrollBar()->value();
}

int CellGridView::verticalOffset() const {
    return verticalScrollBar()->value();
}

bool CellGridView::isIndexHidden(const QModelIndex&) const {
    return false;
}

void CellGridView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
    // Only the cell under the rectangle's top-left corner is selected, so a drag selects one cell
    // at most.
    const QModelIndex at = indexAt(rect.normalized().topLeft());
    if (selectionModel() && at.isValid()) {
        selectionModel()->select(at, command);
    }
}

QRegion CellGridView::visualRegionForSelection(const QItemSelection& selection) const {
    QRegion region;
    for (const QModelIndex& index : selection.indexes()) {
        region += visualRect(index);
    }
    return region;
}

QModelIndexList CellGridView::selectedIndexes() const {
    return selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
}

void CellGridView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    if (viewport()->testAttribute(Qt::WA_OpaquePaintEvent)) {
        for (const QRect& r : event->region()) {
            painter.fillRect(r, m_background);
        }
    }
    const int count = rowCount();
    if (count == 0) {
        return;
    }
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QRect area = event->rect();
    const int stepY = m_cell.height() + m_spacing;
    const int firstLine = std::max(0, (area.top() + verticalOffset() - m_spacing) / stepY);
    const int lastLine = (area.bottom() + verticalOffset() - m_spacing) / stepY;
    const QModelIndex current = currentIndex();
    for (int row = firstLine * m_columns; row < count && row < (lastLine + 1) * m_columns; ++row) {
        const QModelIndex index = model()->index(row, 0, rootIndex());
        QStyleOptionViewItem o = option;
        o.rect = visualRect(index);
        if (!o.rect.intersects(area)) {
            continue;
        }
        o.state |= QStyle::State_Enabled;
        if (index == current && hasFocus()) {
            o.state |= QStyle::State_HasFocus;
        }
        itemDelegateForIndex(index)->paint(&painter, o, index);
    }
}

void CellGridView::scrollContentsBy(int dx, int dy) {
    // Moving the pixels leaves only the newly exposed strip to paint; right to left mirrors the
    // horizontal shift.
    viewport()->scroll(isRightToLeft() ? -dx : dx, dy);
}
