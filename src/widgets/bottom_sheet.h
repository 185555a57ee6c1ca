#pragma once

#include "widgets/overlay.h"

// A sheet that rises from the bottom of the window: white, its upper corners
// rounded with radius 16. Its content decides when it closes; a tap on the dimmed
// area above it or the back action dismisses it, so a cancelled choice never
// traps the user.
class BottomSheet : public Overlay {
    Q_OBJECT
public:
    explicit BottomSheet(QWidget* content);
    QWidget* content() const { return m_content; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QRect sheetRect() const;
    QWidget* m_content;
};
