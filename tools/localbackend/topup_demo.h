#pragma once
// The balance top-ups' fixed data and how a new one is made, shared by the
// routes and the demo seed.

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace localbackend {

struct State;

namespace TopupDemo {

inline constexpr int kAmounts[] = {50000, 100000, 200000, 300000, 500000, 1000000};

inline constexpr std::pair<const char*, const char*> kBankAccounts[] = {
    {"BCA", "1234567890"}, {"BNI", "0987654321"}, {"MANDIRI", "1300012345678"}};

struct Channel {
    QString nama;
    QString biaya;  // the fee as the backend stores it
    QString jenis;  // "nominal" or "persen"
    enum class Pays { Qr, Link, VirtualAccount } pays;
};
QList<Channel> channels();
std::optional<Channel> channel(const QString& nama);

// A QR code of the text as a PNG picture.
QByteArray qr(const QString& text);

// Adds a gateway bill of the store with a new order id ("ORD-20240510-0007"):
// its QR picture on the image host, its payment link or its virtual account.
QJsonObject gatewayBill(State& state, int store, const Channel& channel, const QString& total,
                        const QDateTime& at, const QString& status);
// Adds a bank-transfer top-up with a new order id; the proof's file name is
// made from it with `suffix`.
QJsonObject manualTopup(State& state, int store, const QString& bank, const QString& tagihan,
                        const QString& berita, const QDateTime& at, const QString& status,
                        const QString& suffix);

}  // namespace TopupDemo
}  // namespace localbackend
