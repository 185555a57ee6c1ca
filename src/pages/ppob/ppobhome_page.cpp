/*
 * Builds the PPOB home: a banner with the greeting, the balance and "Isi Saldo", and nine category
 * tiles in a scroll area. The constructor lays out the tiles from the kTiles table and fills
 * m_margins with one empty entry per tile, in table order. It then calls getToko, whose
 * asynchronous answer fills in the name, the balance and the margins. A tile tap looks up the
 * tile's margin by key: an unset margin shows the margin alert, and any other margin pushes the
 * tile's screen with its single argument. The order of kTiles, of m_margins and of getToko's
 * values array must stay the same.
 */
#include "pages/ppob/ppobhome_page.h"

#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "apiservice/session_store.h"
#include "models/toko_model.h"
#include "pages/ppob/ppob_alerts.h"
#include "widgets/alert_dialog.h"
#include "widgets/buttons.h"
#include "widgets/navigator.h"
#include "widgets/page_registry.h"
#include "widgets/painted_look.h"
#include "widgets/theme.h"

// name becomes the tile's object name, label is shown, image is the file stem under
// ":/images/ppob/", marginKey gates the tile, screen is the page name for Pages::create, and
// argName/argValue form its one argument.
struct PpobhomePage::Tile {
    const char* name;
    const char* label;
    const char* image;
    const char* marginKey;
    const char* screen;
    const char* argName;
    const char* argValue;
};

namespace {

// The label is not the argument: "Game" opens "Games", "BPJS Kesehatan" "BPJS".
constexpr int kPrepaid = 5;
// The first kPrepaid entries open the price list by category; the rest open the bill check by
// buyer_sku_code. getToko assigns margins by index, so reordering these entries means reordering
// its values too.
const PpobhomePage::Tile kTiles[] = {
    {"game", "Game", "game", "margin_ppob_game", "DaftarhargaprepaidPage", "category", "Games"},
    {"pulsa", "Pulsa", "pulsa", "margin_ppob_pulsa", "DaftarhargaprepaidPage", "category", "Pulsa"},
    {"paketdata", "Paket Data", "paketdata", "margin_ppob_data", "DaftarhargaprepaidPage",
     "category", "Data"},
    {"pln", "PLN", "pln", "margin_ppob_pln", "DaftarhargaprepaidPage", "category", "PLN"},
    {"emoney", "E-Money", "emoney", "margin_ppob_emoney", "DaftarhargaprepaidPage", "category",
     "E-Money"},
    {"pln_pascabayar", "PLN", "pln", "margin_ppob_pln_pascabayar", "CektagihanppobPage",
     "buyer_sku_code", "PLN"},
    {"pgn", "PGN", "pgn", "margin_ppob_pgn_pascabayar", "CektagihanppobPage", "buyer_sku_code",
     "PGN"},
    {"bpjs", "BPJS Kesehatan", "bpjs", "margin_ppob_bpjs_pascabayar", "CektagihanppobPage",
     "buyer_sku_code", "BPJS"},
    {"telkom", "TELKOM", "telkom", "margin_ppob_telkom_pascabayar", "CektagihanppobPage",
     "buyer_sku_code", "TELKOM"},
};

QLabel* whiteLabel(const QString& text, int pixelSize) {
    auto* l = new QLabel(text);
    // Plain text, so a store name holding markup shows as written.
    l->setTextFormat(Qt::PlainText);
    PaintedLook::text(l, Qt::white, pixelSize, QFont::Bold);
    return l;
}

QLabel* heading(const QString& text) {
    auto* l = new QLabel(text);
    PaintedLook::text(l, Qt::black, 20, QFont::Bold);
    return l;
}

}  // namespace

ItemKategori::ItemKategori(const QString& label, const QString& imagePath, QWidget* parent)
    : QToolButton(parent) {
    setText(label);
    setAccessibleName(label);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setIcon(QIcon(imagePath));
    setIconSize(QSize(50, 50));
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    PaintedLook::FlatLook look;
    look.text = Qt::black;
    look.textPixelSize = 16;
    look.ring = Theme::focusRing();
    look.radius = 8;
    // The look's tool-button room is a pixel wider each side than the tile has shown.
    look.padding = QSize(3, 3);
    PaintedLook::flat(this, look);
}

