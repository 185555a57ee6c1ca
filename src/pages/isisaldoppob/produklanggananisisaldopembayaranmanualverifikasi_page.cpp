/*
 * The confirmation screen for a manual top-up by transfer. It builds a column of badges for the
 * bill, bank, account number, account holder and transfer reference, where three of the badges
 * copy their value on a tap. Below them sit a proof picture to pick, a verify button and an
 * instructions link. The reference is composed once, in the constructor, from the cached store id
 * and the current time. A press of verify runs a coroutine: it asks SettledWrite whether an
 * earlier request was left unknown, then posts, settles the outcome and, given an order id, pushes
 * the detail page.
 */
#include "pages/isisaldoppob/produklanggananisisaldopembayaranmanualverifikasi_page.h"

#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "apiservice/session_store.h"
#include "models/company_model.h"
#include "pages/isisaldoppob/berita_transfer.h"
#include "pages/isisaldoppob/topup_badges.h"
#include "pages/isisaldoppob/topup_outcome.h"
#include "pages/repeat_confirmation.h"
#include "widgets/alert_dialog.h"
#include "widgets/bottom_sheet.h"
#include "widgets/buttons.h"
#include "widgets/loading_page.h"
#include "widgets/navigator.h"
#include "widgets/page_registry.h"
#include "widgets/painted_look.h"
#include "widgets/photo_sheet.h"
#include "widgets/snackbar.h"
#include "widgets/theme.h"

// m_beritaTransfer is initialised here and never reassigned, so every request from this screen
// sends the same reference. When no store id is cached, compose gets an empty id.
ProduklanggananisisaldopembayaranmanualverifikasiPage::
    ProduklanggananisisaldopembayaranmanualverifikasiPage(const QString& tagihan,
                                                          const QString& namaBank,
                                                          const QString& norek,
                                                          const QString& atasNama, QWidget* parent)
    : Scaffold(QStringLiteral("Konfirmasi Pembayaran"), Menu::DrawerAndPanel, parent),
      m_tagihan(tagihan),
      m_namaBank(namaBank),
      m_norek(norek),
      m_atasNama(atasNama),
      m_beritaTransfer(BeritaTransfer::compose(
          SessionStore::instance().cachedValue(Keys::idToko).value_or(QString()),
          BeritaTransfer::now())) {
    setObjectName(QStringLiteral("ProduklanggananisisaldopembayaranmanualverifikasiPage"));
    using namespace TopupBadges;
    m_column = new BadgeColumn;
    // The name becomes the badge's object name, which is how badge() finds it. The two trues make
    // the badge act on a tap and show the copy icon.
    Badge* amount = m_column->addBadge(QStringLiteral("tagihan"), acting(), true, true);
    amount->setText(QStringLiteral("Tagihan: ") + m_tagihan);
    // With the page as context, the copy stops being connected once the page is destroyed.
    connect(amount, &Badge::clicked, this,
            [this] { copy(this, m_tagihan, QStringLiteral("Tagihan Dicopy !")); });
    m_column->addBadge(QStringLiteral("bank"), neutral())
        ->setText(QStringLiteral("Bank: ") + m_namaBank);
    Badge* account = m_column->addBadge(QStringLiteral("norek"), acting(), true, true);
    account->setText(QStringLiteral("Nomor Rekening: ") + m_norek);
    connect(account, &Badge::clicked, this,
            [this] { copy(this, m_norek, QStringLiteral("Nomor Rekening Dicopy !")); });
    m_column->addBadge(QStringLiteral("atas_nama"), neutral())
        ->setText(QStringLiteral("Atas Nama: ") + m_atasNama);
    Badge* reference = m_column->addBadge(QStringLiteral("berita_transfer"), acting(), true, true);
    reference->setText(QStringLiteral("Berita Transfer: ") + m_beritaTransfer);
    connect(reference, &Badge::clicked, this,
            [this] { copy(this, m_beritaTransfer, QStringLiteral("Berita Transfer Dicopy !")); });

    // The picture box is 200 high and takes the width the column gives it.
    m_proof = new WebPicture(200);
    m_proof->setObjectName(QStringLiteral("proof"));
    m_proof->setPlaceholder(QStringLiteral("Upload Bukti Pembayaran"));
    // A tap on the picture opens the photo sheet. Nothing is sent until verify is pressed.
    connect(m_proof, &WebPicture::clicked, this,
            &ProduklanggananisisaldopembayaranmanualverifikasiPage::chooseProof);
    m_column->column()->addWidget(m_proof);

    m_verifikasi = new QPushButton(QStringLiteral("Verifikasi Pembayaran"));
    m_verifikasi->setObjectName(QStringLiteral("verifikasi"));
    Buttons::styleFilled(m_verifikasi, Theme::primary(), 10, 16, 12, 16);
    // The task returned by the coroutine is not kept.
    connect(m_verifikasi, &QPushButton::clicked, this, [this] { pembayaranisisaldoManual(); });
    m_column->column()->addWidget(m_verifikasi);

    m_instructions = new QPushButton(QStringLiteral("Cara Pembayaran Manual ?"));
    m_instructions->setObjectName(QStringLiteral("caraPembayaranManual"));
    m_instructions->setFlat(true);
    m_instructions->setCursor(Qt::PointingHandCursor);
    PaintedLook::FlatLook look;
    look.text = acting();
    look.textPixelSize = 15;
    look.weight = QFont::Medium;
    look.padding = QSize(6, 6);
    PaintedLook::flat(m_instructions, look);
    PaintedLook::underlineOnFocus(m_instructions);
    // Until the company lookup succeeds, m_caraPembayaranManual is empty. openWebAddress then only
    // logs and opens nothing.
    connect(m_instructions, &QPushButton::clicked, this,
            [this] { openWebAddress(m_caraPembayaranManual); });
    m_column->column()->addWidget(m_instructions, 0, Qt::AlignHCenter);
    m_column->column()->addStretch();
    setContent(m_column);

    // m_companyAnswered turns true on any reply. On a failed one the instructions address stays
    // empty, so the link stays inert.
    QCoro::connect(m_repository.getlistCompany(), this, [this](const Result<CompanyModel>& result) {
        m_companyAnswered = true;
        if (result.ok()) {
            m_caraPembayaranManual = result->cara_pembayaran_manual;
        }
    });
}

