#pragma once

#include <qcoro/qcorotask.h>
#include <QImage>
#include <QPixmap>
#include <QWidget>

// The first screen: the logo alone. It decides from the stored sign-in state
// where the user lands: the sign-in chooser after 3 seconds when nobody is
// signed in, the dashboard after 3 seconds otherwise; on a phone launched by a
// push message, the message's screen at once, over the splash.
class SplashScreen : public QWidget {
    Q_OBJECT
public:
    explicit SplashScreen(QWidget* parent = nullptr);
    // The 3 seconds have run out (they start at the first paint).
    bool waitIsOver() const { return m_waited; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static constexpr int kLogoSide = 250;  // the logo's painted side

    QCoro::Task<void> initApp();
    QCoro::Task<void> readLogo();
    // Lands on `screen` once the 3-second wait has run out as well.
    void replaceAfterWait(const QString& screen);
    void landWhenReady();

    // The logo is decoded beside the window's showing, not before it (a 512-px
    // PNG takes longer than the window to show), and kept at the size painted.
    QImage m_logoImage;
    QPixmap m_logo;
    bool m_started = false;
    bool m_waited = false;  // the 3 seconds are over
    QString m_destination;  // known once the keychain answered
};
