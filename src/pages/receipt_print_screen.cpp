/*
 * Drives a Bluetooth thermal printer from a receipt's print screen. Construction builds the device
 * row, Connect, two Print buttons and Back, then `getDevice` lists bonded printers, checks the
 * connection and subscribes to printer state codes. Each code updates `m_connected` and the
 * Connect button on every open print screen, but only the topmost one shows a snackbar. The print
 * presses need `loaded()` and a connected printer. Printing sends lines through the shared
 * `ThermalPrinter`, using the store text and logos that `loadStoreAndLogos` reads. "Refresh"
 * pushes a new copy of this screen built from `m_setup`.
 */
#include "pages/receipt_print_screen.h"

#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "apiservice/api.h"
#include "apiservice/http_client.h"
#include "models/toko_model.h"
#include "widgets/alert_dialog.h"
#include "widgets/buttons.h"
#include "widgets/form.h"
#include "widgets/form_layout.h"
#include "widgets/icons.h"
#include "widgets/navigator.h"
#include "widgets/page_registry.h"
#include "widgets/snackbar.h"
#include "widgets/theme.h"

namespace {

// The label doubles as the object name, so each button can be found by its text.
QPushButton* wideButton(const QString& text, const QColor& color) {
    auto* button = new QPushButton(text);
    button->setObjectName(text);
    Buttons::styleFilled(button, color, 8, 16, 0, 16);
    button->setFixedHeight(50);
    return button;
}

}  // namespace

ReceiptPrintScreen::ReceiptPrintScreen(Setup setup, QWidget* parent)
    : Scaffold(QStringLiteral("Print Struk"), Menu::DrawerAndPanel, parent),
      m_printer(&ThermalPrinter::instance()),
      m_setup(std::move(setup)) {
    // The same `screenName` is what `pushFresh` uses to create a fresh copy.
    setObjectName(m_setup.screenName);
    build();
    getDevice();
}

void ReceiptPrintScreen::build() {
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
    // A pill's corner radius is half its 40-pixel height, 20, which rounds the ends fully.
    if (m_setup.refreshPill) {
        constexpr int kPillHeight = 40;
        Buttons::styleFilled(refresh, m_setup.refreshColor, kPillHeight / 2, 15, 0, 16);
        refresh->setMinimumWidth(150);
        refresh->setFixedHeight(kPillHeight);
    } else {
        Buttons::styleFilled(refresh, m_setup.refreshColor, 8, 14, 10, 14);
    }
    row->addWidget(refresh, 0, m_setup.refreshPill ? Qt::AlignVCenter : Qt::AlignTop);
    column->addWidget(m_deviceRow);
    connect(refresh, &QPushButton::clicked, this, &ReceiptPrintScreen::pushFresh);

    // Starts red and reading "Connect" until `getDevice` or a state code says otherwise.
    m_connect = wideButton(QStringLiteral("Connect"), Theme::failure());
    m_connect->setObjectName(QStringLiteral("connect"));
    column->addWidget(m_connect);
    connect(m_connect, &QPushButton::clicked, this, &ReceiptPrintScreen::pressConnect);

    QPushButton* print = wideButton(QStringLiteral("Print"), Theme::primary());
    column->addWidget(print);
    connect(print, &QPushButton::clicked, this, &ReceiptPrintScreen::pressPrint);
    QPushButton* tanpaLogo = wideButton(QStringLiteral("Print Tanpa Logo"), Theme::primary());
    column->addWidget(tanpaLogo);
    connect(tanpaLogo, &QPushButton::clicked, this, &ReceiptPrintScreen::pressPrintTanpaLogo);

    QPushButton* back = wideButton(m_setup.backText, m_setup.backColor);
    back->setIcon(Icons::icon(Icons::Icon::Back, Qt::white));
    column->addWidget(back);
    connect(back, &QPushButton::clicked, this, &ReceiptPrintScreen::pressBack);
    column->addStretch();
    setContent(parts.scroll);
}

bool ReceiptPrintScreen::isBlank(const QString& text) {
    // The literal text "null" counts as blank, like an empty string or a single space.
    return text.isEmpty() || text == QLatin1String(" ") || text == QLatin1String("null");
}

QString ReceiptPrintScreen::firstWord(const QString& name) {
    // "Kopi Susu" gives "Kopi"; a name with no space is returned whole.
    const qsizetype blank = name.indexOf(QLatin1Char(' '));
    return blank < 0 ? name : name.left(blank);
}

