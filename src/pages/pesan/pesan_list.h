#pragma once

#include <QAbstractListModel>
#include <QDate>
#include <QHash>
#include <QImage>
#include <QListView>
#include <QSet>
#include <QStyledItemDelegate>

#include "models/pesan_model.h"

// The rows of the support chat: a header for each day (in local time), then that
// day's messages in the order the server sent them; days run from the oldest at
// the top to the newest at the bottom.
class PesanListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum class Kind { Header, Text, Photo };
    enum Role {
        KindRole = Qt::UserRole + 1,
        KeyRole,          // stable across polls: "day:<date>" or "pesan:<id>"
        HeaderRowRole,    // the row of the header of the row's day
        FromSupportRole,  // bool
        SeenRole,         // bool: support has seen it
        PhotoAddressRole,
        PhotoRole,  // QImage: the square picture, null until it has arrived
    };

    explicit PesanListModel(QObject* parent = nullptr);

    // Replaces the conversation. `imageBase` ends with "/"; `idToko` names the
    // store whose photo folder the pictures are in.
    void setMessages(const QList<PesanModel>& messages, const QString& imageBase,
                     const QString& idToko, const QString& supportEmail);
    const QList<PesanModel>& messages() const { return m_messages; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // A message is a photo when its text names a jpg or png file, wherever in it.
    static bool isPhoto(const QString& pesan);
    // The picture's address on the image host; the file name is one path segment.
    static QString photoAddress(const QString& imageBase, const QString& idToko,
                                const QString& pesan);
    static constexpr int kPhotoSide = 160;

private:
    struct Row {
        Kind kind = Kind::Header;
        QDate day;
        int message = -1;
        int header = 0;
    };
    void requestPhoto(const QString& address) const;
    void photoArrived(const QString& address, const QImage& image);

    QList<PesanModel> m_messages;
    QList<Row> m_rows;
    QString m_imageBase;
    QString m_idToko;
    QString m_supportEmail;
    // Squared pictures by address; kept across polls so the list does not flicker.
    QHash<QString, QImage> m_photos;
    mutable QSet<QString> m_requested;  // asked for once per chat
};

// Paints the rows: the day's date in a small grey card, text bubbles on their
// sender's side with a tick, and photos in a raised card.
class PesanDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // The rows are as wide as the view's viewport.
    explicit PesanDelegate(QAbstractItemView* view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The part of a row that a tap acts on (bubble, photo or date card), within option.rect.
    QRect bubbleRect(const QStyleOptionViewItem& option, const QModelIndex& index) const;

    // A text bubble is at most this share of the list's width.
    static constexpr double kMaxBubbleShare = 0.8;

private:
    QAbstractItemView* m_view;
};

// The chat's list: laid out from the bottom, the topmost day's header pinned in a
// band above the rows while scrolling (never over a message), and kept at the
// newest end while it is there.
class PesanListView : public QListView {
    Q_OBJECT
public:
    explicit PesanListView(QWidget* parent = nullptr);

    // Replaces the rows through `replace`, keeping what the user looks at: the
    // newest end if the list was there, otherwise the row at the top, to the pixel.
    template <typename F>
    void replaceRows(F replace) {
        const Anchor a = anchor();
        m_replacing = true;
        replace();
        restore(a);
        m_replacing = false;
    }
    void scrollToNewestEnd();
    bool isAtNewestEnd() const { return m_atEnd; }

    // In viewport coordinates; empty for rows without one.
    QRect bubbleRect(const QModelIndex& index) const;
    // The header pinned above the rows, and where, in viewport coordinates (the
    // band above the viewport's top); invalid while the list does not scroll or
    // the topmost day's own header is in full view.
    QModelIndex pinnedHeader(QRect* where = nullptr) const;
    // The row at a height of the viewport, whatever the horizontal position.
    QModelIndex rowAt(int y) const;

Q_SIGNALS:
    void tapped(const QModelIndex& index);

protected:
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;
    void doItemsLayout() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    struct Anchor {
        QString key;
        int offset = 0;
        bool atEnd = true;
    };
    Anchor anchor() const;
    void restore(const Anchor& anchor);
    QModelIndex tappableAt(const QPoint& pos) const;
    int bandHeight() const;
    void paintBand(QWidget* band);

    bool m_atEnd = true;
    bool m_replacing = false;
    bool m_fitting = false;
    int m_layoutWidth = -1;     // the viewport width the rows were laid out for
    QWidget* m_band = nullptr;  // holds the pinned header while the rows scroll
    QPersistentModelIndex m_pressed;
};
