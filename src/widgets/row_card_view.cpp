#include "widgets/row_card_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <algorithm>

#include "widgets/paged_list.h"
#include "widgets/row_card_delegate.h"

RowCardView::RowCardView(QWidget* parent) : QListView(parent) {
    m_farRows.setSingleShot(true);
    m_farRows.setInterval(kFarRowsAfterMs);
    connect(&m_farRows, &QTimer::timeout, this, &RowCardView::layoutFarRows);
}

void RowCardView::setRowDelegate(RowCardDelegate* delegate) {
    m_rows = delegate;
    setItemDelegate(delegate);
    const bool opaque =
        delegate && delegate->background().isValid() && delegate->background().alpha() == 255;
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent, opaque);
    // Rows stand where their offsets put them whatever the viewport's height:
    // a viewport made taller (the loading strip gone) paints only what it
    // newly shows. Every change of the rows asks for its own paint.
    viewport()->setAttribute(Qt::WA_StaticContents, opaque);
    // Once rows are gone or moved (the delegate forgets their heights then),
    // the rows are laid out anew before anyone asks where one stands.
    if (model()) {
        connect(model(), &QAbstractItemModel::rowsRemoved, this, &RowCardView::relayoutLater);
        connect(model(), &QAbstractItemModel::rowsMoved, this, &RowCardView::relayoutLater);
        connect(model(), &QAbstractItemModel::layoutChanged, this, &RowCardView::relayoutLater);
    }
    relayoutLater();
}

int RowCardView::heightOf(int row) const {
    if (m_rows) {
        return m_rows->rowHeight(row);
    }
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    return itemDelegateForIndex(model()->index(row, 0, rootIndex()))
        ->sizeHint(option, model()->index(row, 0, rootIndex()))
        .height();
}

void RowCardView::relayoutLater() {
    m_stale = true;
    scheduleDelayedItemsLayout();
}

bool RowCardView::laidOut() const {
    if (m_stale) {
        const_cast<RowCardView*>(this)->executeDelayedItemsLayout();
    }
    return !m_stale;
}

void RowCardView::reset() {
    QListView::reset();
    m_offsets.clear();  // its blocks go back on the releasing thread
    relayoutLater();
}

void RowCardView::doItemsLayout() {
    // The row at the top stays where it is when the rows above it change height
    // (a new width re-wraps them); at the end of the list, the list stays there.
    QScrollBar* bar = verticalScrollBar();
    const bool atEnd = bar->value() > 0 && bar->value() >= bar->maximum();
    QPersistentModelIndex top;
    int topBefore = 0;
    if (!m_stale && model()) {
        top = indexAt(QPoint(viewport()->width() / 2, 0));
        topBefore = top.isValid() ? visualRect(top).top() : 0;
    }
    layoutRows();
    {
        // The whole viewport is painted anew: its pixels need not move.
        const QScopedValueRollback<bool> keep(m_keepPixels, true);
        if (atEnd) {
            bar->setValue(bar->maximum());
        } else if (top.isValid() && bar->value() > 0) {
            bar->setValue(bar->value() + visualRect(top).top() - topBefore);
        }
    }
    measureNearRows();
}

void RowCardView::layoutRows() {
    // One width for the whole pass: asked per row, it costs more than the row.
    if (m_rows) {
        m_rows->holdLayoutWidth(true);
    }
    const int width = m_rows ? m_rows->layoutWidth() : viewport()->width();
    const int rows = model() ? model()->rowCount(rootIndex()) : 0;
    if (m_rows && !m_stale && m_offsets.count() == rows) {
        // Only the width changed. The rows near the view are measured next
        // (measureNearRows); those far from it keep the heights they were
        // estimated at until the width has stopped changing: a window dragged
        // wider paints its rows without estimating every row at every step.
        m_farRows.start();
    } else if (m_rows) {
        m_farRows.stop();
        m_offsets.assign(m_rows->rowHeights());
    } else {
        std::vector<int> heights(size_t(std::max(rows, 0)));
        for (int r = 0; r < rows; ++r) {
            heights[size_t(r)] = heightOf(r);
        }
        m_offsets.assign(std::move(heights));
    }
    if (m_rows) {
        m_rows->holdLayoutWidth(false);
    }
    m_width = width;
    m_stale = false;
    ++m_passes;
    QAbstractItemView::doItemsLayout();  // the scroll range, a clean viewport
}

