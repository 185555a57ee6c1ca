#pragma once

#include <QPointer>
#include <QWidget>

class Navigator;

// The application window: titled after the screen on top, the pink theme, the one navigator
// (reachable from anywhere as Navigator::global()) with the splash as its first
// screen, and the named routes of the page registry.
class MyApp : public QWidget {
    Q_OBJECT
public:
    MyApp();
    static Navigator* navigatorKey();
    Navigator* navigator() const { return m_navigator; }

    // Application-wide set-up that does not need a window: names, locale and
    // translations, style, the shared thread pool's size. Done before any widget
    // is made: a widget takes its locale as it is made.
    static void prepareToolkit();

    // "<screen> — Sorvina", or "Sorvina" for a screen without a title or one
    // titled "Sorvina".
    static QString titleFor(const QString& screenTitle);

private:
    void followTopScreen();

    Navigator* m_navigator;
    QPointer<QWidget> m_titledScreen;
};
