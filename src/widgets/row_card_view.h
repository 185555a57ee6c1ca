#pragma once

#include <QListView>
#include <QTimer>

#include "widgets/row_offsets.h"

class RowCardDelegate;

// The list view of the rows: one column of rows, each as wide as the view, at
// the height the delegate gives (RowCardDelegate::rowHeight). Its own layout in
// place of QListView's, which places every row again on each change. Before rows
// are painted, those in view and a view's height around them are measured,
// keeping the row at the top (or the end of the list, when it is there) in place
// if heights change. With a delegate that has a background, the view paints
// every pixel of its viewport: what lies beneath is not painted first.
class RowCardView : public QListView {
    Q_OBJECT
public:
    explicit RowCardView(QWidget* parent = nullptr);
    void setRowDelegate(RowCardDelegate* delegate);
    void doItemsLayout() override;
    void reset() override;

    QRect visualRect(const QModelIndex& index) const override;
    QModelIndex indexAt(const QPoint& point) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    // A row measured at another height than it was laid out at.
    void rowHeightChanged(int row);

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
    void layoutRows();
    void measureNearRows();
    void layoutFarRows();  // rows left at an earlier width's heights
    void relayoutLater();
    bool laidOut() const;  // runs a pending layout first
    int heightOf(int row) const;
    int contentHeight() const;                                 // the rows and the room under them
    int scrollStep(const QRect& rect, ScrollHint hint) const;  // by how much to scroll to show it

    RowCardDelegate* m_rows = nullptr;
    RowOffsets m_offsets;
    int m_width = 0;      // the width rows were laid out at
    bool m_stale = true;  // rows changed in ways only a full layout follows
    bool m_measuring = false;
    bool m_keepPixels = false;  // a scroll that the viewport's next paint shows
    static constexpr int kFarRowsAfterMs = 200;  // after the last change of width
    QTimer m_farRows;
    int m_passes = 0;  // layout passes run
};
