/*
 * Paints every cart line as a block of fixed height inside one widget: name, price, "Qty : n",
 * round minus and plus buttons and the line's amount, turning taps, arrow keys and +/- keys into
 * minusPressed or plusPressed with the line's id. Each block is rendered once into a pixmap held
 * in m_blocks by line index and reused until its name, price or quantity, the width, the font or
 * the device pixel ratio changes. setLines drops and repaints only the blocks that changed, and
 * paintEvent also lets go of blocks far from view. m_current and m_plusFocused mark the keyboard's
 * button, drawn as a ring over the kept pixmap. The height is the line count times kBlockHeight.
 */
#include "pages/kasir/keranjang/keranjang_lines.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

#include "models/money.h"
#include "pages/kasir/keranjang/keranjang_lines_accessible.h"
#include "widgets/icons.h"
#include "widgets/theme.h"

namespace {
// Diameter of the round minus and plus buttons and width of the "1" between them.
constexpr int kButton = 36;
}  // namespace

KeranjangLines::KeranjangLines(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("keranjangLines"));
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Barang di Keranjang"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Every pixel is painted here (white under the blocks): nothing beneath is
    // painted first, and a changed block repaints alone.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The static initialiser installs the accessibility factory once per process, at the first
    // construction.
    static const bool accessible = [] {
        QAccessible::installFactory(&KeranjangLinesAccessible::factory);
        return true;
    }();
    Q_UNUSED(accessible);
    updateFonts();
    // The widget has no height until setLines gives it lines.
    setFixedHeight(0);
}

void KeranjangLines::setLines(const QList<KeranjangModel>& lines) {
    const bool sameCount = lines.size() == m_lines.size();
    // Only name, price and quantity are compared; a line whose id alone differs keeps its pixmap.
    const auto sameShown = [&](int i) {
        return i < lines.size() && i < m_lines.size() && lines[i].nama == m_lines[i].nama &&
               lines[i].harga == m_lines[i].harga && lines[i].qty == m_lines[i].qty;
    };
    for (auto it = m_blocks.begin(); it != m_blocks.end();) {
        // A block past the new list's end also fails sameShown and is dropped.
        it = sameShown(it.key()) ? std::next(it) : m_blocks.erase(it);
    }
    // Only the blocks that show something else are painted again: a plus
    // changes one line, and the drawer around it stays as it is.
    QRegion changed;
    // The loop covers both lists: going from 3 lines to 5 repaints the new blocks 3 and 4, going
    // from 5 to 3 repaints the old ones.
    const int count = int(qMax(lines.size(), m_lines.size()));
    for (int i = 0; i < count; ++i) {
        if (!sameShown(i)) {
            changed += blockRect(i);
        }
    }
    m_lines = lines;
    // The current line is clamped into the new list: current 4 with 3 lines left becomes 2, and
    // both blocks are repainted; an empty list gives 0.
    const int current = qBound(0, m_current, qMax(0, int(m_lines.size()) - 1));
    if (current != m_current) {
        changed += blockRect(m_current);
        changed += blockRect(current);
        m_current = current;
    }
    // A plus or minus keeps the number of lines: the height stays, and the form
    // around the lines need not be laid out again.
    if (!sameCount) {
        setFixedHeight(int(m_lines.size()) * kBlockHeight);
    }
    update(changed);
}

void KeranjangLines::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        updateFonts();
        // A new font changes every block's text, so all cached pixmaps go.
        m_blocks.clear();
    }
}

void KeranjangLines::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Only a width change invalidates the pixmaps; a height change from setFixedHeight leaves
    // every block's size as it was.
    if (event->oldSize().width() != width()) {
        m_blocks.clear();
    }
}

// The block's three fonts, made once rather than for every block painted.
void KeranjangLines::updateFonts() {
    m_nameFont = font();
    m_nameFont.setPixelSize(20);
    m_nameFont.setBold(true);
    m_bodyFont = font();
    m_bodyFont.setPixelSize(15);
    m_amountFont = m_bodyFont;
    m_amountFont.setBold(true);
}

