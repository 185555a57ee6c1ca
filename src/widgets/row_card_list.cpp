/*
 * Wraps a fixed list in a scrolling RowCardView inside a background-filled widget, and reports a
 * row chosen by click or by key as `tapped(row)`.
 */
#include "widgets/row_card_list.h"

#include <QScrollBar>
#include <QVBoxLayout>

#include "widgets/paged_list.h"
#include "widgets/painted_look.h"
#include "widgets/row_card_view.h"
#include "widgets/row_keys.h"

namespace {
// One colour for both the widget's window and the delegate's background, so the rows blend into
// the space around them.
const QColor kBackground(0xFA, 0xFA, 0xFA);
}

RowCardList::RowCardList(PagedListModel* model, QWidget* parent) : QWidget(parent) {
    // The widget becomes the model's parent, so the model is deleted along with it.
    model->setParent(this);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kBackground);
    setPalette(pal);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 8);
    m_view = new RowCardView;
    m_view->setObjectName(QStringLiteral("rows"));
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setSelectionMode(QAbstractItemView::NoSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setResizeMode(QListView::Adjust);
    m_view->setWordWrap(true);
    m_view->setMouseTracking(true);
    m_view->setCursor(Qt::PointingHandCursor);
    m_view->viewport()->setAutoFillBackground(false);
    PaintedLook::clear(m_view);
    m_view->setModel(model);
    m_delegate = new RowCardDelegate(m_view, model);
    // This must come before setRowDelegate: that call reads the background to decide whether the
    // viewport is painted as opaque.
    m_delegate->setBackground(kBackground);
    m_view->setRowDelegate(m_delegate);
    m_view->verticalScrollBar()->setSingleStep(24);
    column->addWidget(m_view);
    connect(m_view, &QListView::clicked, this, [this](const QModelIndex& index) {
        // A click below the last row gives an invalid index, so it emits no tap.
        if (index.isValid()) {
            Q_EMIT tapped(index.row());
        }
    });
    // Enter or Space on the focused row: the same tap.
    RowKeys::attach(m_view, [this](int row) { Q_EMIT tapped(row); });
}
