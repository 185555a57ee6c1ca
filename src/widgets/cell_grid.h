#pragma once

#include <QColor>
#include <QListView>
#include <functional>

// A grid of equal cells for the rows of a paged list (PagedList::view): a
// number of columns the screen decides, equal gaps between the cells and
// around them, each cell a fixed ratio of width to height. Where a cell stands
// is arithmetic on its row number, so a next page adds rows without laying out
// the others and a frame costs the same at 100 rows as at 100,000. The cells
// are painted by the view's delegate at visualRect(); none is a widget.
class CellGridView : public QListView {
    Q_OBJECT
public:
    explicit CellGridView(QWidget* parent = nullptr);

    // Asked at each layout (a resize): the columns for the current window.
    void setColumnsRule(std::function<int()> rule);
    void setSpacing(int pixels);        // between cells and around them
    void setAspectRatio(double ratio);  // a cell's width / height
    // The opaque colour the cells stand on: the view then paints every pixel
    // of its viewport, the gaps between the cells too, and nothing under it is
    // painted first.
    void setBackground(const QColor& color);

    int columns() const { return m_columns; }
    QSize cellSize() const { return m_cell; }

    void doItemsLayout() override;
    QRect visualRect(const QModelIndex& index) const override;
    QModelIndex indexAt(const QPoint& point) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

protected:
    void scrollContentsBy(int dx, int dy) override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;
    void updateGeometries() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex& index) const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    QModelIndexList selectedIndexes() const override;
    QSize viewportSizeHint() const override;

private:
    void placeCells();  // columns and cell size for the present width
    int rowCount() const;
    int totalHeight() const;
    QRect cellRect(int row) const;  // in content coordinates

    std::function<int()> m_rule;
    int m_spacing = 12;
    double m_ratio = 0.75;
    QColor m_background;
    int m_columns = 1;
    QSize m_cell;
};