QSize KeranjangLines::sizeHint() const {
    return QSize(280, int(m_lines.size()) * kBlockHeight);
}

QRect KeranjangLines::blockRect(int line) const {
    return QRect(0, line * kBlockHeight, width(), kBlockHeight);
}

// The row of buttons: "Qty : n" at the left, then minus, "1", plus at the right.
QRect KeranjangLines::minusRect(int line) const {
    const QRect b = blockRect(line);
    // Minus sits 16 + 3 × 36 = 124 pixels in from the right edge, plus 52: with right at 299 they
    // start at x 175 and 247, 66 below the block's top.
    return QRect(b.right() - 16 - kButton * 3, b.top() + 66, kButton, kButton);
}

QRect KeranjangLines::plusRect(int line) const {
    const QRect b = blockRect(line);
    return QRect(b.right() - 16 - kButton, b.top() + 66, kButton, kButton);
}

void KeranjangLines::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(event->rect(), Qt::white);
    // The lines the dirty rectangle touches; last is clamped to the final line, so an empty list
    // gives -1 and paints no block.
    const int first = qMax(0, event->rect().top() / kBlockHeight);
    const int last = qMin(int(m_lines.size()) - 1, event->rect().bottom() / kBlockHeight);
    for (int i = first; i <= last; ++i) {
        p.drawPixmap(blockRect(i).topLeft(), blockPixmap(i));
    }
    // The focus ring is drawn over the kept block: it touches nothing painted
    // after the buttons.
    if (hasFocus() && m_current >= first && m_current <= last) {
        p.setPen(QPen(Theme::focusRing(), 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(
            (m_plusFocused ? plusRect(m_current) : minusRect(m_current)).adjusted(-3, -3, 3, 3));
    }
    // Blocks more than a screen away are let go, so the memory kept stays that
    // of three screens whatever the cart's length.
    const QRect seen = visibleRegion().boundingRect();
    const int top = seen.top() / kBlockHeight;
    const int bottom = seen.bottom() / kBlockHeight;
    // keep is the number of visible blocks, at least 1: with blocks 2 to 5 visible it is 4, and
    // blocks 0 to 9 stay (top - keep is -2).
    const int keep = qMax(1, bottom - top + 1);
    for (auto it = m_blocks.begin(); it != m_blocks.end();) {
        it = (it.key() < top - keep || it.key() > bottom + keep) ? m_blocks.erase(it)
                                                                 : std::next(it);
    }
}

const QPixmap& KeranjangLines::blockPixmap(int line) {
    const qreal ratio = devicePixelRatioF();
    auto it = m_blocks.find(line);
    // A pixmap made at another ratio, as after the window moves to another screen, is drawn again.
    if (it != m_blocks.end() && it->devicePixelRatio() == ratio) {
        return *it;
    }
    const QRect b = blockRect(line);
    // The pixmap has the block's size times the ratio; the translate below lets paintBlock use
    // widget coordinates.
    QPixmap pixmap(b.size() * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(0, -b.top());
    paintBlock(p, line);
    p.end();
    // The reference points into m_blocks, and paintEvent draws it at once, before the map changes.
    return *m_blocks.insert(line, pixmap);
}

void KeranjangLines::paintBlock(QPainter& p, int line) const {
    const KeranjangModel& l = m_lines[line];
    const QRect b = blockRect(line).adjusted(16, 0, -16, 0);
    // An unreadable price, or an amount beyond 64 bits, shows as "-", never as 0
    // or a wrapped number; the drawer then offers no payment.
    const std::optional<QString> harga = m_format.convertText(l.harga);
    const std::optional<qint64> amount = Money::lineAmount(l);

    p.setFont(m_nameFont);
    p.setPen(Qt::black);
    const QRect nameRect(b.left(), b.top() + 10, b.width(), 28);
    p.drawText(nameRect, Qt::AlignCenter,
               QFontMetrics(m_nameFont)
                   .elidedText(l.nama.value_or(QString()), Qt::ElideRight, nameRect.width()));

    p.setFont(m_bodyFont);
    p.drawText(QRect(b.left(), b.top() + 40, b.width(), 22), Qt::AlignLeft | Qt::AlignVCenter,
               harga.value_or(QStringLiteral("-")));

    const QRect minus = minusRect(line);
    const QRect plus = plusRect(line);
    // The quantity text is elided to end 8 pixels before the minus button.
    p.drawText(QRect(b.left(), minus.top(), minus.left() - b.left() - 8, kButton),
               Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(m_bodyFont)
                   .elidedText(QStringLiteral("Qty : ") + l.qty, Qt::ElideRight,
                               minus.left() - b.left() - 8));
    p.setPen(Qt::NoPen);
    p.setBrush(Theme::failure());
    p.drawEllipse(minus);
    p.setBrush(Theme::success());
    p.drawEllipse(plus);
    p.drawPixmap(minus.adjusted(8, 8, -8, -8), Icons::pixmap(Icons::Icon::Minus, Qt::white, 20));
    p.drawPixmap(plus.adjusted(8, 8, -8, -8), Icons::pixmap(Icons::Icon::Plus, Qt::white, 20));
    p.setPen(Qt::black);
    // minus.right() + 1 is exactly the slot between minus and plus, one button wide.
    p.drawText(QRect(minus.right() + 1, minus.top(), kButton, kButton), Qt::AlignCenter,
               QStringLiteral("1"));

    p.setFont(m_amountFont);
    p.drawText(QRect(b.left(), b.top() + 108, b.width(), 24), Qt::AlignRight | Qt::AlignVCenter,
               amount ? m_format.convertIDR(*amount) : QStringLiteral("-"));
    p.setPen(QPen(QColor(0xBD, 0xBD, 0xBD), 1));
    // A grey separator 8 pixels above the block's bottom.
    p.drawLine(b.left(), b.top() + kBlockHeight - 8, b.right(), b.top() + kBlockHeight - 8);
}

void KeranjangLines::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const int line = at.y() / kBlockHeight;
    if (line < 0 || line >= m_lines.size()) {
        return;
    }
    // Only the two button circles' squares react; a press elsewhere in the block does nothing.
    if (minusRect(line).contains(at)) {
        setCurrent(line);
        m_plusFocused = false;
        pressButton(line, false);
    } else if (plusRect(line).contains(at)) {
        setCurrent(line);
        m_plusFocused = true;
        pressButton(line, true);
    }
}

void KeranjangLines::keyPressEvent(QKeyEvent* event) {
    // With no lines, keys go on to the parent unhandled.
    if (m_lines.isEmpty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
        case Qt::Key_Up:
            // setCurrent clamps, so Up on the first line stays there.
            setCurrent(m_current - 1);
            return;
        case Qt::Key_Down:
            setCurrent(m_current + 1);
            return;
        case Qt::Key_Left:
            m_plusFocused = false;
            update(blockRect(m_current));
            return;
        case Qt::Key_Right:
            m_plusFocused = true;
            update(blockRect(m_current));
            return;
        case Qt::Key_Minus:
            pressButton(m_current, false);
            return;
        case Qt::Key_Plus:
            pressButton(m_current, true);
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            // Enter, Return and Space press whichever button has the ring.
            pressButton(m_current, m_plusFocused);
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

void KeranjangLines::setCurrent(int line) {
    // Clamps into 0 to the last line; both old and new blocks are repainted so the ring moves.
    const int next = qBound(0, line, int(m_lines.size()) - 1);
    update(blockRect(m_current));
    m_current = next;
    update(blockRect(m_current));
    // Listeners get the current block's rectangle in widget coordinates.
    emit currentMoved(blockRect(m_current));
}

void KeranjangLines::pressButton(int line, bool plus) {
    // An index outside the list emits nothing.
    if (line < 0 || line >= m_lines.size()) {
        return;
    }
    const QString id = m_lines[line].id;
    if (plus) {
        emit plusPressed(id);
    } else {
        emit minusPressed(id);
    }
}

void KeranjangLines::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // The ring is drawn only with focus, so gaining or losing it repaints the current block.
    update(blockRect(m_current));
}

void KeranjangLines::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update(blockRect(m_current));
}
