#include "pages/kasir/printstruk_page.h"

#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QtNumeric>

#include "apiservice/api.h"
#include "apiservice/http_client.h"
#include "models/catalogue_numbers.h"
#include "pages/page_registry.h"
#include "widgets/alert_dialog.h"
#include "widgets/buttons.h"
#include "widgets/form.h"
#include "widgets/form_layout.h"
#include "widgets/icons.h"
#include "widgets/navigator.h"
#include "widgets/snackbar.h"
#include "widgets/theme.h"

namespace {

constexpr int kSize = 1;  // normal-size text
constexpr int kLeft = 0;
constexpr int kCentre = 1;

QPushButton* wideButton(const QString& text, const QColor& color) {
    auto* button = new QPushButton(text);
    button->setObjectName(text);
    Buttons::styleFilled(button, color, 8, 16, 0, 16);
    button->setFixedHeight(50);
    return button;
}

}  // namespace

PrintstrukPage::PrintstrukPage(QString id_transaksi_kasir, QWidget* parent)
    : Scaffold(QStringLiteral("Print Struk"), Menu::DrawerAndPanel, parent),
      m_id_transaksi_kasir(std::move(id_transaksi_kasir)),
      m_printer(&ThermalPrinter::instance()) {
    setObjectName(QStringLiteral("PrintstrukPage"));
    build();
    getDevice();
    getStruk();
    getTransaksikasir();
}

