/*
 * The cart drawer page: the cart lines, check boxes for discount, credit (kasbon) and tax, the
 * credit form, the sums and a payment button fixed at the bottom. Cart, discount, tax and customer
 * reads are coroutines on the repository, and each cart or rule read carries a serial so that only
 * the newest reply applies. A plus or minus sends its change and then reads the cart again.
 * applyLines, recompute and showSums then turn the lines into a subtotal, discount, tax and
 * payable amount. Pressing Pembayaran while changes or a failed read are still pending sets
 * m_payWhenSettled, and settled() resumes the payment after the next read. The payment then opens
 * a bottom sheet of methods, each handed sale().
 */
#include "pages/kasir/keranjang/keranjang_page.h"
#include "models/diskonaktif_model.h"
#include "models/keranjang_model.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "models/money.h"
#include "models/pajakaktif_model.h"
#include "models/pelanggan_model_select.h"
#include "pages/kasir/keranjang/keranjang_lines.h"
#include "widgets/alert_dialog.h"
#include "widgets/bottom_sheet.h"
#include "widgets/buttons.h"
#include "widgets/date_picker.h"
#include "widgets/first_focus.h"
#include "widgets/icons.h"
#include "widgets/navigator.h"
#include "widgets/overlay.h"
#include "widgets/page_registry.h"
#include "widgets/painted_look.h"
#include "widgets/snackbar.h"
#include "widgets/theme.h"

namespace {

// The only format used to show the due date.
const QString kDateFormat = QStringLiteral("dd/MM/yyyy");

// An id that names a record: a whole number above 0 (a customer row without an
// id reads "null", which must not become customer 0).
std::optional<qint64> positiveId(const QString& text) {
    // Up to 18 digits stays within qint64, so toLongLong cannot overflow here; "0" passes the
    // pattern but is rejected below, and an empty text fails the pattern.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,18}$"));
    if (!digits.match(text).hasMatch()) {
        return std::nullopt;
    }
    const qint64 id = text.toLongLong();
    return id > 0 ? std::optional<qint64>(id) : std::nullopt;
}

QFrame* divider() {
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    PaintedLook::textColor(line, QColor(0xBD, 0xBD, 0xBD));
    return line;
}

QPushButton* orangeButton(const QString& text, const char* objectName) {
    auto* button = new QPushButton(text);
    button->setObjectName(QString::fromLatin1(objectName));
    Buttons::styleFilled(button, Theme::orange(), 6, 14, 8, 12);
    return button;
}

void pushScreen(QWidget* context, const QString& name, const Pages::Args& args = {}) {
    Navigator* nav = Navigator::of(context);
    QWidget* screen = Pages::create(name, args);
    if (nav && screen) {
        nav->push(screen);
    } else {
        // With no navigator the created screen is deleted rather than left unowned.
        delete screen;
    }
}

}  // namespace

KeranjangPage::KeranjangPage(QWidget* parent)
    : QWidget(parent), m_tanggalJatuhtempo(QDateTime::currentDateTime()) {
    setObjectName(QStringLiteral("KeranjangPage"));
    setWindowTitle(QStringLiteral("Keranjang"));
    build();
    m_tglTempo->setText(m_tanggalJatuhtempo.toString(kDateFormat));
    // In its drawer the keyboard starts on the lines, which the first read
    // brings: till then the drawer holds it (by the title it reads out).
    FirstFocus::onFirstShow(this, [this] {
        if (auto* drawer = qobject_cast<Overlay*>(parentWidget())) {
            drawer->setAccessibleName(windowTitle());
            // The drawer keeps focus only while the first cart read is still out; getKeranjang
            // hands it on when that read ends.
            m_holdingFocus = !m_read;
            FirstFocus::give(m_read ? openingFocus() : drawer);
        }
    });
    // Both reads are started here without waiting, and their replies arrive later.
    getKeranjang();
    getPelanggan();
}

