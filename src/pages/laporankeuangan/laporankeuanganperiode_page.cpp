/*
 * Shows one store's finances for a chosen period as a line chart, with a bar of four period
 * buttons beneath it. A tap recolours the buttons, raises a generation counter and starts two
 * loads side by side. getRows fills the chart from the kind's rows, one series per ChartSpec.
 * getSums shows the period's totals in an info dialog. Each load drops its result when the page is
 * gone or a newer tap has raised the generation. The constructor taps the first period, so the
 * page opens on it.
 */
#include "pages/laporankeuangan/laporankeuanganperiode_page.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include "models/catalogue_numbers.h"
#include "models/laporankeuangankasir_model.h"
#include "models/laporankeuanganppob_model.h"
#include "widgets/alert_dialog.h"
#include "widgets/icons.h"
#include "widgets/line_chart.h"
#include "widgets/painted_look.h"
#include "widgets/theme.h"

namespace {

const QColor kGreen(0x4C, 0xAF, 0x50);
const QColor kBlue(0x21, 0x96, 0xF3);
const QColor kOrange(0xFF, 0x98, 0x00);
const QColor kRed(0xF4, 0x43, 0x36);
const QColor kIdle(0x9E, 0x9E, 0x9E);

// A field the row lacks gives no point, without calling wholeNumber. Otherwise the point is
// whatever wholeNumber makes of the text.
std::optional<qint64> pointOf(const std::optional<QString>& value) {
    return value ? CatalogueNumbers::wholeNumber(*value) : std::nullopt;
}

// The best sellers as people read them: brackets, braces and the key label go,
// the blank after each label stays.
QString stripped(QString text, const QString& keyLabel) {
    // Every occurrence of each piece is removed, in this order. For example, "[{nama_barang:
    // Teh}]" with keyLabel "nama_barang:" becomes " Teh".
    for (const QString& part : {QStringLiteral("["), QStringLiteral("]"), keyLabel,
                                QStringLiteral("{"), QStringLiteral("}")}) {
        text.remove(part);
    }
    return text;
}

// One series: its label, its colour, and a pointer to the row's optional text field that gives its
// points.
template <typename Row>
struct ChartSpec {
    QString name;
    QColor color;
    std::optional<QString> Row::*field;
};

// Category labels come from each row's periode, in row order, and every series gets one value per
// row. So the nth value of each series lines up with the nth label, and a row without periode gets
// an empty label.
template <typename Row>
void fill(LineChart* chart, const QList<Row>& rows, const QList<ChartSpec<Row>>& specs) {
    QStringList categories;
    categories.reserve(rows.size());
    for (const Row& row : rows) {
        categories << row.periode.value_or(QString());
    }
    QList<LineChart::Series> series;
    for (const ChartSpec<Row>& spec : specs) {
        LineChart::Series s{spec.name, spec.color, {}};
        s.values.reserve(rows.size());
        for (const Row& row : rows) {
            s.values << pointOf(row.*(spec.field));
        }
        series << s;
    }
    chart->setData(categories, series);
}

// Built once, on the first call, and returned by reference. The three payment kinds share one
// colour, so on the chart they differ only by name.
const QList<ChartSpec<LaporankeuangankasirModel>>& kasirSeries() {
    using M = LaporankeuangankasirModel;
    static const QList<ChartSpec<M>> specs = {
        {QStringLiteral("Tunai"), kGreen, &M::tunai},
        {QStringLiteral("QRIS"), kGreen, &M::qris},
        {QStringLiteral("EDC"), kGreen, &M::edc},
        {QStringLiteral("Harga Dasar"), kBlue, &M::harga_dasar},
        {QStringLiteral("Qty"), kOrange, &M::qty},
        {QStringLiteral("Kasbon"), kRed, &M::kasbon},
    };
    return specs;
}

const QList<ChartSpec<LaporankeuanganppobModel>>& ppobSeries() {
    using M = LaporankeuanganppobModel;
    static const QList<ChartSpec<M>> specs = {
        {QStringLiteral("Prabayar"), kGreen, &M::prabayar},
        {QStringLiteral("Pascabayar"), kBlue, &M::pascabayar},
    };
    return specs;
}

// Series with names and colours but no values, so the chart has the kind's series before the first
// load ends.
template <typename Row>
QList<LineChart::Series> emptySeries(const QList<ChartSpec<Row>>& specs) {
    QList<LineChart::Series> series;
    for (const ChartSpec<Row>& spec : specs) {
        series << LineChart::Series{spec.name, spec.color, {}};
    }
    return series;
}

}  // namespace

