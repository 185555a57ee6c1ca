#pragma once

#include <QPointer>
#include <QToolButton>

#include "widgets/end_drawer.h"

class BadgedIcon;

// The cart in a cashier screen's title bar, carrying the cart count. A tap on
// a count of exactly "0" says "Keranjang Kosong"; any other (also before the
// count came, or a failed read) slides the cart drawer in from the right.
class CartBadge : public QToolButton {
    Q_OBJECT
public:
    explicit CartBadge(QWidget* parent = nullptr);

    // The count read, or the read's failure text ("gagal", an error text): only
    // a number shows.
    void setCount(const QString& count);
    QString count() const { return m_count; }
    QString shownText() const;
    EndDrawer* drawer() const { return m_drawer; }  // while open

protected:
    // Enter presses it, as Space does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void tapped();

    BadgedIcon* m_icon;
    QString m_count;  // "" until it comes
    QPointer<EndDrawer> m_drawer;
};
