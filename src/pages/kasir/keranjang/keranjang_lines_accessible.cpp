/*
 * Exposes the painted cart lines to screen readers and UI automation as a list with two button
 * children per cart line: even indexes are the minus and odd indexes the plus. LinesAccessible
 * counts its children from the widget's current lines and makes each LineButton only when it is
 * first asked for. It keeps them by index, registers each with QAccessible and deletes them when
 * it is itself destroyed. A LineButton turns its index into a line and a kind, and reads the name
 * and place of that line from the widget at each call. Its one press action goes through
 * KeranjangLines::pressButton, the same path a click takes. The factory hands out LinesAccessible
 * only for objects of class "KeranjangLines".
 */
#include "pages/kasir/keranjang/keranjang_lines_accessible.h"

#include <QAccessibleWidget>

#include "pages/kasir/keranjang/keranjang_lines.h"

namespace {

// One painted button, named by its line and kind. It holds no line: the line
// it stands for is read afresh from the widget at each question, so a cart
// read again never leaves it pointing at a line that is gone.
class LineButton : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    LineButton(KeranjangLines* lines, int index) : m_lines(lines), m_index(index) {}

    bool isValid() const override { return m_lines && line() < m_lines->lines().size(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        // The native handle of the widget's top-level window; there is none once the widget is
        // gone.
        return m_lines ? m_lines->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(m_lines.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !isValid()) {
            return {};
        }
        // A line without a name still gives a name, "Tambah " or "Kurangi " with nothing after it.
        const QString nama = m_lines->lines()[line()].nama.value_or(QString());
        return (plus() ? QStringLiteral("Tambah ") : QStringLiteral("Kurangi ")) + nama;
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) {
            return {};
        }
        const QRect r = plus() ? m_lines->plusRect(line()) : m_lines->minusRect(line());
        // The button rects are in widget coordinates, and accessibility reports screen
        // coordinates, so only the corner is mapped and the size is kept.
        return QRect(m_lines->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override { return {}; }
    // The action interface is the only extra interface offered, so tools can call the press
    // action.
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        if (name == pressAction() && isValid()) {
            m_lines->pressButton(line(), plus());
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    int line() const { return m_index / 2; }
    bool plus() const { return m_index % 2 == 1; }

    QPointer<KeranjangLines> m_lines;
    int m_index;
};

class LinesAccessible : public QAccessibleWidget {
public:
    explicit LinesAccessible(KeranjangLines* lines) : QAccessibleWidget(lines, QAccessible::List) {}
    ~LinesAccessible() override {
        // Only buttons that were asked for are in the cache, and each one is removed through its
        // registered id.
        for (QAccessibleInterface* b : std::as_const(m_buttons)) {
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(b));
        }
    }

    // Two children per line, so an empty cart has none.
    int childCount() const override { return int(lines()->lines().size()) * 2; }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) {
            return nullptr;
        }
        return button(index);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // A linear walk of the cache, by value; a button never made is not found and gives -1.
        for (auto it = m_buttons.cbegin(); it != m_buttons.cend(); ++it) {
            if (it.value() == child) {
                return it.key();
            }
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint at = lines()->mapFromGlobal(QPoint(x, y));
        const int line = at.y() / KeranjangLines::kBlockHeight;
        if (line < 0 || line >= lines()->lines().size()) {
            return nullptr;
        }
        // A point inside the block but outside both buttons gives no child.
        if (lines()->minusRect(line).contains(at)) {
            return button(line * 2);
        }
        if (lines()->plusRect(line).contains(at)) {
            return button(line * 2 + 1);
        }
        return nullptr;
    }

private:
    KeranjangLines* lines() const { return static_cast<KeranjangLines*>(widget()); }
    // Made on first question and kept with this interface; indexes past the
    // current lines answer as invalid.
    QAccessibleInterface* button(int index) const {
        auto it = m_buttons.find(index);
        if (it == m_buttons.end()) {
            auto* made = new LineButton(lines(), index);
            // Registered before it is cached, so the id that the destructor deletes by always
            // exists.
            QAccessible::registerAccessibleInterface(made);
            it = m_buttons.insert(index, made);
        }
        return it.value();
    }

    mutable QHash<int, QAccessibleInterface*> m_buttons;
};

}  // namespace

namespace KeranjangLinesAccessible {

QAccessibleInterface* factory(const QString& className, QObject* object) {
    // The widget check comes before the static_cast to KeranjangLines.
    if (className == QLatin1String("KeranjangLines") && object && object->isWidgetType()) {
        return new LinesAccessible(static_cast<KeranjangLines*>(object));
    }
    return nullptr;
}

}  // namespace KeranjangLinesAccessible