void KeranjangPage::build() {
    PaintedLook::background(this, Qt::white);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("keranjangScroll"));
    // The body follows the drawer's width; horizontal scrolling is off.
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    outer->addWidget(m_scroll);

    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("keranjangBody"));
    PaintedLook::background(body, Qt::white);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 8, 0, 8);
    column->setSpacing(4);

    m_linesView = new KeranjangLines;
    column->addWidget(m_linesView);
    connect(m_linesView, &KeranjangLines::plusPressed, this, [this](const QString& id) {
        // An id that is not a positive whole number sends no change.
        if (const auto n = positiveId(id)) {
            tambahQty(*n);
        }
    });
    connect(m_linesView, &KeranjangLines::minusPressed, this, [this](const QString& id) {
        if (const auto n = positiveId(id)) {
            kurangiQty(*n);
        }
    });
    connect(m_linesView, &KeranjangLines::currentMoved, this, [this](const QRect& block) {
        // A y margin of half a block around the block's centre brings the whole block into view.
        m_scroll->ensureVisible(block.center().x(), block.center().y(), 0, block.height() / 2);
    });

    auto* rest = new QVBoxLayout;
    rest->setContentsMargins(16, 0, 16, 0);
    rest->setSpacing(6);
    column->addLayout(rest);

    auto box = [&](const QString& text, const char* name) {
        auto* b = new QCheckBox(text);
        b->setObjectName(QString::fromLatin1(name));
        rest->addWidget(b);
        return b;
    };
    m_diskonBox = box(QStringLiteral("Diskon ? "), "diskonBox");
    m_kasbonBox = box(QStringLiteral("Kasbon ? "), "kasbonBox");
    m_pajakBox = box(QStringLiteral("Pajak ? "), "pajakBox");
    connect(m_diskonBox, &QCheckBox::toggled, this, &KeranjangPage::onDiskonToggled);
    connect(m_kasbonBox, &QCheckBox::toggled, this, &KeranjangPage::onKasbonToggled);
    connect(m_pajakBox, &QCheckBox::toggled, this, &KeranjangPage::onPajakToggled);

    // The store-credit rows: in the form only while "Kasbon ? " is ticked.
    m_kasbonRows = new QWidget;
    m_kasbonRows->setObjectName(QStringLiteral("kasbonRows"));
    auto* credit = new QVBoxLayout(m_kasbonRows);
    credit->setContentsMargins(0, 4, 0, 4);
    credit->setSpacing(8);
    auto* customerRow = new QHBoxLayout;
    m_pelanggan = new DropdownField(QString());
    m_pelanggan->setObjectName(QStringLiteral("pelangganField"));
    m_pelanggan->box()->setAccessibleName(QStringLiteral("Pelanggan"));
    m_tambahPelanggan = orangeButton(QStringLiteral("+ Pelanggan"), "tambahPelanggan");
    customerRow->addWidget(m_pelanggan, 1);
    customerRow->addWidget(m_tambahPelanggan, 0, Qt::AlignTop);
    credit->addLayout(customerRow);
    m_keterangan = new TextField(QString());
    m_keterangan->setObjectName(QStringLiteral("keteranganField"));
    m_keterangan->setLabel(QStringLiteral("Keterangan"));
    credit->addWidget(m_keterangan);
    auto* dateRow = new QHBoxLayout;
    m_tglTempo = new TextField(QString());
    m_tglTempo->setObjectName(QStringLiteral("tglTempoField"));
    m_tglTempo->setLabel(QStringLiteral("Tgl Tempo"));
    // Set through "Pilih" only: the date handed on is the one picked, so the
    // field never shows a typed text that is not it.
    m_tglTempo->setReadOnly(true);
    m_pilih = orangeButton(QStringLiteral("Pilih"), "pilihTanggal");
    dateRow->addWidget(m_tglTempo, 1);
    dateRow->addWidget(m_pilih, 0, Qt::AlignBottom);
    credit->addLayout(dateRow);
    // Its fields keep their height: the drawer scrolls instead of squeezing them.
    m_kasbonRows->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_kasbonRows->setVisible(false);
    rest->addWidget(m_kasbonRows);
    connect(m_tambahPelanggan, &QPushButton::clicked, this,
            [this] { pushScreen(this, QStringLiteral("PelangganaddPage")); });
    connect(m_pilih, &QPushButton::clicked, this, &KeranjangPage::pilihTanggal);

    m_form.add(m_pelanggan, [](const QString& value) {
        // Checked by the same positiveId as sale(), so a row whose id reads "null" fails.
        return positiveId(value) ? QString() : QStringLiteral("Pelanggan* Harus Diisi");
    });
    m_form.add(m_keterangan, Form::required(QStringLiteral("Keterangan")));
    m_form.add(m_tglTempo, [](const QString& text) {
        return text.isEmpty() ? QStringLiteral("Tanggal Jatuh Tempo* Harus Diisi") : QString();
    });

    rest->addSpacing(4);
    rest->addWidget(divider());
    m_failure = new QLabel(QStringLiteral("Gagal Menampilkan Data"));
    m_failure->setObjectName(QStringLiteral("sumsFailure"));
    m_failure->setAlignment(Qt::AlignCenter);
    PaintedLook::textColor(m_failure, Theme::failure());
    m_failure->setVisible(false);
    rest->addWidget(m_failure);
    auto* sums = new QGridLayout;
    // Column 0 takes the spare width and pushes the amounts to the right edge.
    sums->setColumnStretch(0, 1);
    const QStringList labels{QStringLiteral("Subtotal"), QStringLiteral("Diskon"),
                             QStringLiteral("Pajak"), QStringLiteral("Total")};
    for (int i = 0; i < labels.size(); ++i) {
        auto* label = new QLabel(labels[i]);
        auto* amount = new QLabel;
        amount->setObjectName(QStringLiteral("sum") + labels[i]);
        amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Index 3 is "Total", shown in bold together with its label.
        if (i == 3) {
            QFont bold = amount->font();
            bold.setBold(true);
            label->setFont(bold);
            amount->setFont(bold);
        }
        sums->addWidget(label, i, 0);
        sums->addWidget(amount, i, 1, Qt::AlignRight | Qt::AlignVCenter);
        // m_sums keeps the label order Subtotal, Diskon, Pajak, Total, which the amounts array in
        // showSums must follow.
        m_sums << amount;
    }
    rest->addLayout(sums);

    m_pembayaran = new QPushButton(QStringLiteral("Pembayaran"));
    m_pembayaran->setObjectName(QStringLiteral("pembayaranButton"));
    Buttons::styleFilled(m_pembayaran, Theme::primary(), 4, 18, 0, 16);
    QFont bold = m_pembayaran->font();
    bold.setBold(true);
    m_pembayaran->setFont(bold);
    m_pembayaran->setFixedHeight(50);
    // Under the scrolling lines, not after them: in view however many lines
    // the cart holds and however low the window is.
    auto* footer = new QWidget;
    footer->setObjectName(QStringLiteral("keranjangFooter"));
    PaintedLook::background(footer, Qt::white);
    auto* footerRow = new QVBoxLayout(footer);
    footerRow->setContentsMargins(16, 8, 16, 16);
    footerRow->addWidget(m_pembayaran);
    // Added to the outer layout after the scroll area, so it stays below the scrolling content.
    outer->addWidget(footer);
    Snackbar::keepClear(m_pembayaran);  // a scan's message over the drawer stands above it
    connect(m_pembayaran, &QPushButton::clicked, this, &KeranjangPage::pembayaran);
    m_form.setSubmit(m_pembayaran);  // Enter in the last store-credit field

    column->addStretch(1);
    m_scroll->setWidget(body);
    // Shows the sums as they stand before any read has come back.
    showSums();
}

