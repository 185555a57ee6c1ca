#pragma once

#include <qcoro/qcorotask.h>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <optional>

// A push message: an optional notification part (title and body) and data.
struct PushMessage {
    bool hasNotification = false;
    QString title;
    QString body;
    QVariantMap data;  // "page" names the route to open
};

// Push messaging. Phones have it; on a desktop nothing is ever delivered and
// nothing is asked of any service.
class PushMessaging : public QObject {
    Q_OBJECT
public:
    virtual QCoro::Task<void> initialize() = 0;
    // Obtains the messaging instance; asks the user for nothing.
    virtual QCoro::Task<void> requestPermission() = 0;
    // The message whose notification launched the program, if any.
    virtual QCoro::Task<std::optional<PushMessage>> initialMessage() = 0;
    // The device's push token, absent when there is none.
    virtual QCoro::Task<std::optional<QString>> token() = 0;

    static PushMessaging& instance();
    static void setInstance(PushMessaging* messaging);  // tests; not owned

Q_SIGNALS:
    void foregroundMessage(const PushMessage& message);
    void openedFromBackground(const PushMessage& message);
};