// ---- Loads ----

QCoro::Task<void> ReceiptPrintScreen::getDevice() {
    QPointer<ReceiptPrintScreen> self(this);
    auto listing = m_printer->getBondedDevices();
    const std::optional<QList<PrinterDevice>> bonded = co_await std::move(listing);
    if (!self || !bonded) {
        co_return;  // the drop-down keeps what it had; no state stream
    }
    // Kept so that `pressConnect` can find the chosen device by its address.
    self->m_bonded = *bonded;
    QList<DropdownField::Choice> choices;
    for (const PrinterDevice& device : *bonded) {
        // Each choice shows the device name and carries its address as the value.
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
        // Already connected: the picker is hidden, as after a successful Connect press.
        self->m_deviceRow->setVisible(false);
        self->showConnected();
    }
    // Heard from now until the screen closes: the stream begins with the
    // current state, so each state shows its message once.
    ReceiptPrintScreen* screen = self;
    // The returned connection is kept in `m_stateConnection`; the handler goes through the raw
    // `screen` pointer.
    self->m_stateConnection =
        self->m_printer->listenStates(screen, [screen](int code) { screen->onStateCode(code); });
}

QCoro::Task<void> ReceiptPrintScreen::loadStoreAndLogos() {
    QPointer<ReceiptPrintScreen> self(this);
    auto reading = m_repository.getToko();
    const Result<TokoModel> toko = co_await std::move(reading);
    // A failed read leaves the store name, address, phone and slogan empty.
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
        // The store photo is fetched as a public image under "images/toko/".
        const QUrl address(Api::imageAddress(QStringLiteral("images/toko/"), {photo}));
        auto fetching = Http::get(address, {}, Http::Fetch::PublicImage);
        const HttpReply reply = co_await std::move(fetching);
        if (!self) {
            co_return;
        }
        // A non-success status leaves `m_storeLogo` empty.
        if (reply.isSuccessStatus()) {
            self->m_storeLogo = reply.body;
        }
    }
    // The bundled logo feeds the footer; if it cannot be opened, `m_receiptLogo` stays empty.
    QFile asset(QStringLiteral(":/images/logoprint.png"));
    if (asset.open(QIODevice::ReadOnly)) {
        self->m_receiptLogo = asset.readAll();
    }
}

// ---- Connection ----

bool ReceiptPrintScreen::speaksForPrinter() const {
    const Navigator* nav = Navigator::of(this);
    const QList<QWidget*> entries = nav ? nav->entries() : QList<QWidget*>();
    // The navigator stack is walked from the top, and the first print screen found decides. With
    // two print screens stacked A then B, B speaks and A stays silent.
    for (auto it = entries.crbegin(); it != entries.crend(); ++it) {
        if (qobject_cast<ReceiptPrintScreen*>(*it)) {
            return *it == this;
        }
    }
    return false;
}

void ReceiptPrintScreen::onStateCode(int code) {
    if (!Navigator::isStacked(this)) {
        return;  // closed, waiting for its deletion
    }
    QString message;
    bool good = false;
    switch (code) {
        case ThermalPrinter::kDisconnected:
            m_connected = false;
            message = QStringLiteral("Print Disconnect");
            break;
        case ThermalPrinter::kConnected:
            m_connected = true;
            message = QStringLiteral("Print Connect");
            good = true;
            break;
        case ThermalPrinter::kBluetoothOff:
            message = QStringLiteral("Bluetooth Mati, Hidupkan Bluetooth");
            break;
        case ThermalPrinter::kBluetoothOn:
            message = QStringLiteral("Bluetooth Hidup");
            good = true;
            break;
        case ThermalPrinter::kError:
            m_connected = false;
            message = QStringLiteral("Bluetooth Error");
            break;
        // Unknown codes change nothing, not even the button.
        default:
            return;
    }
    // Bluetooth on/off codes leave `m_connected` as it was but still redraw the button.
    showConnected();
    // Every open print screen follows the state; one message says it, however
    // many screens "Refresh" stacked.
    if (speaksForPrinter()) {
        Snackbar::show(this, message, good ? Theme::success() : Theme::failure());
    }
}

void ReceiptPrintScreen::showConnected() {
    m_connect->setText(m_connected ? QStringLiteral("Disconnect") : QStringLiteral("Connect"));
    Buttons::styleFilled(m_connect, m_connected ? Theme::success() : Theme::failure(), 8, 16, 0,
                         16);
}

