#pragma once

#include <qcoro/qcorotask.h>
#include <QFuture>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

// The first screen: the logo alone. It decides from the stored sign-in state
// where the user lands: the sign-in chooser after 3 seconds when nobody is
// signed in, the dashboard after 3 seconds otherwise; on a phone launched by a
// push message, the message's screen at once, over the splash.
//
// The logo is in the first frame the window shows, and the screen it lands on is
// built and drawn once while it shows (its fonts, icons and layout ready), so
// that screen takes its place as the 3 seconds end. That screen's opening steps
// (its requests) run when it shows, not before.
class SplashScreen : public QWidget {
    Q_OBJECT
public:
    explicit SplashScreen(QWidget* parent = nullptr);
    // The 3 seconds have run out (they count from the first frame on the screen).
    bool waitIsOver() const { return m_waited; }
    // The logo has been painted on the screen.
    bool logoShown() const { return m_logoShown; }
    // The screen to land on, once it is known and built; null before, and
    // after it has taken the splash's place.
    QWidget* screenAhead() const { return m_ahead; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static constexpr int kLogoSide = 250;  // the logo's painted side
    // How long the logo stands beyond its 3 seconds, whatever the waits' scale.
    static constexpr int kStandBeyondMs = 16;

    QCoro::Task<void> initApp();
    // Builds the screen to land on and lands once the 3-second wait has run out as well.
    void replaceAfterWait(const QString& screen);
    void landWhenReady();

    // Decoded and scaled off the GUI thread beside the window's showing (a
    // 512-px PNG takes about as long as the window to show); the first paint
    // waits for what is left of it.
    QFuture<QImage> m_reading;
    // Kept at the size painted.
    QImage m_logoImage;
    QPixmap m_logo;
    bool m_started = false;
    bool m_counting = false;  // the 3 seconds have begun
    bool m_waited = false;    // the 3 seconds are over
    bool m_logoShown = false;
    QPointer<QWidget> m_ahead;  // the screen to land on, built ahead
};
