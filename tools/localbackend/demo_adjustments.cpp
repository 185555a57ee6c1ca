// The head office's discounts, two pages of them with one active, and its
// taxes, none active at start (so a sale meets "no tax chosen"). The amounts are
// JSON numbers, as a numeric column sends them; the branch has none.

#include "local_backend.h"

namespace localbackend {

namespace {

struct Entry {
    const char* nama;
    double amount;
    const char* jenis;
};

const Entry kDiscounts[] = {
    {"Promo Gajian", 10, "persen"},
    {"Diskon Akhir Pekan", 5, "persen"},
    {"Diskon Lebaran", 12.5, "persen"},
    {"Potongan Pelanggan Setia", 5000, "nominal"},
    {"Cuci Gudang", 15000, "nominal"},
    {"Diskon Ulang Tahun Toko", 20, "persen"},
    {"Potongan Belanja Grosir", 25000, "nominal"},
    {"Diskon Pelajar", 7.5, "persen"},
    {"Promo Jumat Berkah", 3, "persen"},
    {"Potongan Member Baru", 10000, "nominal"},
    {"Diskon Awal Bulan", 2.5, "persen"},
    {"Potongan Hari Pahlawan", 2000, "nominal"},
};

const Entry kTaxes[] = {
    {"PPN", 11, "persen"},
    {"Pajak Restoran", 10, "persen"},
    {"Biaya Layanan", 2000, "nominal"},
};

QJsonValue amountValue(double amount) {
    // Whole amounts go as integers ("10", not "10.0").
    return amount == double(qint64(amount)) ? QJsonValue(qint64(amount)) : QJsonValue(amount);
}

template <qsizetype N>
void seed(DemoData::Adjustments& book, const char* word, int store, const Entry (&entries)[N]) {
    const QString amountKey = QString::fromLatin1(word);
    for (const Entry& e : entries) {
        book.rows.append({{"id", book.nextId++},
                          {"id_toko", store},
                          {"nama", QString::fromUtf8(e.nama)},
                          {amountKey, amountValue(e.amount)},
                          {QLatin1String("jenis_") + amountKey, QString::fromLatin1(e.jenis)}});
    }
}

}  // namespace

void seedDemoAdjustments(State& state) {
    const int store = LocalBackend::kHeadOfficeStoreId;
    seed(state.data.discounts, "diskon", store, kDiscounts);
    state.data.discounts.active.insert(store,
                                       state.data.discounts.rows.first().value("id").toInt());
    seed(state.data.taxes, "pajak", store, kTaxes);
}

}  // namespace localbackend
