#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QImage>
#include <QList>
#include <QStyledItemDelegate>

#include "models/cabang_model.h"

// The branches of the store, with the photo of each once it has loaded.
class CabangListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        AlamatRole = Qt::UserRole + 1,  // "Alamat : ..."
        PhoneRole,                      // "Phone : ..."
        EmailRole,                      // "Email : ..."
        AkunRole,                       // "Akun : Aktif" or "Akun : Nonaktif"
        PhotoRole,                      // the loaded photo; a null image while none
    };

    explicit CabangListModel(QObject* parent = nullptr);

    // Replaces every row and loads the photos from `imageBase` + "images/toko/".
    void setRows(QList<CabangModel> rows);
    const QList<CabangModel>& rows() const { return m_rows; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<CabangModel> m_rows;
    QHash<int, QImage> m_photos;  // by row
    int m_generation = 0;         // photos of replaced rows are dropped
};

// One branch as a white card: its photo in a light pink circle, its name and
// the lines of address, phone, e-mail and account state.
class CabangCardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
