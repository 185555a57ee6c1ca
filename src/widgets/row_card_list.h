#pragma once

#include <QWidget>

class PagedListModel;
class RowCardDelegate;
class RowCardView;

// A short list filled once (the amounts, the channels, the banks): the paged
// list's row cards in a column that scrolls, without paging, search or pull.
// The rows come from a PagedRowsModel the screen fills; a tap on a row (or
// Enter or Space on the focused one) is `tapped`.
class RowCardList : public QWidget {
    Q_OBJECT
public:
    // Takes `model`.
    explicit RowCardList(PagedListModel* model, QWidget* parent = nullptr);

    RowCardView* view() const { return m_view; }
    RowCardDelegate* delegate() const { return m_delegate; }

Q_SIGNALS:
    void tapped(int row);

private:
    RowCardView* m_view;
    RowCardDelegate* m_delegate;
};
