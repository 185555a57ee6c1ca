#pragma once

#include <QPushButton>

// One entry of the side menu: white text on the menu's colour, a darker ground
// and bold text for the screen shown, a light ground when hovered or focused.
// It paints itself: twenty entries with a style sheet each held about a
// megabyte of style objects for the whole session.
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

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_textLeft;
    int m_textRight;
    bool m_current = false;
};
