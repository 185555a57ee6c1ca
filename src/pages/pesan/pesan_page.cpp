/*
 * Runs the support chat screen: a message list above an input bar, kept fresh by polling the
 * server and acted on by sends and taps. The constructor builds the widgets, reads the store id,
 * polls once and then lets updatePolling decide whether the single-shot timer runs, judging by the
 * navigator stack, an open drawer, a covering screen, the app state and leaving. Each poll sends
 * three requests and counts the unanswered ones in m_pollReplies, and a poll on the clock is
 * skipped while any is unanswered. List replies are numbered so that a late, older one never
 * replaces a newer list. Text and photo sends end in a fresh poll.
 */
#include "pages/pesan/pesan_page.h"

#include <QClipboard>
#include <QDebug>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "apiservice/api.h"
#include "apiservice/session_store.h"
#include "models/pesan_model.h"
#include "pages/pesan/pesan_list.h"
#include "platform/delay.h"
#include "platform/opener.h"
#include "widgets/alert_dialog.h"
#include "widgets/bottom_sheet.h"
#include "widgets/form.h"
#include "widgets/icons.h"
#include "widgets/loading_page.h"
#include "widgets/menu.h"
#include "widgets/navigator.h"
#include "widgets/page_registry.h"
#include "widgets/painted_look.h"
#include "widgets/photo_sheet.h"
#include "widgets/snackbar.h"
#include "widgets/theme.h"

PesanPage::PesanPage(QWidget* parent)
    : Scaffold(QStringLiteral("Pesan"), Scaffold::Menu::DrawerAndPanel, parent) {
    setObjectName(QStringLiteral("PesanPage"));
    // Read once here; every later list reply uses it to build the photo addresses.
    m_imageBase = Api::baseurlimage();

    auto* content = new QWidget;
    content->setAutoFillBackground(true);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_model = new PesanListModel(this);
    m_list = new PesanListView;
    m_list->setModel(m_model);
    column->addWidget(m_list, 1);

    // The input bar: a grey pill with the smiley, the field and the camera, then send.
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("pesanInputBar"));
    Snackbar::keepClear(bar);
    bar->setAutoFillBackground(true);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 6, 8, 8);
    row->setSpacing(8);
    auto* fieldColumn = new QVBoxLayout;
    fieldColumn->setSpacing(2);
    auto* pill = new RoundedFrame(24);
    pill->setObjectName(QStringLiteral("pesanField"));
    pill->setFixedHeight(48);
    PaintedLook::background(pill, QColor(0xEE, 0xEE, 0xEE));
    auto* pillRow = new QHBoxLayout(pill);
    pillRow->setContentsMargins(12, 0, 4, 0);
    pillRow->setSpacing(6);
    auto* smiley = new QLabel;
    smiley->setPixmap(
        Icons::pixmap(Icons::Icon::Smiley, QColor(0x75, 0x75, 0x75), 24, devicePixelRatioF()));
    pillRow->addWidget(smiley);
    m_field = new QLineEdit;
    m_field->setObjectName(QStringLiteral("pesan"));
    m_field->setPlaceholderText(QStringLiteral("Tulis Pesan..."));
    m_field->setAccessibleName(QStringLiteral("Tulis Pesan..."));
    PaintedLook::FieldLook fieldLook;
    fieldLook.fill = Qt::transparent;
    fieldLook.text = QColor(0x21, 0x21, 0x21);
    fieldLook.textPixelSize = 16;
    PaintedLook::field(m_field, fieldLook);
    pillRow->addWidget(m_field, 1);
    m_camera = new QToolButton;
    m_camera->setObjectName(QStringLiteral("camera"));
    m_camera->setAccessibleName(QStringLiteral("Kirim Foto"));
    m_camera->setToolTip(QStringLiteral("Kirim Foto"));
    m_camera->setIcon(Icons::icon(Icons::Icon::Camera, QColor(0x75, 0x75, 0x75), 24));
    m_camera->setIconSize(QSize(24, 24));
    m_camera->setFixedSize(40, 40);
    m_camera->setAutoRaise(true);
    m_camera->setCursor(Qt::PointingHandCursor);
    PaintedLook::FlatLook cameraLook;
    cameraLook.kind = PaintedLook::Flat::Icon;
    cameraLook.hover = QColor(0xE0, 0xE0, 0xE0);
    cameraLook.radius = 20;
    PaintedLook::flat(m_camera, cameraLook);
    pillRow->addWidget(m_camera);
    fieldColumn->addWidget(pill);
    // Shown under the pill only when the last send failed validation; fieldError reports it.
    m_error = new QLabel;
    m_error->setObjectName(QStringLiteral("pesanError"));
    m_error->setTextFormat(Qt::PlainText);
    PaintedLook::text(m_error, Theme::failure(), 12);
    PaintedLook::padding(m_error, QMargins(16, 0, 0, 0));
    m_error->hide();
    fieldColumn->addWidget(m_error);
    row->addLayout(fieldColumn, 1);
    m_send = new QToolButton;
    m_send->setObjectName(QStringLiteral("send"));
    m_send->setAccessibleName(QStringLiteral("Kirim Pesan"));
    m_send->setToolTip(QStringLiteral("Kirim Pesan"));
    m_send->setIcon(Icons::icon(Icons::Icon::Send, Qt::white, 22));
    m_send->setIconSize(QSize(22, 22));
    m_send->setFixedSize(48, 48);
    m_send->setCursor(Qt::PointingHandCursor);
    PaintedLook::FlatLook sendLook;
    sendLook.kind = PaintedLook::Flat::Icon;
    sendLook.fill = Theme::primary();
    sendLook.pressed = Theme::primary().darker(120);
    sendLook.radius = 24;
    PaintedLook::flat(m_send, sendLook);
    // Aligned to the top so the button stays level with the pill when the error line makes the
    // field column taller.
    row->addWidget(m_send, 0, Qt::AlignTop);
    column->addWidget(bar);
    setContent(content);

    connect(m_send, &QToolButton::clicked, this, &PesanPage::send);
    connect(m_field, &QLineEdit::returnPressed, this, &PesanPage::send);
    connect(m_camera, &QToolButton::clicked, this, &PesanPage::openCamera);
    connect(m_list, &PesanListView::tapped, this, &PesanPage::tap);

    // Single-shot and re-armed after each timeout, so stop() halts polling completely and
    // updatePolling can arm it for just the time left.
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("pesanPoll"));
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, [this] {
        pollOnTime();
        m_timer->start(Delay::scaledMs(kPollMs));
    });

    // The first poll runs at once and starts m_sinceLastPoll, so updatePolling below arms the
    // timer for the rest of the period instead of polling a second time.
    getToko();
    poll();
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            &PesanPage::applicationStateChanged);
    updatePolling();
}

