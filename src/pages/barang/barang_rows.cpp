/*
 * Builds the product rows that catalogue lists share: the photo circle with the name and barcode,
 * price formatting, and the size estimates for rows far from the view. The store id is read from
 * the session cache once, at construction, and every photo address is built from it.
 */
#include "pages/barang/barang_rows.h"

#include <QListView>

#include "apiservice/api.h"
#include "apiservice/session_store.h"
#include "models/format_rupiah.h"
#include "widgets/paged_list.h"
#include "widgets/row_photos.h"

BarangRows::BarangRows(QObject* parent)
    : QObject(parent),
      m_idToko(SessionStore::instance().cachedValue(Keys::idToko).value_or(QString())) {}

void BarangRows::attach(PagedListView* list) {
    // Needs the built list, since the loader is made on its view and handed to its delegate.
    m_photos = new RowPhotos(list->listView());
    list->delegate()->setPhotos(m_photos);
}

RowCard BarangRows::card(const ResultBarangModel& row) const {
    RowCard card;
    card.photoCircle = true;
    card.photo = photoUrl(row);
    card.lines = {{row.nama.value_or(QString()), RowCard::Style::Title, 2},
                  {row.barcode, RowCard::Style::Subtitle, 6}};
    return card;
}

void BarangRows::outline(const ResultBarangModel& row, RowCardOutline& outline) {
    // Only lengths are kept; a missing name counts as 0 characters.
    outline.lines = {{RowCard::Style::Title, 2, row.nama ? row.nama->size() : 0},
                     {RowCard::Style::Subtitle, 6, row.barcode.size()}};
}

QUrl BarangRows::photoUrl(const ResultBarangModel& row) const {
    // No photo name, an empty one, or no store id all give an empty address, so the circle gets no
    // photo.
    if (!row.photo || row.photo->isEmpty() || m_idToko.isEmpty()) {
        return {};
    }
    // Each part one path segment: a name with "/", "?" or "#" stays a name.
    return QUrl(Api::imageAddress(QStringLiteral("images/barang/"), {m_idToko, *row.photo}));
}

QString BarangRows::price(const QString& text) {
    // A text that does not convert is shown unchanged.
    return FormatRupiah().convertText(text).value_or(text);
}

qsizetype BarangRows::priceLength(const QString& text) {
    return FormatRupiah::convertedTextLength(text).value_or(text.size());
}
