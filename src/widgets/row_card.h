#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QListView>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QUrl>
#include <QVarLengthArray>
#include <optional>
#include <vector>

#include "widgets/icons.h"

class QListView;
class PagedListModel;
class RowPhotos;
class RowCardDelegate;

// Row tops as running sums of the row heights (a Fenwick tree): a row's top,
// the row at a height, one row's change and rows added at the end all cost
// O(log rows), so a list that grows by pages never lays out its old rows again.
class RowOffsets {
public:
    void assign(std::vector<int> heights);
    void append(int height);
    void setHeight(int row, int height);
    void clear() { assign({}); }

    int count() const { return int(m_heights.size()); }
    int height(int row) const { return m_heights[size_t(row)]; }
    int top(int row) const;  // the sum of the heights above the row
    int total() const { return top(count()); }
    // The row that covers `y` (0 <= y < total()).
    int rowAt(int y) const;

private:
    std::vector<int> m_heights;
    std::vector<int> m_tree;  // 1-based; m_tree[i] sums rows (i - lowbit(i), i]
};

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
    using QListView::QListView;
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
    void relayoutLater();
    bool laidOut() const;  // runs a pending layout first
    int heightOf(int row) const;

    RowCardDelegate* m_rows = nullptr;
    RowOffsets m_offsets;
    int m_width = 0;      // the width rows were laid out at
    bool m_stale = true;  // rows changed in ways only a full layout follows
    bool m_measuring = false;
    int m_passes = 0;  // layout passes run
};

// A button painted at the right end of a row. Its name identifies it to the
// list's action handler and is its tooltip.
struct RowAction {
    Icons::Icon icon = Icons::Icon::Edit;
    QColor color;
    QString name;

    static inline const QString kEdit = QStringLiteral("Edit");
    static inline const QString kDelete = QStringLiteral("Hapus");
    // The row's radio button (RowCard::radio).
    static inline const QString kChoose = QStringLiteral("Pilih");

    static RowAction edit();                     // the blue pencil
    static RowAction remove();                   // the red bin
    static RowAction copy(const QString& name);  // the blue copy icon
    // The blue outlined eye: opens what stands behind a row (a sale's receipt).
    static inline const QString kView = QStringLiteral("Lihat");
    static RowAction view();
    // The pencil in amber, where blue already marks the row's eye.
    static RowAction editAmber();

    friend bool operator==(const RowAction&, const RowAction&) = default;
};

// What one row of a list shows: the look is shared (a white card with curved
// corners and a light shadow, 20 px in from the sides, 10 px above and below),
// the content is the list's:
//   [ (o) (n) | lines, one under the other        | actions ]
//             |   badges, centred in boxes        |
// `(o)` is a radio button, when the list lets one row be the chosen one; `(n)`
// is the pink circle with the row's position counted from 1 across all loaded
// pages. Texts are shown as plain text and wrap.
struct RowCard {
    enum class Style {
        Title,     // 16 px, medium, black
        Subtitle,  // 14 px, dark grey
        Caption,   // 12 px, grey
    };
    struct Line {
        QString text;
        Style style = Style::Subtitle;
        int gapAfter = 2;  // pixels below the line

        friend bool operator==(const Line&, const Line&) = default;
    };

    // One row of the list is the chosen one (the shop's active discount): a tap
    // on the button is the action RowAction::kChoose. The model reports it as
    // the row's check state, with `name` as the row's accessible name.
    struct Radio {
        bool checked = false;
        QString name;

        friend bool operator==(const Radio&, const Radio&) = default;
    };
    std::optional<Radio> radio;

    bool numbered = true;
    // The circle shows a photo rather than the number: light pink, with the
    // image at `photo` once loaded (RowPhotos), plain when `photo` is empty.
    bool photoCircle = false;
    QUrl photo;
    QList<Line> lines;
    QStringList badges;  // white text on a blue-grey box, under the lines
    QList<RowAction> actions;

    friend bool operator==(const RowCard&, const RowCard&) = default;
};

// What an estimated height needs of a card: its shape and the lengths of its
// texts, not the texts. A list whose cards cost something to build (amounts
// formatted, addresses joined) gives one (PagedList::outline), so rows far from
// the view never build their card; it must match the card's lines and badges.
// A length is the text's as shown on one line (line breaks are left to the
// measuring once the row comes near the view).
struct RowCardOutline {
    struct Line {
        RowCard::Style style = RowCard::Style::Subtitle;
        int gapAfter = 2;
        qsizetype length = 0;
    };
    bool numbered = true;
    bool radio = false;  // a radio button at the start (RowCard::radio)
    int actions = 0;
    QVarLengthArray<Line, 8> lines;
    QVarLengthArray<qsizetype, 2> badges;
};

