// The head office's catalogue: six categories and about sixty products over
// several pages, with EAN-13 barcodes (some with leading zeros, one shop label
// with letters), a few sold out, some without weight, photos for every other one.

#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "local_backend.h"

namespace localbackend {

namespace {

// One catalogue row before it becomes JSON. stok 0 makes the product sold out, and berat 0 is sent
// as null rather than as a zero weight.
struct Product {
    const char* nama;
    int kategori;  // index into kCategories
    int hargaDasar;
    int hargaJual;
    int stok;
    int berat;  // grams; 0: not known
    const char* satuan;
};

// Order matters: a product's kategori indexes this list, seedDemoCatalog hands out category ids in
// this order, and the shelf letter is 'A' plus this same index.
const char* const kCategories[] = {
    "Sembako", "Minuman", "Makanan Ringan", "Bumbu Dapur", "Perlengkapan Mandi", "Alat Tulis"};

// A row's position here is the index that barcodeOf, the photo choice and the shelf number all
// read, so inserting or reordering rows changes those values for every later row.
const Product kProducts[] = {
    {"Beras Pandan Wangi 5 kg", 0, 61000, 68000, 24, 5000, "kg"},
    {"Minyak Goreng 2 L", 0, 31000, 34500, 30, 1800, "liter"},
    {"Telur Ayam 1 kg", 0, 25500, 28000, 15, 1000, "kg"},
    {"Gula Pasir 1 kg", 0, 15000, 17500, 40, 1000, "kg"},
    {"Tepung Terigu 1 kg", 0, 11000, 13000, 0, 1000, "kg"},
    {"Beras Merah 1 kg", 0, 18000, 21000, 12, 1000, "kg"},
    {"Mie Instan Goreng", 0, 2700, 3500, 120, 85, "pcs"},
    {"Mie Instan Kuah Soto", 0, 2600, 3300, 96, 75, "pcs"},
    {"Susu Kental Manis 370 g", 0, 10500, 12500, 18, 370, "pcs"},
    {"Kacang Hijau 500 g", 0, 12000, 14500, 0, 500, "pcs"},
    {"Air Mineral 600 ml", 1, 2500, 3500, 200, 600, "pcs"},
    {"Air Mineral 1,5 L", 1, 4500, 6000, 80, 1500, "pcs"},
    {"Teh Botol 350 ml", 1, 3800, 5000, 64, 0, "pcs"},
    {"Kopi Sachet Susu", 1, 1200, 1500, 300, 30, "pcs"},
    {"Kopi Bubuk 200 g", 1, 17000, 20000, 14, 200, "pcs"},
    {"Teh Celup isi 25", 1, 5500, 7000, 25, 0, "pcs"},
    {"Minuman Isotonik 500 ml", 1, 5200, 6500, 36, 500, "pcs"},
    {"Susu UHT Cokelat 200 ml", 1, 4300, 5500, 48, 200, "pcs"},
    {"Jus Jeruk 1 L", 1, 14000, 17000, 0, 1000, "liter"},
    {"Sirup Melon 460 ml", 1, 16500, 19500, 9, 0, "pcs"},
    {"Keripik Singkong Pedas", 2, 7000, 9000, 22, 150, "pcs"},
    {"Kacang Atom 250 g", 2, 9500, 12000, 17, 250, "pcs"},
    {"Biskuit Kelapa", 2, 6000, 7500, 30, 0, "pcs"},
    {"Wafer Cokelat", 2, 2000, 2500, 75, 40, "pcs"},
    {"Kerupuk Udang 200 g", 2, 11000, 13500, 11, 200, "pcs"},
    {"Permen Mint isi 50", 2, 8000, 10000, 6, 0, "pcs"},
    {"Cokelat Batang 62 g", 2, 9800, 12000, 20, 62, "pcs"},
    {"Roti Tawar Gandum", 2, 14000, 16500, 8, 400, "pcs"},
    {"Keripik Kentang Original", 2, 9000, 11000, 0, 68, "pcs"},
    {"Rempeyek Kacang", 2, 8500, 10000, 14, 0, "pcs"},
    {"Garam Dapur 250 g", 3, 2500, 3500, 50, 250, "pcs"},
    {"Kecap Manis 520 ml", 3, 19000, 22500, 21, 520, "pcs"},
    {"Saus Sambal 340 ml", 3, 9500, 11500, 19, 340, "pcs"},
    {"Merica Bubuk 50 g", 3, 5000, 6500, 27, 0, "pcs"},
    {"Penyedap Rasa Ayam", 3, 900, 1000, 400, 9, "pcs"},
    {"Bawang Putih 250 g", 3, 9000, 11000, 13, 250, "pcs"},
    {"Bawang Merah 250 g", 3, 10000, 12500, 0, 250, "pcs"},
    {"Kunyit Bubuk 30 g", 3, 3000, 4000, 16, 0, "pcs"},
    {"Santan Kemasan 65 ml", 3, 2800, 3500, 44, 65, "pcs"},
    {"Terasi Udang", 3, 2000, 2500, 35, 0, "pcs"},
    {"Sabun Mandi Batang", 4, 3200, 4000, 60, 85, "pcs"},
    {"Sampo Sachet", 4, 800, 1000, 240, 10, "pcs"},
    {"Pasta Gigi 190 g", 4, 11500, 13500, 26, 190, "pcs"},
    {"Sikat Gigi Lembut", 4, 6500, 8500, 31, 0, "pcs"},
    {"Sabun Cair 450 ml", 4, 21000, 24500, 10, 450, "pcs"},
    {"Sampo Botol 340 ml", 4, 27000, 31000, 7, 340, "pcs"},
    {"Handuk Kecil", 4, 15000, 20000, 0, 0, "pcs"},
    {"Deodoran Roll On", 4, 13500, 16000, 12, 50, "pcs"},
    {"Pembersih Wajah 100 g", 4, 18500, 22000, 9, 100, "pcs"},
    {"Tisu Basah isi 50", 4, 9000, 11500, 23, 0, "pcs"},
    {"Buku Tulis 38 Lembar", 5, 3000, 4000, 150, 0, "pcs"},
    {"Pulpen Hitam 0,5 mm", 5, 2000, 3000, 180, 10, "pcs"},
    {"Pensil 2B", 5, 2500, 3500, 90, 0, "pcs"},
    {"Penghapus Putih", 5, 1500, 2000, 70, 0, "pcs"},
    {"Penggaris 30 cm", 5, 3000, 4500, 25, 0, "pcs"},
    {"Spidol Papan Tulis", 5, 7500, 9500, 0, 15, "pcs"},
    {"Kertas HVS A4 1 Rim", 5, 48000, 55000, 6, 2500, "pcs"},
    {"Lem Kertas 35 ml", 5, 3500, 5000, 33, 35, "pcs"},
    {"Map Plastik", 5, 2000, 3000, 55, 0, "pcs"},
    {"Stabilo Kuning", 5, 6000, 7500, 19, 0, "pcs"},
};

// Twelve digits and the EAN-13 check digit.
QString ean13(const QString& twelve) {
    // EAN-13 weighs digits at even positions by 1 and odd positions by 3. A sum of 87 gives (10 -
    // 7) % 10 = 3, and a sum ending in 0 gives 0 instead of 10 through the outer modulo. The
    // string must hold at least twelve digits.
    int sum = 0;
    for (int i = 0; i < 12; ++i) {
        sum += twelve.at(i).digitValue() * (i % 2 ? 3 : 1);
    }
    return twelve + QString::number((10 - sum % 10) % 10);
}

// Index 4 takes the second branch: 4711000 + 4 * 37 = 4711148, padded to ten digits after "00" to
// give 000004711148, then a check digit. Every other index gets "899" followed by nine digits;
// index 59 reaches 100467221, which still fits in nine.
QString barcodeOf(int index) {
    if (index == 27) {
        return QStringLiteral("RT-GANDUM-01");  // the shop's own label on its bread
    }
    if (index % 9 == 4) {
        // Codes of small makers with leading zeros.
        return ean13(QStringLiteral("00%1").arg(4711000 + index * 37, 10, 10, QLatin1Char('0')));
    }
    return ean13(QStringLiteral("899%1").arg(100000000 + index * 7919, 9, 10, QLatin1Char('0')));
}

// Scans the accounts in order for the given email, so with duplicates the first one wins. It
// returns -1 when none matches.
int storeOf(const State& state, const char* email) {
    for (const Account& a : state.data.accounts) {
        if (a.email == QLatin1String(email)) {
            return a.storeId;
        }
    }
    return -1;
}

}  // namespace

// Builds a 160x160 PNG filled with one of six colours chosen by seed; qAbs keeps a negative seed a
// valid index. When a GUI application runs, up to two initials are drawn on it, so "Beras Pandan
// Wangi 5 kg" with seed 0 gives "BP" on the first palette colour.
QByteArray productPhoto(const QString& name, int seed) {
    static const QColor palette[] = {QColor(0xef, 0x53, 0x50), QColor(0x42, 0xa5, 0xf5),
                                     QColor(0x66, 0xbb, 0x6a), QColor(0xff, 0xa7, 0x26),
                                     QColor(0xab, 0x47, 0xbc), QColor(0x26, 0xa6, 0x9a)};
    QImage image(160, 160, QImage::Format_RGB32);
    image.fill(palette[qAbs(seed) % std::size(palette)]);
    // Text needs the font database, which only a GUI application has.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QPainter painter(&image);
        QFont font;
        font.setPixelSize(64);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        QString initials;
        for (const QString& word : name.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // Words that start with a digit, such as "5" or "1,5", add nothing, and SkipEmptyParts
            // guarantees that word.at(0) exists.
            if (word.at(0).isLetter()) {
                initials += word.at(0).toUpper();
            }
            if (initials.size() == 2) {
                break;
            }
        }
        painter.drawText(image.rect(), Qt::AlignCenter, initials);
    }
    // The PNG is encoded into memory, so the caller gets the file's bytes without any disk access.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "png");
    return bytes;
}