QString LaporankeuanganperiodePage::title(Kind kind) {
    return kind == Kind::Kasir ? QStringLiteral("Laporan Keuangan Kasir")
                               : QStringLiteral("Laporan Keuangan PPOB");
}

// Index-aligned with labels(): the button at index i is named from periodes()[i] and shows
// labels()[i].
const QStringList& LaporankeuanganperiodePage::periodes() {
    static const QStringList codes = {QStringLiteral("hari"), QStringLiteral("bulan"),
                                      QStringLiteral("tahun"), QStringLiteral("semua")};
    return codes;
}

const QStringList& LaporankeuanganperiodePage::labels() {
    static const QStringList texts = {QStringLiteral("Hari Ini"), QStringLiteral("Bulan Ini"),
                                      QStringLiteral("Tahun Ini"), QStringLiteral("Semua")};
    return texts;
}

// The sum fields are joined as they come, each after its label; only produk_terlaris is stripped.
QString LaporankeuanganperiodePage::kasirSums(const LaporankeuangankasirjumlahModel& sums) {
    return QStringLiteral("Jumlah Pemasukan: ") + sums.jumlah_pemasukan +
           QStringLiteral(" Jumlah Harga Dasar: ") + sums.jumlah_hargadasar +
           QStringLiteral(" Jumlah Qty: ") + sums.jumlah_qty + QStringLiteral(" Jumlah Kasbon: ") +
           sums.jumlah_kasbon + QStringLiteral(" Jumlah Keuntungan: ") + sums.jumlah_keuntungan +
           QStringLiteral(" Produk Terlaris: ") +
           stripped(sums.produk_terlaris, QStringLiteral("nama_barang:"));
}

// Unlike the kasir line, the PPOB line puts Jumlah Keuntungan last, after the best sellers.
QString LaporankeuanganperiodePage::ppobSums(const LaporankeuanganppobjumlahModel& sums) {
    return QStringLiteral("Jumlah Prabayar: ") + sums.jumlah_prabayar +
           QStringLiteral(" Jumlah Pascabayar: ") + sums.jumlah_pascabayar +
           QStringLiteral(" Produk Terlaris: ") +
           stripped(sums.produk_terlaris, QStringLiteral("product:")) +
           QStringLiteral(" Jumlah Keuntungan: ") + sums.jumlah_keuntungan;
}

LaporankeuanganperiodePage::LaporankeuanganperiodePage(Kind kind, QString id_toko, QWidget* parent)
    : Scaffold(title(kind), Menu::DrawerAndPanel, parent),
      m_kind(kind),
      m_idToko(std::move(id_toko)) {
    setObjectName(kind == Kind::Kasir ? QStringLiteral("LaporankeuangankasirPage")
                                      : QStringLiteral("LaporankeuanganppobPage"));
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_chart = LineChart::create(title(kind));
    if (kind == Kind::Kasir) {
        m_chart->setData({}, emptySeries(kasirSeries()));
    } else {
        m_chart->setData({}, emptySeries(ppobSeries()));
    }
    column->addWidget(m_chart->widget(), 1);

    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("periodBar"));
    PaintedLook::background(bar, Qt::white, QColor(0xE0, 0xE0, 0xE0));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(0);
    // One button per label. Each click lambda carries its index, which onItemTapped also stores
    // for the dialog title.
    for (int i = 0; i < labels().size(); ++i) {
        auto* button = new QToolButton;
        button->setObjectName(QStringLiteral("periode_") + periodes().at(i));
        button->setText(labels().at(i));
        button->setAccessibleName(labels().at(i));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIconSize(QSize(24, 24));
        button->setAutoRaise(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        connect(button, &QToolButton::clicked, this, [this, i] { onItemTapped(i); });
        row->addWidget(button, 1);
        m_buttons << button;
    }
    column->addWidget(bar);
    setContent(body);

    // Tapping index 0 selects the first period, starts the first loads and sets m_selected before
    // any dialog can read it.
    onItemTapped(0);
}

