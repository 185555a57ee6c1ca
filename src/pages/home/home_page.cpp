/*
 * Builds the dashboard (store photo with a camera badge, tiles, two status lines, a PPOB balance
 * tile and a storage gauge) and drives all of it from one State struct. Each start check fetches
 * one piece asynchronously, writes it into m_state and calls refresh, which redraws every widget
 * from m_state, so replies may arrive in any order. The checks start only on first show, and their
 * callbacks use the page as context. Tile clicks go through openTile. A photo change passes
 * through a warning dialog, a photo sheet and an upload.
 */
#include "pages/home/home_page.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "apiservice/api.h"
#include "apiservice/encryption.h"
#include "apiservice/session_store.h"
#include "models/toko_model.h"
#include "models/versi_model.h"
#include "pages/phone_notifications.h"
#include "pages/record_write.h"
#include "platform/app_version.h"
#include "platform/opener.h"
#include "platform/platform_detail.h"
#include "platform/push_messaging.h"
#include "widgets/alert_dialog.h"
#include "widgets/app_bar.h"
#include "widgets/circle_image.h"
#include "widgets/count_badge.h"
#include "widgets/display_text.h"
#include "widgets/first_focus.h"
#include "widgets/loading_page.h"
#include "widgets/navigator.h"
#include "widgets/page_registry.h"
#include "widgets/painted_look.h"
#include "widgets/percent_gauge.h"
#include "widgets/photo_sheet.h"
#include "widgets/snackbar.h"
#include "widgets/theme.h"
#include "widgets/wrapped_label.h"

namespace {

// Tiles and status lines: white 16-pixel text on a colour, 10-pixel corners,
// 14 pixels of room around the text. A tile's focus shows as a ring at its edge,
// never as the style's dotted rectangle across the label.
constexpr int kTileRadius = 10;
constexpr int kTileText = 16;
constexpr int kTileRoom = 14;

// Makes a clickable coloured tile with the shared radius, text size and padding; callers add the
// icon and the click handler.
QPushButton* tile(const QString& text, const QColor& color) {
    auto* b = new QPushButton(text);
    b->setCursor(Qt::PointingHandCursor);
    PaintedLook::filled(b, color, kTileRadius, kTileText, QSize(kTileRoom, kTileRoom));
    return b;
}

// A status line is a non-clickable rounded label with the tile look. The plain-text format keeps
// server strings from being read as rich text.
QLabel* statusLine() {
    auto* l = new RoundedLabel(kTileRadius);
    l->setAlignment(Qt::AlignCenter);
    l->setTextFormat(Qt::PlainText);
    l->setContentsMargins(kTileRoom, kTileRoom, kTileRoom, kTileRoom);
    PaintedLook::text(l, Qt::white, kTileText);
    return l;
}

// Only the background differs between states, so refresh can recolour a line without rebuilding
// it.
void styleStatus(QLabel* line, const QColor& color) {
    PaintedLook::background(line, color);
}

std::optional<qint64> wholeNumber(const QString& text) {
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    if (ok) {
        return n;
    }
    const double d = text.toDouble(&ok);
    if (ok && std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.2e18) {
        return qint64(d);
    }
    return std::nullopt;
}

}  // namespace

HomePage::HomePage(QWidget* parent)
    : Scaffold(QStringLiteral("Sorvina"), Menu::DrawerAndPanel, parent) {
    setObjectName(QStringLiteral("HomePage"));
    // The badge pointers are filled through the out parameter; refresh dereferences them.
    auto* notifications = AppBar::badgedIconButton(Icons::Icon::Bell, QStringLiteral("Notifikasi"),
                                                   &m_notificationBadge);
    connect(notifications, &QToolButton::clicked, this,
            [this] { Navigator::of(this)->push(Pages::create(QStringLiteral("NotifikasiPage"))); });
    auto* messages =
        AppBar::badgedIconButton(Icons::Icon::Chat, QStringLiteral("Pesan"), &m_messageBadge);
    connect(messages, &QToolButton::clicked, this,
            [this] { Navigator::of(this)->push(Pages::create(QStringLiteral("PesanPage"))); });
    appBar()->addAction(notifications);
    appBar()->addAction(messages);
    // buildContent must run before refresh, because refresh uses every widget pointer it creates.
    buildContent();
    refresh();
    // When it opens: a dashboard built while the splash shows asks for nothing
    // before it takes the splash's place.
    FirstFocus::onFirstShow(this, [this] { startChecks(); });
}

