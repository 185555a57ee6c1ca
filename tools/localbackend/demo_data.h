#pragma once
// The records the local backend starts with: stores, their owners and cashiers.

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
    // A deleted cashier. Accounts are never taken out of the list: tokens name
    // them by their place in it.
    bool removed = false;
    bool isCashier() const { return kasirId != 0; }
};

struct DemoData {
    QList<Account> accounts;
    QMap<int, QJsonObject> stores;  // by store id
    // Unread counts by store id.
    QMap<int, int> unreadNotifications;
    QMap<int, int> unreadMessages;
    // Cashier account records (id, id_toko, nama, phone, email, alamat), in the
    // order they were made; the sign-in of each is in accounts.
    QList<QJsonObject> cashiers;
    int nextKasirId = 1;
    // Notifications of every store, newest first (id, id_toko, nama, deskripsi,
    // order_id_manual, berita_transfer, status, created_at in UTC).
    QList<QJsonObject> notifications;
};

DemoData seedDemoData();

}  // namespace localbackend