QString KeranjangPage::idPelanggan() const {
    return m_pelanggan->value();
}

SaleRule KeranjangPage::rule() const {
    SaleRule rule;
    // A discount or tax counts only when it is ticked and its active record has been read.
    if (m_diskon && m_activeDiskon) {
        rule.diskon = SaleRule::Adjustment{m_activeDiskon->diskon,
                                           m_activeDiskon->jenis_diskon.value_or(QString())};
    }
    if (m_pajak && m_activePajak) {
        rule.pajak = SaleRule::Adjustment{m_activePajak->pajak,
                                          m_activePajak->jenis_pajak.value_or(QString())};
    }
    return rule;
}

MetodePembayaran::Sale KeranjangPage::sale() const {
    MetodePembayaran::Sale s;
    s.diskon = m_nominalDiskon;
    s.pajak = m_nominalPajak;
    s.total = payable();
    s.rule = rule();
    s.jenis_pembayaran = m_jenisPembayaran;
    s.kasbon = m_kasbon;
    // No valid customer is handed on as id 0.
    s.id_pelanggan = positiveId(idPelanggan()).value_or(0);
    s.nama_pelanggan = m_pelanggan->shownText();
    s.keterangan = m_keterangan->text();
    s.tanggal_jatuhtempo = m_tanggalJatuhtempo;
    return s;
}