// An empty photo name gives an empty address, not a bare folder path.
QString HomePage::photoAddress() const {
    return m_state.photo.isEmpty()
               ? QString()
               : Api::imageAddress(QStringLiteral("images/toko/"), {m_state.photo});
}

void HomePage::buildContent() {
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);  // no invisible stop in the Tab order
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(16, 10, 16, 20);
    column->setSpacing(10);

    // The store photo with the camera badge at its lower right.
    auto* photoHolder = new QWidget;
    // The holder is fixed at 100×100, so the 30-pixel camera button placed at (70,70) ends exactly
    // at its lower-right corner, overlapping the circle.
    photoHolder->setFixedSize(100, 100);
    m_photo = new CircleImage(100, photoHolder);
    m_photo->setObjectName(QStringLiteral("storePhoto"));
    m_photo->setAccessibleName(QStringLiteral("Foto Toko"));
    // The address is read at click time, so the detail page gets the photo from the latest record.
    connect(m_photo, &CircleImage::clicked, this, [this] {
        Navigator::of(this)->push(
            Pages::create(QStringLiteral("PhotodetailPage"), {{"photo", photoAddress()}}));
    });
    auto* camera = new QToolButton(photoHolder);
    camera->setObjectName(QStringLiteral("changePhoto"));
    camera->setAccessibleName(QStringLiteral("Ganti Foto"));
    camera->setToolTip(QStringLiteral("Ganti Foto"));
    camera->setIcon(Icons::icon(Icons::Icon::Camera, Qt::white, 18));
    camera->setIconSize(QSize(18, 18));
    camera->setFixedSize(30, 30);
    camera->move(70, 70);
    camera->setCursor(Qt::PointingHandCursor);
    // A radius of 15 on a 30-pixel button makes it round. The text size and padding are zero
    // because it shows only an icon.
    PaintedLook::filled(camera, Theme::primary(), 15, 0, QSize(0, 0));
    connect(camera, &QToolButton::clicked, this, &HomePage::changePhoto);
    column->addWidget(photoHolder, 0, Qt::AlignHCenter);
    column->addSpacing(20);

    auto* akun = tile(QStringLiteral("Akun"), Theme::blue());
    connect(akun, &QPushButton::clicked, this, [this] { openTile(QStringLiteral("Akun")); });
    column->addWidget(akun);
    auto* contact = tile(QStringLiteral("Hubungi Kami"), Theme::blue());
    contact->setIcon(Icons::icon(Icons::Icon::Phone, Qt::white, 20));
    connect(contact, &QPushButton::clicked, this, [] { launchAddress(Api::supportChatUrl()); });
    column->addWidget(contact);
    m_statusToko = statusLine();
    m_statusToko->setObjectName(QStringLiteral("statusToko"));
    column->addWidget(m_statusToko);
    m_statusAkun = statusLine();
    m_statusAkun->setObjectName(QStringLiteral("statusAkun"));
    column->addWidget(m_statusAkun);
    auto* qris = tile(QStringLiteral("QRIS"), Theme::blue());
    connect(qris, &QPushButton::clicked, this, [this] { openTile(QStringLiteral("QRIS")); });
    column->addWidget(qris);
    // refresh appends the formatted balance to this prefix.
    m_saldo = tile(QStringLiteral("Saldo PPOB : "), Theme::green());
    m_saldo->setObjectName(QStringLiteral("saldoPpob"));
    connect(m_saldo, &QPushButton::clicked, this, [this] { openTile(QStringLiteral("Saldo")); });
    column->addWidget(m_saldo);
    auto* kasir = tile(QStringLiteral("Kasir"), Theme::blue());
    connect(kasir, &QPushButton::clicked, this, [this] { openTile(QStringLiteral("Kasir")); });
    column->addWidget(kasir);
    column->addSpacing(20);

    m_storage = new WrappedLabel;
    m_storage->setObjectName(QStringLiteral("storage"));
    m_storage->setAlignment(Qt::AlignCenter);
    PaintedLook::text(m_storage, QColor(0x42, 0x42, 0x42), 15);
    column->addWidget(m_storage);
    column->addSpacing(5);
    m_gauge = new PercentGauge(120, 13);
    m_gauge->setObjectName(QStringLiteral("storageGauge"));
    // Hidden until the record gives its value; its room stays, so nothing moves then.
    QSizePolicy keepRoom = m_gauge->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    m_gauge->setSizePolicy(keepRoom);
    column->addWidget(m_gauge, 0, Qt::AlignHCenter);
    column->addStretch();
    scroll->setWidget(inner);
    setContent(scroll);
}

