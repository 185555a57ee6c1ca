#pragma once

#include <QPointer>

#include "widgets/receipt_background.h"

class ImageRequest;
class QColor;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The paper of the receipt screens: a scrolling column over the paper picture,
// with an empty band at its top (the paper's torn edge), the store logo under
// it, then the screen's own lines and its buttons. The paper shows through all
// of them.
class ReceiptPaper : public ReceiptBackground {
    Q_OBJECT
public:
    explicit ReceiptPaper(QWidget* parent = nullptr);

    QLabel* logo() const { return m_logo; }
    // Adds a widget below the logo and what was added before.
    void add(QWidget* widget);
    // One line of the receipt: black, centred, wrapping, shown as plain text.
    static QLabel* textLine(const QString& text = {});
    // A filled button under the lines, 10 below the one before it.
    QPushButton* addButton(const QString& text, const QColor& color);
    // The band is a share of the screen's height, which the screen passes on
    // as it is resized.
    void fitBand(int screenHeight);
    // Loads the store logo, 100 high; a second address replaces the first, the
    // same one again changes nothing.
    void showLogo(const QString& address);

private:
    QVBoxLayout* m_column = nullptr;
    QWidget* m_band = nullptr;
    QLabel* m_logo = nullptr;
    QPushButton* m_lastButton = nullptr;
    QString m_logoShown;
    QPointer<ImageRequest> m_logoRequest;
};