void RowCardView::layoutFarRows() {
    if (m_stale || !m_rows || !model() || m_rows->layoutWidth() != m_width) {
        return;  // a layout is on its way
    }
    QScrollBar* bar = verticalScrollBar();
    const bool atEnd = bar->value() > 0 && bar->value() >= bar->maximum();
    const QPersistentModelIndex top = indexAt(QPoint(viewport()->width() / 2, 0));
    const int topBefore = top.isValid() ? visualRect(top).top() : 0;
    m_rows->holdLayoutWidth(true);
    std::vector<std::pair<int, int>> changed;
    for (int r = 0; r < m_offsets.count(); ++r) {
        const int h = heightOf(r);
        if (h != m_offsets.height(r)) {
            changed.emplace_back(r, h);
        }
    }
    m_rows->holdLayoutWidth(false);
    if (changed.empty()) {
        return;
    }
    m_offsets.setHeights(changed);
    // The rows in view were measured: they stay where they are, and only the
    // scroll bar shows the change.
    const QScopedValueRollback<bool> keep(m_keepPixels, true);
    updateGeometries();
    if (atEnd) {
        bar->setValue(bar->maximum());
    } else if (top.isValid()) {
        bar->setValue(bar->value() + visualRect(top).top() - topBefore);
    }
    if (!top.isValid() || visualRect(top).top() != topBefore) {
        viewport()->update();  // the list was too short to keep them there
    }
}

void RowCardView::rowHeightChanged(int row) {
    if (m_stale || row < 0 || row >= m_offsets.count()) {
        return;
    }
    m_offsets.setHeight(row, heightOf(row));
    updateGeometries();
    viewport()->update();
}

void RowCardView::rowsInserted(const QModelIndex& parent, int start, int end) {
    QAbstractItemView::rowsInserted(parent, start, end);
    const bool atTheEnd =
        !parent.isValid() && start == m_offsets.count() && end + 1 == model()->rowCount();
    if (m_stale || !atTheEnd || !m_rows || m_rows->layoutWidth() != m_width) {
        relayoutLater();
        return;
    }
    // Rows appended (a next page): the rows above keep their places, the new
    // ones just under the view are measured now, and their heights are added.
    m_rows->holdLayoutWidth(true);
    const int reach = verticalOffset() + 2 * viewport()->height();
    int y = m_offsets.total();
    for (int r = start; r <= end; ++r) {
        if (y < reach) {
            m_rows->measure(model()->index(r, 0));
        }
        const int h = heightOf(r);
        m_offsets.append(h);
        y += h;
    }
    m_rows->holdLayoutWidth(false);
    updateGeometries();
    // Only where the new rows stand: the rows above are as they were.
    const int top = m_offsets.top(start) - verticalOffset();
    if (top < viewport()->height()) {
        viewport()->update(QRect(0, top, viewport()->width(), viewport()->height() - top));
    }
}

void RowCardView::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) {
    QAbstractItemView::rowsAboutToBeRemoved(parent, start, end);
    relayoutLater();
}

void RowCardView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                              const QList<int>& roles) {
    QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
    if (!PagedListModel::onlyChoiceChanged(roles)) {
        relayoutLater();
    }
}

int RowCardView::contentHeight() const {
    const int padding = m_rows && m_offsets.count() > 0 ? m_rows->bottomPadding() : 0;
    return m_offsets.total() + padding;
}

void RowCardView::updateGeometries() {
    QScrollBar* bar = verticalScrollBar();
    bar->setPageStep(viewport()->height());
    bar->setRange(0, std::max(0, contentHeight() - viewport()->height()));
    horizontalScrollBar()->setRange(0, 0);
    QAbstractItemView::updateGeometries();
}

void RowCardView::resizeEvent(QResizeEvent* event) {
    QAbstractItemView::resizeEvent(event);
    if (m_rows && m_rows->layoutWidth() != m_width) {
        // Rows wrap anew. Shown, before the paint the resize asks for: laid out
        // during it, the rows would be painted twice.
        scheduleDelayedItemsLayout();
        if (isVisible()) {
            executeDelayedItemsLayout();
        }
    }
}

QSize RowCardView::viewportSizeHint() const {
    return QSize(m_width, contentHeight());
}

