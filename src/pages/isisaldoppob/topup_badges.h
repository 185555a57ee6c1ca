#pragma once

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include "widgets/receipt_background.h"

class QLabel;
class QVBoxLayout;
class ImageRequest;

// The top-up screens' column of badges (filled boxes with white centred text) on
// the paper receipt picture, with the one status colour rule.
namespace TopupBadges {

// "pending" orange; "expire" and "failure" red; anything else, "" included, green.
QColor statusColor(const QString& status);
// Neutral badges are blue-grey; badges that act on a tap pink.
QColor neutral();
QColor acting();

// Whether the address is one the program loads or opens from a server's text:
// http or https with a host.
bool isWebAddress(const QString& address);
// Opens a server's web address outside the program; anything else (a file:
// address, "") opens nothing and "Could not launch " + the address is logged.
void openWebAddress(const QString& address);
// Puts the text on the clipboard, then shows the plain snackbar `confirmation`.
void copy(const QWidget* context, const QString& text, const QString& confirmation);

}  // namespace TopupBadges

// One badge. A badge that acts shows a pointing hand, takes the focus and
// reports a click, a press of Enter or Space as `clicked`.
class Badge : public QWidget {
    Q_OBJECT
public:
    Badge(const QColor& color, bool acts, bool copyIcon = false, QWidget* parent = nullptr);
    void setText(const QString& text);
    QString text() const;
    void setColor(const QColor& color);
    QColor color() const { return m_color; }

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QColor m_color;
    bool m_acts;
    QLabel* m_label;
};

// A picture from the image host, fitted into a box of a fixed height; a tap is
// `clicked`. Only a web address is loaded: no request for "" or a file: address.
class WebPicture : public QWidget {
    Q_OBJECT
public:
    explicit WebPicture(int height, QWidget* parent = nullptr);
    void setAddress(const QString& address);
    QString address() const { return m_address; }
    // A picture read from a file (the chosen proof); replaces any address.
    void setFile(const QString& path);
    const QImage& image() const { return m_image; }
    // Whether a load is on its way or was asked for at all.
    bool requested() const { return m_requested; }
    void setPlaceholder(const QString& text);

Q_SIGNALS:
    void clicked();
    void loaded();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString m_address;
    QImage m_image;
    QString m_placeholder;
    bool m_requested = false;
    QPointer<ImageRequest> m_request;
};

// The receipt paper with a scrolling column, at most 640 wide, centred.
class BadgeColumn : public ReceiptBackground {
    Q_OBJECT
public:
    explicit BadgeColumn(QWidget* parent = nullptr);
    QVBoxLayout* column() const { return m_column; }
    Badge* addBadge(const QString& name, const QColor& color, bool acts = false,
                    bool copyIcon = false);

private:
    QVBoxLayout* m_column;
};
