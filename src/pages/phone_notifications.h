#pragma once

#include <qcoro/qcorotask.h>
#include <QList>
#include <QMap>
#include <QString>

#include "platform/local_notifications.h"

// Local notifications of phones: the channel "alerts", the routing of tapped
// notifications by their payload's "navigate", and the three information
// notifications of the periodic background task. Nothing here posts anything on
// a desktop, whose notification facility posts nothing.
class NotificationawesomePage {
public:
    static NotificationChannel channel();

    // Sets up the channel and listens to tapped notifications from then on.
    static QCoro::Task<void> initializeNotification();
    static QCoro::Task<bool> showNotification(QList<NotificationAction> actionButtons, QString body,
                                              QMap<QString, QString> payload, QString title);

    // The screen a tap opens: a screen name, or empty for none.
    static QString screenFor(const QMap<QString, QString>& payload);
    // Pushes that screen on the application's navigator, if it exists yet.
    static void routeTap(const QMap<QString, QString>& payload);

    static NotificationAction selengkapnya();
};

// The periodic task's dispatcher: each due run posts the three information
// notifications in order, without waiting for them, and reports success.
bool callback(const QString& taskName);

void notifInformasi();
void notifInformasikasir();
void notifInformasippob();
