#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include "models/barang_model.h"
#include "widgets/row_card.h"

class PagedListView;
class RowPhotos;

// The product rows the catalogue's lists share (products, stock additions):
// the photo in the light-pink circle, the name, the barcode; each list adds its
// own price and stock lines and its actions. Photo addresses need the signed-in
// store's id, read once when the list opens.
class BarangRows : public QObject {
    Q_OBJECT
public:
    explicit BarangRows(QObject* parent = nullptr);

    // Loads the photos into the circles of `list`'s rows.
    void attach(PagedListView* list);
    RowPhotos* photos() const { return m_photos; }
    // The stored id_toko read at opening; "" when there is none.
    QString idToko() const { return m_idToko; }

    // The circle, the name and the barcode of a row.
    RowCard card(const ResultBarangModel& row) const;
    QUrl photoUrl(const ResultBarangModel& row) const;

    // A price as a row shows it: Rupiah when the text reads as a whole number,
    // otherwise the text as received.
    static QString price(const QString& text);
    // price(text).size(), nothing built.
    static qsizetype priceLength(const QString& text);
    // The outline of card(row)'s lines, for the estimate of rows far from the view.
    static void outline(const ResultBarangModel& row, RowCardOutline& outline);

private:
    QString m_idToko;
    RowPhotos* m_photos = nullptr;
};
