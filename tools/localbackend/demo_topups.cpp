// The head office's balance top-ups: a dozen by gateway and a dozen by bank
// transfer over the last three months, settled, pending and expired.

#include <QRandomGenerator>

#include "local_backend.h"
#include "topup_demo.h"

namespace localbackend {
namespace TopupDemo {

namespace {

// Reads nextTopupId without bumping it, so callers call this before taking the id, and the order
// number matches the row id. Id 7 gives "ORD-<yyyyMMdd>-0007", dated in at's own time spec.
QString nextOrderId(State& state, const QDateTime& at) {
    return QStringLiteral("ORD-%1-%2")
        .arg(at.toString("yyyyMMdd"))
        .arg(state.data.nextTopupId, 4, 10, QLatin1Char('0'));
}

}  // namespace

// Six channels in a fixed order; seedDemoTopups picks them by index. The fee is held as text,
// either a percent rate or a flat amount, as named by the third field.
QList<Channel> channels() {
    return {{"QRIS", "0.7", "persen", Channel::Pays::Qr},
            {"GOPAY", "2", "persen", Channel::Pays::Qr},
            {"SHOPEE PAY", "1.5", "persen", Channel::Pays::Link},
            {"BCA VA", "4000", "nominal", Channel::Pays::VirtualAccount},
            {"BNI VA", "4000", "nominal", Channel::Pays::VirtualAccount},
            {"MANDIRI BILL", "4000", "nominal", Channel::Pays::VirtualAccount}};
}

// Matches the name exactly, case-sensitively; any other name gives nullopt.
std::optional<Channel> channel(const QString& nama) {
    for (const Channel& ch : channels()) {
        if (ch.nama == nama) {
            return ch;
        }
    }
    return std::nullopt;
}

// Takes the next top-up id, fills the common fields, then sets the payment code by channel kind.
// The row is appended to the gateway list, and a copy is returned.
QJsonObject gatewayBill(State& state, int store, const Channel& channel, const QString& total,
                        const QDateTime& at, const QString& status) {
    const QString orderId = nextOrderId(state, at);
    const int id = state.data.nextTopupId++;
    QJsonObject bill{
        {"id", id},
        {"id_toko", store},
        {"order_id", orderId},
        {"transaksi_id",
         QStringLiteral("a3f1%1-7c1e-4b8a-9d0e-5f6a7b8c9d0e").arg(id, 4, 10, QLatin1Char('0'))},
        {"nama_pembayaran", channel.nama},
        {"nama_produk", "Isi Saldo PPOB"},
        {"tagihan", total},
        {"status_transaksi", status},
        {"tanggal_pembayaran", at.toUTC().toString(Qt::ISODate)},
        {"created_at", at.toUTC().toString(Qt::ISODate)},
        {"tipe_pembayaran",
         channel.pays == Channel::Pays::VirtualAccount ? "bank_transfer" : channel.nama.toLower()},
        {"kunci_pembayaran", QJsonValue::Null}};
    switch (channel.pays) {
        case Channel::Pays::Qr: {
            const QString path = QStringLiteral("images/midtrans/%1.png").arg(orderId);
            // The QR image encodes the order id and total joined by '|'. It is stored as a served
            // file named after the order id.
            state.files.insert(path, qr(orderId + QLatin1Char('|') + total));
            bill.insert("kode_pembayaran", path);  // made an address when read
            break;
        }
        case Channel::Pays::Link:
            bill.insert("kode_pembayaran",
                        QStringLiteral("https://pay.sorvina.local/shopeepay/") + orderId);
            break;
        case Channel::Pays::VirtualAccount:
            // The account number is "8808" followed by id * 7919 + store, padded to ten digits. Id
            // 3 in store 1 gives 23758, so "88080000023758".
            bill.insert("kode_pembayaran",
                        QStringLiteral("8808%1").arg(id * 7919 + store, 10, 10, QLatin1Char('0')));
            // Only channels named with MANDIRI get a payment key; the others keep null.
            if (channel.nama.startsWith(QLatin1String("MANDIRI"))) {
                bill.insert("kunci_pembayaran", QStringLiteral("70012"));
            }
            break;
    }
    state.data.topupsGateway.append(bill);
    return bill;
}

// tagihan arrives as text and is stored as a number, so text that is not an integer becomes 0. The
// proof file is named "bukti-" plus the order id and suffix, using "png" when the suffix is empty.
QJsonObject manualTopup(State& state, int store, const QString& bank, const QString& tagihan,
                        const QString& berita, const QDateTime& at, const QString& status,
                        const QString& suffix) {
    const QString orderId = nextOrderId(state, at);
    const int id = state.data.nextTopupId++;
    QJsonObject row{
        {"id", id},
        {"id_toko", store},
        {"order_id", orderId},
        {"nama_pembayaran", bank},
        {"nama_produk", "Isi Saldo PPOB"},
        {"tagihan", tagihan.toLongLong()},
        {"status_transaksi", status},
        {"tanggal_pembayaran", at.toUTC().toString(Qt::ISODate)},
        {"created_at", at.toUTC().toString(Qt::ISODate)},
        {"tipe_pembayaran", "manual"},
        {"berita_transfer", berita},
        {"bukti_pembayaran",
         QStringLiteral("bukti-%1.%2").arg(orderId, suffix.isEmpty() ? "png" : suffix)}};
    state.data.topupsManual.append(row);
    return row;
}

}  // namespace TopupDemo

void seedDemoTopups(State& state) {
    const int store = LocalBackend::kHeadOfficeStoreId;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QList<TopupDemo::Channel> channels = TopupDemo::channels();
    const char* const gatewayStates[] = {"settlement", "settlement", "expire",     "settlement",
                                         "settlement", "expire",     "settlement", "settlement",
                                         "settlement", "expire",     "pending",    "pending"};
    const char* const manualStates[] = {"settlement", "settlement", "settlement", "failure",
                                        "settlement", "settlement", "settlement", "failure",
                                        "settlement", "settlement", "settlement", "pending"};
    for (int i = 0; i < 12; ++i) {
        // Oldest first, about a week apart, over the last three months.
        const QDateTime at = now.addDays(-(12 - i) * 7 - 6).addSecs(-3600 * (i % 9));
        const int amount = TopupDemo::kAmounts[i % 6];
        // With six channels, each one serves two bills, i and i + 6.
        const TopupDemo::Channel& ch = channels[i % channels.size()];
        const qint64 fee = ch.jenis == QLatin1String("nominal")
                               ? ch.biaya.toLongLong()
                               : qint64(ch.biaya.toDouble()) * amount / 100;
        // Nominal totals are plain integers, such as "54000" for 50000 with a flat 4000 fee.
        // Percent totals get ".0" appended.
        const QString total = ch.jenis == QLatin1String("nominal")
                                  ? QString::number(amount + fee)
                                  : QString::number(amount + fee) + QStringLiteral(".0");
        TopupDemo::gatewayBill(state, store, ch, total, at, gatewayStates[i]);

        // The manual top-up comes two days and ninety minutes after the gateway one.
        const QDateTime manualAt = at.addDays(2).addSecs(5400);
        const auto& [bank, norek] = TopupDemo::kBankAccounts[i % 3];
        Q_UNUSED(norek);
        // Store, second, day, month and year run together with no separator, so the text differs
        // with the time of each run.
        const QString berita = QStringLiteral("%1%2%3%4%5")
                                   .arg(store)
                                   .arg(manualAt.time().second())
                                   .arg(manualAt.date().day())
                                   .arg(manualAt.date().month())
                                   .arg(manualAt.date().year());
        const QJsonObject row =
            TopupDemo::manualTopup(state, store, QString::fromLatin1(bank), QString::number(amount),
                                   berita, manualAt, manualStates[i], "png");
        // Stores an image under images/pembayaranmanual/<store>/ with the row's proof file name,
        // so every manual row's file exists.
        state.files.insert(QStringLiteral("images/pembayaranmanual/%1/%2")
                               .arg(store)
                               .arg(row.value("bukti_pembayaran").toString()),
                           productPhoto(QStringLiteral("Bukti Transfer"), i));
    }
}

}  // namespace localbackend
