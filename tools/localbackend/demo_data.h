#pragma once
// The records the local backend starts with: stores, their owners and cashiers.

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

namespace localbackend {

struct Account {
    QString email;
    QString password;       // what a person types at sign-in
    QString oauthPassword;  // what the login reply hands out for the token endpoint
    int storeId = 0;
    int kasirId = 0;  // 0 for store owners
    bool isCashier() const { return kasirId != 0; }
};

struct DemoData {
    QList<Account> accounts;
    QMap<int, QJsonObject> stores;  // by store id
    // Unread counts by store id, until the notification and message lists exist.
    QMap<int, int> unreadNotifications;
    QMap<int, int> unreadMessages;
    // The support chat of each store, oldest first, as "pesan/list" sends it.
    QMap<int, QJsonArray> messages;
    int lastMessageId = 0;
    QJsonArray guideTopics;  // as "panduan/list" sends them
};

DemoData seedDemoData();

// A chat message row. `createdAt` is written in UTC with microseconds, as the service does.
QJsonObject messageRow(int id, int storeId, const QString& from, const QString& to,
                       const QString& pesan, int status, int statusAdmin,
                       const QDateTime& createdAt);

}  // namespace localbackend