// Writes every widget from m_state alone, so any reply, in any order, can call it. The same state
// always gives the same screen.
void HomePage::refresh() {
    m_notificationBadge->setCount(m_state.notificationCount);
    m_messageBadge->setCount(m_state.messageCount);
    // The address is compared first so an unchanged photo is not reassigned on each of the many
    // refresh calls.
    if (m_photo->address() != photoAddress()) {
        m_photo->setAddress(photoAddress());
    }
    // The lines that show the record wait for it: before it, no value is made up.
    m_statusToko->setText(!m_state.tokoArrived ? QStringLiteral("Toko : ")
                          : m_state.statusToko == QLatin1String("1")
                              ? QStringLiteral("Toko : Pusat")
                              : QStringLiteral("Toko : Cabang"));
    // The store line stays blue-grey in all three cases: "1" reads Pusat and any other arrived
    // value reads Cabang.
    styleStatus(m_statusToko, Theme::blueGrey());
    if (!m_state.tokoArrived) {
        m_statusAkun->setText(QStringLiteral("Akun : "));
        styleStatus(m_statusAkun, Theme::blueGrey());
    } else if (m_state.statusAkun == QLatin1String("1")) {
        m_statusAkun->setText(QStringLiteral("Akun : Aktif"));
        styleStatus(m_statusAkun, Theme::blueGrey());
    } else {
        m_statusAkun->setText(QStringLiteral("Akun : Nonaktif"));
        styleStatus(m_statusAkun, Theme::orange());
    }
    // Before the record arrives saldoPpob is empty, so the tile shows just its prefix.
    m_saldo->setText(QStringLiteral("Saldo PPOB : ") + m_state.saldoPpob);
    m_storage->setWrappedText(m_state.tokoArrived
                                  ? QStringLiteral("Foto Produk : ") + m_state.storageUsedText +
                                        QLatin1Char('/') + m_state.storageLimitText +
                                        QStringLiteral(" MB")
                                  : QStringLiteral("Foto Produk : "));
    m_gauge->setVisible(m_state.tokoArrived);
    // Before the record, both numbers are still zero.
    m_gauge->setValue(PercentGauge::fractionOf(m_state.storageUsed, m_state.storageLimit),
                      PercentGauge::percentLabel(m_state.storageUsed, m_state.storageLimit));
}

// ---- start checks ----

void HomePage::startChecks() {
    // All ten requests start here without waiting on each other; each reply is handled on its own.
    getToko();
    getVersi();
    getjumlahNotifikasi();
    getjumlahPesan();
    getUsername();
    // Called twice: true asks for due store credit (kasbon), false for due payables.
    getjumlahjatuhtempo(true);
    getjumlahjatuhtempo(false);
    getNotifikasi();
    getTokenNotifikasi();
    getTrxToken();
}