QString PesanPage::fieldError() const {
    // isVisibleTo(this) keeps the message readable while the page itself is hidden.
    return m_error->isVisibleTo(this) ? m_error->text() : QString();
}

bool PesanPage::isPolling() const {
    // Only the timer counts here; requests from the last poll may still be awaiting replies after
    // it stops.
    return m_timer->isActive();
}

void PesanPage::getToko() {
    m_idToko = SessionStore::instance().cachedValue(Keys::idToko).value_or(QString());
}

// ---- Polling ----

void PesanPage::poll() {
    m_sinceLastPoll.start();
    // One for each request below; each of their callbacks lowers it once, whatever the outcome.
    m_pollReplies += 3;
    updatePesan();
    deletePesan();
    getlistPesan();
}

// A poll on the clock waits for the previous one: against a server slower than
// the poll's period they would pile up in the client's few connections, each
// waiting there past its deadline, and no list would ever arrive.
void PesanPage::pollOnTime() {
    if (m_pollReplies > 0) {
        return;
    }
    poll();
}

void PesanPage::updatePesan() {
    // The write's outcome is ignored; only the count of pending replies matters.
    QCoro::connect(m_repository.updatePesan(), this,
                   [this](const WriteResult&) { --m_pollReplies; });
}

void PesanPage::deletePesan() {
    QCoro::connect(m_repository.deletePesan(), this,
                   [this](const WriteResult&) { --m_pollReplies; });
}

void PesanPage::getlistPesan() {
    // Each list request gets a rising number, and m_listShown holds the newest one shown. Example:
    // requests 4 and 5 go out, 5 answers first and is shown, then 4 arrives and is dropped because
    // 4 < 5.
    const quint64 asked = ++m_listAsked;
    QCoro::connect(
        m_repository.getlistPesan(), this, [this, asked](const Result<QList<PesanModel>>& result) {
            --m_pollReplies;
            // A failed read keeps what is shown; the next poll reads again.
            if (!result.ok() || asked < m_listShown) {
                return;
            }
            m_listShown = asked;
            // replaceRows keeps the newest end in view if the list was there, otherwise the same
            // top row at the same pixel.
            m_list->replaceRows(
                [&] { m_model->setMessages(*result, m_imageBase, m_idToko, Api::supportEmail()); });
        });
}

