#pragma once

#include <qcoro/qcorotask.h>
#include <QWidget>

// The first screen: the logo alone. It decides from the stored sign-in state
// where the user lands: the sign-in chooser after 3 seconds when nobody is
// signed in, the dashboard after 3 seconds otherwise; on a phone launched by a
// push message, the message's screen at once, over the splash.
class SplashScreen : public QWidget {
    Q_OBJECT
public:
    explicit SplashScreen(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<void> initApp();
    void replaceAfterWait(const QString& screen);

    QPixmap m_logo;
};