void HomePage::getToko() {
    // Results after the dashboard closed are dropped with it.
    QCoro::connect(m_repository.getToko(), this, [this](const Result<TokoModel>& r) {
        if (!r.ok()) {
            return;
        }
        const TokoModel& toko = *r;
        // Set before any parsing, so refresh shows the arrived lines even when some fields fail to
        // parse.
        m_state.tokoArrived = true;
        m_state.photo = toko.photo.value_or(QString());
        // The display texts are the raw strings, bounded. The parsed numbers below only feed the
        // gauge.
        m_state.storageUsedText = DisplayText::bounded(toko.penyimpanan_photo_produk);
        m_state.storageLimitText = DisplayText::bounded(toko.batas_penyimpanan_photo_produk);
        // What does not parse keeps its first value; the rest still applies.
        bool ok = false;
        if (const double used = toko.penyimpanan_photo_produk.toDouble(&ok); ok) {
            m_state.storageUsed = used;
        }
        if (const double limit = toko.batas_penyimpanan_photo_produk.toDouble(&ok); ok) {
            m_state.storageLimit = limit;
        }
        m_state.statusToko = toko.status_toko;
        m_state.statusAkun = toko.status_akun;
        // A whole number is formatted as rupiah. Otherwise convertText is tried; if both fail, the
        // previous balance text stays.
        if (const auto saldo = wholeNumber(toko.saldo_ppob)) {
            m_state.saldoPpob = m_formatRupiah.convertIDR(*saldo);
        } else if (auto longer = m_formatRupiah.convertText(toko.saldo_ppob)) {
            m_state.saldoPpob = *std::move(longer);  // past 64 bits
        }
        m_state.pinPpob = toko.pin_ppob;
        refresh();
        // Status "2" also raises the inactive alert, after refresh, so the orange line already
        // shows.
        if (toko.status_akun == QLatin1String("2")) {
            isNonaktif();
        }
    });
}

void HomePage::isNonaktif() {
    QList<AlertDialog::Button> buttons;
    // On a desktop it stays over the dashboard whatever key is pressed; without a
    // button it would lock the window for good.
    if (!PlatformDetails::instance().isMobile()) {
        buttons.append(AlertDialog::Button::closing(QStringLiteral("OK"), Theme::primary()));
    }
    AlertDialog* alert =
        AlertDialog::show(this, AlertDialog::Kind::Error, QStringLiteral("Akun Nonaktif"),
                          QStringLiteral("Akun Anda Nonaktif, Silahkan Hubungi Admin!"), buttons);
    alert->setClosedByBack(false);
}

void HomePage::getVersi() {
    // The version check runs only on phones; on desktops it sends no request.
    if (!PlatformDetails::instance().isMobile()) {
        return;
    }
    // The installed version is captured by value, so the reply is compared with the build that
    // sent the request.
    const AppVersion installed = AppVersion::installed();
    QCoro::connect(
        m_repository.getVersi(installed.packageName), this,
        [this, installed](const Result<VersiModel>& r) {
            if (!r.ok()) {
                return;
            }
            // The server's version is stored even when no alert follows.
            m_state.versi = r->versi;
            bool latestOk = false;
            bool buildOk = false;
            const qlonglong latest = r->versi.toLongLong(&latestOk);
            const qlonglong build = installed.buildNumber.toLongLong(&buildOk);
            // Both values must parse as integers, and the alert shows only when the server's
            // number is strictly greater. Example: server "42" against installed "41" shows it;
            // "41" against "41", or "1.2", shows nothing.
            if (!latestOk || !buildOk || latest <= build) {
                return;
            }
            AlertDialog::show(
                this, AlertDialog::Kind::None, QStringLiteral("UPDATE SORVINA"),
                QStringLiteral("Tersedia Versi Terbaru Sorvina, Update Sekarang!"),
                {AlertDialog::Button::closing(QStringLiteral("NANTI"), Theme::grey()),
                 AlertDialog::Button::closing(QStringLiteral("UPDATE"), Theme::primary(),
                                              [] { launchAddress(Api::appStoreUrl()); })},
                // A reminder that came by itself: Enter answers "later".
                AlertDialog::Default::First);
        });
}

void HomePage::getjumlahNotifikasi() {
    QCoro::connect(m_repository.getjumlahNotifikasi(), this, [this](const Result<QString>& r) {
        // On failure the failure text itself goes into the badge in place of a count.
        m_state.notificationCount = r.ok() ? *r : r.failureText();
        refresh();
    });
}

void HomePage::getjumlahPesan() {
    QCoro::connect(m_repository.getjumlahPesan(), this, [this](const Result<QString>& r) {
        m_state.messageCount = r.ok() ? *r : r.failureText();
        refresh();
    });
}

void HomePage::getUsername() {
    // A cached username ends this check. Without one, the dashboard is replaced by the
    // MenuutamaPage chooser.
    if (SessionStore::instance().cachedValue(Keys::username)) {
        return;
    }
    // The chooser takes the dashboard's place, once the stack is done building it.
    QTimer::singleShot(0, this, [this] {
        // If the page has no navigator by then, nothing is replaced.
        if (Navigator* nav = Navigator::of(this)) {
            nav->replace(this, Pages::create(QStringLiteral("MenuutamaPage")));
        }
    });
}

