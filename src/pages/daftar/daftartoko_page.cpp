/*
 * Registers a new store through a form with a circular logo preview. The page places the circle
 * with two round buttons on its lower corners. The camera button first shows a notice, then opens
 * a photo sheet whose chosen path becomes both the stored path and the circle's image; the delete
 * button clears both. Submit checks the fields, matching passwords, a chosen photo and accepted
 * terms in that order. It then posts everything under a loading overlay and, on success, opens the
 * store sign-in page.
 */
#include "pages/daftar/daftartoko_page.h"

#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "pages/daftar/store_fields.h"
#include "pages/login/sign_in_road.h"
#include "widgets/alert_dialog.h"
#include "widgets/bottom_sheet.h"
#include "widgets/buttons.h"
#include "widgets/form_layout.h"
#include "widgets/icons.h"
#include "widgets/image_loader.h"
#include "widgets/loading_page.h"
#include "widgets/painted_look.h"
#include "widgets/photo_sheet.h"
#include "widgets/snackbar.h"
#include "widgets/theme.h"

// ---- PhotoCircle ----

PhotoCircle::PhotoCircle(QWidget* parent) : QWidget(parent) {
    // The 100 by 100 size matches the photo area, which places its buttons from these numbers.
    setFixedSize(100, 100);
}

void PhotoCircle::setPhoto(const QString& path) {
    // An empty path clears the image, so the circle falls back to the plain fill.
    m_image = path.isEmpty() ? QImage() : ImageLoader::loadFile(path);
    update();
}

void PhotoCircle::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath circle;
    circle.addEllipse(QRectF(rect()));
    if (m_image.isNull()) {
        p.fillPath(circle, Theme::primary());
        return;
    }
    // Cropped to fill: the shorter side spans the circle.
    const QSizeF scaled = QSizeF(m_image.size()).scaled(size(), Qt::KeepAspectRatioByExpanding);
    const QRectF target((width() - scaled.width()) / 2, (height() - scaled.height()) / 2,
                        scaled.width(), scaled.height());
    p.save();
    p.setClipPath(circle);
    p.drawImage(target, m_image);
    p.restore();
    // A logo on white would melt into the page without a rim.
    p.setPen(QPen(QColor(0xe0, 0xe0, 0xe0), 1));
    // Inset by half a pixel so the one-pixel pen lies inside the widget instead of being cut at
    // its edges.
    p.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

// ---- DaftartokoPage ----

namespace {

QToolButton* roundButton(Icons::Icon icon, const QString& name) {
    auto* b = new QToolButton;
    b->setAccessibleName(name);
    b->setToolTip(name);
    b->setIcon(Icons::icon(icon, Qt::white, 18));
    b->setIconSize(QSize(18, 18));
    b->setFixedSize(32, 32);
    b->setCursor(Qt::PointingHandCursor);
    PaintedLook::FlatLook look;
    look.kind = PaintedLook::Flat::Icon;
    look.fill = Theme::primary();
    look.edge = Qt::white;
    look.ring = Theme::primary().darker(150);
    // A radius of half the 32-pixel side makes the button a circle.
    look.radius = 16;
    PaintedLook::flat(b, look);
    return b;
}

}  // namespace

DaftartokoPage::DaftartokoPage(QString email, QWidget* parent)
    : QWidget(parent), m_emailText(std::move(email)) {
    setObjectName(QStringLiteral("DaftartokoPage"));
    setAutoFillBackground(true);
    setWindowTitle(QStringLiteral("Daftar Toko"));

    QVBoxLayout* column = SignInRoad::column(this);
    column->setSpacing(0);
    // _header
    column->addWidget(StoreForm::header());
    column->addSpacing(20);

    // _inputField
    column->addWidget(photoArea(), 0, Qt::AlignHCenter);
    column->addSpacing(10);
    m_fields = new StoreFields({Icons::Icon::Shop, true});
    // The e-mail field starts with the address the page was opened with.
    m_fields->email()->setText(m_emailText);
    column->addWidget(m_fields);
    column->addSpacing(10);
    m_daftar = FormLayout::mainButton(QStringLiteral("Daftar"));
    connect(m_daftar, &QPushButton::clicked, this, &DaftartokoPage::submit);
    m_fields->form().setSubmit(m_daftar);
    m_fields->form().focusFirstOnShow(this);
    column->addWidget(m_daftar);
    column->addSpacing(10);

    // _forgotPassword
    auto* forgot = Buttons::link(QStringLiteral("Lupa password ?"));
    connect(forgot, &QPushButton::clicked, this,
            [this] { SignInRoad::open(this, QStringLiteral("LupapasswordtokoPage")); });
    column->addWidget(forgot, 0, Qt::AlignLeft);

    // _signup
    auto* login = SignInRoad::addLinkRow(column, QStringLiteral("Sudah Memiliki Akun ? "),
                                         QStringLiteral("Login"));
    connect(login, &QPushButton::clicked, this,
            [this] { SignInRoad::open(this, QStringLiteral("LogintokoPage")); });
    column->addStretch();

    m_fields->getSyaratketentuan(m_repository);
}

