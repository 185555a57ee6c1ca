#pragma once

#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>
#include <QUrl>
#include <functional>

#include "models/barang_model.h"
#include "widgets/paged_list.h"

class CellGridView;
class RowPhotos;

// Paints one product of the cashier's grid in its cell: a white card, the
// photo (or a pink-tinted box) in its upper third, and below it the name and
// barcode in bold, the price in Rupiah and "Stok " with the stock.
class KasirGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // The address of a row's photo; it depends on the file name alone (the
    // store is that of the screen), so it is asked once per file.
    using PhotoUrl = std::function<QUrl(const ResultBarangModel& row)>;

    KasirGridDelegate(const PagedRowsModel<ResultBarangModel>* rows, RowPhotos* photos,
                      PhotoUrl photoUrl, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Where the photo stands in a cell of that rectangle.
    static QRect photoBox(const QRect& cell);

    // The grid of the cashier's home tab over `rows`: four columns on a
    // desktop, two on a phone, each cell painted by this delegate with its
    // photo from store `idToko`'s folder.
    static CellGridView* grid(PagedRowsModel<ResultBarangModel>* rows, const QString& idToko);
    // A cell's texts, one per line, for accessibility: the grid paints them itself.
    static RowCard card(const ResultBarangModel& row);
    RowPhotos* photos() const { return m_photos; }

private:
    // A line as shown at that width, laid out once: cells in view are painted
    // again at every scroll step.
    const QStaticText& line(const QFont& font, int width, const QString& text) const;
    QUrl photoUrl(const ResultBarangModel& row) const;

    const PagedRowsModel<ResultBarangModel>* m_rows;
    RowPhotos* m_photos;
    PhotoUrl m_photoUrl;
    QFont m_bold;
    QFont m_plain;
    mutable QHash<QString, QStaticText> m_lines;
    mutable QHash<QString, QUrl> m_urls;  // by photo file name
};