void HomePage::getjumlahjatuhtempo(bool kasbon) {
    // The flag picks the request, and the lambda captures it so the reply lands in the matching
    // field.
    auto task = kasbon ? m_repository.getjumlahjatuhtempoKasbon()
                       : m_repository.getjumlahjatuhtempoHutang();
    QCoro::connect(std::move(task), this, [this, kasbon](const Result<QString>& r) {
        const QString count = r.ok() ? *r : r.failureText();
        (kasbon ? m_state.dueKasbon : m_state.dueHutang) = count;
        bool ok = false;
        const qlonglong n = count.toLongLong(&ok);
        // Only a number opens the alert: "gagal" or an error text is not a count.
        if (!r.ok() || !ok || n <= 0) {
            return;
        }
        const QString screen = kasbon ? QStringLiteral("KasbonjatuhtempoPage")
                                      : QStringLiteral("HutangjatuhtempoPage");
        // The LIHAT button may be pressed after the dashboard is gone; the guarded pointer then
        // turns the push into nothing.
        QPointer<HomePage> self(this);
        AlertDialog::show(
            this, AlertDialog::Kind::Info,
            kasbon ? QStringLiteral("KASBON") : QStringLiteral("HUTANG"),
            (kasbon ? QStringLiteral("Kasbon Jatuh Tempo: ")
                    : QStringLiteral("Hutang Jatuh Tempo: ")) +
                count,
            {AlertDialog::Button::closing(QStringLiteral("NANTI"), Theme::grey()),
             AlertDialog::Button::closing(QStringLiteral("LIHAT"), Theme::primary(),
                                          [self, screen] {
                                              if (self) {
                                                  Navigator::of(self)->push(Pages::create(screen));
                                              }
                                          })},
            AlertDialog::Default::First);
    });
}

void HomePage::getNotifikasi() {
    // Push messaging is used only on phones; desktops log and return.
    if (!PlatformDetails::instance().isMobile()) {
        qInfo("Desktop APP");
        return;
    }
    // Connected with the dashboard as context: the subscriptions end with it.
    PushMessaging& push = PushMessaging::instance();
    connect(&push, &PushMessaging::foregroundMessage, this, &HomePage::showPushNotification);
    connect(&push, &PushMessaging::openedFromBackground, this, &HomePage::openRoute);
}

void HomePage::showPushNotification(const PushMessage& message) {
    // A message with no notification part is ignored. Otherwise a local notification shows with
    // one primary-coloured action, carrying the data's "page" value under "navigate". Its result
    // is discarded.
    if (!message.hasNotification) {
        return;
    }
    NotificationAction action = NotificationawesomePage::selengkapnya();
    action.color = Theme::primary();
    QCoro::connect(
        NotificationawesomePage::showNotification(
            {action}, message.body,
            {{QStringLiteral("navigate"), message.data.value(QStringLiteral("page")).toString()}},
            message.title),
        this, [](bool) {});
}

void HomePage::openRoute(const PushMessage& message) {
    if (!message.hasNotification) {
        return;
    }
    // Uses the global navigator, not this page's, to push the page named in the message data.
    if (Navigator* nav = Navigator::global()) {
        nav->pushNamed(message.data.value(QStringLiteral("page")).toString());
    }
}

void HomePage::getTokenNotifikasi() {
    if (!PlatformDetails::instance().isMobile()) {
        qInfo("Desktop APP");
        return;
    }
    QCoro::connect(
        PushMessaging::instance().token(), this, [this](const std::optional<QString>& token) {
            // The token is stored even when absent, so the state shows nullopt after a failed
            // request.
            m_state.pushToken = token;
            if (!token) {
                return;
            }
            // The cached cashier id picks the endpoint: "0" uses the owner's, and any other or
            // missing id uses the cashier's.
            const bool owner =
                SessionStore::instance().cachedValue(Keys::idKasir).value_or(QString()) ==
                QLatin1String("0");
            // The upload's result is not used.
            auto upload = owner ? m_repository.updatetokenNotifikasi(*token)
                                : m_repository.updatetokenkasirNotifikasi(*token);
            QCoro::connect(std::move(upload), this, [](const WriteResult&) {});
        });
}

