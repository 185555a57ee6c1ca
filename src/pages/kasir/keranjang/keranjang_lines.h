#pragma once

#include <QHash>
#include <QList>
#include <QPixmap>
#include <QWidget>

#include "models/format_rupiah.h"
#include "models/keranjang_model.h"

// The cart's lines as one painted column of equal blocks: the name, the unit
// price, "Qty : " with the quantity as sent between a red minus and a green
// plus around a fixed "1", the line amount and a divider. A cart may hold
// hundreds of lines: only the blocks in view are painted, and no widget is made
// per line. The keyboard reaches the buttons too: Up and Down choose a line,
// "-" and "+" (or Enter on the focused button, Left and Right to move between
// them) press them.
class KeranjangLines : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBlockHeight = 156;

    explicit KeranjangLines(QWidget* parent = nullptr);

    void setLines(const QList<KeranjangModel>& lines);
    const QList<KeranjangModel>& lines() const { return m_lines; }

    // Where a line's buttons stand, in this widget's coordinates.
    QRect minusRect(int line) const;
    QRect plusRect(int line) const;
    QRect blockRect(int line) const;
    int currentLine() const { return m_current; }
    // What a click on a line's minus or plus does.
    void pressButton(int line, bool plus);

    QSize sizeHint() const override;

signals:
    void minusPressed(const QString& id);
    void plusPressed(const QString& id);
    // The keyboard chose another line: the scroll area brings it into view.
    void currentMoved(const QRect& block);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void paintBlock(QPainter& p, int line) const;
    const QPixmap& blockPixmap(int line);
    void setCurrent(int line);
    void updateFonts();

    QList<KeranjangModel> m_lines;
    FormatRupiah m_format;
    QFont m_nameFont;
    QFont m_bodyFont;
    QFont m_amountFont;
    // The blocks as last painted, by line: a plus repaints the view with one
    // line changed, and shaping and eliding every text in view again would be
    // most of the paint. Only lines near the view are kept; a changed line,
    // width, font or pixel ratio drops them.
    QHash<int, QPixmap> m_blocks;
    int m_current = 0;
    bool m_plusFocused = true;
};