void LaporankeuanganperiodePage::onItemTapped(int index) {
    m_selected = index;
    for (int i = 0; i < m_buttons.size(); ++i) {
        // Only the chosen button takes the theme's primary colour for its icon and text; the
        // others take kIdle.
        const QColor color = i == index ? Theme::primary() : kIdle;
        m_buttons[i]->setIcon(Icons::icon(Icons::Icon::BarChart, color, 24));
        PaintedLook::FlatLook look;
        look.text = color;
        look.textPixelSize = 12;
        look.ring = Theme::focusRing();
        PaintedLook::flat(m_buttons[i], look);
    }
    load();
}

void LaporankeuanganperiodePage::load() {
    // Both loads of a tap run side by side; a later tap outdates them.
    const int generation = ++m_generation;
    getRows(generation);
    getSums(generation);
}

QCoro::Task<void> LaporankeuanganperiodePage::getRows(int generation) {
    QPointer<LaporankeuanganperiodePage> self(this);
    if (m_kind == Kind::Kasir) {
        auto reading = m_repository.getlistLaporankeuangankasir(periode(), m_idToko);
        const Result<QList<LaporankeuangankasirModel>> result = co_await std::move(reading);
        // A result for an outdated tap is dropped even when it succeeded, so a slow earlier period
        // cannot overwrite the chart of the one chosen later.
        if (!self || generation != m_generation) {
            co_return;
        }
        // A failed load changes nothing and says nothing: the chart keeps the
        // rows it showed, also under the period now chosen.
        if (!result.ok()) {
            co_return;
        }
        fill(m_chart, *result, kasirSeries());
    } else {
        auto reading = m_repository.getlistLaporankeuanganppob(periode(), m_idToko);
        const Result<QList<LaporankeuanganppobModel>> result = co_await std::move(reading);
        if (!self || generation != m_generation) {
            co_return;
        }
        if (!result.ok()) {
            co_return;
        }
        fill(m_chart, *result, ppobSeries());
    }
}

QCoro::Task<void> LaporankeuanganperiodePage::getSums(int generation) {
    QPointer<LaporankeuanganperiodePage> self(this);
    if (m_kind == Kind::Kasir) {
        auto reading = m_repository.getlistjumlahLaporankeuangankasir(periode(), m_idToko);
        const Result<QList<LaporankeuangankasirjumlahModel>> result = co_await std::move(reading);
        if (!self || generation != m_generation) {
            co_return;
        }
        // Only the first row of sums is shown; a failed or empty answer opens no dialog.
        if (result.ok() && !result->isEmpty()) {
            showSums(kasirSums(result->first()));
        }
    } else {
        auto reading = m_repository.getlistjumlahLaporankeuanganppob(periode(), m_idToko);
        const Result<QList<LaporankeuanganppobjumlahModel>> result = co_await std::move(reading);
        if (!self || generation != m_generation) {
            co_return;
        }
        if (result.ok() && !result->isEmpty()) {
            showSums(ppobSums(result->first()));
        }
    }
}

// The title reads m_selected, which was set by the same tap whose generation passed the check. So
// it names the period the sums belong to.
void LaporankeuanganperiodePage::showSums(const QString& text) {
    AlertDialog::show(this, AlertDialog::Kind::Info,
                      QStringLiteral("Laporan Keuangan ") + labels().at(m_selected), text,
                      {AlertDialog::Button::closing(QStringLiteral("Tutup"), Theme::grey())});
}