void PesanPage::updatePolling() {
    // A page with no navigator yet counts as on the stack.
    const bool onStack = !m_navigator || m_navigator->contains(this);
    const bool run = onStack && !m_left && !m_drawerOpen && !m_covered && m_active;
    if (!run) {
        m_timer->stop();
        return;
    }
    if (m_timer->isActive()) {
        return;
    }
    // Resuming keeps the rhythm: a poll now if one is due, else at its time.
    const qint64 period = Delay::scaledMs(kPollMs);
    // With no poll yet, a poll is treated as due. Example with a 5000 ms period: 3200 ms since the
    // last poll arms the timer for 1800 ms; 6000 ms polls now and arms it for 5000 ms.
    const qint64 since = m_sinceLastPoll.isValid() ? m_sinceLastPoll.elapsed() : period;
    if (since >= period) {
        // pollOnTime may skip when replies are still pending; the timer is armed either way.
        pollOnTime();
        m_timer->start(int(period));
    } else {
        m_timer->start(int(period - since));
    }
}

bool PesanPage::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange) {
        // qobject_cast yields null when the new parent is no Navigator, and watch then stops
        // following the old one.
        watch(qobject_cast<Navigator*>(parentWidget()));
    }
    return Scaffold::event(event);
}

void PesanPage::watch(Navigator* navigator) {
    if (navigator == m_navigator) {
        return;
    }
    if (m_navigator) {
        // Drops every connection from the old navigator to this page, not only stackChanged.
        disconnect(m_navigator, nullptr, this, nullptr);
    }
    m_navigator = navigator;
    if (navigator) {
        connect(navigator, &Navigator::stackChanged, this, &PesanPage::stackChanged);
    }
    // Recomputes the flags for the new navigator at once rather than waiting for its next change.
    stackChanged();
}

void PesanPage::stackChanged() {
    bool drawer = false;
    bool covered = false;
    if (m_navigator) {
        for (QWidget* entry : m_navigator->entries()) {
            // Only a drawer hosted by this page counts as an open drawer.
            if (auto* d = qobject_cast<DrawerOverlay*>(entry); d && d->host() == this) {
                drawer = true;
            }
        }
        QWidget* top = m_navigator->topScreen();
        // The photo viewer opened by a tap does not count as covering, so polling goes on beneath
        // it.
        covered = top && top != this && top != m_viewer;
    }
    m_drawerOpen = drawer;
    m_covered = covered;
    updatePolling();
}

void PesanPage::applicationStateChanged(Qt::ApplicationState state) {
    switch (state) {
        case Qt::ApplicationActive:
            qDebug("app pesan in open");
            break;
        case Qt::ApplicationInactive:
            qDebug("app pesan in close");
            break;
        case Qt::ApplicationHidden:
        case Qt::ApplicationSuspended:
            qDebug("app pesan in close");
            qDebug("app pesan in background");
            break;
    }
    // Inactive, hidden and suspended all stop the polling; only Active runs it.
    m_active = state == Qt::ApplicationActive;
    updatePolling();
}

// ---- Sending ----

void PesanPage::send() {
    // The validator returns an empty string for valid text, which both the label and the early
    // return rely on.
    const QString error = Form::required(QStringLiteral("Pesan"))(m_field->text());
    m_error->setText(error);
    m_error->setVisible(!error.isEmpty());
    if (!error.isEmpty()) {
        return;
    }
    addPesan(m_field->text());  // as typed, blanks included
    m_field->clear();
    // Re-arms the timer if it had stopped, and reads the list at once so the new message shows
    // without waiting for the next poll.
    updatePolling();
    getlistPesan();
    // Runs on the list's context, so it is dropped if the list is destroyed before the delay ends.
    QTimer::singleShot(Delay::scaledMs(8), m_list, [list = m_list] { list->scrollToNewestEnd(); });
}

void PesanPage::addPesan(QString text) {
    QCoro::connect(m_repository.addPesan(text), this, [this, text](const WriteResult& result) {
        if (!result.ok()) {
            // The text is not lost: it goes back into the field, before anything
            // typed since.
            const QString typed = m_field->text();
            // Example: a failed "halo" with "apa" typed since leaves "halo apa" in the field.
            m_field->setText(typed.isEmpty() ? text : text + u' ' + typed);
            Snackbar::failure(this, QStringLiteral("Gagal Kirim Pesan"));
        }
        // Polls after success and failure alike, so the list follows the server's state.
        poll();
    });
}