QCoro::Task<void> KeranjangPage::getKeranjang() {
    // Every read takes a new serial, and only the reply carrying the latest serial may change the
    // lines.
    const quint64 serial = ++m_cartRead;
    ++m_readsOnTheWay;
    QPointer<KeranjangPage> self(this);
    auto task = m_repository.getKeranjang();
    const Result<QList<KeranjangModel>> result = co_await std::move(task);
    if (!self) {
        // The page is gone, so no member is touched.
        co_return;
    }
    --m_readsOnTheWay;
    // Quick taps overlap: a reply of an older read must not undo a newer one.
    if (serial == m_cartRead) {
        // A failure is recorded only for the newest read, so an older failed reply cannot force a
        // read before paying.
        m_readFailed = !result.ok();
        if (result.ok()) {
            applyLines(*result);
        }
    }
    m_read = true;
    // After the first read, focus passes from the drawer to the lines only if it is still on the
    // drawer; if the user moved it, it stays where it is.
    if (std::exchange(m_holdingFocus, false) && QApplication::focusWidget() == parentWidget()) {
        FirstFocus::give(openingFocus());
    }
    // Runs after every reply, current or not, so a waiting payment can go on.
    settled();
}

QWidget* KeranjangPage::openingFocus() const {
    // The lines, or with none the first control after them.
    if (!m_lines.isEmpty()) {
        return m_linesView;
    }
    // firstStopIn takes a non-const page.
    QWidget* first = FirstFocus::firstStopIn(const_cast<KeranjangPage*>(this));
    return first ? first : parentWidget();
}

void KeranjangPage::applyLines(const QList<KeranjangModel>& lines) {
    m_lines = lines;
    // A line whose price or quantity cannot be read, or sums beyond 64 bits:
    // nothing to sell at a known price.
    const std::optional<qint64> sum = Money::subtotal(m_lines);
    // An unpriced cart keeps a subtotal of 0, and recompute then shows "-" for every sum.
    m_priced = sum.has_value();
    m_subtotal = sum.value_or(0);
    m_total = m_subtotal;
    // The view is updated first, then the amounts are derived from the new subtotal, then shown.
    m_linesView->setLines(m_lines);
    recompute();
    showSums();
}

QCoro::Task<void> KeranjangPage::tambahQty(qint64 id) {
    QPointer<KeranjangPage> self(this);
    // m_changes counts changes still in flight. Each reply, whatever its result, lowers it and
    // starts a new read. With two quick taps, reads 1 and 2 may reply out of order; a late reply
    // to read 1 is then ignored.
    ++m_changes;
    auto task = m_repository.tambahQty(id);
    co_await std::move(task);
    if (self) {
        --m_changes;
        getKeranjang();
    }
}

QCoro::Task<void> KeranjangPage::kurangiQty(qint64 id) {
    QPointer<KeranjangPage> self(this);
    ++m_changes;
    auto task = m_repository.kurangiQty(id);
    co_await std::move(task);
    if (self) {
        --m_changes;
        getKeranjang();
    }
}

// A ticked discount or tax follows the lines by the rule the payment screens
// apply too: a percentage is taken again of every new subtotal, and one that
// cannot be taken applies nothing (no older amount lingers).
void KeranjangPage::recompute() {
    const std::optional<SaleTotals> totals =
        m_priced ? SaleTotals::of(m_subtotal, rule()) : std::nullopt;
    m_summed = totals.has_value();
    if (!totals) {
        m_summed = false;
        m_nominalDiskon = 0;
        m_nominalPajak = 0;
        m_payable = 0;
        return;
    }
    // These are the amounts sale() hands on and showSums displays.
    m_nominalDiskon = totals->diskon;
    m_nominalPajak = totals->pajak;
    m_payable = totals->total;
}

// Each amount keeps the size of its text: a plus changes digits, which mostly
// leaves the width alone, and a label of unchanged size does not make the whole
// drawer, 500 lines and all, be laid out again.
void KeranjangPage::showSums() {
    // In the same order as the labels built in build().
    const qint64 amounts[] = {m_subtotal, m_nominalDiskon, m_nominalPajak, payable()};
    for (int i = 0; i < m_sums.size(); ++i) {
        m_sums[i]->setText(m_summed ? m_format.convertIDR(amounts[i]) : QStringLiteral("-"));
        m_sums[i]->setFixedSize(m_sums[i]->sizeHint());
    }
    // Visibility is touched only when it is wrong: the failure text is visible exactly when the
    // sums could not be derived.
    if (m_failure->isVisibleTo(this) == m_summed) {
        m_failure->setVisible(!m_summed);
    }
}