void ReceiptPrintScreen::pressConnect() {
    if (m_connected) {
        // `m_connected` is not changed here; the state code that follows updates it.
        m_printer->disconnectDevice();
        m_deviceRow->setVisible(true);
        return;
    }
    // The drop-down value is an address; when nothing matches, such as when no printer is chosen,
    // the person is told to pick one.
    const QString chosen = m_devices->value();
    for (const PrinterDevice& device : m_bonded) {
        if (device.address == chosen) {
            m_printer->connectDevice(device);
            // The picker is hidden at once, before the printer reports the outcome.
            m_deviceRow->setVisible(false);
            return;
        }
    }
    Snackbar::failure(this, QStringLiteral("Print Belum Dipilih!"));
}

// ---- Printing ----

void ReceiptPrintScreen::refusePrint() {
    QPointer<ReceiptPrintScreen> self(this);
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

void ReceiptPrintScreen::pushFresh() {
    Navigator::of(this)->push(Pages::create(m_setup.screenName, {{m_setup.argName, m_setup.id}}));
}

void ReceiptPrintScreen::pressPrint() {
    if (!loaded()) {
        refusePrint();
        return;
    }
    QPointer<ReceiptPrintScreen> self(this);
    AlertDialog::show(
        this, AlertDialog::Kind::Info, QStringLiteral("INFO"),
        QStringLiteral("Jika Struk Berantakan, Ubah Background Logo Toko Menjadi Putih / Print "
                       "Tanpa Logo"),
        {AlertDialog::Button::closing(QStringLiteral("BATAL"), m_setup.infoCancelColor),
         AlertDialog::Button{QStringLiteral("PRINT"), Theme::blue(), [self](AlertDialog* alert) {
                                 if (self) {
                                     self->_Printlogo(alert);
                                 }
                             }}});
}

void ReceiptPrintScreen::pressPrintTanpaLogo() {
    if (!loaded()) {
        refusePrint();
        return;
    }
    // Prints the same receipt with no store logo.
    _Print();
}

QCoro::Task<void> ReceiptPrintScreen::_Print() {
    QPointer<ReceiptPrintScreen> self(this);
    auto asking = m_printer->isConnected();
    const bool connected = co_await std::move(asking);
    // When no printer is connected, nothing is printed and nothing is shown.
    if (self && connected) {
        self->sendReceipt();
    }
}

QCoro::Task<void> ReceiptPrintScreen::_Printlogo(QPointer<AlertDialog> info) {
    QPointer<ReceiptPrintScreen> self(this);
    auto asking = m_printer->isConnected();
    const bool connected = co_await std::move(asking);
    if (!self) {
        co_return;
    }
    if (connected) {
        // A blank line, then the store logo, then the receipt itself.
        self->m_printer->printNewLine();
        // A logo that could not be read is skipped by the printer; the rest prints.
        self->m_printer->printImageBytes(self->m_storeLogo);
        self->sendReceipt();
    }
    // The alert by its handle: something may have been stacked over it meanwhile.
    if (info) {
        // Reached whether or not anything printed, so the info alert never stays open.
        Navigator::of(self)->remove(info);
    }
}

QString ReceiptPrintScreen::rupiah(const QString& amount) const {
    // An amount the formatter cannot convert prints as an empty string.
    return m_formatRupiah.convertText(amount).value_or(QString());
}

void ReceiptPrintScreen::sendStoreHead() {
    ThermalPrinter& p = *m_printer;
    p.printNewLine();
    // Every header line uses the same size and centred alignment.
    p.printCustom(m_nama, kSize, kCentre);
    p.printCustom(m_alamat, kSize, kCentre);
    p.printCustom(QStringLiteral("Tlp: ") + m_phone, kSize, kCentre);
    p.printCustom(m_slogan, kSize, kCentre);
    p.printNewLine();
}

void ReceiptPrintScreen::sendFooter() {
    ThermalPrinter& p = *m_printer;
    p.printNewLine();
    // The fixed app name and tagline, the bundled logo and the website address end every receipt,
    // followed by two blank lines.
    p.printCustom(QStringLiteral("Sorvina"), kSize, kCentre);
    p.printCustom(QStringLiteral("Aplikasi Kasir Pilihan Anda"), kSize, kCentre);
    p.printImageBytes(m_receiptLogo);
    p.printCustom(Api::websiteUrl(), kSize, kCentre);
    p.printNewLine();
    p.printNewLine();
}
