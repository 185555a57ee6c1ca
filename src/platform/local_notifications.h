#pragma once

#include <qcoro/qcorotask.h>
#include <QColor>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

struct NotificationChannel {
    QString key;
    QString name;
    QString description;
    QColor defaultColor;
    QColor lightColor;
    bool highImportance = true;
    bool sound = true;
    bool onlyAlertOnce = true;
    bool groupAlertChildren = true;
    bool privateOnLockScreen = true;
};

struct NotificationAction {
    QString key;
    QString label;
    QColor color;
};

struct LocalNotification {
    int id = -1;  // -1 leaves the choice of the id to the facility
    QString channelKey;
    QString title;
    QString body;
    QMap<QString, QString> payload;
    QString largeIcon;
    bool bigTextLayout = true;
    QList<NotificationAction> actions;
};

// Local notifications with one channel and a stream of tapped notifications.
// On a desktop nothing is posted and nothing is ever tapped.
class LocalNotifications : public QObject {
    Q_OBJECT
public:
    virtual QCoro::Task<bool> initialize(NotificationChannel channel, bool debugMode) = 0;
    virtual QCoro::Task<bool> show(LocalNotification notification) = 0;

    static LocalNotifications& instance();
    static void setInstance(LocalNotifications* notifications);  // tests; not owned

Q_SIGNALS:
    // A notification or one of its action buttons was tapped.
    void tapped(const QMap<QString, QString>& payload, const QString& actionKey);
};