QRect RowCardView::visualRect(const QModelIndex& index) const {
    if (!index.isValid() || index.parent() != rootIndex() || index.column() != 0 || !laidOut() ||
        index.row() >= m_offsets.count()) {
        return {};
    }
    return QRect(-horizontalOffset(), m_offsets.top(index.row()) - verticalOffset(), m_width,
                 m_offsets.height(index.row()));
}

QModelIndex RowCardView::indexAt(const QPoint& point) const {
    if (!model() || !laidOut()) {
        return {};
    }
    const int x = point.x() + horizontalOffset();
    const int y = point.y() + verticalOffset();
    if (x < 0 || x >= m_width || y < 0 || y >= m_offsets.total()) {
        return {};
    }
    return model()->index(m_offsets.rowAt(y), 0, rootIndex());
}

void RowCardView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    // Rows coming into view are measured as the view scrolls (their heights
    // were estimates) and may push the row away again: a step or two more
    // puts it where it was asked for.
    for (int step = 0; step < 3; ++step) {
        const QRect rect = visualRect(index);
        if (!rect.isValid()) {
            return;
        }
        const int by = scrollStep(rect, hint);
        QScrollBar* bar = verticalScrollBar();
        const int before = bar->value();
        bar->setValue(before + by);
        if (by == 0 || bar->value() == before) {
            return;
        }
    }
}

int RowCardView::scrollStep(const QRect& rect, ScrollHint hint) const {
    const int height = viewport()->height();
    int by = 0;
    switch (hint) {
        case EnsureVisible:
            if (rect.top() < 0 || rect.height() > height) {
                by = rect.top();
            } else if (rect.bottom() >= height) {
                by = rect.bottom() + 1 - height;
            }
            break;
        case PositionAtTop:
            by = rect.top();
            break;
        case PositionAtBottom:
            by = rect.bottom() + 1 - height;
            break;
        case PositionAtCenter:
            by = rect.center().y() - height / 2;
            break;
    }
    return by;
}

QModelIndex RowCardView::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
    if (!model() || !laidOut() || m_offsets.count() == 0) {
        return {};
    }
    const int last = m_offsets.count() - 1;
    const QModelIndex current = currentIndex();
    const int row = current.isValid() ? current.row() : -1;
    int to = row;
    switch (action) {
        case MoveUp:
        case MovePrevious:
            to = row < 0 ? 0 : std::max(0, row - 1);
            break;
        case MoveDown:
        case MoveNext:
            to = std::min(last, row + 1);
            break;
        case MoveHome:
            to = 0;
            break;
        case MoveEnd:
            to = last;
            break;
        case MovePageUp:
        case MovePageDown: {
            const int from = std::max(row, 0);
            const int step = action == MovePageUp ? -viewport()->height() : viewport()->height();
            const int y = std::clamp(m_offsets.top(from) + step, 0, m_offsets.total() - 1);
            to = m_offsets.rowAt(y);
            break;
        }
        case MoveLeft:
        case MoveRight:
            break;
    }
    return to < 0 ? QModelIndex() : model()->index(to, 0, rootIndex());
}

int RowCardView::horizontalOffset() const {
    return horizontalScrollBar()->value();
}

int RowCardView::verticalOffset() const {
    return verticalScrollBar()->value();
}

bool RowCardView::isIndexHidden(const QModelIndex&) const {
    return false;
}

void RowCardView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
    if (!selectionModel() || !laidOut() || m_offsets.count() == 0) {
        return;
    }
    const QRect r = rect.normalized();
    const int total = m_offsets.total();
    const int first = m_offsets.rowAt(std::clamp(r.top() + verticalOffset(), 0, total - 1));
    const int last = m_offsets.rowAt(std::clamp(r.bottom() + verticalOffset(), 0, total - 1));
    const QItemSelection selection(model()->index(first, 0, rootIndex()),
                                   model()->index(last, 0, rootIndex()));
    selectionModel()->select(selection, command);
}

QRegion RowCardView::visualRegionForSelection(const QItemSelection& selection) const {
    QRegion region;
    const QRect shown = viewport()->rect();
    for (const QItemSelectionRange& range : selection) {
        if (range.parent() != rootIndex() || range.left() > 0) {
            continue;
        }
        const QRect top = visualRect(model()->index(range.top(), 0, rootIndex()));
        const QRect bottom = visualRect(model()->index(range.bottom(), 0, rootIndex()));
        region += top.united(bottom).intersected(shown);
    }
    return region;
}