PpobhomePage::PpobhomePage(QWidget* parent)
    : Scaffold(QStringLiteral("Pulsa, Kuota & PPOB"), Menu::DrawerAndPanel, parent) {
    setObjectName(QStringLiteral("PpobhomePage"));
    // Every margin starts empty, so every tile is gated until getToko answers with a margin that
    // is set.
    for (const Tile& t : kTiles) {
        m_margins.append({QString::fromLatin1(t.marginKey), QString()});
    }
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* banner = new QWidget;
    banner->setObjectName(QStringLiteral("ppobBanner"));
    PaintedLook::background(banner, Theme::primary());
    auto* bannerColumn = new QVBoxLayout(banner);
    bannerColumn->setContentsMargins(20, 16, 20, 16);
    bannerColumn->setSpacing(6);
    // The greeting starts as "Hi, " and gets the name in getToko.
    m_greeting = whiteLabel(QStringLiteral("Hi, "), 20);
    m_greeting->setObjectName(QStringLiteral("greeting"));
    bannerColumn->addWidget(m_greeting);
    bannerColumn->addWidget(whiteLabel(QStringLiteral("Sisa Saldo Anda"), 18));
    auto* balanceRow = new QHBoxLayout;
    // Shows 0 rupiah until the store record arrives or when it cannot be read.
    m_balance = whiteLabel(m_formatRupiah.convertIDR(qint64(0)), 20);
    m_balance->setObjectName(QStringLiteral("saldoPpob"));
    balanceRow->addWidget(m_balance, 1);
    m_isiSaldo = new QPushButton(QStringLiteral("Isi Saldo"));
    m_isiSaldo->setObjectName(QStringLiteral("isiSaldo"));
    Buttons::styleFilled(m_isiSaldo, Theme::deepOrange(), 18, 16, 8, 16);
    connect(m_isiSaldo, &QPushButton::clicked, this, &PpobhomePage::isiSaldo);
    balanceRow->addWidget(m_isiSaldo);
    bannerColumn->addLayout(balanceRow);
    column->addWidget(banner);

    auto* band = new QWidget;
    band->setFixedHeight(7);
    PaintedLook::background(band, QColor(0xEE, 0xEE, 0xEE));
    column->addWidget(band);

    auto* list = new QWidget;
    auto* listColumn = new QVBoxLayout(list);
    listColumn->setContentsMargins(20, 16, 20, 16);
    listColumn->setSpacing(12);
    // Builds one grid row for kTiles[from, to). The column is i - from, so each row starts at
    // column 0. i is captured by value so that each tile opens its own entry.
    const auto tileRow = [this](int from, int to) {
        auto* grid = new QGridLayout;
        grid->setSpacing(8);
        for (int i = from; i < to; ++i) {
            const Tile& t = kTiles[i];
            auto* item = new ItemKategori(
                QString::fromUtf8(t.label),
                QStringLiteral(":/images/ppob/%1.png").arg(QLatin1String(t.image)));
            item->setObjectName(QString::fromLatin1(t.name));
            connect(item, &QToolButton::clicked, this, [this, i] { openTile(kTiles[i]); });
            m_tiles.append(item);
            grid->addWidget(item, 0, i - from, Qt::AlignCenter);
        }
        // Four columns in every row, so "E-Money" stands alone at the left.
        for (int c = 0; c < 4; ++c) {
            grid->setColumnStretch(c, 1);
        }
        return grid;
    };
    listColumn->addWidget(heading(QStringLiteral("Prabayar")));
    // The rows are [0,4) Game, Pulsa, Paket Data, PLN; then [4,5) E-Money alone; then [5,9) the
    // four postpaid tiles.
    listColumn->addLayout(tileRow(0, 4));
    listColumn->addLayout(tileRow(4, kPrepaid));
    listColumn->addWidget(heading(QStringLiteral("Pasca Bayar")));
    listColumn->addLayout(tileRow(kPrepaid, int(std::size(kTiles))));
    listColumn->addStretch();

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Keeps the scroll area itself out of keyboard focus, which leaves focus to the tiles inside
    // it.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
    setContent(content);

    // Called last, after m_greeting and m_balance exist, because its callback writes to them.
    getToko();
}

