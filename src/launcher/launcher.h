#pragma once

#include <QString>
#include <QWidget>

// The program's first window, shown before the program proper is loaded: the
// splash's white page, painted while the program's libraries (the network,
// the keychain and the rest of the program: the "app" module) load. The
// program then fills this same window with its splash.
class LaunchWindow : public QWidget {
    Q_OBJECT
public:
    explicit LaunchWindow(QWidget* parent = nullptr);

Q_SIGNALS:
    // The first paint is done.
    void firstPainted();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_painted = false;
};

namespace Launcher {

// Shows a LaunchWindow (deleted when closed) and, once it is painted, loads
// the program into it; a program that cannot be loaded is said in a message
// box, and the application quits.
LaunchWindow* launch();

// Loads the "app" module and starts it in `window`: empty, or the reason it
// could not be loaded.
QString start(QWidget* window);

}  // namespace Launcher