QWidget* DaftartokoPage::photoArea() {
    auto* area = new QWidget;
    area->setFixedSize(100, 100);
    // The area has no layout; its children are placed by hand inside the 100-pixel square.
    m_circle = new PhotoCircle(area);
    m_circle->move(0, 0);
    m_camera = roundButton(Icons::Icon::Camera, QStringLiteral("Pilih Foto"));
    m_camera->setParent(area);
    // 100 - 32 puts the 32-pixel camera button flush with the lower right of the circle's box; the
    // delete button sits at the lower left.
    m_camera->move(100 - 32, 100 - 32);
    connect(m_camera, &QToolButton::clicked, this, &DaftartokoPage::askForPhoto);
    m_delete = roundButton(Icons::Icon::Delete, QStringLiteral("Hapus Foto"));
    m_delete->setParent(area);
    m_delete->move(0, 100 - 32);
    connect(m_delete, &QToolButton::clicked, this, &DaftartokoPage::deletePhoto);
    return area;
}

void DaftartokoPage::askForPhoto() {
    QPointer<DaftartokoPage> self(this);
    // The camera opens only after OK, while BATAL just closes the dialog. The guarded pointer
    // covers the page being gone by the time OK is pressed.
    AlertDialog::show(
        this, AlertDialog::Kind::Info, QStringLiteral("INFO"),
        QStringLiteral("Background Logo Harus Putih Jika Tidak Akan Error Saat Print Struk !"),
        {AlertDialog::Button::closing(QStringLiteral("BATAL"), Theme::blueGrey()),
         AlertDialog::Button::closing(QStringLiteral("OK"), Theme::primary(), [self] {
             if (self) {
                 self->openCamera();
             }
         })});
}

void DaftartokoPage::openCamera() {
    QPointer<DaftartokoPage> self(this);
    // A chosen photo closes the sheet; a cancelled choice leaves it open.
    m_sheet = PhotoSheet::open(
        this,
        [self](const QString& path) {
            if (!self) {
                return;
            }
            self->setPhoto(path);
            // m_sheet is a guarded pointer, null once the sheet object is destroyed, so it is
            // checked before closing.
            if (self->m_sheet) {
                self->m_sheet->close();
            }
        },
        PhotoSheet::Options{});
}

void DaftartokoPage::setPhoto(const QString& path) {
    // The stored path is what addToko sends; the circle only previews it.
    m_photo = path;
    m_circle->setPhoto(path);
}

void DaftartokoPage::deletePhoto() {
    // An empty path also makes submit refuse until a new photo is chosen.
    setPhoto(QString());
}

void DaftartokoPage::submit() {
    if (m_sending || !m_fields->validate()) {
        return;
    }
    // Only the first failing check is told.
    if (!m_fields->passwordsMatch()) {
        Snackbar::failure(this, QStringLiteral("Password dan Konfirmasi Password Tidak Sama"));
        return;
    }
    // A photo is required, unlike the branch form, which has none.
    if (m_photo.isEmpty()) {
        Snackbar::failure(this, QStringLiteral("Foto Tidak Boleh Kosong"));
        return;
    }
    if (!m_fields->agreed()) {
        Snackbar::failure(this, QStringLiteral("Syarat Ketentuan Harus Disetujui"));
        return;
    }
    addToko(m_photo, m_fields->nama()->text(), m_fields->alamat()->text(),
            m_fields->phone()->text(), m_fields->email()->text(), m_fields->slogan()->text(),
            m_fields->password()->text());
}

QCoro::Task<void> DaftartokoPage::addToko(QString photo, QString nama, QString alamat,
                                          QString phone, QString email, QString slogan,
                                          QString password) {
    QPointer<DaftartokoPage> self(this);
    m_sending = true;
    // m_sending and the disabled button together block a second submit until the reply is handled.
    m_daftar->setEnabled(false);
    LoadingHandle loading = Loading().loading(this);
    auto sending =
        m_repository.addToko(std::move(photo), std::move(nama), std::move(alamat), std::move(phone),
                             std::move(email), std::move(slogan), std::exchange(password, {}));
    const Result<ResponseData> result = co_await std::move(sending);
    // The overlay is closed right after the await, before the page check, so it is dismissed on
    // every path.
    loading.close();
    if (!self) {
        co_return;
    }
    m_sending = false;
    m_daftar->setEnabled(true);
    // A refusal, a failed request and an unreadable photo all keep the form as it is.
    if (!result.ok() || !result->isSukses()) {
        Snackbar::failure(this, result.ok() ? result->message : result.message());
        co_return;
    }
    Snackbar::success(this, QStringLiteral("Pendaftaran Berhasil"));
    // The form is left only on success; the store sign-in page opens in its place.
    SignInRoad::open(this, QStringLiteral("LogintokoPage"));
}
