#pragma once

#include <QPushButton>
#include <functional>

// One entry of the side menu: white text on the menu's colour, a darker ground
// and bold text for the screen shown, a light ground when hovered (its text
// and icon then dark pink) and a lighter one when focused. It paints itself:
// twenty entries with a style sheet each held about a megabyte of style
// objects for the whole session.
class MenuEntry : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(bool current READ isCurrent WRITE setCurrent)
public:
    // The label starts `textLeft` from the left edge and stops `textRight`
    // short of the right one.
    MenuEntry(int textLeft, int textRight, QWidget* parent = nullptr);

    // The entry of the screen shown.
    void setCurrent(bool current);
    bool isCurrent() const { return m_current; }

    QSize sizeHint() const override;

    // The colour of the text and the icon as the entry stands now.
    QColor foreground() const;
    // The icon beside the text (a child of the entry) takes the foreground:
    // `recolour` is called with it now and whenever it changes.
    void setIconColour(std::function<void(const QColor&)> recolour);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The light ground of an entry under the pointer (focus shows over it).
    bool lightGround() const;
    void showForeground();

    int m_textLeft;
    int m_textRight;
    bool m_current = false;
    std::function<void(const QColor&)> m_recolour;
    QColor m_iconColour;
};