void HomePage::getTrxToken() {
    QCoro::connect(m_repository.getTrxToken(), this, [this](const Result<QString>& r) {
        // Set before the success check, so the flag means a reply came, not that it succeeded.
        m_state.trxTokenAnswered = true;
        if (!r.ok()) {
            return;
        }
        // A token that does not decrypt leaves the previous one in place.
        if (const std::optional<QString> plain = decryp(*r)) {
            // The write's completion is tied to the session store, not to the dashboard.
            QCoro::connect(SessionStore::instance().setValue(Keys::trxToken, *plain),
                           &SessionStore::instance(), [](const WriteResult&) {});
        }
    });
}

// ---- controls ----

void HomePage::openTile(const QString& which) {
    // Akun and QRIS need no store record. Kasir and Saldo wait for the record and refuse an
    // inactive account.
    Navigator* nav = Navigator::of(this);
    if (which == QLatin1String("Akun")) {
        nav->push(Pages::create(QStringLiteral("AkunPage")));
        return;
    }
    if (which == QLatin1String("QRIS")) {
        QPointer<HomePage> self(this);
        // Builds a button action that pushes the given screen only if the dashboard still exists.
        const auto open = [self](const QString& screen) {
            return [self, screen] {
                if (self) {
                    Navigator::of(self)->push(Pages::create(screen));
                }
            };
        };
        AlertDialog::show(
            this, AlertDialog::Kind::Info, QStringLiteral("Sudah Memiliki QRIS ?"),
            QStringLiteral("Jika Sudah Memiliki QRIS Klik OK, Jika Belum Klik Daftar QRIS !"),
            {AlertDialog::Button::closing(QStringLiteral("Daftar QRIS"), Theme::orange(),
                                          open(QStringLiteral("StandingbrosurPage"))),
             AlertDialog::Button::closing(QStringLiteral("OK"), Theme::blue(),
                                          open(QStringLiteral("QrisstatisPage")))});
        return;
    }
    // "Kasir" and "Saldo PPOB : " decide from the store record: before it, nothing.
    if (!m_state.tokoArrived) {
        return;
    }
    // Status "2" blocks both remaining tiles with a snackbar.
    if (m_state.statusAkun == QLatin1String("2")) {
        Snackbar::failure(this, QStringLiteral("Akun Nonaktif"));
        return;
    }
    if (which == QLatin1String("Kasir")) {
        // The Kasir page opens with index "0".
        nav->push(Pages::create(QStringLiteral("KasirPage"), {{"index", "0"}}));
        return;
    }
    const std::optional<QString>& pin = m_state.pinPpob;
    // A missing PIN, an empty one or the literal "null" leads to PIN registration; any other value
    // leads to verification.
    const bool noPin = !pin || pin->isEmpty() || *pin == QLatin1String("null");
    nav->push(Pages::create(noPin ? QStringLiteral("RegistrasipinppobPage")
                                  : QStringLiteral("VerifikasipinppobPage")));
}

void HomePage::changePhoto() {
    QPointer<HomePage> self(this);
    // The white-background warning comes first. Only OK opens the photo sheet, which offers jpg
    // and png.
    AlertDialog::show(
        this, AlertDialog::Kind::Info, QStringLiteral("INFO"),
        QStringLiteral("Background Logo Harus Putih Jika Tidak Akan Error Saat Print Struk !"),
        {AlertDialog::Button::closing(QStringLiteral("BATAL"), Theme::blueGrey()),
         AlertDialog::Button::closing(QStringLiteral("OK"), Theme::primary(), [self] {
             // Each callback checks the guarded pointer again, because the dialog and the sheet
             // may outlive the dashboard.
             if (!self) {
                 return;
             }
             PhotoSheet::open(
                 self,
                 [self](const QString& path) {
                     if (self) {
                         self->uploadFile(path);
                     }
                 },
                 PhotoSheet::Options{{QStringLiteral("jpg"), QStringLiteral("png")}, true});
         })});
}

void HomePage::uploadFile(const QString& path) {
    // A fresh dashboard reads the new photo with the store record.
    RecordWrite::run<WriteResult>(
        this, [path] { return Repository().updatephotoToko(path); }, RecordWrite::kSave,
        QStringLiteral("HomePage"));
}
