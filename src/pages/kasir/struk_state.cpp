/*
 * Holds the receipt data of one sale id, filled by three coroutines that start() launches one
 * after another without awaiting any. They read the sale's lines, its header of amounts, method,
 * kind and status, and the store's record with its photo. Each turns its answer into display
 * strings and emits changed; a failed read emits readFailed and leaves its fields as they were.
 * The getters and address builders use whatever fields have arrived so far.
 */
#include "pages/kasir/struk_state.h"

#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

#include "apiservice/api.h"
#include "models/keranjang_model.h"
#include "models/toko_model.h"
#include "models/transaksikasirdetail_model.h"

namespace {

bool wholeNumber(const QString& text, qint64* value) {
    bool ok = false;
    *value = text.toLongLong(&ok);
    return ok;
}

}  // namespace

StrukState::StrukState(QString id_transaksi_kasir, QObject* parent)
    : QObject(parent), m_id_transaksi_kasir(std::move(id_transaksi_kasir)) {}

bool StrukState::isSaleId(const QString& id) {
    // Anchored, with 1 to 18 digits, which always fit a signed 64-bit integer: "0042" passes,
    // while "-1" and " 42" fail.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,18}$"));
    return digits.match(id).hasMatch();
}

void StrukState::start() {
    if (!isSaleId(m_id_transaksi_kasir)) {
        // Nothing to read: a query built from it would name no sale, or another.
        // Told once the opener has the screen on its stack.
        QTimer::singleShot(0, this, [this] { emit readFailed(); });
        return;
    }
    // None is awaited: each runs until its first co_await and returns, so all three reads are
    // pending at once and may finish in any order.
    getStruk();
    getTransaksikasir();
    getToko();
}

QCoro::Task<void> StrukState::getStruk() {
    // After the co_await the object may have been deleted with its parent screen; then self is
    // null and the task ends without touching a member.
    QPointer<StrukState> self(this);
    auto reading = m_repository.getStruk(m_id_transaksi_kasir);
    const Result<QList<KeranjangModel>> lines = co_await std::move(reading);
    if (!self) {
        co_return;
    }
    if (!lines.ok()) {
        emit self->readFailed();
        co_return;
    }
    // Replaced whole, so the screen compares only the new count with what it shows.
    self->m_lines = *lines;
    emit self->changed();
}

QCoro::Task<void> StrukState::getTransaksikasir() {
    QPointer<StrukState> self(this);
    auto reading = m_repository.getTransaksikasirdetail(m_id_transaksi_kasir);
    const Result<TransaksikasirdetailModel> header = co_await std::move(reading);
    if (!self) {
        co_return;
    }
    if (!header.ok()) {
        emit self->readFailed();
        co_return;
    }
    // An amount that is no whole number stays empty rather than showing a
    // wrong figure; the backend sends whole numbers.
    const auto rupiah = [&](const QString& text) {
        qint64 value = 0;
        return wholeNumber(text, &value)
                   ? self->m_formatRupiah.convertIDR(value)
                   : self->m_formatRupiah.convertText(text).value_or(QString());
    };
    self->m_id_toko = header->id_toko;
    self->m_subtotal = rupiah(header->subtotal);
    self->m_diskon = rupiah(header->diskon);
    const QString& pajak = header->pajak;
    // An empty value, the literal "null" or "0" all show as zero Rupiah instead of passing through
    // rupiah().
    self->m_pajak = pajak.isEmpty() || pajak == QLatin1String("null") || pajak == QLatin1String("0")
                        ? self->m_formatRupiah.convertIDR(qint64(0))
                        : rupiah(pajak);
    self->m_total = rupiah(header->total);
    self->m_kembalian = rupiah(header->kembalian);
    // A missing method becomes an empty string, so the screen still shows the label alone.
    self->m_metode_pembayaran = header->metode_pembayaran.value_or(QString());
    self->m_status_transaksi = header->status_transaksi;
    self->m_jenis_pembayaran = header->jenis_pembayaran;
    // Set after every field, so the kind and status texts appear only together with the header's
    // values.
    self->m_headerRead = true;
    emit self->changed();
}

QCoro::Task<void> StrukState::getToko() {
    QPointer<StrukState> self(this);
    auto reading = m_repository.getToko();
    const Result<TokoModel> toko = co_await std::move(reading);
    if (!self) {
        co_return;
    }
    if (!toko.ok()) {
        emit self->readFailed();
        co_return;
    }
    // An absent photo is stored as empty, which makes the screen leave its logo untouched.
    self->m_photo = toko->photo.value_or(QString());
    emit self->changed();
}

QList<QStringList> StrukState::createRows() const {
    QList<QStringList> rows;
    rows.reserve(m_lines.size());
    for (const KeranjangModel& line : m_lines) {
        // Price and quantity stay the strings received; a missing name becomes empty.
        rows.append({line.nama.value_or(QString()), line.harga, line.qty});
    }
    return rows;
}

QString StrukState::logoAddress() const {
    return Api::imageAddress(QStringLiteral("images/toko/"), {m_photo});
}

QString StrukState::webAddress() const {
    return Api::pageAddress(QStringLiteral("strukweb/kasir"),
                            {{QStringLiteral("id_toko"), m_id_toko},
                             {QStringLiteral("id_transaksi_kasir"), m_id_transaksi_kasir}});
}

QString StrukState::jenisText() const {
    if (!m_headerRead) {
        return {};
    }
    // Only exactly "0" reads as Hutang; any other value, empty included, reads as Lunas once the
    // header is in.
    return m_jenis_pembayaran == QLatin1String("0") ? QStringLiteral("Jenis Pembayaran : Hutang")
                                                    : QStringLiteral("Jenis Pembayaran : Lunas");
}

QString StrukState::statusText() const {
    if (!m_headerRead) {
        return {};
    }
    // "1" is the same value isSukses tests; anything besides "0" and "1", empty included, reads as
    // Gagal.
    if (m_status_transaksi == QLatin1String("0")) {
        return QStringLiteral("Status Transaksi: Pending");
    }
    if (m_status_transaksi == QLatin1String("1")) {
        return QStringLiteral("Status Transaksi: Sukses");
    }
    return QStringLiteral("Status Transaksi: Gagal");
}