// Where the parts of a card stand, relative to the top left of its row.
struct RowCardGeometry {
    int height = 0;
    QRect card;
    QRect radio;
    QRect circle;
    QList<QRect> lines;
    QList<QRect> badges;
    QList<QRect> actions;
    // The width the wrapping texts need to stand on one line each: the height
    // holds for every width from here up.
    int naturalTextWidth = 0;
    // The height were no text to wrap (line breaks of the texts kept).
    int unwrappedHeight = 0;
};

// Paints the rows of a paged list from the RowCard that the model gives for each
// (PagedListModel::CardRole). Measuring a row's texts is most of the cost of a
// row, so only rows shown or about to be are measured (RowCardView asks for
// them); the others get an estimated height from the length of their texts,
// corrected when they come near the view. Heights are kept per row and width,
// so that laying out a long list asks for nothing but cached numbers.
class RowCardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // Rows come from `model` (a PagedListModel), shown in `view`.
    RowCardDelegate(QListView* view, PagedListModel* model);
    ~RowCardDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // sizeHint()'s height, by row: what the view asks for every row of a layout.
    int rowHeight(int row) const;
    std::vector<int> rowHeights() const;  // of every row, in order

    RowCardGeometry geometry(const RowCard& card, int width) const;
    // Measures the row's texts at the current width if its height is still an
    // estimate; true when its height changed.
    bool measure(const QModelIndex& index) const;
    bool isMeasured(const QModelIndex& index) const;
    // The action under a point of the viewport, or an empty text.
    QString actionAt(const QModelIndex& index, const QPoint& viewportPos) const;
    // An action's rectangle in viewport coordinates; empty when the row has none.
    QRect actionRect(const QModelIndex& index, const QString& action) const;

    // Paints and loads the photos of rows with a photo circle.
    void setPhotos(RowPhotos* photos) { m_photos = photos; }

    // Room under the last row (for a floating button over the list).
    void setBottomPadding(int pixels) { m_bottomPadding = pixels; }

    // The opaque colour the rows stand on. Once set, every row paints its whole
    // rectangle, and a painted row is kept as a picture on that colour while it
    // stays in view (rows of about two views at most), painted again only when
    // its card, size or photo changed. Set before RowCardView::setRowDelegate.
    void setBackground(const QColor& color);
    QColor background() const { return m_background; }

    // The width rows are laid out in: the viewport's, less room for a scroll
    // bar even while none shows, so that its coming does not re-wrap every row.
    int layoutWidth() const;
    // Keeps layoutWidth() at its present value until released (one layout pass).
    void holdLayoutWidth(bool hold);

private:
    struct Cached {
        int height = -1;
        int width = 0;       // the layout width it was computed at
        int natural = 0;     // RowCardGeometry::naturalTextWidth
        int fixed = 0;       // the part of the width that is not text
        int unwrapped = 0;   // RowCardGeometry::unwrappedHeight
        bool exact = false;  // measured, not estimated
    };
    RowCard cardOf(const QModelIndex& index) const;
    int cardHeight(int row) const;  // cached
    Cached& cached(const QModelIndex& index) const;
    Cached& cached(int row) const;
    int textWidth(const RowCard& card, int width) const;
    int textWidth(bool numbered, bool radio, qsizetype actions, int width) const;
    // The height of a row from the lengths of its texts, nothing measured.
    Cached estimate(const RowCard& card, int width) const;
    Cached estimate(const RowCardOutline& outline, int width) const;
    QPixmap iconPixmap(const RowAction& action, qreal dpr) const;
    // Paints the row at `rect`; false while its photo is still on its way.
    bool paintCard(QPainter* p, const RowCard& card, const QRect& rect, int row) const;
    void keepPicture(int row, const RowCard& card, const QPixmap& picture) const;
    QPixmap sparePicture(const QSize& pixels) const;
    void forgetPictures() const;
    void paintCardBack(QPainter* p, const QRect& card) const;

    class Measure;
    static constexpr size_t kBadgeMeasure = 3;  // after the three line styles

    QListView* m_view;
    const PagedListModel* m_model;
    mutable std::vector<Measure> m_measures;
    QFont m_numberFont;
    mutable int m_scrollBarExtent = -1;
    int m_bottomPadding = 0;
    RowPhotos* m_photos = nullptr;
    int m_fixedWidth = 0;                   // while held
    mutable std::vector<Cached> m_heights;  // by row
    mutable QHash<QString, QPixmap> m_icons;

    // Rows as painted, on m_background: the card they show, so any change of it
    // (a photo address known later, a text) paints the row anew.
    struct Picture {
        RowCard card;
        QPixmap pixmap;
        quint64 used = 0;
    };
    mutable QPixmap m_cardBack;  // a small card's shadow and face
    QColor m_background;
    mutable QHash<int, Picture> m_pictures;  // by row
    mutable qint64 m_picturePixels = 0;
    // Pictures let go, for the next rows: rows of a list are mostly of one size,
    // and a large picture is not given back and asked for again each time.
    static constexpr qsizetype kSpares = 8;
    mutable QList<QPixmap> m_spares;
    mutable quint64 m_paints = 0;
};
