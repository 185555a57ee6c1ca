#pragma once

#include <QFont>
#include <QHash>
#include <QList>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <memory>
#include <vector>

#include "widgets/block_array.h"
#include "widgets/row_card.h"

class QListView;
class QTextLayout;
class PagedListModel;
class RowPhotos;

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
    // The keyboard's mark on the row at `rect` (the view's current row while it
    // has the focus): a ring around the card, over whatever was painted.
    void paintFocus(QPainter* painter, const QRect& rect, const QModelIndex& index) const;

    // Paints and loads the photos of rows with a photo circle.
    void setPhotos(RowPhotos* photos) { m_photos = photos; }

    // Room under the last row (for a floating button over the list): the view
    // scrolls that far past it. No row's height holds it, so a next page
    // changes no row already shown.
    void setBottomPadding(int pixels) { m_bottomPadding = pixels; }
    int bottomPadding() const { return m_bottomPadding; }
    // The font of a numbered row's number (RowNumber).
    QFont numberFont() const { return m_numberFont; }

    // The opaque colour the rows stand on. Once set, every row paints its whole
    // rectangle, and a painted row is kept as a picture on that colour while it
    // stays in view (rows of about two views at most), painted again only when
    // its card, size or photo changed. Set before RowCardView::setRowDelegate.
    void setBackground(const QColor& color);
    QColor background() const { return m_background; }

    // What the view's present paint shows, in viewport coordinates (empty: all
    // of every row). A row it shows only in part is painted where it shows and
    // not kept as a picture: an edge strip (the loading strip gone, a wheel
    // step) would otherwise cost a whole row's picture for a few lines.
    void setShown(const QRegion& region) const { m_shown = region; }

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
    // Paints the row at `rect` (its card's back too when `withBack`); false
    // while its photo is still on its way. Texts wholly outside `shown` (in the
    // row's coordinates, empty for all) are left out.
    bool paintCard(QPainter* p, const RowCard& card, const RowCardGeometry& g, const QRect& rect,
                   int row, bool withBack, const QRect& shown = {}) const;
    // A row's picture before its texts: the background and the card's back.
    const QPixmap& blankRow(const QSize& pixels, qreal dpr, const QRect& card) const;
    void keepPicture(int row, const RowCard& card, const QPixmap& picture) const;
    QPixmap sparePicture(const QSize& pixels) const;
    void forgetPictures() const;
    void paintCardBack(QPainter* p, const QRect& card) const;
    // The part of a card paintCardBack() fills opaque white; empty when it
    // draws the card whole.
    static QRect cardFace(const QRect& card);
    class Measure;
    // A line's text wrapped within `rect`, as laid out before where it was.
    void drawText(QPainter* p, const QRect& rect, const RowCard::Line& line,
                  Measure& measure) const;

    static constexpr size_t kBadgeMeasure = 3;  // after the three line styles

    QListView* m_view;
    const PagedListModel* m_model;
    mutable std::vector<Measure> m_measures;
    QFont m_numberFont;
    mutable int m_scrollBarExtent = -1;
    int m_bottomPadding = 0;
    RowPhotos* m_photos = nullptr;
    int m_fixedWidth = 0;                  // while held
    mutable BlockArray<Cached> m_heights;  // by row; grows without copying
    mutable QHash<QString, QPixmap> m_icons;
    // Texts laid out, by measure, width (0: on one line) and text: those of
    // the rows of a few views.
    static constexpr qsizetype kTexts = 1024;
    mutable QHash<QString, std::shared_ptr<QTextLayout>> m_texts;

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
    // Rows painted without a picture, at the size they were painted: the next
    // paint at that size keeps one. A few views of rows at most.
    static constexpr qsizetype kDirect = 512;
    mutable QHash<int, QSize> m_direct;
    mutable qint64 m_picturePixels = 0;
    // Pictures let go, for the next rows: rows of a list are mostly of one size,
    // and a large picture is not given back and asked for again each time.
    static constexpr qsizetype kSpares = 8;
    mutable QList<QPixmap> m_spares;
    // Blank rows by size, the card's back drawn once for each.
    struct Blank {
        QRect card;
        QPixmap pixmap;
        quint64 used = 0;
    };
    static constexpr qsizetype kBlanks = 4;
    mutable QList<Blank> m_blanks;
    mutable quint64 m_paints = 0;
    mutable QRegion m_shown;
};
