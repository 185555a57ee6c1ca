/*
 * Builds and posts phone notifications on the "alerts" channel and turns taps on them into
 * screens. initializeNotification waits for the channel to be set up before attaching the tap
 * listener, and that listener is connected at most once per process. A tap reads the payload's
 * "navigate" value, asks the page registry for the matching screen name and pushes a new page of
 * it on the global navigator. The background dispatcher posts three fixed information
 * notifications. Each carries the "Selengkapnya" action and a "/home" route, and none is waited
 * for.
 */
#include "pages/phone_notifications.h"

#include <QObject>

#include "apiservice/api.h"
#include "widgets/navigator.h"
#include "widgets/page_registry.h"

NotificationChannel NotificationawesomePage::channel() {
    NotificationChannel c;
    c.key = QStringLiteral("alerts");
    c.name = QStringLiteral("Alerts");
    c.description = QStringLiteral("Notification alerts");
    c.defaultColor = QColor(0x90, 0x50, 0xDD);
    c.lightColor = Qt::white;
    return c;
}

NotificationAction NotificationawesomePage::selengkapnya() {
    return {QStringLiteral("selengkapnya"), QStringLiteral("Selengkapnya"),
            QColor(0xE9, 0x1E, 0x63)};
}

QCoro::Task<void> NotificationawesomePage::initializeNotification() {
    LocalNotifications& facility = LocalNotifications::instance();
    auto initializing = facility.initialize(channel(), true);
    co_await std::move(initializing);
    // Static, so a second call to initializeNotification finds the connection already made and
    // adds no second handler; otherwise one tap would push the screen twice.
    static QMetaObject::Connection listening;
    if (!listening) {
        listening = QObject::connect(
            &facility, &LocalNotifications::tapped,
            [](const QMap<QString, QString>& payload, const QString&) { routeTap(payload); });
    }
}

QCoro::Task<bool> NotificationawesomePage::showNotification(QList<NotificationAction> actionButtons,
                                                            QString body,
                                                            QMap<QString, QString> payload,
                                                            QString title) {
    LocalNotification n;
    n.id = -1;
    // Must match the key channel() declares; any other key would name a channel that was never set
    // up.
    n.channelKey = QStringLiteral("alerts");
    n.title = title;
    n.body = body;
    n.payload = payload;
    n.largeIcon = Api::logoUrl();
    n.bigTextLayout = true;
    n.actions = actionButtons;
    auto showing = LocalNotifications::instance().show(n);
    // The task resolves with whatever the facility reports for this one post.
    co_return co_await std::move(showing);
}

QString NotificationawesomePage::screenFor(const QMap<QString, QString>& payload) {
    // The same five routes as the application's named routes.
    return Pages::routeTarget(payload.value(QStringLiteral("navigate")));
}

void NotificationawesomePage::routeTap(const QMap<QString, QString>& payload) {
    const QString screen = screenFor(payload);
    Navigator* nav = Navigator::global();
    // An empty name means the payload named no known route. A missing navigator means the
    // application's window does not exist yet. In both cases the tap is dropped, not kept for
    // later.
    if (screen.isEmpty() || !nav) {
        return;
    }
    // Pages::create can give null for a name it cannot build, and then nothing is pushed.
    if (QWidget* page = Pages::create(screen)) {
        nav->push(page);
    }
}

namespace {

// Every information notification gets the single "Selengkapnya" action and a payload that routes a
// tap to "/home".
void postInformation(const QString& title, const QString& body) {
    // Not waited for: the task reports success at once.
    QCoro::connect(NotificationawesomePage::showNotification(
                       {NotificationawesomePage::selengkapnya()}, body,
                       {{QStringLiteral("navigate"), QStringLiteral("/home")}}, title),
                   &LocalNotifications::instance(), [](bool) {});
}

}  // namespace

void notifInformasi() {
    // The support phone and email are read from Api each time the text is built.
    postInformation(
        QStringLiteral("informasi"),
        QStringLiteral("Jika Ada Kendala dalam menggunakan aplikasi Sorvina bisa chat WA : ") +
            Api::supportPhone() + QStringLiteral(" / Email : ") + Api::supportEmail() +
            QStringLiteral(" / fitur chat pada aplikasi Sorvina, terimakasih."));
}

void notifInformasikasir() {
    postInformation(
        QStringLiteral("Informasi Kasir"),
        QStringLiteral("Buruan Pakai Sorvina Gratis dengan Fitur Lengkap Kelola (Barang, "
                       "Stok, Karyawan, Cabang, Laporan Keuangan dalam Satu Genggaman) "
                       "Dapatkan Gratis Sekarang!"));
}

void notifInformasippob() {
    postInformation(QStringLiteral("Informasi PPOB"),
                    QStringLiteral("Beli Pulsa/Paket Data/Voucher Game Bayar Listrik, Telkom, BPJS "
                                   "Kesehatan dan Dapatkan Harga Yang Murah Sekarang!"));
}

// The task name is ignored, so every run posts all three notifications. It returns true before any
// of the posts has finished.
bool callback(const QString&) {
    notifInformasi();
    notifInformasikasir();
    notifInformasippob();
    return true;
}