void KeranjangPage::onDiskonToggled(bool ticked) {
    m_diskon = ticked;
    if (ticked) {
        getDiskonaktif();
        return;
    }
    ++m_diskonRead;  // a read still on its way no longer applies
    // Without the rule, recompute drops the discount at once, before any read.
    m_activeDiskon.reset();
    recompute();
    showSums();
}

void KeranjangPage::onPajakToggled(bool ticked) {
    m_pajak = ticked;
    if (ticked) {
        getPajakaktif();
        return;
    }
    ++m_pajakRead;
    m_activePajak.reset();
    recompute();
    showSums();
}

void KeranjangPage::onKasbonToggled(bool ticked) {
    m_kasbon = ticked;
    // Credit sets payment kind 0 and anything else 1; sale() hands this on. Hiding the rows keeps
    // the values typed into them.
    m_jenisPembayaran = ticked ? 0 : 1;
    m_kasbonRows->setVisible(ticked);
}

void KeranjangPage::showNoneActive(const QString& word, const QString& listScreen) {
    QPointer<KeranjangPage> self(this);
    AlertDialog::show(
        this, AlertDialog::Kind::Error, word + QStringLiteral(" Belum di Pilih"),
        QStringLiteral("Anda Belum Memilih %1, Pilih %1 Jika Belum Buat %1").arg(word),
        {AlertDialog::Button::keeping(QStringLiteral("Kembali"), Theme::grey(),
                                      [self] {
                                          if (self) {
                                              // "Kembali" leaves for the cashier screen and
                                              // "Pilih" opens the list where a discount or tax can
                                              // be chosen; both do nothing once the page is gone.
                                              MetodePembayaran::backToKasir(self);
                                          }
                                      }),
         AlertDialog::Button::keeping(QStringLiteral("Pilih"), Theme::primary(),
                                      [self, listScreen] {
                                          if (self) {
                                              pushScreen(self, listScreen);
                                          }
                                      })});
}

QCoro::Task<void> KeranjangPage::getDiskonaktif() {
    const quint64 serial = ++m_diskonRead;
    QPointer<KeranjangPage> self(this);
    auto task = m_repository.getDiskonaktif();
    const Result<std::optional<DiskonaktifModel>> result = co_await std::move(task);
    // The reply is dropped if the page is gone, a newer read has started, or the box was unticked
    // in the meantime.
    if (!self || serial != m_diskonRead || !m_diskon) {
        co_return;
    }
    if (result.isGagal()) {
        qInfo("gagal memperoleh diskon aktif");
        co_return;
    }
    // Any other failure ends silently, and the discount stays off.
    if (!result.ok()) {
        co_return;
    }
    // The read worked but no discount is active, so the user is asked to choose one.
    if (!result.get()) {
        showNoneActive(QStringLiteral("Diskon"), QStringLiteral("DiskonPage"));
        co_return;
    }
    // An amount that cannot be taken applies nothing, like a failed read; the
    // rule is kept all the same, as the payment screens get it.
    m_activeDiskon = *result.get();
    recompute();
    // Only decides whether to log; the discount applies either way.
    if (m_activeDiskon->amountOn(m_subtotal)) {
        qInfo("diskon aktif");
    }
    showSums();
}

QCoro::Task<void> KeranjangPage::getPajakaktif() {
    const quint64 serial = ++m_pajakRead;
    QPointer<KeranjangPage> self(this);
    auto task = m_repository.getPajakaktif();
    const Result<std::optional<PajakaktifModel>> result = co_await std::move(task);
    if (!self || serial != m_pajakRead || !m_pajak) {
        co_return;
    }
    if (result.isGagal()) {
        qInfo("gagal memperoleh pajak aktif");
        co_return;
    }
    if (!result.ok()) {
        co_return;
    }
    if (!result.get()) {
        showNoneActive(QStringLiteral("Pajak"), QStringLiteral("PajakPage"));
        co_return;
    }
    m_activePajak = *result.get();
    recompute();
    if (m_activePajak->amountOn(m_subtotal)) {
        qInfo("pajak aktif");
    }
    showSums();
}

QCoro::Task<void> KeranjangPage::getPelanggan() {
    QPointer<KeranjangPage> self(this);
    auto task = m_repository.getlistPelangganselect();
    const Result<QList<PelangganModelSelect>> result = co_await std::move(task);
    // A failed read leaves the dropdown as it was.
    if (!self || !result.ok()) {
        co_return;
    }
    m_pelangganList = *result;
    QList<DropdownField::Choice> choices;
    for (const PelangganModelSelect& p : m_pelangganList) {
        choices.append({p.nama.value_or(QString()), p.id});
    }
    m_pelanggan->setChoices(choices);
    // The first customer is chosen by default; an empty list clears the choice.
    m_pelanggan->setValue(m_pelangganList.isEmpty() ? QString() : m_pelangganList.first().id);
}