// Adds the categories first and then the products, for the store of the owner account. Accounts
// must therefore already be seeded; without that account nothing is added. Ids come from the
// counters in state.data, so a second call appends a second copy with new ids.
void seedDemoCatalog(State& state) {
    const int store = storeOf(state, LocalBackend::kOwnerEmail);
    if (store < 0) {
        return;
    }
    QList<int> categoryIds;
    for (const char* nama : kCategories) {
        const int id = state.data.nextKategoriId++;
        categoryIds.append(id);
        state.data.categories.append(
            {{"id", id}, {"id_toko", store}, {"nama", QString::fromUtf8(nama)}});
    }
    int index = 0;
    for (const Product& p : kProducts) {
        const int id = state.data.nextBarangId++;
        const QString nama = QString::fromUtf8(p.nama);
        QJsonValue photo = QJsonValue::Null;
        // Only even positions get a photo. Its bytes go into state.files under
        // images/barang/<store>/barang-<id>.png, while the product row holds just the file name;
        // odd positions send null.
        if (index % 2 == 0) {
            const QString file = QStringLiteral("barang-%1.png").arg(id);
            photo = file;
            state.files.insert(QStringLiteral("images/barang/%1/%2").arg(store).arg(file),
                               productPhoto(nama, index));
        }
        // letak_rak combines a shelf letter from the category with a number from 1 to 5 taken from
        // the position. Index 12, in category 1, gives "Rak B-3".
        state.data.products.append(
            {{"id", id},
             {"id_toko", store},
             {"id_kategori", categoryIds[p.kategori]},
             {"nama", nama},
             {"photo", photo},
             {"barcode", barcodeOf(index)},
             {"harga_dasar", p.hargaDasar},
             {"harga_jual", p.hargaJual},
             {"stok", p.stok},
             {"letak_rak",
              QStringLiteral("Rak %1-%2").arg(QChar('A' + p.kategori)).arg(index % 5 + 1)},
             {"berat", p.berat > 0 ? QJsonValue(p.berat) : QJsonValue(QJsonValue::Null)},
             {"satuan", QString::fromUtf8(p.satuan)}});
        // The index must advance once per product, because the barcode, the photo and the shelf
        // all read it.
        ++index;
    }
}

}  // namespace localbackend