ItemKategori* PpobhomePage::tile(const QString& name) const {
    // A linear scan of the nine tiles; returns nullptr when no tile has that name.
    for (ItemKategori* t : m_tiles) {
        if (t->objectName() == name) {
            return t;
        }
    }
    return nullptr;
}

bool PpobhomePage::marginUnset(const QString& margin) {
    // Only exactly "0" is unset: "0.0" or "00" count as set.
    return margin.isEmpty() || margin == QLatin1String("null") || margin == QLatin1String("0");
}

QString PpobhomePage::margin(const QString& key) const {
    for (const auto& [k, v] : m_margins) {
        if (k == key) {
            return v;
        }
    }
    // An unknown key gives an empty string, which marginUnset treats as unset, so such a tile
    // stays gated.
    return {};
}

void PpobhomePage::getToko() {
    // A record that cannot be read leaves the initial values: no name, balance
    // 0 and every tile without its margin.
    QCoro::connect(m_repository.getToko(), this, [this](const Result<TokoModel>& result) {
        // Set even when the read fails, so tokoAnswered says that an answer came, not that it
        // succeeded.
        m_answered = true;
        if (!result.ok()) {
            return;
        }
        const TokoModel& toko = *result;
        m_idToko = toko.id;
        m_nama = toko.nama.value_or(QString());
        m_email = toko.email.value_or(QString());
        m_phone = toko.phone.value_or(QString());
        // Listed in kTiles order. The loop below writes by index, and m_margins has one entry per
        // tile, nine, matching these nine values.
        const QString values[] = {toko.margin_ppob_game,
                                  toko.margin_ppob_pulsa,
                                  toko.margin_ppob_data,
                                  toko.margin_ppob_pln,
                                  toko.margin_ppob_emoney,
                                  toko.margin_ppob_pln_pascabayar,
                                  toko.margin_ppob_pgn_pascabayar,
                                  toko.margin_ppob_bpjs_pascabayar,
                                  toko.margin_ppob_telkom_pascabayar};
        for (int i = 0; i < m_margins.size(); ++i) {
            m_margins[i].second = values[i];
        }
        m_greeting->setText(QStringLiteral("Hi, ") + m_nama);
        // A balance that is no whole number shows 0.
        m_balance->setText(m_formatRupiah.convertText(toko.saldo_ppob)
                               .value_or(m_formatRupiah.convertIDR(qint64(0))));
    });
}

void PpobhomePage::openTile(const Tile& t) {
    // Example: a "pulsa" margin of "null" shows the margin alert and pushes nothing.
    if (marginUnset(margin(QString::fromLatin1(t.marginKey)))) {
        marginPPOB();
        return;
    }
    // Example: "pgn" pushes CektagihanppobPage with buyer_sku_code = "PGN".
    Navigator::of(this)->push(
        Pages::create(QString::fromLatin1(t.screen),
                      {{QString::fromLatin1(t.argName), QString::fromLatin1(t.argValue)}}));
}

void PpobhomePage::marginPPOB() {
    // "Batal" just closes the alert. "OK" keeps it and pushes the margin page through a guarded
    // pointer, so a tap after the home is gone does nothing.
    AlertDialog::show(
        this, AlertDialog::Kind::Error, QStringLiteral("Margin PPOB Harus Diisi"),
        QStringLiteral("Margin Keuntungan PPOB Harus Diisi, Margin PPOB Masih Kosong!"),
        {AlertDialog::Button::closing(QStringLiteral("Batal"), Theme::grey()),
         // The margins open on their own, over the alert.
         AlertDialog::Button::keeping(
             QStringLiteral("OK"), Theme::primary(), [self = QPointer<PpobhomePage>(this)] {
                 if (self) {
                     Navigator::of(self)->push(Pages::create(QStringLiteral("MarginppobPage")));
                 }
             })});
}

void PpobhomePage::isiSaldo() {
    // Only the store itself tops up its balance.
    if (SessionStore::instance().cachedValue(Keys::idKasir) == QStringLiteral("0")) {
        Navigator::of(this)->push(Pages::create(QStringLiteral("IsisaldoppobtransaksiPage")));
        return;
    }
    PpobAlerts::bukanToko(this);
}