void KeranjangPage::pilihTanggal() {
    QPointer<KeranjangPage> self(this);
    // The picker opens on the current due date, and its reply is ignored once the page is gone.
    DatePicker::show(this, m_tanggalJatuhtempo.date(), [self](const QDateTime& day) {
        if (!self) {
            return;
        }
        self->m_tanggalJatuhtempo = day;
        self->m_tglTempo->setText(day.toString(kDateFormat));
    });
}

void KeranjangPage::pembayaran() {
    // The cart shown may be older than the server's: a change still on its way
    // is waited for, and a cart whose last read failed is read again first.
    if (changing() || m_readFailed) {
        // Only one loading overlay is kept open. A change in flight reads the cart when it ends,
        // so a read is started here only for a failed read.
        m_payWhenSettled = true;
        if (!m_waiting.isOpen()) {
            m_waiting = Loading().loading(this);
        }
        if (!changing()) {
            getKeranjang();
        }
        return;
    }
    // Nothing to sell: a fixed tax alone must not become a sale.
    if (m_lines.isEmpty()) {
        Snackbar::failure(this, QStringLiteral("Keranjang Kosong"));
        return;
    }
    if (!m_summed) {
        Snackbar::failure(this, QStringLiteral("Gagal Menampilkan Data"));
        return;
    }
    // The customer, note and due date are checked only for a credit sale.
    if (m_kasbon && !m_form.validate()) {
        return;
    }
    metodePembayaran();
}

void KeranjangPage::settled() {
    // Every cart reply calls this; while changes remain, the payment keeps waiting.
    if (!m_payWhenSettled || changing()) {
        return;
    }
    m_payWhenSettled = false;
    m_waiting.close();
    // If the page has left the navigator's stack in the meantime, the payment is dropped.
    if (!Navigator::isStacked(this)) {
        return;
    }
    // A read that failed again shows a message instead of starting one more read.
    if (m_readFailed) {
        Snackbar::failure(this, QStringLiteral("Gagal Menampilkan Data"));
        return;
    }
    // Runs every check again against the cart as it now stands.
    pembayaran();
}

void KeranjangPage::metodePembayaran() {
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("metodePembayaran"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 0, 16, 0);
    column->setSpacing(4);
    QPointer<KeranjangPage> self(this);
    QPushButton* first = nullptr;
    auto entry = [&](const QString& label, Icons::Icon icon,
                     void (*choose)(QWidget*, const MetodePembayaran::Sale&)) {
        auto* button = new QPushButton(Icons::icon(icon, Theme::primary(), 28), label);
        button->setObjectName(QStringLiteral("metode") + label);
        button->setAutoDefault(true);  // Enter chooses, as Space does
        // The first entry is kept so the sheet can focus it.
        if (!first) {
            first = button;
        }
        button->setIconSize(QSize(28, 28));
        button->setFlat(true);
        button->setMinimumHeight(52);
        PaintedLook::FlatLook look;
        look.kind = PaintedLook::Flat::Row;
        look.text = QColor(0x21, 0x21, 0x21);
        look.textPixelSize = 16;
        look.hover = QColor(0xFC, 0xE4, 0xEC);
        look.padding = QSize(12, 0);
        PaintedLook::flat(button, look);
        column->addWidget(button);
        connect(button, &QPushButton::clicked, this, [self, choose] {
            if (self) {
                // sale() is built at the click, so the sheet uses the page's state at that moment.
                choose(self, self->sale());
            }
        });
    };
    entry(QStringLiteral("TUNAI"), Icons::Icon::Money, &MetodePembayaran::tunai);
    // A credit sale is offered cash only.
    if (!m_kasbon) {
        entry(QStringLiteral("QRIS"), Icons::Icon::QrCode, &MetodePembayaran::qris);
        entry(QStringLiteral("EDC"), Icons::Icon::Card, &MetodePembayaran::edc);
    }
    m_sheet = new BottomSheet(content);
    // The keyboard starts on the first method once the sheet is shown.
    FirstFocus::onFirstShow(m_sheet, first);
    m_sheet->open(this);
}
