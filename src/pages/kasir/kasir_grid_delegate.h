#pragma once

#include <QFont>
#include <QStyledItemDelegate>
#include <QUrl>
#include <functional>

#include "models/barang_model.h"
#include "widgets/paged_list.h"

class RowPhotos;

// Paints one product of the cashier's grid in its cell: a white card, the
// photo (or a pink-tinted box) in its upper third, and below it the name and
// barcode in bold, the price in Rupiah and "Stok " with the stock.
class KasirGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using PhotoUrl = std::function<QUrl(const ResultBarangModel& row)>;

    KasirGridDelegate(const PagedRowsModel<ResultBarangModel>* rows, RowPhotos* photos,
                      PhotoUrl photoUrl, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Where the photo stands in a cell of that rectangle.
    static QRect photoBox(const QRect& cell);

private:
    const PagedRowsModel<ResultBarangModel>* m_rows;
    RowPhotos* m_photos;
    PhotoUrl m_photoUrl;
    QFont m_bold;
    QFont m_plain;
};