// findChild searches the column's whole subtree by object name and gives nullptr for a name no
// badge was added under.
Badge* ProduklanggananisisaldopembayaranmanualverifikasiPage::badge(const QString& name) const {
    return m_column->findChild<Badge*>(name);
}

// The callback is built before PhotoSheet::open returns the sheet, so the sheet is reached through
// a shared QPointer that is filled afterwards. The QPointer goes null if the sheet is deleted
// first.
void ProduklanggananisisaldopembayaranmanualverifikasiPage::chooseProof() {
    // The sheet stays open over a cancelled pick and closes on a choice.
    auto sheet = std::make_shared<QPointer<BottomSheet>>();
    QPointer<ProduklanggananisisaldopembayaranmanualverifikasiPage> self(this);
    *sheet = PhotoSheet::open(
        this,
        [self, sheet](const QString& path) {
            // The page may have been destroyed while the sheet was open.
            if (!self) {
                return;
            }
            // m_photo is what the verify press checks; the picture only shows the chosen file.
            self->m_photo = path;
            self->m_proof->setFile(path);
            if (*sheet) {
                (*sheet)->close();
            }
        },
        PhotoSheet::Options());
}

QCoro::Task<void>
ProduklanggananisisaldopembayaranmanualverifikasiPage::pembayaranisisaldoManual(bool confirmed) {
    // Without a picked photo nothing is sent and the button stays enabled.
    if (m_photo.isEmpty()) {
        Snackbar::failure(this, QStringLiteral("Bukti Pembayaran Harus Ada!"));
        co_return;
    }
    // Every co_await below may outlive the page, so self is checked after each one before any
    // member is touched.
    QPointer<ProduklanggananisisaldopembayaranmanualverifikasiPage> self(this);
    // One request per press: disabled until its outcome is known, and for good
    // once the verification was asked for.
    m_verifikasi->setEnabled(false);
    // Each return after this point closes the loading overlay explicitly.
    const LoadingHandle loading = Loading().loading(this);
    using Step = SettledWrite::Ready::Step;
    // The time fixes which days of the manual history are searched for an earlier request.
    const SettledWrite::Road road = TopupOutcome::transfer(m_namaBank, m_tagihan, m_beritaTransfer,
                                                           QDateTime::currentDateTime());
    // A request of this reference left unknown, from this screen or before, is
    // looked for first.
    auto preparing = SettledWrite::prepare(road, confirmed);
    const SettledWrite::Ready ready = co_await std::move(preparing);
    // self is tested before isStacked, so a destroyed page is never asked about. A page that left
    // the stack stops here without showing anything.
    if (!self || !Navigator::isStacked(this)) {
        loading.close();
        co_return;
    }
    std::optional<QString> orderId;
    Stored stored = Stored::No;
    switch (ready.step) {
        // The owner is asked whether to send again, and the button is enabled for that choice. The
        // callback reruns with confirmed only if the page is alive and the button still enabled,
        // so a press begun meanwhile (which disables it) prevents a second send.
        case Step::Ask:
            loading.close();
            m_verifikasi->setEnabled(true);
            RepeatConfirmation::ask(this, TopupOutcome::transferRecord(m_namaBank, m_tagihan),
                                    TopupOutcome::kTransfers, [self] {
                                        if (self && self->m_verifikasi->isEnabled()) {
                                            self->pembayaranisisaldoManual(true);
                                        }
                                    });
            co_return;
        // An earlier request already made a top-up with this reference, so its id is used and
        // nothing is sent.
        case Step::Stored:
            stored = Stored::Yes;
            orderId = ready.id;
            break;
        // Nothing is sent and no id is known, which ends in the failure snackbar below with the
        // button enabled again.
        case Step::Unsent:
            break;
        case Step::Post: {
            auto sending = m_repository.pembayaranisisaldoManual(m_photo, m_beritaTransfer,
                                                                 m_namaBank, m_tagihan);
            const Result<QString> sent = co_await std::move(sending);
            if (!self || !Navigator::isStacked(this)) {
                loading.close();
                co_return;
            }
            // The reply is weighed against the history as it stood before sending (ready.before).
            auto settling = SettledWrite::settle(road, ready.before, WriteOutcome::of(sent));
            const ListLookup::Verdict verdict = co_await std::move(settling);
            if (!self || !Navigator::isStacked(this)) {
                loading.close();
                co_return;
            }
            stored = verdict.stored;
            // stored comes from the verdict even when the reply succeeded, so an Unknown verdict
            // shows the warning rather than the detail page. On a failed reply the id can still
            // come from the history.
            if (sent.ok()) {
                orderId = *sent;
            } else if (verdict.stored == Stored::Yes) {
                orderId = verdict.id;
            }
            break;
        }
    }
    loading.close();
    if (stored == Stored::Unknown) {
        // The next press looks again before anything is sent.
        m_verifikasi->setEnabled(true);
        // The warning names the bank and amount to look for in the transfer history.
        showUnknown();
        co_return;
    }
    // An empty id counts as a failure just like no id.
    if (!orderId || orderId->isEmpty()) {
        // The screen stays with its reference and picture: a second try sends the
        // reference the owner already wrote in the transfer.
        m_verifikasi->setEnabled(true);
        Snackbar::failure(this, QStringLiteral("Gagal Meminta Verifikasi"));
        co_return;
    }
    // On success the button stays disabled, and the detail page opens through the page registry
    // with the order id.
    Snackbar::success(this, QStringLiteral("Berhasil Meminta Verifikasi"));
    Navigator::of(this)->push(
        Pages::create(QStringLiteral("ProduklanggananisisaldopembayaranmanualdetailPage"),
                      {{"order_id", *orderId}}));
}

// Only the OK button is offered, and it closes the dialog.
void ProduklanggananisisaldopembayaranmanualverifikasiPage::showUnknown() {
    AlertDialog::show(this, AlertDialog::Kind::Warning,
                      QStringLiteral("Status Verifikasi Belum Diketahui"),
                      RepeatConfirmation::unknownText(
                          TopupOutcome::transferRecord(m_namaBank, m_tagihan),
                          TopupOutcome::kTransfers),
                      {AlertDialog::Button::closing(QStringLiteral("OK"), Theme::primary())});
}