void PesanPage::openCamera() {
    // The sheet's callback may run after the page is gone; the guard makes it do nothing then.
    QPointer<PesanPage> self(this);
    m_sheet = PhotoSheet::open(
        this,
        [self](const QString& path) {
            if (self) {
                self->m_photo = path;
                self->addphotoPesan();
            }
        },
        PhotoSheet::Options{});
}

QCoro::Task<void> PesanPage::addphotoPesan() {
    QPointer<PesanPage> self(this);
    // The loading overlay is closed once the upload answers, even when the page has been destroyed
    // meanwhile.
    LoadingHandle loading = Loading().loading(this);
    auto sending = m_repository.addphotoPesan(m_photo);
    const WriteResult result = co_await std::move(sending);
    loading.close();
    // The page may have been destroyed during the co_await; nothing below may touch it then.
    if (!self) {
        co_return;
    }
    if (result.ok()) {
        Snackbar::success(self, QStringLiteral("Berhasil Kirim Foto"));
    } else {
        Snackbar::failure(self, QStringLiteral("Gagal Kirim Foto"));
    }
    if (self->m_sheet) {
        self->m_sheet->close();
    }
    self->poll();
}

// ---- Tapping ----

std::optional<QString> PesanPage::linkIn(const QString& text) {
    // Only an address that starts a word: "xhttp://" or "git+https://" is not one.
    static const QRegularExpression address(QStringLiteral(R"((?<![\w.+-])https?://[^\s<>"'`]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    // Only the first address in the text is considered.
    const QRegularExpressionMatch match = address.match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    QString candidate = match.captured(0);
    // Punctuation that ends the sentence is not part of the address.
    while (!candidate.isEmpty() && QStringLiteral(".,;:!?)]}").contains(candidate.back())) {
        candidate.chop(1);
    }
    const QUrl url(candidate, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        return std::nullopt;
    }
    return candidate;
}

void PesanPage::tap(const QModelIndex& index) {
    // The kind comes back as an int from the model's KindRole and is cast back to the enum.
    const auto kind = PesanListModel::Kind(index.data(PesanListModel::KindRole).toInt());
    if (kind == PesanListModel::Kind::Photo) {
        QWidget* viewer =
            Pages::create(QStringLiteral("PesanphotoPage"),
                          {{"photo", index.data(PesanListModel::PhotoAddressRole).toString()}});
        // Remembered so that stackChanged does not treat the viewer as covering the chat.
        m_viewer = viewer;
        Navigator::of(this)->push(viewer);
        return;
    }
    // Day headers do nothing when tapped.
    if (kind != PesanListModel::Kind::Text) {
        return;
    }
    // The display role holds the message text.
    const QString text = index.data().toString();
    if (const std::optional<QString> link = linkIn(text)) {
        launchAddress(*link);
        return;
    }
    // Text without a link is copied instead.
    QGuiApplication::clipboard()->setText(text);
    Snackbar::plain(this, QStringLiteral("Pesan DiCopy !"));
}

// ---- Leaving ----

void PesanPage::handleBack() {
    onBackPress();
}

void PesanPage::onBackPress() {
    Navigator* nav = Navigator::of(this);
    // A chat that stands alone has nothing to go back to.
    if (!nav || nav->screenCount() < 2) {
        return;
    }
    QPointer<PesanPage> self(this);
    AlertDialog::show(this, AlertDialog::Kind::Warning, QStringLiteral("Keluar Pesan ?"),
                      QStringLiteral("Apakah Kamu Yakin Keluar Pesan ?"),
                      {AlertDialog::Button::closing(QStringLiteral("Batal"), Theme::grey()),
                       AlertDialog::Button::closing(QStringLiteral("OK"), Theme::primary(), [self] {
                           // The dialog answers later, so the page and its stack are checked again
                           // here.
                           Navigator* n = self ? Navigator::of(self) : nullptr;
                           if (!n || n->screenCount() < 2) {
                               return;  // the screen beneath went meanwhile: it stays
                           }
                           // Set before leaving so polling stops and does not restart while the
                           // page is removed.
                           self->m_left = true;
                           self->updatePolling();
                           n->leave(self);
                       })});
}

// ---- PesanphotoPage ----

PesanphotoPage::PesanphotoPage(const QString& photo, QWidget* parent)
    : PhotodetailPage(photo, QStringLiteral("Pesan"), parent) {
    // Shows one chat photo through PhotodetailPage with "Pesan" as its title.
    setObjectName(QStringLiteral("PesanphotoPage"));
}
