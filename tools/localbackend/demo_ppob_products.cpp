// The PPOB price list of the local backend: about 150 prepaid products over the
// five categories, the platform's margins, and a few postpaid bills per biller.

#include "local_backend.h"

namespace localbackend {

namespace {

// Appends one product row. Every product gets type "Umum" and both status flags set to true.
void addProduct(State& state, const QString& sku, const QString& name, const QString& category,
                const QString& brand, qint64 price) {
    state.data.ppobProducts.append({{"buyer_sku_code", sku},
                                    {"product_name", name},
                                    {"category", category},
                                    {"brand", brand},
                                    {"type", "Umum"},
                                    {"price", price},
                                    {"buyer_product_status", true},
                                    {"seller_product_status", true}});
}

// Builds a SKU from the brand's letters, lowercased and cut to six, followed by the number.
// "TELKOMSEL" and 10 give "telkom10", "by.U" and 5 give "byu5", and "SHOPEE PAY" and 50 give
// "shopee50".
QString skuOf(const QString& brand, int n) {
    QString letters;
    for (const QChar ch : brand) {
        if (ch.isLetter()) {
            letters.append(ch.toLower());
        }
    }
    return letters.left(6) + QString::number(n);
}

}  // namespace

// Only appends, so calling it twice lists every product twice.
void seedDemoPpobProducts(State& state) {
    // Phone credit: one brand starts with a small letter, so it sorts before the rest.
    const QStringList operators = {"TELKOMSEL", "INDOSAT", "XL", "AXIS", "TRI", "by.U"};
    const int credits[] = {5000, 10000, 15000, 20000, 25000, 50000, 100000};
    // Six operators times seven amounts make 42 products. The price adds 150 per operator
    // position, so TELKOMSEL 10.000 costs 10150 and by.U 5.000 costs 5000 + 900 = 5900.
    for (int o = 0; o < operators.size(); ++o) {
        for (const int credit : credits) {
            // The SKU number is the amount in thousands, so 25000 yields "telkom25", while the
            // name writes it as "25.000".
            addProduct(state, skuOf(operators[o], credit / 1000),
                       operators[o] + " " + QString::number(credit / 1000) + ".000", "Pulsa",
                       operators[o], credit + 150 * (o + 1));
        }
    }
    // Data packages.
    const QStringList dataBrands = {"TELKOMSEL", "INDOSAT", "XL", "AXIS", "TRI"};
    const int gigabytes[] = {1, 3, 6, 12, 25};
    // Five brands times five sizes make 25 products. Their SKUs end in "gb", so "telkom25gb" never
    // collides with the credit SKU "telkom25".
    for (int o = 0; o < dataBrands.size(); ++o) {
        for (const int gb : gigabytes) {
            // The price is 9000 + 4200 per GB + 500 per brand position, so XL 6 GB costs 9000 +
            // 25200 + 1000 = 35200.
            addProduct(state, skuOf(dataBrands[o], gb) + "gb",
                       dataBrands[o] + " Data " + QString::number(gb) + " GB 30 Hari", "Data",
                       dataBrands[o], 9000 + gb * 4200 + o * 500);
        }
    }
    // Electricity tokens.
    const int tokens[] = {20000, 50000, 100000, 200000, 500000, 1000000};
    // Six tokens with SKUs like "pln100", each priced at its amount plus 350, so PLN 20.000 costs
    // 20350.
    for (const int amount : tokens) {
        addProduct(state, "pln" + QString::number(amount / 1000),
                   "PLN " + QString::number(amount / 1000) + ".000", "PLN", "PLN", amount + 350);
    }
    // E-wallets.
    const QStringList wallets = {"GO PAY", "OVO", "DANA", "SHOPEE PAY", "LinkAja"};
    const int topups[] = {10000, 20000, 25000, 50000, 100000, 200000};
    // Five wallets times six amounts make 30 products at amount + 1000 + 100 per wallet position,
    // so OVO 20.000 costs 21100 and LinkAja's SKUs begin "linkaj".
    for (int w = 0; w < wallets.size(); ++w) {
        for (const int amount : topups) {
            addProduct(state, skuOf(wallets[w], amount / 1000),
                       wallets[w] + " " + QString::number(amount / 1000) + ".000", "E-Money",
                       wallets[w], amount + 1000 + 100 * w);
        }
    }
    // Games: the products of the game that needs a zone id carry MOBILELEGEND in
    // their names; one spells it in small letters and needs none.
    const int diamonds[] = {5, 12, 28, 44, 86, 172, 257, 344, 429, 514, 706};
    // Eleven packs at 285 per diamond, so 86 diamonds cost 24510. The SKU is "ml" plus the count.
    for (const int d : diamonds) {
        addProduct(state, "ml" + QString::number(d),
                   "MOBILELEGEND - " + QString::number(d) + " Diamond", "Games", "MOBILE LEGENDS",
                   d * 285);
    }
    addProduct(state, "mlwdp", "mobilelegend Weekly Diamond Pass", "Games", "MOBILE LEGENDS",
               27500);
    const int ffDiamonds[] = {5, 12, 50, 70, 140, 355, 720, 1450};
    // 160 per diamond, so 140 diamonds cost 22400.
    for (const int d : ffDiamonds) {
        addProduct(state, "ff" + QString::number(d), "Free Fire " + QString::number(d) + " Diamond",
                   "Games", "FREE FIRE", d * 160);
    }
    const int uc[] = {60, 325, 660, 1800, 3850, 8100};
    // 250 per UC, so 660 UC cost 165000.
    for (const int n : uc) {
        addProduct(state, "pubg" + QString::number(n), "PUBG Mobile " + QString::number(n) + " UC",
                   "Games", "PUBG MOBILE", n * 250);
    }
    const int crystals[] = {60, 330, 1090, 2240, 3880, 8080};
    // 245 per crystal, so 330 crystals cost 80850.
    for (const int n : crystals) {
        addProduct(state, "gi" + QString::number(n),
                   "Genshin Impact " + QString::number(n) + " Genesis Crystals", "Games",
                   "Genshin Impact", n * 245);
    }
    const int points[] = {125, 420, 700, 1375, 2400, 4000};
    // 120 per point, so 700 points cost 84000.
    for (const int n : points) {
        addProduct(state, "val" + QString::number(n), "Valorant " + QString::number(n) + " Points",
                   "Games", "VALORANT", n * 120);
    }
    // Equal prices within a brand keep the order received.
    addProduct(state, "ml86b", "MOBILELEGEND - 86 Diamond (Promo)", "Games", "MOBILE LEGENDS",
               86 * 285);

    // One margin row per category, with ids 1 to 5 in this order. Names are lowercase, and E-Money
    // appears as "emoney".
    const QList<QPair<QString, int>> margins = {
        {"games", 500}, {"pulsa", 300}, {"data", 300}, {"pln", 500}, {"emoney", 250}};
    int id = 1;
    for (const auto& [nama, margin] : margins) {
        state.data.ppobMargins.append({{"id", id++}, {"nama", nama}, {"margin", margin}});
    }

    // Appends a postpaid bill, keyed by biller code and customer number. paid marks a bill already
    // settled.
    const auto bill = [&state](const char* sku, const char* customer, const char* name,
                               qint64 amount, bool paid) {
        state.data.ppobBills.append({{"buyer_sku_code", sku},
                                     {"customer_no", customer},
                                     {"customer_name", name},
                                     {"amount", amount},
                                     {"paid", paid}});
    };
    // Ten bills: four for PLN and two each for PGN, BPJS and TELKOM. Two of them are already paid.
    bill("PLN", "532100000001", "Budi Santoso", 150000, false);
    bill("PLN", "532100000002", "Sri Lestari", 312500, false);
    bill("PLN", "532100000003", "Agus Salim", 98000, true);
    bill("PLN", "532110000000", "Rina Marlina", 75000, false);  // pays as "Pending"
    bill("PGN", "0110000001", "Hendra Gunawan", 87500, false);
    bill("PGN", "0110000002", "Maya Sari", 143000, false);
    bill("BPJS", "8888801234567890", "Andi Wijaya", 120000, false);
    bill("BPJS", "8888801234567891", "Fitri Handayani", 42000, true);
    bill("TELKOM", "0215550001", "Joko Purnomo", 245000, false);
    bill("TELKOM", "0215550002", "Ratna Dewi", 189900, false);
}

}  // namespace localbackend