void PrintstrukPage::build() {
    const FormLayout::Parts parts = FormLayout::build();
    QVBoxLayout* column = parts.column;
    column->setSpacing(14);

    m_deviceRow = new QWidget;
    m_deviceRow->setObjectName(QStringLiteral("deviceRow"));
    auto* row = new QHBoxLayout(m_deviceRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    m_devices = new DropdownField(QStringLiteral("Pilih Print"));
    m_devices->setObjectName(QStringLiteral("Pilih Print"));
    row->addWidget(m_devices, 1);
    auto* refresh = new QPushButton(QStringLiteral("Refresh"));
    refresh->setObjectName(QStringLiteral("Refresh"));
    Buttons::styleFilled(refresh, Theme::blue(), 8, 14, 10, 14);
    row->addWidget(refresh, 0, Qt::AlignTop);
    column->addWidget(m_deviceRow);
    connect(refresh, &QPushButton::clicked, this, &PrintstrukPage::pushFresh);

    m_connect = wideButton(QStringLiteral("Connect"), Theme::failure());
    m_connect->setObjectName(QStringLiteral("connect"));
    column->addWidget(m_connect);
    connect(m_connect, &QPushButton::clicked, this, &PrintstrukPage::pressConnect);

    QPushButton* print = wideButton(QStringLiteral("Print"), Theme::primary());
    column->addWidget(print);
    connect(print, &QPushButton::clicked, this, &PrintstrukPage::pressPrint);
    QPushButton* tanpaLogo = wideButton(QStringLiteral("Print Tanpa Logo"), Theme::primary());
    column->addWidget(tanpaLogo);
    connect(tanpaLogo, &QPushButton::clicked, this, &PrintstrukPage::pressPrintTanpaLogo);

    QPushButton* kasir = wideButton(QStringLiteral("Kasir"), Theme::blueGrey());
    kasir->setIcon(Icons::icon(Icons::Icon::Back, Qt::white));
    column->addWidget(kasir);
    connect(kasir, &QPushButton::clicked, this, [this] {
        Navigator::of(this)->push(
            Pages::create(QStringLiteral("KasirPage"), {{QStringLiteral("index"), "0"}}));
    });
    column->addStretch();
    setContent(parts.scroll);
}

bool PrintstrukPage::isBlank(const QString& text) {
    return text.isEmpty() || text == QLatin1String(" ") || text == QLatin1String("null");
}

QString PrintstrukPage::firstWord(const QString& name) {
    const qsizetype blank = name.indexOf(QLatin1Char(' '));
    return blank < 0 ? name : name.left(blank);
}

// ---- Loads ----

QCoro::Task<void> PrintstrukPage::getDevice() {
    QPointer<PrintstrukPage> self(this);
    auto listing = m_printer->getBondedDevices();
    const std::optional<QList<PrinterDevice>> bonded = co_await std::move(listing);
    if (!self || !bonded) {
        co_return;  // the drop-down keeps what it had; no state stream
    }
    self->m_bonded = *bonded;
    QList<DropdownField::Choice> choices;
    for (const PrinterDevice& device : *bonded) {
        choices.append({device.name, device.address});
    }
    self->m_devices->setChoices(choices);

    auto asking = self->m_printer->isConnected();
    const bool connected = co_await std::move(asking);
    if (!self) {
        co_return;
    }
    if (connected) {
        self->m_connected = true;
        self->m_deviceRow->setVisible(false);
        self->showConnected();
    }
    self->m_devicesLoaded = true;
    self->updateListening();
}

QCoro::Task<void> PrintstrukPage::getStruk() {
    QPointer<PrintstrukPage> self(this);
    auto reading = m_repository.getStruk(m_id_transaksi_kasir);
    const Result<QList<KeranjangModel>> lines = co_await std::move(reading);
    if (!self || !lines.ok()) {
        co_return;
    }
    self->m_lines = *lines;
}

QCoro::Task<void> PrintstrukPage::getTransaksikasir() {
    QPointer<PrintstrukPage> self(this);
    auto reading = m_repository.getTransaksikasirdetail(m_id_transaksi_kasir);
    const Result<TransaksikasirdetailModel> header = co_await std::move(reading);
    if (!self || !header.ok()) {
        co_return;
    }
    self->m_id_kasir = header->id_kasir;
    self->m_subtotal = header->subtotal;
    self->m_diskon = header->diskon;
    self->m_pajak = header->pajak;
    self->m_total = header->total;
    self->m_kembalian = header->kembalian;
    self->m_metode_pembayaran = header->metode_pembayaran.value_or(QString());
    self->m_jenis_pembayaran = header->jenis_pembayaran;
    self->m_tanggal = header->tanggal;
    self->getakunKasir();
}

QCoro::Task<void> PrintstrukPage::getakunKasir() {
    QPointer<PrintstrukPage> self(this);
    if (m_id_kasir == QLatin1String("0")) {
        // The owner sold: the receipt names the store's first word.
        auto loading = loadStoreAndLogos();
        co_await std::move(loading);
        if (self && !self->m_nama.isEmpty()) {
            self->m_cashierName = firstWord(self->m_nama);
        }
        co_return;
    }
    auto reading = m_repository.editAkunkasir(m_id_kasir);
    const Result<AkunkasireditModel> akun = co_await std::move(reading);
    if (!self || !akun.ok()) {
        co_return;  // no name, no store: the print guard refuses
    }
    self->m_cashierName = firstWord(akun->nama.value_or(QString()));
    auto loading = self->loadStoreAndLogos();
    co_await std::move(loading);
}

QCoro::Task<void> PrintstrukPage::loadStoreAndLogos() {
    QPointer<PrintstrukPage> self(this);
    auto reading = m_repository.getToko();
    const Result<TokoModel> toko = co_await std::move(reading);
    if (!self || !toko.ok()) {
        co_return;
    }
    self->m_nama = toko->nama.value_or(QString());
    self->m_alamat = toko->alamat.value_or(QString());
    self->m_phone = toko->phone.value_or(QString());
    self->m_slogan = toko->slogan.value_or(QString());

    // A logo that cannot be fetched is left out; the receipt prints without it.
    const QString photo = toko->photo.value_or(QString());
    if (!photo.isEmpty()) {
        const QUrl address(Api::imageAddress(QStringLiteral("images/toko/"), {photo}));
        auto fetching = Http::get(address, {}, Http::Fetch::PublicImage);
        const HttpReply reply = co_await std::move(fetching);
        if (!self) {
            co_return;
        }
        if (reply.isSuccessStatus()) {
            self->m_storeLogo = reply.body;
        }
    }
    QFile asset(QStringLiteral(":/images/logoprint.png"));
    if (asset.open(QIODevice::ReadOnly)) {
        self->m_receiptLogo = asset.readAll();
    }
}

// ---- Connection ----

void PrintstrukPage::showEvent(QShowEvent* event) {
    Scaffold::showEvent(event);
    if (Navigator* nav = Navigator::of(this)) {
        connect(nav, &Navigator::stackChanged, this, &PrintstrukPage::updateListening,
                Qt::UniqueConnection);
    }
    updateListening();
}

void PrintstrukPage::updateListening() {
    // Only the top screen listens: screens stacked by "Refresh" would each show
    // a snackbar for every code.
    Navigator* nav = Navigator::of(this);
    const bool wanted = m_devicesLoaded && nav && nav->topScreen() == this;
    if (wanted && !m_stateConnection) {
        m_stateConnection = m_printer->listenStates(this, [this](int code) { onStateCode(code); });
    } else if (!wanted && m_stateConnection) {
        disconnect(m_stateConnection);
        m_stateConnection = {};
    }
}

void PrintstrukPage::onStateCode(int code) {
    switch (code) {
        case ThermalPrinter::kDisconnected:
            m_connected = false;
            Snackbar::failure(this, QStringLiteral("Print Disconnect"));
            break;
        case ThermalPrinter::kConnected:
            m_connected = true;
            Snackbar::success(this, QStringLiteral("Print Connect"));
            break;
        case ThermalPrinter::kBluetoothOff:
            Snackbar::failure(this, QStringLiteral("Bluetooth Mati, Hidupkan Bluetooth"));
            break;
        case ThermalPrinter::kBluetoothOn:
            Snackbar::success(this, QStringLiteral("Bluetooth Hidup"));
            break;
        case ThermalPrinter::kError:
            m_connected = false;
            Snackbar::failure(this, QStringLiteral("Bluetooth Error"));
            break;
        default:
            return;
    }
    showConnected();
}

void PrintstrukPage::showConnected() {
    m_connect->setText(m_connected ? QStringLiteral("Disconnect") : QStringLiteral("Connect"));
    Buttons::styleFilled(m_connect, m_connected ? Theme::success() : Theme::failure(), 8, 16, 0,
                         16);
}

void PrintstrukPage::pressConnect() {
    if (m_connected) {
        m_printer->disconnectDevice();
        m_deviceRow->setVisible(true);
        return;
    }
    const QString chosen = m_devices->value();
    for (const PrinterDevice& device : m_bonded) {
        if (device.address == chosen) {
            m_printer->connectDevice(device);
            m_deviceRow->setVisible(false);
            return;
        }
    }
    Snackbar::failure(this, QStringLiteral("Print Belum Dipilih!"));
}

// ---- Printing ----

bool PrintstrukPage::loaded() const {
    return !isBlank(m_tanggal) && !isBlank(m_nama) && !m_lines.isEmpty();
}

void PrintstrukPage::refusePrint() {
    QPointer<PrintstrukPage> self(this);
    AlertDialog::show(
        this, AlertDialog::Kind::Info, QStringLiteral("Gagal Print"),
        QStringLiteral("Print Gagal, Refresh Halaman"),
        {AlertDialog::Button::closing(QStringLiteral("BATAL"), Theme::grey()),
         AlertDialog::Button::closing(QStringLiteral("REFRESH"), Theme::blue(), [self] {
             if (self) {
                 self->pushFresh();
             }
         })});
}

void PrintstrukPage::pushFresh() {
    Navigator::of(this)->push(
        Pages::create(QStringLiteral("PrintstrukPage"),
                      {{QStringLiteral("id_transaksi_kasir"), m_id_transaksi_kasir}}));
}

void PrintstrukPage::pressPrint() {
    if (!loaded()) {
        refusePrint();
        return;
    }
    QPointer<PrintstrukPage> self(this);
    AlertDialog::show(
        this, AlertDialog::Kind::Info, QStringLiteral("INFO"),
        QStringLiteral("Jika Struk Berantakan, Ubah Background Logo Toko Menjadi Putih / Print "
                       "Tanpa Logo"),
        {AlertDialog::Button::closing(QStringLiteral("BATAL"), Theme::grey()),
         AlertDialog::Button{QStringLiteral("PRINT"), Theme::blue(), [self](AlertDialog* alert) {
                                 if (self) {
                                     self->_Printlogo(alert);
                                 }
                             }}});
}

void PrintstrukPage::pressPrintTanpaLogo() {
    if (!loaded()) {
        refusePrint();
        return;
    }
    _Print();
}

QCoro::Task<void> PrintstrukPage::_Print() {
    QPointer<PrintstrukPage> self(this);
    auto asking = m_printer->isConnected();
    const bool connected = co_await std::move(asking);
    if (self && connected) {
        self->sendReceipt();
    }
}

QCoro::Task<void> PrintstrukPage::_Printlogo(QPointer<AlertDialog> info) {
    QPointer<PrintstrukPage> self(this);
    auto asking = m_printer->isConnected();
    const bool connected = co_await std::move(asking);
    if (!self) {
        co_return;
    }
    if (connected) {
        self->m_printer->printNewLine();
        self->m_printer->printImageBytes(self->m_storeLogo);
        self->sendReceipt();
    }
    // The alert by its handle: something may have been stacked over it meanwhile.
    if (info) {
        Navigator::of(self)->remove(info);
    }
}

QString PrintstrukPage::rupiah(const QString& amount) const {
    const std::optional<qint64> value = CatalogueNumbers::wholeNumber(amount);
    return value ? m_formatRupiah.convertIDR(*value) : QString();
}

void PrintstrukPage::sendReceipt() {
    ThermalPrinter& p = *m_printer;
    p.printNewLine();
    p.printCustom(m_nama, kSize, kCentre);
    p.printCustom(m_alamat, kSize, kCentre);
    p.printCustom(QStringLiteral("Tlp: ") + m_phone, kSize, kCentre);
    p.printCustom(m_slogan, kSize, kCentre);
    p.printNewLine();
    p.printLeftRight(QStringLiteral("ID TRX: ") + m_id_transaksi_kasir, QString(), kSize);
    p.printLeftRight(QStringLiteral("Kasir: ") + m_cashierName, m_metode_pembayaran, kSize);
    p.printLeftRight(m_tanggal,
                     m_jenis_pembayaran == QLatin1String("0") ? QStringLiteral("Hutang")
                                                              : QStringLiteral("Lunas"),
                     kSize);
    p.printNewLine();
    for (const KeranjangModel& line : m_lines) {
        p.printCustom(line.nama.value_or(QString()), kSize, kLeft);
        const std::optional<qint64> qty = CatalogueNumbers::wholeNumber(line.qty);
        const std::optional<qint64> harga = CatalogueNumbers::wholeNumber(line.harga);
        qint64 amount = 0;
        const bool known = qty && harga && !qMulOverflow(*qty, *harga, &amount);
        p.printCustom(line.qty + QStringLiteral(" x ") + line.harga + QStringLiteral(" : ") +
                          (known ? QString::number(amount) : QString()),
                      kSize, kLeft);
    }
    p.printNewLine();
    const bool noTax =
        m_pajak.isEmpty() || m_pajak == QLatin1String("null") || m_pajak == QLatin1String("0");
    p.printCustom(QStringLiteral("Subtotal : ") + rupiah(m_subtotal), kSize, kLeft);
    p.printCustom(QStringLiteral("Diskon : ") + rupiah(m_diskon), kSize, kLeft);
    p.printCustom(QStringLiteral("Pajak : ") +
                      (noTax ? m_formatRupiah.convertIDR(qint64(0)) : rupiah(m_pajak)),
                  kSize, kLeft);
    p.printCustom(QStringLiteral("Total : ") + rupiah(m_total), kSize, kLeft);
    p.printCustom(QStringLiteral("Kembalian : ") + rupiah(m_kembalian), kSize, kLeft);
    p.printNewLine();
    p.printCustom(QStringLiteral("Sorvina"), kSize, kCentre);
    p.printCustom(QStringLiteral("Aplikasi Kasir Pilihan Anda"), kSize, kCentre);
    p.printImageBytes(m_receiptLogo);
    p.printCustom(Api::websiteUrl(), kSize, kCentre);
    p.printNewLine();
    p.printNewLine();
}