QModelIndexList RowCardView::selectedIndexes() const {
    return selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
}

void RowCardView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    // Rows paint their whole rectangles on the delegate's background (an opaque
    // viewport): the rest is filled here.
    const bool opaque = viewport()->testAttribute(Qt::WA_OpaquePaintEvent);
    QRegion bare = opaque ? event->region() : QRegion();
    const auto fillBare = qScopeGuard([&] {
        for (const QRect& r : bare) {
            painter.fillRect(r, m_rows->background());
        }
    });
    if (!model() || !laidOut() || m_offsets.count() == 0) {
        return;
    }
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QRect area = event->rect();
    const int total = m_offsets.total();
    const int y = area.top() + verticalOffset();
    if (y >= total) {
        return;
    }
    const QModelIndex current = currentIndex();
    if (m_rows) {
        // Rows at the paint's edges are painted in part: the delegate keeps no
        // picture of them.
        m_rows->setShown(event->region() & viewport()->rect());
    }
    const auto shownDone = qScopeGuard([&] {
        if (m_rows) {
            m_rows->setShown({});
        }
    });
    for (int r = m_offsets.rowAt(std::max(y, 0)); r < m_offsets.count(); ++r) {
        const QModelIndex index = model()->index(r, 0, rootIndex());
        const QRect rect = visualRect(index);
        if (rect.top() > area.bottom()) {
            break;
        }
        QStyleOptionViewItem o = option;
        o.rect = rect;
        o.state |= QStyle::State_Enabled;
        if (index == current && hasFocus()) {
            o.state |= QStyle::State_HasFocus;
        }
        if (selectionModel() && selectionModel()->isSelected(index)) {
            o.state |= QStyle::State_Selected;
        }
        itemDelegateForIndex(index)->paint(&painter, o, index);
        if (m_rows && (o.state & QStyle::State_HasFocus)) {
            m_rows->paintFocus(&painter, rect, index);
        }
        if (opaque) {
            bare -= rect;
        }
    }
}

void RowCardView::scrollContentsBy(int dx, int dy) {
    if (!m_keepPixels) {
        viewport()->scroll(isRightToLeft() ? -dx : dx, dy);
    }
    measureNearRows();
}

void RowCardView::measureNearRows() {
    if (m_measuring || !m_rows || !model() || model()->rowCount() == 0) {
        return;
    }
    m_measuring = true;
    // At the end of the list, it stays there whatever the heights turn out to be.
    QScrollBar* bar = verticalScrollBar();
    const bool atEnd = bar->value() > 0 && bar->value() >= bar->maximum();
    executeDelayedItemsLayout();
    if (atEnd) {
        bar->setValue(bar->maximum());
    }
    const int height = viewport()->height();
    // A few rounds at most: rows measured taller push others out of reach, and
    // rows measured shorter bring others in.
    for (int round = 0; round < 4; ++round) {
        QModelIndex top = indexAt(QPoint(viewport()->width() / 2, 0));
        if (!top.isValid()) {
            top = model()->index(bar->value() >= bar->maximum() ? model()->rowCount() - 1 : 0, 0);
        }
        const int topBefore = visualRect(top).top();
        bool changed = false;
        // Up to a view's height above the top row, and down to a view's height
        // below the view; only rows whose height changed move the others.
        // Rows far from the view may stand at an earlier width's height.
        const auto measure = [&](int r) {
            m_rows->measure(model()->index(r, 0));
            const int h = heightOf(r);
            if (h != m_offsets.height(r)) {
                m_offsets.setHeight(r, h);
                changed = true;
            }
        };
        for (int r = top.row(); r >= 0; --r) {
            if (visualRect(model()->index(r, 0)).bottom() < -height) {
                break;
            }
            measure(r);
        }
        for (int r = top.row() + 1; r < model()->rowCount(); ++r) {
            if (visualRect(model()->index(r, 0)).top() > 2 * height) {
                break;
            }
            measure(r);
        }
        if (!changed) {
            break;
        }
        updateGeometries();
        viewport()->update();
        const QScopedValueRollback<bool> keep(m_keepPixels, true);  // painted anew
        if (atEnd) {
            bar->setValue(bar->maximum());
        } else {
            bar->setValue(bar->value() + visualRect(top).top() - topBefore);
        }
    }
    m_measuring = false;
}
