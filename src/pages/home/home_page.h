#pragma once

#include <QList>
#include <QPointer>
#include <optional>

#include "apiservice/repository.h"
#include "models/format_rupiah.h"
#include "widgets/scaffold.h"

class BadgedIcon;
class CircleImage;
class PercentGauge;
class QLabel;
class QPushButton;
class WrappedLabel;
struct PushMessage;

// The dashboard, where every sign-in lands. When it first shows it runs its ten
// start checks side by side (store record, version on phones, unread counts,
// the signed-in guard, due store credit and payables, push messaging on phones,
// the PPOB transaction token) and shows what has arrived so far.
class HomePage : public Scaffold {
    Q_OBJECT
public:
    explicit HomePage(QWidget* parent = nullptr);

    // What the start checks have applied so far.
    struct State {
        bool tokoArrived = false;
        QString photo;
        QString storageUsedText;
        QString storageLimitText;
        double storageUsed = 0;
        double storageLimit = 0;
        QString statusToko;
        QString statusAkun;
        QString saldoPpob;  // formatted
        std::optional<QString> pinPpob = QString();
        QString versi;
        QString notificationCount;
        QString messageCount;
        QString dueKasbon;
        QString dueHutang;
        std::optional<QString> pushToken;
        bool trxTokenAnswered = false;  // the transaction token's reply was handled
    };
    const State& state() const { return m_state; }
    bool tokoArrived() const { return m_state.tokoArrived; }
    bool trxTokenAnswered() const { return m_state.trxTokenAnswered; }

    // The store photo's address on the image host.
    QString photoAddress() const;

private:
    void buildContent();
    void startChecks();
    void getToko();
    void getVersi();
    void getjumlahNotifikasi();
    void getjumlahPesan();
    void getUsername();
    void getjumlahjatuhtempo(bool kasbon);
    void getNotifikasi();
    void getTokenNotifikasi();
    void getTrxToken();
    void isNonaktif();
    void showPushNotification(const PushMessage& message);
    void openRoute(const PushMessage& message);

    void refresh();
    void openTile(const QString& tile);
    void changePhoto();
    void uploadFile(const QString& path);

    Repository m_repository;
    FormatRupiah m_formatRupiah;
    State m_state;

    BadgedIcon* m_notificationBadge = nullptr;
    BadgedIcon* m_messageBadge = nullptr;
    CircleImage* m_photo = nullptr;
    QLabel* m_statusToko = nullptr;
    QLabel* m_statusAkun = nullptr;
    QPushButton* m_saldo = nullptr;
    WrappedLabel* m_storage = nullptr;
    PercentGauge* m_gauge = nullptr;
};
