#pragma once

#include <QString>

class QPushButton;
class QScrollArea;
class QVBoxLayout;

// The layout every form screen shares (the sign-in road's screens included):
// one column at most 640 pixels wide, centred on a white page that scrolls
// when the window is too short, and one shape for the form's main button.
namespace FormLayout {

constexpr int kMaxWidth = 640;

struct Parts {
    QScrollArea* scroll;  // the screen's content; no stop of the Tab order
    QVBoxLayout* column;  // empty, without margins
};
// The page around the column keeps `margin` free on every side, `top` above
// when given (room for the back arrow of a screen without a title bar).
Parts build(int margin = 20, int top = -1);

// The form's main button ("Simpan", "Login", "Daftar"): a pink pill across the
// column, its text at 20 pixels with 16 pixels above and below it.
QPushButton* mainButton(const QString& text);

}  // namespace FormLayout
