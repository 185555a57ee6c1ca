#pragma once
// Every road that writes (every create form, every money road, the sale's
// store-credit entry, the cart addition, the PIN) against every server the
// program may meet: lists by id either way, by a field, in an order of their
// own per request; small pages; pages without "last_page"; a search that
// ignores its keyword or matches only at the start; texts kept trimmed,
// folded or upper-cased; the list that tells unreadable after the loss; a
// connection never answered, refused, or to no such host. In each, the answer
// is lost before the server stored the write, or after; and on the plain
// server every way an answer can go wrong: a gateway's 502 or 504 page, a 500
// with the envelope, each before and after storing, a 200 cut mid-body, a 200
// that is not JSON. Beside them: records of another till that differ from
// what was sent in one field, and the form left and opened again, or the
// program restarted, after "unknown". In every cell a write is made at most
// once, "Berhasil" is said only for what is stored, what cannot be told is
// said so, naming the record, and nothing is posted a second time before
// "Simpan Lagi" unless the program said it was not stored; "Batal" on its
// question posts nothing.

#include <QApplication>
#include <QJsonObject>
#include <QLineEdit>
#include <QListView>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "apiservice/http_client.h"
#include "apiservice/repository.h"
#include "apiservice/session_store.h"
#include "apiservice/unsettled_writes.h"
#include "models/format_rupiah.h"
#include "dead_ends.h"
#include "fakes.h"
#include "key_pace.h"
#include "list_driver.h"
#include "pages/akunkasir/akunkasiradd_page.h"
#include "pages/barang/barang_form_page.h"
#include "pages/diskon/diskonpajak_form.h"
#include "pages/hutang/hutangadd_page.h"
#include "pages/isisaldoppob/produklanggananisisaldopembayaran_page.h"
#include "pages/isisaldoppob/produklanggananisisaldopembayaranmanualverifikasi_page.h"
#include "pages/isisaldoppob/topup_badges.h"
#include "pages/kasbon/kasbonadd_page.h"
#include "pages/kasir/cart_addition.h"
#include "pages/kasir/kasbon_entry_alert.h"
#include "pages/kasir/kasir_page.h"
#include "pages/kasir/kasirdetail_page.h"
#include "pages/kasir/kasirhome_page.h"
#include "pages/kasir/papannomor_page.h"
#include "pages/kasir/scan_queue.h"
#include "pages/kasir/struk.h"
#include "pages/kasir/struk_state.h"
#include "pages/kategori/kategoriadd_page.h"
#include "pages/penambahanstok/penambahanstok_page.h"
#include "pages/ppob/cektagihanppob_page.h"
#include "pages/ppob/pin_row.h"
#include "pages/ppob/ppob_gate.h"
#include "pages/ppob/registrasipinppob_page.h"
#include "pages/ppob/topupppob_page.h"
#include "pages/record_form_page.h"
#include "pages/repeat_confirmation.h"
#include "platform/file_picker.h"
#include "sale_test.h"
#include "test_support.h"
#include "widgets/alert_dialog.h"
#include "widgets/bottom_sheet.h"
#include "widgets/form.h"
#include "widgets/loading_page.h"
#include "widgets/navigator.h"
#include "widgets/page_registry.h"
#include "widgets/paged_list.h"
#include "widgets/papannomor.h"
#include "widgets/row_card_list.h"
#include "widgets/row_card_view.h"

namespace LostWrites {

using namespace TestSupport;
using localbackend::Fault;
using localbackend::LocalBackend;
using ListOrder = LocalBackend::ListOrder;
using Records = LocalBackend::Records;

constexpr int kStore = LocalBackend::kHeadOfficeStoreId;
// Rows a page, and records holding what a create sends made before it: more
// than a page, so that every list variant bites.
constexpr int kPageSize = 3;
constexpr int kMatching = 4;

inline QString api(const QString& path) {
    return QStringLiteral("app/v1/") + path;
}

enum class Road {
    Kategori,
    Barang,
    BarangPhoto,  // the product form with a photo picked
    Stok,
    Pelanggan,
    Supplier,
    Hutang,
    Kasbon,  // the store-credit form
    Diskon,
    Pajak,
    AkunKasir,
    Cash,
    Card,
    Qris,
    CreditSale,   // the store-credit pad, its sale lost
    CreditEntry,  // the store-credit pad, its entry lost
    Prepaid,
    Postpaid,
    GatewayBill,
    Transfer,
    CartAddition,
    CartScan,  // the same addition, by a scan on the grid
    Pin,
};

enum class Variant {
    Served,
    OldestFirst,
    NewestFirst,
    ByName,
    ByAmount,
    ByDueDate,
    Shuffled,
    OneRowPages,
    NoPageCounts,
    SearchIgnored,
    SearchPrefix,
    Trimmed,
    Collapsed,
    UpperCased,
    // A search by prefix, texts kept as typed, and a name typed after blanks:
    // no search text finds it on every server.
    PrefixAsTyped,
    Unread,      // the list that tells cannot be read after the loss, then can again
    Unanswered,  // a connect never answered
    Refused,     // a connect refused
    NoSuchHost,  // a server whose name is not found
};

// How the answer went wrong, and whether the server had stored the write.
enum class Loss {
    BeforeStored,  // the connection cut mid-reply: a 200 whose body stops short
    AfterStored,   // the connection closed before any reply byte
    Gateway502Before,
    Gateway502After,  // a gateway's own HTML page
    Gateway504Before,
    Gateway504After,
    Error500Before,
    Error500After,  // the server's envelope with its error status
    CutAfter,       // a 200 cut mid-body
    NotJsonBefore,
    NotJsonAfter,  // a 200 that is not JSON
};
inline bool stores(Loss loss) {
    switch (loss) {
        case Loss::AfterStored:
        case Loss::Gateway502After:
        case Loss::Gateway504After:
        case Loss::Error500After:
        case Loss::CutAfter:
        case Loss::NotJsonAfter:
            return true;
        default:
            return false;
    }
}
inline Fault faultOf(Loss loss) {
    switch (loss) {
        case Loss::BeforeStored:
            return Fault::drop();
        case Loss::AfterStored:
            return Fault::dropAfterRoute(Fault::Repeat::Accepted);
        case Loss::Gateway502Before:
            return Fault::gateway(502);
        case Loss::Gateway502After:
            return Fault::gateway(502, true);
        case Loss::Gateway504Before:
            return Fault::gateway(504);
        case Loss::Gateway504After:
            return Fault::gateway(504, true);
        case Loss::Error500Before:
            return Fault::status(500);
        case Loss::Error500After:
            return Fault::errorAfterRoute(500);
        case Loss::CutAfter:
            return Fault::dropAfterRoute(Fault::Repeat::Refused);
        case Loss::NotJsonBefore:
            return Fault::malformed();
        case Loss::NotJsonAfter:
            return Fault::malformed(true);
    }
    return Fault::drop();
}
inline const char* nameOf(Loss loss) {
    switch (loss) {
        case Loss::BeforeStored:
            return "lost before stored";
        case Loss::AfterStored:
            return "lost after stored";
        case Loss::Gateway502Before:
            return "a gateway's 502 page before stored";
        case Loss::Gateway502After:
            return "a gateway's 502 page after stored";
        case Loss::Gateway504Before:
            return "a gateway's 504 page before stored";
        case Loss::Gateway504After:
            return "a gateway's 504 page after stored";
        case Loss::Error500Before:
            return "a 500 with the envelope before stored";
        case Loss::Error500After:
            return "a 500 with the envelope after stored";
        case Loss::CutAfter:
            return "a 200 cut mid-body after stored";
        case Loss::NotJsonBefore:
            return "a 200 not JSON before stored";
        case Loss::NotJsonAfter:
            return "a 200 not JSON after stored";
    }
    return "";
}

// What the next press is, after the first.
enum class Again {
    Press,    // the same button of the same screen
    Reopen,   // the form left, opened again and filled with the same record
    Restart,  // the program restarted, then the form opened and filled the same
};

// What of a road the server variants touch.
enum Reads {
    NoList = 0,
    List = 1,       // settles a loss by reading a paged list
    Search = 2,     // ... a search by a text it sent
    Names = 4,      // whose rows carry a name
    Amounts = 8,    // ... an amount
    DueDates = 16,  // ... a due date
    Texts = 32,     // sends texts a person typed
    Lookup = 64,    // settles a loss by reading something else (the cart, a record)
};

struct RoadInfo {
    const char* name;
    QString post;
    int reads = NoList;
    QString lookup;  // what a look reads to settle it (its first request)
};

inline RoadInfo infoOf(Road road) {
    const int form = List | Search | Names | Texts;
    switch (road) {
        case Road::Kategori:
            return {"category", api("kategori/store"), form, api("kategori/listsearch")};
        case Road::Barang:
            return {"product", api("barang/store"), form | Amounts, api("barang/listsearch")};
        case Road::BarangPhoto:
            return {"product with a photo", api("barang/store"), form | Amounts,
                    api("barang/listsearch")};
        case Road::Stok:
            return {"stock addition", api("penambahanstok/store"), Reads::Lookup,
                    api("barang/detail")};
        case Road::Pelanggan:
            return {"customer", api("pelanggan/store"), form, api("pelanggan/listsearch")};
        case Road::Supplier:
            return {"supplier", api("supplier/store"), form, api("supplier/listsearch")};
        case Road::Hutang:
            return {"payable", api("hutang/store"), form | Amounts | DueDates,
                    api("hutang/listsearch")};
        case Road::Kasbon:
            return {"store credit", api("kasbon/store"), List | Amounts | DueDates | Texts,
                    api("kasbon/detail")};
        case Road::Diskon:
            return {"discount", api("diskon/store"), form | Amounts, api("diskon/listsearch")};
        case Road::Pajak:
            return {"tax", api("pajak/store"), form | Amounts, api("pajak/listsearch")};
        case Road::AkunKasir:
            return {"cashier account", api("akunkasir/store"), form,
                    api("akunkasir/listsearch")};
        case Road::Cash:
            return {"cash pad", api("transaksikasir/tunaistore"), List | Amounts,
                    api("keranjang/showdetail")};
        case Road::Card:
            return {"card pad", api("transaksikasir/edcstore"), List | Amounts,
                    api("keranjang/showdetail")};
        case Road::Qris:
            return {"QRIS", api("transaksikasir/qrisstore"), List | Amounts,
                    api("keranjang/showdetail")};
        case Road::CreditSale:
            return {"store-credit sale", api("transaksikasir/tunaistore"), List | Amounts,
                    api("keranjang/showdetail")};
        case Road::CreditEntry:
            return {"store-credit entry of a sale", api("kasbon/store"),
                    List | Amounts | DueDates, api("kasbon/detail")};
        case Road::Prepaid:
            return {"prepaid top-up", api("transaksippob/topup"), NoList, {}};
        case Road::Postpaid:
            return {"bill payment", api("transaksippob/bayartagihan"), NoList, {}};
        case Road::GatewayBill:
            return {"gateway bill", api("transaksimidtrans/pembayaranisisaldo"), List | Amounts,
                    api("transaksiisisaldoppob/listsearch")};
        case Road::Transfer:
            return {"transfer verification", api("transaksimanual/pembayaranisisaldo"),
                    List | Amounts, api("transaksiisisaldoppobmanual/listsearch")};
        case Road::CartAddition:
            return {"cart addition", api("keranjang/store"), Reads::Lookup,
                    api("keranjang/showdetail")};
        case Road::CartScan:
            return {"cart addition by a scan", api("keranjang/store"), Reads::Lookup,
                    api("keranjang/showdetail")};
        case Road::Pin:
            return {"PPOB PIN", api("toko/updatepinppob"), Reads::Lookup, api("toko")};
    }
    return {};
}

// What a road must read or send for a variant to touch it: an order by a
// field its rows lack is the order as served, a search it never makes is
// never varied.
inline int touchedBy(Variant v) {
    switch (v) {
        case Variant::Served:
        case Variant::Unanswered:
        case Variant::Refused:
        case Variant::NoSuchHost:
            return NoList;
        case Variant::Unread:
            return -1;  // any road that looks
        case Variant::ByName:
            return List | Names;
        case Variant::ByAmount:
            return List | Amounts;
        case Variant::ByDueDate:
            return List | DueDates;
        case Variant::SearchIgnored:
        case Variant::SearchPrefix:
            return List | Search;
        case Variant::PrefixAsTyped:
            return List | Search | Texts;
        case Variant::Trimmed:
        case Variant::Collapsed:
        case Variant::UpperCased:
            return Texts;
        default:
            return List;
    }
}

inline const char* nameOf(Variant v) {
    switch (v) {
        case Variant::Served:
            return "as served";
        case Variant::OldestFirst:
            return "oldest first";
        case Variant::NewestFirst:
            return "newest first";
        case Variant::ByName:
            return "by name";
        case Variant::ByAmount:
            return "by amount";
        case Variant::ByDueDate:
            return "by due date";
        case Variant::Shuffled:
            return "shuffled per request";
        case Variant::OneRowPages:
            return "a row a page";
        case Variant::NoPageCounts:
            return "no last_page";
        case Variant::SearchIgnored:
            return "search ignores its keyword";
        case Variant::SearchPrefix:
            return "search by prefix";
        case Variant::Trimmed:
            return "texts trimmed";
        case Variant::Collapsed:
            return "blanks collapsed";
        case Variant::UpperCased:
            return "texts upper-cased";
        case Variant::PrefixAsTyped:
            return "search by prefix, texts kept as typed after blanks";
        case Variant::Unread:
            return "the list that tells unread after the loss";
        case Variant::Unanswered:
            return "connect never answered";
        case Variant::Refused:
            return "connect refused";
        case Variant::NoSuchHost:
            return "no such host";
    }
    return "";
}

inline bool isConnect(Variant v) {
    return v == Variant::Unanswered || v == Variant::Refused || v == Variant::NoSuchHost;
}
inline bool isTextVariant(Variant v) {
    return v >= Variant::Trimmed && v <= Variant::UpperCased;
}

inline void fill(TextField* f, const QString& text) {
    f->edit()->clear();
    QTest::keyClicks(f->edit(), text);
}

inline void tapRow(RowCardList* list, int row) {
    QListView* view = list->view();
    view->scrollTo(view->model()->index(row, 0));
    QCoreApplication::processEvents();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(view->model()->index(row, 0)).center());
}

}  // namespace LostWrites

Q_DECLARE_METATYPE(LostWrites::Road)
Q_DECLARE_METATYPE(LostWrites::Variant)
Q_DECLARE_METATYPE(LostWrites::Loss)
Q_DECLARE_METATYPE(LostWrites::Again)

namespace LostWrites {

// The fixture and the cells; a test program runs the rows of some roads.
class Table : public SaleTest {
    FakePicker picker;
    QTemporaryDir files;
    int m_round = 0;
    QString m_name;   // this cell's own name, as the records made before hold it
    QString m_typed;  // as typed into what it creates
    QString m_stokId;
    Customer m_customer;
    QJsonValue m_product;         // this cell's product: its sales have a total of their own
    QPointer<QWidget> m_amounts;  // the screen a gateway bill is asked for from
    std::unique_ptr<localbackend::UnansweredPort> m_unanswered;
    QDateTime m_due;      // the due date a payable or store-credit form sends
    QString m_kategori;   // the category a product form sends
    qint64 m_others = 0;  // records of another till made meanwhile, not the road's
    QStringList m_replyLog;  // those requests: path, error (told when too many)
    int m_replies = 0;    // requests of the road finished since the last mark
    QSet<QString> m_roadPaths;

    // ---- What each road made, read at the backend ----

    qint64 stored(Road road) const { return storedAll(road) - m_others; }
    qint64 storedAll(Road road) const {
        switch (road) {
            case Road::Kategori:
                return backend->categories(kStore).size();
            case Road::Barang:
            case Road::BarangPhoto:
                return backend->products(kStore).size();
            case Road::Stok:
                for (const QJsonObject& p : backend->products(kStore)) {
                    if (p.value("id").toVariant().toString() == m_stokId) {
                        return p.value("stok").toInteger();
                    }
                }
                return -1;
            case Road::Pelanggan:
                return backend->customers(kStore).size();
            case Road::Supplier:
                return backend->suppliers(kStore).size();
            case Road::Hutang:
                return backend->payables(kStore).size();
            case Road::Kasbon:
            case Road::CreditEntry:
                return backend->storeCredit(kStore).size();
            case Road::Diskon:
                return backend->adjustments("diskon", kStore).size();
            case Road::Pajak:
                return backend->adjustments("pajak", kStore).size();
            case Road::AkunKasir:
                return backend->cashiers(kStore).size();
            case Road::Cash:
            case Road::Card:
            case Road::Qris:
            case Road::CreditSale:
                return backend->sales(kStore).size();
            case Road::Prepaid:
                return (1000000 - backend->store(kStore).value("saldo_ppob").toInteger()) / 10450;
            case Road::Postpaid:
                return (1000000 - backend->store(kStore).value("saldo_ppob").toInteger()) / 150000;
            case Road::GatewayBill:
                return backend->topups(kStore, false).size();
            case Road::Transfer:
                return backend->topups(kStore, true).size();
            case Road::CartAddition:
            case Road::CartScan:
                for (const QJsonObject& line : backend->cartLines(kStore)) {
                    if (line.value("id_kasir").toInt() == 0 &&
                        line.value("id_barang") == m_product) {
                        return line.value("qty").toInteger();
                    }
                }
                return 0;
            case Road::Pin:
                return backend->ppobPin(kStore).isEmpty() ? 0 : 1;
        }
        return -1;
    }

    // ---- Records holding what a create sends, made before it ----

    void seedMatching(Road road, int count) {
        const auto with = [](QJsonObject fields) {
            fields.insert("id_toko", kStore);
            return fields;
        };
        switch (road) {
            case Road::Kategori:
                backend->addRecords(Records::Categories, with({{"nama", m_name}}), count);
                break;
            case Road::Barang:
            case Road::BarangPhoto:
                for (int i = 1; i <= count; ++i) {
                    backend->addRecords(
                        Records::Products,
                        with({{"id_kategori", backend->categories(kStore).first().value("id")},
                              {"nama", m_name},
                              {"photo", QJsonValue::Null},
                              {"barcode", barcode() + QString::number(i)},
                              {"harga_dasar", 9000},
                              {"harga_jual", 12000},
                              {"stok", 12},
                              {"letak_rak", ""},
                              {"berat", QJsonValue::Null},
                              {"satuan", ""}}),
                        1);
                }
                break;
            case Road::Pelanggan:
            case Road::Supplier: {
                QJsonObject row = with({{"nama", m_name},
                                        {"alamat", "Jl. Mawar 3"},
                                        {"phone", QStringLiteral("0812555%1").arg(m_round)}});
                if (road == Road::Supplier) {
                    row.insert("keterangan", "Kiriman Senin");
                }
                backend->addRecords(
                    road == Road::Supplier ? Records::Suppliers : Records::Customers, row, count);
                break;
            }
            case Road::Hutang:
                backend->addRecords(Records::Payables,
                                    with({{"nominal", 2500000},
                                          {"pemberi_pinjaman", m_name},
                                          {"alamat", "Jl. Melati 9"},
                                          {"phone", "0813444"},
                                          {"keterangan", "Nota 17"},
                                          {"tanggal_jatuhtempo", "2022-05-20 00:00:00"},
                                          {"status", 1}}),
                                    count);
                break;
            case Road::Kasbon:
                backend->addRecords(Records::StoreCredit,
                                    with({{"id_pelanggan", m_customer.id},
                                          {"id_transaksi_kasir", 0},
                                          {"nominal", 45000},
                                          {"keterangan", m_name},
                                          {"tanggal_jatuhtempo", "2022-05-20 00:00:00"},
                                          {"status", 1}}),
                                    count);
                break;
            case Road::CreditEntry:
                // The customer's other entries, of every amount.
                for (int i = 0; i < count; ++i) {
                    backend->addRecords(Records::StoreCredit,
                                        with({{"id_pelanggan", m_customer.id},
                                              {"id_transaksi_kasir", 0},
                                              {"nominal", 1000 + 997 * i % 90000},
                                              {"keterangan", QStringLiteral("Lama %1").arg(i)},
                                              {"tanggal_jatuhtempo", "2022-05-20 00:00:00"},
                                              {"status", 1}}),
                                        1);
                }
                break;
            case Road::Diskon:
            case Road::Pajak: {
                const QString word = road == Road::Diskon ? "diskon" : "pajak";
                backend->addRecords(
                    road == Road::Diskon ? Records::Discounts : Records::Taxes,
                    with({{"nama", m_name}, {word, 5}, {"jenis_" + word, "persen"}}), count);
                break;
            }
            case Road::AkunKasir:
                backend->addRecords(
                    Records::Cashiers,
                    with({{"nama", m_name},
                          {"phone", "0815222"},
                          {"email", QStringLiteral("lama%1@sorvina.local").arg(m_round)},
                          {"alamat", "Jl. Kenanga 1"}}),
                    count);
                break;
            default:
                break;
        }
    }

    QString barcode() const { return QStringLiteral("8997772%1").arg(m_round, 5, 10, QChar('0')); }
    QString pngFile() {
        QImage image(60, 40, QImage::Format_RGB32);
        image.fill(QColor(0x26, 0x8b, 0xd2));
        const QString path = files.filePath(QStringLiteral("foto.png"));
        image.save(path, "PNG");
        return path;
    }
    QString email() const { return QStringLiteral("tabel%1@sorvina.local").arg(m_round); }

    // A customer of this cell's own, for the store-credit roads.
    void makeCustomer() {
        backend->addRecords(Records::Customers,
                            {{"id_toko", kStore},
                             {"nama", QStringLiteral("Pelanggan %1").arg(m_round)},
                             {"alamat", "Jl. Dahlia 2"},
                             {"phone", "0817000"}},
                            1);
        const QJsonObject c = backend->customers(kStore).last();
        m_customer = {c.value("id").toInteger(), c.value("nama").toString()};
    }

    // The owner's cart holds one unit of a product of this cell's own.
    void fillCart() {
        backend->addRecords(Records::Products,
                            {{"id_toko", kStore},
                             {"id_kategori", backend->categories(kStore).first().value("id")},
                             {"nama", QStringLiteral("Jualan Tabel %1").arg(m_round)},
                             {"photo", QJsonValue::Null},
                             {"barcode", QStringLiteral("7771%1").arg(m_round, 5, 10, QChar('0'))},
                             {"harga_dasar", 10000},
                             {"harga_jual", 20000 + 7 * m_round},
                             {"stok", 50},
                             {"letak_rak", ""},
                             {"berat", QJsonValue::Null},
                             {"satuan", ""}},
                            1);
        m_product = backend->products(kStore).last().value("id");
        fillOwnerCart(1, m_product);
    }

    void emptyCart() {
        Repository repository;
        for (const QJsonObject& line : backend->cartLines(kStore)) {
            if (line.value("id_kasir").toInt() == 0) {
                for (qint64 n = line.value("qty").toInteger(); n > 0; --n) {
                    QVERIFY(wait(repository.kurangiQty(line.value("id").toInteger())).ok());
                }
            }
        }
    }

    // ---- The server ----

    void apply(Variant v) {
        backend->setPageSize(v == Variant::OneRowPages ? 1 : kPageSize);
        switch (v) {
            case Variant::OldestFirst:
                backend->setListOrder(ListOrder::OldestFirst);
                break;
            case Variant::NewestFirst:
                backend->setListOrder(ListOrder::NewestFirst);
                break;
            case Variant::ByName:
                backend->setListOrder(ListOrder::ByName);
                break;
            case Variant::ByAmount:
                backend->setListOrder(ListOrder::ByAmount);
                break;
            case Variant::ByDueDate:
                backend->setListOrder(ListOrder::ByDueDate);
                break;
            case Variant::Shuffled:
                backend->setListOrder(ListOrder::Shuffled);
                break;
            case Variant::NoPageCounts:
                backend->setOmitsPageCounts(true);
                break;
            case Variant::SearchIgnored:
                backend->setSearch(LocalBackend::Search::IgnoresKeyword);
                break;
            case Variant::SearchPrefix:
            case Variant::PrefixAsTyped:
                backend->setSearch(LocalBackend::Search::Prefix);
                break;
            case Variant::Trimmed:
                backend->setTextRule(LocalBackend::Trimmed);
                break;
            case Variant::Collapsed:
                backend->setTextRule(LocalBackend::Collapsed);
                break;
            case Variant::UpperCased:
                backend->setTextRule(LocalBackend::UpperCased);
                break;
            default:
                break;
        }
    }

    // From now on every request goes through a proxy on a port whose
    // connections are never answered, or refused: none of them is written.
    // (Screens hold the API's address from when they were made.)
    void divert(Variant v) {
        int port = localbackend::refusedPort();
        if (v == Variant::Unanswered) {
            if (!m_unanswered) {
                m_unanswered = std::make_unique<localbackend::UnansweredPort>();
            }
            port = m_unanswered->port();
        }
        QVERIFY(port > 0);
        Http::manager().setProxy(
            QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), quint16(port)));
    }
    static void undivert() { Http::manager().setProxy(QNetworkProxy()); }

    // ---- Each road: opened, filled, pressed. Yields what presses again. ----

    using Press = std::function<void()>;

    // A create's form and the list it ends on.
    static QPair<QString, QString> screensOf(Road road) {
        switch (road) {
            case Road::Kategori:
                return {"KategoriaddPage", "KategoriPage"};
            case Road::Barang:
            case Road::BarangPhoto:
                return {"BarangaddPage", "BarangPage"};
            case Road::Pelanggan:
                return {"PelangganaddPage", "PelangganPage"};
            case Road::Supplier:
                return {"SupplieraddPage", "SupplierPage"};
            case Road::Hutang:
                return {"HutangaddPage", "HutangPage"};
            case Road::Kasbon:
                return {"KasbonaddPage", "KasbonPage"};
            case Road::Diskon:
                return {"DiskonaddPage", "DiskonPage"};
            case Road::Pajak:
                return {"PajakaddPage", "PajakPage"};
            default:
                return {"AkunkasiraddPage", "AkunkasirPage"};
        }
    }

    Press createForm(Road road, const std::function<void()>& arm) {
        if (road == Road::Stok) {
            auto* page = qobject_cast<PenambahanstokPage*>(Pages::create("PenambahanstokPage"));
            nav->pushAndRemoveAll(page);
            const auto open = [this, page] {
                [&] { QTRY_VERIFY(page->list()->model()->rowCount() > 0); }();
                QListView* view = page->list()->listView();
                ListDriver::click(view->viewport(),
                                  view->visualRect(view->model()->index(0, 0)).center());
                [&] { QTRY_VERIFY(page->dialog() && page->dialog()->isOpen()); }();
                type(page->jumlahField(), "3");
            };
            open();
            // The product the dialog adds to: the first row, however listed.
            const QString shown = page->list()->model()->index(0, 0).data().toString();
            qsizetype longest = 0;
            for (const QJsonObject& p : backend->products(kStore)) {
                const QString nama = p.value("nama").toString();
                if (!nama.isEmpty() && shown.contains(nama) && nama.size() > longest) {
                    longest = nama.size();
                    m_stokId = p.value("id").toVariant().toString();
                }
            }
            if (arm) {
                arm();
            }
            QTest::mouseClick(page->dialog()->button("Simpan"), Qt::LeftButton);
            QPointer<PenambahanstokPage> guard(page);
            return [this, guard, open] {
                if (guard && nav->topScreen() == guard && !topAlert()) {
                    open();
                    QTest::mouseClick(guard->dialog()->button("Simpan"), Qt::LeftButton);
                }
            };
        }
        const QPair<QString, QString> names = screensOf(road);
        QWidget* screen = Pages::create(names.first);
        nav->pushAndRemoveAll(Pages::create(names.second));
        nav->push(screen);
        QPointer<QPushButton> simpan;
        switch (road) {
            case Road::Kategori: {
                auto* form = qobject_cast<KategoriaddPage*>(screen);
                type(form->nama(), m_typed);
                simpan = form->simpan();
                break;
            }
            case Road::Barang:
            case Road::BarangPhoto: {
                auto* form = qobject_cast<BarangFormPage*>(screen);
                [&] { QTRY_VERIFY(!form->kategori()->value().isEmpty()); }();
                m_kategori = form->kategori()->value();
                type(form->nama(), m_typed);
                type(form->stok(), "12");
                type(form->barcode(), barcode());
                type(form->hargaDasar(), "9000");
                type(form->hargaJual(), "12000");
                if (road == Road::BarangPhoto) {
                    picker.next = pngFile();
                    QTest::mouseClick(form->cameraButton(), Qt::LeftButton);
                    click(form->sheet(), "Gallery");
                    [&] { QTRY_VERIFY(form->photo()); }();
                    [&] { QTRY_COMPARE(nav->top(), screen); }();
                }
                simpan = form->simpan();
                break;
            }
            case Road::Pelanggan:
            case Road::Supplier: {
                auto* form = qobject_cast<RecordFormPage*>(screen);
                const QList<TextField*> fields = form->fields();
                type(fields[0], m_typed);
                type(fields[1], "Jl. Mawar 3");
                type(fields[2], QStringLiteral("0812555%1").arg(m_round));
                if (fields.size() > 3) {
                    type(fields[3], "Kiriman Senin");
                }
                simpan = form->simpan();
                break;
            }
            case Road::Hutang: {
                auto* form = qobject_cast<HutangaddPage*>(screen);
                type(form->nominal(), "2500000");
                type(form->pemberiPinjaman(), m_typed);
                type(form->alamat(), "Jl. Melati 9");
                type(form->phone(), "0813444");
                type(form->keterangan(), "Nota 17");
                m_due = form->form().due();
                simpan = form->simpan();
                break;
            }
            case Road::Kasbon: {
                auto* form = qobject_cast<KasbonaddPage*>(screen);
                [&] { QTRY_VERIFY(form->loaded()); }();
                type(form->nominal(), "45000");
                form->pelanggan()->setValue(QString::number(m_customer.id));
                type(form->keterangan(), m_typed);
                m_due = form->form().due();
                simpan = form->simpan();
                break;
            }
            case Road::Diskon:
            case Road::Pajak: {
                auto* form = qobject_cast<DiskonPajakForm*>(screen);
                type(form->nama(), m_typed);
                type(form->amount(), "5");
                simpan = form->simpan();
                break;
            }
            case Road::AkunKasir: {
                auto* form = qobject_cast<AkunkasiraddPage*>(screen);
                type(form->nama(), m_typed);
                type(form->phone(), "0815222");
                type(form->email(), email());
                type(form->alamat(), "Jl. Kenanga 1");
                type(form->password(), "rahasia123");
                type(form->konfirmasi(), "rahasia123");
                simpan = form->simpan();
                break;
            }
            default:
                break;
        }
        if (arm) {
            arm();
        }
        QTest::mouseClick(simpan, Qt::LeftButton);
        return [this, simpan] {
            if (simpan && simpan->isEnabled() && !topAlert()) {
                QTest::mouseClick(simpan, Qt::LeftButton);
            }
        };
    }

    Press startRoad(Road road, const std::function<void()>& arm) {
        switch (road) {
            case Road::Cash:
            case Road::CreditSale:
            case Road::CreditEntry: {
                const Press press =
                    pay(road == Road::Cash ? Pad::Cash : Pad::Credit, arm, m_customer);
                return [this, press] {
                    if (isPad(nav->topScreen())) {
                        press();
                    }
                };
            }
            case Road::Card:
            case Road::Qris: {
                const Press press = pay(road == Road::Card ? Pad::Card : Pad::Qris, arm);
                return [this, press] {
                    if (isPad(nav->topScreen())) {
                        press();
                    }
                };
            }
            case Road::Prepaid: {
                auto* form = qobject_cast<TopupppobPage*>(
                    Pages::create("TopupppobPage", {{"buyer_sku_code", "telkom10"},
                                                    {"selling_price", "10450"},
                                                    {"selling_price_toko", "11450"},
                                                    {"product", "TELKOMSEL 10.000"},
                                                    {"category", "Pulsa"}}));
                nav->pushAndRemoveAll(form);
                [&] { QTRY_VERIFY(form->storeRead()); }();
                fill(form->findChild<TextField*>("Nomor Pelanggan"), "081234567");
                fill(form->findChild<TextField*>("Nama Pelanggan"), "Sari");
                if (arm) {
                    arm();
                }
                QTest::mouseClick(form->findChild<QPushButton*>("bayar"), Qt::LeftButton);
                return {};
            }
            case Road::Postpaid: {
                // A bill of this cell's own: a bill paid is not asked for again.
                const QString customer = QStringLiteral("5399%1").arg(m_round, 8, 10, QChar('0'));
                backend->addPpobBill({{"buyer_sku_code", "PLN"},
                                      {"customer_no", customer},
                                      {"customer_name", "Budi Santoso"},
                                      {"amount", 150000},
                                      {"paid", false}});
                auto* page = new CektagihanppobPage("PLN");
                nav->pushAndRemoveAll(page);
                [&] { QTRY_VERIFY(page->storeRead()); }();
                fill(page->findChild<TextField*>("Nomor Pelanggan"), customer);
                QTest::mouseClick(page->findChild<QPushButton*>("cek tagihan"), Qt::LeftButton);
                [&] {
                    QTRY_VERIFY(topAlert() &&
                                topAlert()->title() == QStringLiteral("Info Tagihan"));
                }();
                if (arm) {
                    arm();
                }
                QTest::mouseClick(labelled(topAlert(), "BAYAR"), Qt::LeftButton);
                return {};
            }
            case Road::GatewayBill: {
                m_amounts = new QWidget;
                nav->pushAndRemoveAll(m_amounts);
                const auto open = [this, arm](bool armed) {
                    auto* page = new ProduklanggananisisaldopembayaranPage("100000");
                    nav->push(page);
                    [&] { QTRY_VERIFY(page->channelCount() > 0); }();
                    if (armed && arm) {
                        arm();
                    }
                    tapRow(page->list(), 0);
                };
                open(true);
                return [this, open] {
                    if (m_amounts && nav->topScreen() == m_amounts && !topAlert()) {
                        open(false);
                    }
                };
            }
            case Road::Transfer: {
                auto* page = new ProduklanggananisisaldopembayaranmanualverifikasiPage(
                    "50000", "BCA", "1234567890", "PT Sorvina Digital Indonesia");
                nav->pushAndRemoveAll(new QWidget);
                nav->push(page);
                QImage image(40, 30, QImage::Format_RGB32);
                image.fill(Qt::darkCyan);
                const QString path = files.filePath("bukti.png");
                image.save(path, "PNG");
                QTest::mouseClick(page->proof(), Qt::LeftButton);
                auto* sheet = qobject_cast<BottomSheet*>(nav->top());
                [&] { QVERIFY(sheet); }();
                picker.next = path;
                click(sheet, "Gallery");
                [&] { QTRY_COMPARE(page->photo(), path); }();
                [&] { QTRY_COMPARE(nav->top(), page); }();
                if (arm) {
                    arm();
                }
                QTest::mouseClick(page->verifikasi(), Qt::LeftButton);
                QPointer<QWidget> guard(page);
                return [this, guard, page] {
                    if (guard && nav->top() == guard && page->verifikasi()->isEnabled()) {
                        QTest::mouseClick(page->verifikasi(), Qt::LeftButton);
                    }
                };
            }
            case Road::CartAddition: {
                backend->addRecords(
                    Records::Products,
                    {{"id_toko", kStore},
                     {"id_kategori", backend->categories(kStore).first().value("id")},
                     {"nama", QStringLiteral("Tambah Tabel %1").arg(m_round)},
                     {"photo", QJsonValue::Null},
                     {"barcode", QStringLiteral("7772%1").arg(m_round, 5, 10, QChar('0'))},
                     {"harga_dasar", 10000},
                     {"harga_jual", 15000},
                     {"stok", 50},
                     {"letak_rak", ""},
                     {"berat", QJsonValue::Null},
                     {"satuan", ""}},
                    1);
                const QJsonObject p = backend->products(kStore).last();
                m_product = p.value("id");
                const Pages::Args args{{"id", p.value("id").toVariant().toString()},
                                       {"barcode", p.value("barcode").toString()},
                                       {"nama", p.value("nama").toString()},
                                       {"harga_jual", "15000"},
                                       {"stok", "50"},
                                       {"id_toko", QString::number(kStore)}};
                nav->pushAndRemoveAll(Pages::create("KasirPage", {{"index", "0"}}));
                auto* page = qobject_cast<KasirdetailPage*>(Pages::create("KasirdetailPage", args));
                nav->push(page);
                if (arm) {
                    arm();
                }
                QTest::mouseClick(page->beliButton(), Qt::LeftButton);
                QPointer<KasirdetailPage> guard(page);
                return [this, guard] {
                    if (guard && nav->topScreen() == guard && !topAlert()) {
                        QTRY_VERIFY(guard->beliButton()->isEnabled());
                        QTest::mouseClick(guard->beliButton(), Qt::LeftButton);
                    }
                };
            }
            case Road::CartScan: {
                backend->addRecords(
                    Records::Products,
                    {{"id_toko", kStore},
                     {"id_kategori", backend->categories(kStore).first().value("id")},
                     {"nama", QStringLiteral("Pindai Tabel %1").arg(m_round)},
                     {"photo", QJsonValue::Null},
                     {"barcode", QStringLiteral("7774%1").arg(m_round, 5, 10, QChar('0'))},
                     {"harga_dasar", 10000},
                     {"harga_jual", 15000},
                     {"stok", 50},
                     {"letak_rak", ""},
                     {"berat", QJsonValue::Null},
                     {"satuan", ""}},
                    1);
                const QJsonObject p = backend->products(kStore).last();
                m_product = p.value("id");
                auto* shell = qobject_cast<KasirPage*>(Pages::create("KasirPage", {{"index", "0"}}));
                nav->pushAndRemoveAll(shell);
                auto* home = qobject_cast<KasirhomePage*>(shell->currentScreen());
                [&] { QVERIFY(home); }();
                app->activateWindow();
                [&] { QVERIFY(QTest::qWaitForWindowActive(app.get())); }();
                const auto scan = [this, home, code = p.value("barcode").toString()] {
                    [&] {
                        QTRY_COMPARE(QApplication::focusWidget(),
                                     static_cast<QWidget*>(home->list()->searchField()));
                    }();
                    KeyPace::scan(app->windowHandle(), code);
                };
                if (arm) {
                    arm();
                }
                scan();
                QPointer<KasirhomePage> guard(home);
                return [this, guard, scan] {
                    if (guard && guard->isVisible() && !topAlert()) {
                        scan();
                    }
                };
            }
            case Road::Pin: {
                backend->setPpobPin(kStore, QString());
                auto* page =
                    qobject_cast<RegistrasipinppobPage*>(Pages::create("RegistrasipinppobPage"));
                nav->pushAndRemoveAll(page);
                for (int i = 0; i < 6; ++i) {
                    QLineEdit* box = page->pinRow()->box(i)->edit();
                    box->setFocus();
                    QTest::keyClicks(box, QString::number(i + 4));
                }
                if (arm) {
                    arm();
                }
                QTest::mouseClick(page->buatButton(), Qt::LeftButton);
                return {};
            }
            default:
                return createForm(road, arm);
        }
    }

    static bool isPad(QWidget* screen) {
        const QString name = Pages::nameOf(screen);
        return name.startsWith(QLatin1String("Papannomor")) ||
               name == QLatin1String("QrisstatistransaksiPage");
    }

    // ---- What the program showed ----

    bool loadingShown() const {
        for (QWidget* entry : nav->entries()) {
            if (qobject_cast<LoadingOverlay*>(entry)) {
                return true;
            }
        }
        return false;
    }
    bool busy(Road road) const {
        if (loadingShown() || !repliesTaken()) {
            return true;
        }
        if (road == Road::CartAddition) {
            auto* page = qobject_cast<KasirdetailPage*>(nav->topScreen());
            return page && !page->beliButton()->isEnabled() && !topAlert();
        }
        if (road == Road::CartScan) {
            return ScanQueue::instance()->waiting() > 0 || CartAddition::waiting() > 0;
        }
        return false;
    }
    // What the program said of the write, read from its messages.
    QStringList saidTexts() const {
        QStringList texts = snackbarTexts();
        if (topAlert()) {
            texts << topAlert()->title() + QLatin1Char('\n') + topAlert()->text();
        }
        return texts;
    }
    // It said the outcome cannot be told.
    bool saidUnknown() const {
        for (const QString& text : saidTexts()) {
            if (text.contains(QLatin1String("Belum"), Qt::CaseInsensitive) ||
                text.contains(QLatin1String("mungkin sudah"), Qt::CaseInsensitive)) {
                return true;
            }
        }
        return false;
    }
    // It said the write failed, and nothing of it is unknown: the next press
    // may post.
    bool saidNotStored() const {
        if (saidUnknown()) {
            return false;
        }
        for (const QString& text : saidTexts()) {
            if (text.contains(QLatin1String("Gagal"))) {
                return true;
            }
        }
        return false;
    }
    // What names the record in what is said of it.
    QString recordName(Road road) const {
        switch (road) {
            case Road::Stok:
                return QStringLiteral("Penambahan Stok");
            case Road::Kasbon:
            case Road::CreditEntry:
                return m_customer.nama;
            case Road::Cash:
            case Road::Card:
            case Road::Qris:
            case Road::CreditSale:
                return QStringLiteral("Transaksi Rp ");
            case Road::Prepaid:
            case Road::Postpaid:
                return QStringLiteral("Pembayaran ");
            case Road::GatewayBill:
                return QStringLiteral("Tagihan ");
            case Road::Transfer:
                return QStringLiteral("Verifikasi ");
            case Road::CartAddition:
                return QStringLiteral("Tambah Tabel %1").arg(m_round);
            case Road::CartScan:
                return QStringLiteral("Pindai Tabel %1").arg(m_round);
            case Road::Pin:
                return QStringLiteral("PIN PPOB");
            default:
                return m_name;
        }
    }
    // An answer a person reads as the write having been made.
    bool saidMade() const {
        for (const QString& text : snackbarTexts()) {
            if (text.contains(QLatin1String("Berhasil"))) {
                return true;
            }
        }
        if (qobject_cast<struk*>(nav->topScreen())) {
            return true;
        }
        return topAlert() && topAlert()->text().startsWith(QLatin1String("Pembayaran Anda Sukses"));
    }
    bool askedRepeat() const {
        return topAlert() && topAlert()->title() == RepeatConfirmation::kTitle;
    }

    // What stood when a press was made.
    struct Mark {
        qsizetype requests = 0;
        int shown = 0;
        QPointer<QWidget> top;
    };
    Mark mark() {
        // What the screen read as it opened is not the press's: those replies
        // end before the count starts.
        QTest::qWaitFor([] { return repliesTaken(); }, TestSupport::kWaitMs);
        m_replies = 0;
        m_replyLog.clear();
        return {backend->requests().size(), snackbarsShown(), nav->top()};
    }
    // Waits until what a press started has run its course: something was asked
    // of the backend, said, or shown over it, and nothing is under way any more.
    void settle(Road road, const Mark& at) {
        QTRY_VERIFY(backend->requests().size() > at.requests || snackbarsShown() > at.shown ||
                    nav->top() != at.top.data());
        QTRY_VERIFY(!busy(road));
    }

protected:
    void setUpTable() {
        setUpBackend();
        QVERIFY(files.isValid());
        clearSession();
        signIn(Role::Owner);
        wait(SessionStore::instance().setValue(Keys::trxToken, backend->trxToken()));
        openApp();
        PpobGate::setVerified(true);
        FilePicker::setInstance(&picker);
        // Every request of a road that ended, answered or not: its posting and
        // what it reads to settle it (the sales too, which the store-credit pad
        // notes first).
        QObject::connect(&Http::manager(), &QNetworkAccessManager::finished, app.get(),
                         [this](QNetworkReply* reply) {
                             const QString path = reply->url().path().mid(1);
                             if (m_roadPaths.contains(path)) {
                                 ++m_replies;
                                 m_replyLog << path + QStringLiteral(" error ") +
                                                   QString::number(int(reply->error())) +
                                                   QStringLiteral(" ") + reply->errorString();
                             }
                         });
    }
    void initCell() {
        ++m_round;
        m_others = 0;
        m_name = QStringLiteral("Uji Hilang %1 X").arg(m_round);
        m_typed = m_name;
        resetBackend([this] {
            emptyCart();
            backend->setStoreField(kStore, "saldo_ppob", 1000000);
            backend->setStoreField(kStore, "status_akun", "1");
            backend->setStoreField(kStore, "margin_ppob_pulsa", "1000");
            backend->setStoreField(kStore, "margin_ppob_pln_pascabayar", "2500");
        });
    }
    void cleanupCell() {
        undivert();
        backend->releaseHeld();
        closeScreens();
        QTRY_VERIFY(repliesTaken());
        backend->setPageSize(10);
    }
    void tearDownTable() {
        FilePicker::setInstance(nullptr);
        closeApp();
        clearSession();
    }

    // A record of another till, made while the write is on its way: what the
    // road sends, with `field` changed. Yields whether the road has such a field.
    bool addOther(Road road, const QString& field) {
        const auto with = [&](QJsonObject fields, const QJsonValue& changed) {
            fields.insert("id_toko", kStore);
            fields.insert(field, changed);
            return fields;
        };
        const QString due = m_due.toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
        const QString otherDue =
            m_due.addDays(1).toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
        QJsonValue changed;
        switch (road) {
            case Road::Hutang: {
                const QJsonObject sent{{"nominal", 2500000},     {"pemberi_pinjaman", m_name},
                                       {"alamat", "Jl. Melati 9"}, {"phone", "0813444"},
                                       {"keterangan", "Nota 17"},  {"tanggal_jatuhtempo", due},
                                       {"status", 1}};
                changed = field == "nominal"              ? QJsonValue(2500001)
                          : field == "tanggal_jatuhtempo" ? QJsonValue(otherDue)
                                                          : QJsonValue(sent.value(field).toString() + " B");
                backend->addRecords(Records::Payables, with(sent, changed), 1);
                break;
            }
            case Road::Kasbon: {
                const QJsonObject sent{{"id_pelanggan", m_customer.id}, {"id_transaksi_kasir", 0},
                                       {"nominal", 45000},             {"keterangan", m_name},
                                       {"tanggal_jatuhtempo", due},    {"status", 1}};
                changed = field == "nominal"              ? QJsonValue(45001)
                          : field == "tanggal_jatuhtempo" ? QJsonValue(otherDue)
                                                          : QJsonValue(m_name + " B");
                backend->addRecords(Records::StoreCredit, with(sent, changed), 1);
                break;
            }
            case Road::Barang: {
                QJsonValue category;
                for (const QJsonObject& c : backend->categories(kStore)) {
                    if (c.value("id").toVariant().toString() != m_kategori) {
                        category = c.value("id");
                    }
                }
                const QJsonObject sent{{"id_kategori", m_kategori.toInt()},
                                       {"nama", m_name},
                                       {"photo", QJsonValue::Null},
                                       {"barcode", barcode()},
                                       {"harga_dasar", 9000},
                                       {"harga_jual", 12000},
                                       {"stok", 12},
                                       {"letak_rak", ""},
                                       {"berat", 0},
                                       {"satuan", ""}};
                changed = field == "id_kategori"   ? category
                          : field == "letak_rak"   ? QJsonValue("Rak 2")
                          : field == "satuan"      ? QJsonValue("pcs")
                          : field == "berat"       ? QJsonValue(250)
                          : field == "stok"        ? QJsonValue(13)
                          : field == "harga_dasar" ? QJsonValue(9001)
                                                   : QJsonValue(12001);
                backend->addRecords(Records::Products, with(sent, changed), 1);
                break;
            }
            case Road::Pelanggan:
            case Road::Supplier: {
                QJsonObject sent{{"nama", m_name},
                                 {"alamat", "Jl. Mawar 3"},
                                 {"phone", QStringLiteral("0812555%1").arg(m_round)}};
                if (road == Road::Supplier) {
                    sent.insert("keterangan", "Kiriman Senin");
                }
                changed = sent.value(field).toString() + "9";
                backend->addRecords(
                    road == Road::Supplier ? Records::Suppliers : Records::Customers,
                    with(sent, changed), 1);
                break;
            }
            case Road::Diskon: {
                const QJsonObject sent{{"nama", m_name}, {"diskon", 5}, {"jenis_diskon", "persen"}};
                changed = field == "diskon" ? QJsonValue(6) : QJsonValue("nominal");
                backend->addRecords(Records::Discounts, with(sent, changed), 1);
                break;
            }
            case Road::AkunKasir: {
                const QJsonObject sent{{"nama", m_name},
                                       {"phone", "0815222"},
                                       {"email", email()},
                                       {"alamat", "Jl. Kenanga 1"}};
                changed = field == "email" ? QJsonValue("lain" + email())
                                           : QJsonValue(sent.value(field).toString() + "9");
                backend->addRecords(Records::Cashiers, with(sent, changed), 1);
                break;
            }
            default:
                return false;
        }
        ++m_others;
        return true;
    }

    // The rows of the roads from `first` to `last`.
    void table(Road first, Road last) {
        QTest::addColumn<Road>("road");
        QTest::addColumn<Variant>("variant");
        QTest::addColumn<Loss>("loss");
        QTest::addColumn<int>("matching");  // records holding what it sends, made before
        QTest::addColumn<int>("pageSize");  // 0: the variant's
        QTest::addColumn<Again>("again");
        QTest::addColumn<QString>("differs");  // a field another till's record differs in
        QTest::addColumn<int>("textRule");     // how the server keeps texts, beside the variant
        // The rows where lost writes were doubled or misreported, first.
        struct Named {
            const char* name;
            Road road;
            Variant variant;
            Loss loss;
            int matching;
            int pageSize;
            Again again = Again::Press;
            const char* differs = "";
            int textRule = 0;
        };
        const Named named[] = {
            {"store-credit entry, 150 entries listed by amount, lost after stored",
             Road::CreditEntry, Variant::ByAmount, Loss::AfterStored, 150, 10},
            {"payable, 66 matching at 5 a page, lost after stored, pressed again", Road::Hutang,
             Variant::Served, Loss::AfterStored, 66, 5},
            {"customer, shuffled per request, lost before stored", Road::Pelanggan,
             Variant::Shuffled, Loss::BeforeStored, 12, 0},
            {"category, no last_page, lost after stored", Road::Kategori, Variant::NoPageCounts,
             Loss::AfterStored, kMatching, 0},
            {"customer, upper-cased, lost after stored", Road::Pelanggan, Variant::UpperCased,
             Loss::AfterStored, kMatching, 0},
            {"customer, typed after blanks, kept so, searched by prefix, lost after stored",
             Road::Pelanggan, Variant::PrefixAsTyped, Loss::AfterStored, kMatching, 0},
            {"category, search longer than is read, lost after stored", Road::Kategori,
             Variant::OneRowPages, Loss::AfterStored, ListLookup::kSearchPages + 1, 1},
            {"payable, shuffled, upper-cased, lost after stored, the form opened again",
             Road::Hutang, Variant::Shuffled, Loss::AfterStored, kMatching, 0, Again::Reopen, "",
             LocalBackend::UpperCased},
            {"payable, shuffled, upper-cased, lost after stored, the program restarted",
             Road::Hutang, Variant::Shuffled, Loss::AfterStored, kMatching, 0, Again::Restart,
             "", LocalBackend::UpperCased},
            {"category, 5 a page, search ignores its keyword, lost after stored, the form "
             "opened again",
             Road::Kategori, Variant::SearchIgnored, Loss::AfterStored, 60, 5, Again::Reopen},
            {"category, 5 a page, search ignores its keyword, lost after stored, the program "
             "restarted",
             Road::Kategori, Variant::SearchIgnored, Loss::AfterStored, 60, 5, Again::Restart},
            {"store credit, lost after stored, the form opened again", Road::Kasbon,
             Variant::Unread, Loss::AfterStored, kMatching, 0, Again::Reopen},
        };
        for (const Named& row : named) {
            if (row.road >= first && row.road <= last) {
                QTest::newRow(row.name)
                    << row.road << row.variant << row.loss << row.matching << row.pageSize
                    << row.again << QString::fromLatin1(row.differs) << row.textRule;
            }
        }
        // Another till's record that differs from what was sent in one field
        // alone, made while the write's answer is lost before it was stored.
        const QList<QPair<Road, QStringList>> differing = {
            {Road::Barang,
             {"stok", "id_kategori", "letak_rak", "berat", "satuan", "harga_dasar",
              "harga_jual"}},
            {Road::Pelanggan, {"alamat", "phone"}},
            {Road::Supplier, {"alamat", "phone", "keterangan"}},
            {Road::Hutang,
             {"tanggal_jatuhtempo", "nominal", "alamat", "phone", "keterangan"}},
            {Road::Kasbon, {"tanggal_jatuhtempo", "nominal", "keterangan"}},
            {Road::Diskon, {"diskon", "jenis_diskon"}},
            {Road::AkunKasir, {"phone", "email", "alamat"}},
        };
        for (const auto& [road, fields] : differing) {
            if (road < first || road > last) {
                continue;
            }
            for (const QString& field : fields) {
                QTest::addRow("%s, another till's record differing in %s, lost before stored",
                              infoOf(road).name, qPrintable(field))
                    << road << Variant::Served << Loss::BeforeStored << kMatching << 0
                    << Again::Press << field << 0;
            }
        }
        for (int r = int(first); r <= int(last); ++r) {
            const Road road = Road(r);
            const RoadInfo info = infoOf(road);
            for (int v = int(Variant::Served); v <= int(Variant::NoSuchHost); ++v) {
                const Variant variant = Variant(v);
                if (variant == Variant::Unread ? info.lookup.isEmpty()
                                               : (info.reads & touchedBy(variant)) !=
                                                     touchedBy(variant)) {
                    continue;  // nothing of it reads such a list or sends such a text
                }
                if (isConnect(variant)) {
                    QTest::addRow("%s, %s", info.name, nameOf(variant))
                        << road << variant << Loss::BeforeStored << 0 << 0 << Again::Press
                        << QString() << 0;
                    continue;
                }
                for (const Loss loss : {Loss::BeforeStored, Loss::AfterStored}) {
                    QTest::addRow("%s, %s, %s", info.name, nameOf(variant), nameOf(loss))
                        << road << variant << loss << kMatching << 0 << Again::Press
                        << QString() << 0;
                }
            }
            // Every other way an answer goes wrong, on the plain server.
            for (int l = int(Loss::Gateway502Before); l <= int(Loss::NotJsonAfter); ++l) {
                const Loss loss = Loss(l);
                QTest::addRow("%s, %s", info.name, nameOf(loss))
                    << road << Variant::Served << loss << kMatching << 0 << Again::Press
                    << QString() << 0;
            }
        }
    }

    // Whether the road's screen is a create form with its list.
    static bool isForm(Road road) {
        return road <= Road::Supplier || (road >= Road::Hutang && road <= Road::AkunKasir);
    }

    void cell() {
        QFETCH(Road, road);
        QFETCH(Variant, variant);
        QFETCH(Loss, loss);
        QFETCH(int, matching);
        QFETCH(int, pageSize);
        QFETCH(Again, again);
        QFETCH(QString, differs);
        QFETCH(int, textRule);
        const RoadInfo info = infoOf(road);
#ifndef Q_OS_LINUX
        if (variant == Variant::Unanswered) {
            QSKIP("Only Linux drops the connections of a full listen queue");
        }
#endif
        m_roadPaths = {info.post, info.lookup, api("transaksikasir/list"),
                       api("transaksikasir/listsearch")};
        apply(variant);
        if (textRule != 0) {
            backend->setTextRule(textRule);
        }
        if (isTextVariant(variant) || variant == Variant::PrefixAsTyped || textRule != 0) {
            // Blanks a server may not keep; the records made before hold the
            // name as such a server kept it.
            m_typed = QStringLiteral("  %1 ").arg(m_name);
        }
        if (pageSize > 0) {
            backend->setPageSize(pageSize);
        }
        const auto keptTimeout = Http::connectTimeout();
        Http::setConnectTimeout(std::chrono::milliseconds(500));
        const auto restore = qScopeGuard([keptTimeout] { Http::setConnectTimeout(keptTimeout); });
        if (road == Road::Kasbon || road == Road::CreditSale || road == Road::CreditEntry) {
            makeCustomer();
        }
        if (road >= Road::Cash && road <= Road::CreditEntry) {
            fillCart();
        }
        seedMatching(road, matching);

        // Held at the backend until what happens meanwhile has happened.
        const bool held = variant == Variant::Unread || !differs.isEmpty();
        qint64 before = -1;
        const auto arm = [&] {
            before = stored(road);
            if (isConnect(variant)) {
                divert(variant);
            } else {
                backend->failNext(info.post,
                                  held ? Fault::heldDrop(stores(loss)) : faultOf(loss));
            }
        };
        Mark pressed;
        const Press press = startRoad(road, [&] {
            arm();
            pressed = mark();
        });
        QVERIFY(before >= 0);
        if (held) {
            QTRY_VERIFY(backend->requestsTo(info.post).size() == 1);
            if (variant == Variant::Unread) {
                // Unreadable for the look after the loss and the next press's.
                backend->failNext(info.lookup, Fault::status(500), 2);
            } else {
                QVERIFY(addOther(road, differs));
            }
            backend->releaseHeld();
        }
        settle(road, pressed);
        // What one write adds: three units of stock, one of anything else.
        const qint64 unit = road == Road::Stok ? 3 : 1;

        if (isConnect(variant)) {
            // Nothing reached the server: a plain failure, never "unknown".
            QVERIFY(backend->requestsTo(info.post).isEmpty());
            QCOMPARE(stored(road), before);
            QVERIFY2(!saidMade(), qPrintable(snackbarTexts().join(" | ")));
            for (const QString& text : snackbarTexts()) {
                QVERIFY2(!text.contains(QLatin1String("Belum")), qPrintable(text));
            }
            QVERIFY2(!topAlert() || !topAlert()->title().contains(QLatin1String("Belum")),
                     qPrintable(topAlert() ? topAlert()->title() : QString()));
            QVERIFY(!askedRepeat());
            if (road == Road::Cash) {
                QVERIFY(snackbarTexts().contains(
                    QStringLiteral("Transaksi Gagal, Periksa Koneksi Internet")));
            }
            // Once a request of the road found no connection, the road failed:
            // nothing more was tried, to wait for the same bound again.
            QVERIFY2(m_replies <= 1, qPrintable(QStringLiteral("%1 requests: %2").arg(m_replies).arg(m_replyLog.join(" | "))));
            // Tried again once the way is open, it is made, without a question.
            undivert();
            if (press && !topAlert()) {
                const Mark pressedAgain = mark();
                press();
                settle(road, pressedAgain);
                QTRY_VERIFY(repliesTaken());
                QVERIFY(!askedRepeat());
                QCOMPARE((stored(road) - before) / unit, qint64(1));
            }
            return;
        }

        const bool stored1 = stores(loss) && differs.isEmpty();
        const qint64 madeFirst = (stored(road) - before) / unit;
        QVERIFY2(madeFirst == (stored1 ? 1 : 0),
                 qPrintable(QStringLiteral("made %1").arg(madeFirst)));
        QVERIFY2(!saidMade() || madeFirst == 1,
                 qPrintable(QStringLiteral("said made: %1").arg(snackbarTexts().join(" | "))));
        if (road == Road::CreditEntry || road == Road::CreditSale) {
            // One sale, and at most one entry of it.
            int ofSale = 0;
            const QJsonValue sale = backend->sales(kStore).last().value("id");
            for (const QJsonObject& e : backend->storeCredit(kStore)) {
                ofSale += e.value("id_transaksi_kasir") == sale ? 1 : 0;
            }
            QVERIFY(ofSale <= 1);
        }
        // What says it cannot tell names the record, in the one letter case of
        // the flow (its question's).
        const auto namesRecord = [&](const QString& text) {
            return text.contains(QLatin1String("mungkin sudah tersimpan")) &&
                   text.contains(recordName(road), Qt::CaseInsensitive);
        };
        for (const QString& text : saidTexts()) {
            if (text.contains(QLatin1String("Belum Diketahui"), Qt::CaseInsensitive) ||
                text.contains(QLatin1String("mungkin sudah"), Qt::CaseInsensitive)) {
                QVERIFY2(namesRecord(text), qPrintable(text));
            }
        }
        if (road == Road::Kategori && again == Again::Reopen && topAlert() &&
            topAlert()->title() == QStringLiteral("Status Penyimpanan Belum Diketahui")) {
            screenshotAlert("lost_write_table_unknown_record");
        }

        // The next press, where there is one: it looks again, and posts again
        // only on "Simpan Lagi", or where the program said it was not stored.
        const bool reopen = again != Again::Press && isForm(road);
        // A write said made is done: what its screen offers next (another scan)
        // is a write of its own.
        if ((press || reopen) && !saidMade()) {
            if (topAlert() && !askedRepeat() && topAlert()->title() != "KEMBALIAN") {
                // What was said is read, then closed by its own button.
                AlertDialog* said = topAlert();
                QPushButton* ok = said->button("OK");
                if (ok) {
                    ok->click();
                    QTRY_VERIFY(topAlert() != said);
                }
            }
            const bool mayPost = saidNotStored();
            const qsizetype posts = backend->requestsTo(info.post).size();
            const Mark pressedAgain = mark();
            if (again == Again::Restart && reopen) {
                closeScreens();
                QTRY_VERIFY(repliesTaken());
                // A new process reads what the last one kept, and nothing else.
                SessionStore::instance().resetForTests(
                    SessionStore::instance().preferenceFilePath());
            }
            if (reopen) {
                createForm(road, {});
            } else {
                press();
            }
            if (backend->requests().size() > pressedAgain.requests ||
                nav->top() != pressedAgain.top.data() || busy(road) || reopen) {
                settle(road, pressedAgain);
            }
            if (askedRepeat()) {
                QVERIFY2(namesRecord(topAlert()->text()), qPrintable(topAlert()->text()));
                QCOMPARE(topAlert()->defaultButton(), topAlert()->button("Batal"));
                if (road == Road::Hutang && matching == 66) {
                    screenshotAlert("lost_write_table_repeat_question");
                }
                QWidget* focused = QApplication::focusWidget();
                QTest::keyClick(focused ? focused : topAlert(), Qt::Key_Escape);
                QTRY_VERIFY(!askedRepeat());
                QTRY_VERIFY(repliesTaken());
                QCOMPARE(backend->requestsTo(info.post).size(), posts);
            }
            QTRY_VERIFY(repliesTaken());
            const qsizetype second = backend->requestsTo(info.post).size() - posts;
            // Posted again only where the program said the write was not stored,
            // or looked first and found it not stored.
            bool lookedFirst = false;
            for (const localbackend::RecordedRequest& r :
                 backend->requests().mid(pressedAgain.requests)) {
                const QString path = r.path.mid(1);
                if (path == info.post) {
                    break;
                }
                lookedFirst = lookedFirst || path == info.lookup;
            }
            QVERIFY2(second == 0 || (second == 1 && (mayPost || (lookedFirst && !stored1))),
                     qPrintable(QStringLiteral("posted %1 more before \"Simpan Lagi\"; said: %2")
                                    .arg(second)
                                    .arg(snackbarTexts().join(" | "))));
            // (The gateway's channels stay over the amounts the press opens them from.)
            if (variant == Variant::Unread && again == Again::Press && press && !topAlert() &&
                road != Road::GatewayBill) {
                // The list reads again: the next press tells, and ends made.
                const Mark third = mark();
                press();
                settle(road, third);
                QTRY_VERIFY(repliesTaken());
                QVERIFY(!askedRepeat());
                QCOMPARE((stored(road) - before) / unit, qint64(1));
            }
        } else {
            // Nothing presses again: nothing posted again by itself either.
            QTRY_VERIFY(repliesTaken());
            QCOMPARE(backend->requestsTo(info.post).size(), 1);
        }
        QTRY_VERIFY(repliesTaken());
        const qint64 made = (stored(road) - before) / unit;
        QVERIFY2(made <= 1, qPrintable(QStringLiteral("made %1").arg(made)));
        QVERIFY2(!saidMade() || made == 1,
                 qPrintable(QStringLiteral("said made: %1").arg(snackbarTexts().join(" | "))));
        if (saidMade() && isForm(road) && road != Road::Stok && !topAlert()) {
            // A create said made ends on its fresh list: nothing is left to post it again.
            QTRY_COMPARE(Pages::nameOf(nav->topScreen()), screensOf(road).second);
            QVERIFY(!nav->lastNamed(screensOf(road).first));
        }
        if (road == Road::CreditEntry) {
            // Every entry made carries the sale.
            int ofSale = 0;
            const QJsonValue sale = backend->sales(kStore).last().value("id");
            for (const QJsonObject& e : backend->storeCredit(kStore)) {
                ofSale += e.value("id_transaksi_kasir") == sale ? 1 : 0;
            }
            QCOMPARE(qint64(ofSale), made);
        }
    }

    // The store-credit entry a sale could not carry, held by its alert alone:
    // no way back drops it, only an explicit press of its own buttons.
    void entryAlertStaysOnBack_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("Escape") << "escape";
        QTest::newRow("Alt+Left") << "alt+left";
        QTest::newRow("the mouse's back button") << "mouse";
        QTest::newRow("the covered screen's own arrow") << "arrow";
        QTest::newRow("Return") << "return";
        QTest::newRow("Enter") << "enter";
    }
    void entryAlertStaysOnBack() {
        QFETCH(QString, way);
        makeCustomer();
        nav->pushAndRemoveAll(Pages::create("KasirPage", {{"index", "0"}}));
        QWidget* sales = Pages::create("KasirPage", {{"index", "1"}});
        nav->push(sales);
        KasbonEntryAlert::show(sales, {12345, m_customer.id, m_customer.nama, "Bayar Jumat",
                                       QDate(2022, 5, 20).startOfDay()});
        QTRY_VERIFY(topAlert());
        QPointer<AlertDialog> alert = topAlert();
        QCOMPARE(alert->title(), QStringLiteral("Kasbon Belum Tercatat"));
        QVERIFY(alert->text().contains(m_customer.nama));
        QVERIFY(alert->text().contains(QStringLiteral("Rp 12.345,00")));
        // No Enter keeps it nor drops it.
        QCOMPARE(alert->defaultButton(), nullptr);
        QWidget* focused = QApplication::focusWidget();
        QWidget* target = focused ? focused : alert.data();
        if (way == "escape") {
            QTest::keyClick(target, Qt::Key_Escape);
        } else if (way == "alt+left") {
            QTest::keyClick(target, Qt::Key_Left, Qt::AltModifier);
        } else if (way == "mouse") {
            QTest::mouseClick(alert, Qt::BackButton);
        } else if (way == "return") {
            QTest::keyClick(target, Qt::Key_Return);
        } else if (way == "enter") {
            QTest::keyClick(target, Qt::Key_Enter, Qt::KeypadModifier);
        } else {
            QVERIFY(!nav->leave(sales));
        }
        waitPast(std::chrono::milliseconds(50));
        QVERIFY(alert && alert->isOpen());
        QCOMPARE(nav->topScreen(), sales);
        QTest::mouseClick(alert->button("Tutup"), Qt::LeftButton);
        QTRY_VERIFY(!alert || !alert->isOpen());
    }

    // A scan whose addition the backend holds, and "Beli" of the same product
    // meanwhile, the scan's answer then lost before or after the server took
    // it: the cart holds the product as many times as it was said added.
    void additionsOneAtATime_data() {
        QTest::addColumn<bool>("scanStored");
        QTest::newRow("the scan's answer lost before it was stored") << false;
        QTest::newRow("the scan's answer lost after it was stored") << true;
    }
    void additionsOneAtATime() {
        QFETCH(bool, scanStored);
        backend->addRecords(Records::Products,
                            {{"id_toko", kStore},
                             {"id_kategori", backend->categories(kStore).first().value("id")},
                             {"nama", QStringLiteral("Antre Tabel %1").arg(m_round)},
                             {"photo", QJsonValue::Null},
                             {"barcode", QStringLiteral("7773%1").arg(m_round, 5, 10, QChar('0'))},
                             {"harga_dasar", 10000},
                             {"harga_jual", 15000},
                             {"stok", 50},
                             {"letak_rak", ""},
                             {"berat", QJsonValue::Null},
                             {"satuan", ""}},
                            1);
        const QJsonObject p = backend->products(kStore).last();
        m_product = p.value("id");
        const QString add = infoOf(Road::CartAddition).post;
        backend->failNext(add, Fault::heldDrop(scanStored));
        auto* shell = qobject_cast<KasirPage*>(Pages::create("KasirPage", {{"index", "0"}}));
        nav->pushAndRemoveAll(shell);
        auto* home = qobject_cast<KasirhomePage*>(shell->currentScreen());
        QVERIFY(home);
        app->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(app.get()));
        QTRY_COMPARE(QApplication::focusWidget(),
                     static_cast<QWidget*>(home->list()->searchField()));
        KeyPace::scan(app->windowHandle(), p.value("barcode").toString());
        QTRY_COMPARE(backend->requestsTo(add).size(), 1);
        // The cashier opens the same product meanwhile and buys one.
        const Pages::Args args{{"id", p.value("id").toVariant().toString()},
                               {"barcode", p.value("barcode").toString()},
                               {"nama", p.value("nama").toString()},
                               {"harga_jual", "15000"},
                               {"stok", "50"},
                               {"id_toko", QString::number(kStore)}};
        auto* detail = qobject_cast<KasirdetailPage*>(Pages::create("KasirdetailPage", args));
        nav->push(detail);
        QTest::mouseClick(detail->beliButton(), Qt::LeftButton);
        // "Beli" posted beside it, or waits for its turn; then the scan's
        // addition is let go.
        QTRY_VERIFY(backend->requestsTo(add).size() == 2 || CartAddition::waiting() == 1);
        backend->releaseHeld();
        QTRY_VERIFY(backend->requestsTo(add).size() == 2 && repliesTaken() &&
                    snackbarsShown() >= 2);
        QTRY_VERIFY(repliesTaken());
        int saidAdded = 0;
        for (const QString& text : snackbarTexts()) {
            saidAdded += text.contains(QLatin1String("Berhasil Ditambahkan Keranjang")) ? 1 : 0;
        }
        QCOMPARE(stored(Road::CartAddition), qint64(saidAdded));
        QCOMPARE(stored(Road::CartAddition), qint64(scanStored ? 2 : 1));
        for (const QString& text : snackbarTexts()) {
            QVERIFY2(!text.contains(QLatin1String("Belum Pasti")), qPrintable(text));
        }
    }

    // ---- The store-credit pad and its entry ----

    // The owner's sales as the backend holds them.
    int ownerSales() const {
        int n = 0;
        for (const QJsonObject& sale : backend->sales(kStore)) {
            n += sale.value("id_kasir").toInt() == 0 ? 1 : 0;
        }
        return n;
    }
    void addSale(qint64 total, qint64 pembayaran, const QDateTime& at) {
        backend->addRecords(Records::Sales,
                            {{"id_toko", kStore},
                             {"id_kasir", 0},
                             {"id_keranjang", ""},
                             {"subtotal", total},
                             {"diskon", 0},
                             {"pajak", 0},
                             {"total", total},
                             {"pembayaran", pembayaran},
                             {"kembalian", pembayaran - total},
                             {"metode_pembayaran", "tunai"},
                             {"status_transaksi", 1},
                             {"jenis_pembayaran", 0},
                             {"edc_bank", QJsonValue::Null},
                             {"no_kartu", QJsonValue::Null},
                             {"trace_no", QJsonValue::Null},
                             {"approval_code", QJsonValue::Null},
                             {"created_at", at.toUTC().toString(
                                                QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz000Z"))}},
                            1);
    }

    // A sale on store credit whose answer was lost, in a long sales list sorted
    // by a field (when each sale was made), 5 a page: the new sale lands at
    // place 15 and pushes an older sale of the same amounts across a page end.
    // The sale's entry carries the new sale, never the older one.
    void saleLandsMidList() {
        backend->setPageSize(5);
        backend->setListOrder(ListOrder::ByDueDate);
        makeCustomer();
        fillCart();
        const qint64 total = cartOf(0).second;
        const QDateTime now = QDateTime::currentDateTimeUtc();
        // Sales made earlier today (the new one comes after them), then 30 made
        // later; as many earlier as put the list's end where a page ends the way
        // that pushes a row across it, and the later sale that row is holds the
        // amounts of the one posted.
        int earlier = 14;
        while ((ownerSales() + earlier + 30) % 5 != 4) {
            ++earlier;
        }
        for (int i = earlier; i >= 1; --i) {
            addSale(total + 1000 + i, total + 1000 + i, now.addSecs(-60 * i));
        }
        for (int i = 1; i <= 30; ++i) {
            const bool twin = i == 21;
            addSale(twin ? total : total + 2000 + i, twin ? total : total + 2000 + i,
                    now.addSecs(60 * i));
        }
        const QJsonValue twin = backend->sales(kStore).last().value("id").toInt() - 9;
        const int entries = backend->storeCredit(kStore).size();
        const QString sale = infoOf(Road::CreditSale).post;
        pay(Pad::Credit, [&] { backend->failNext(sale, Fault::dropAfterRoute(Fault::Repeat::Accepted)); },
            m_customer);
        QTRY_VERIFY(backend->storeCredit(kStore).size() > entries ||
                    (topAlert() && topAlert()->title().contains(QLatin1String("Kasbon"))));
        QTRY_VERIFY(repliesTaken());
        QCOMPARE(backend->requestsTo(sale).size(), 1);
        // The sale posted, not its twin, whichever way it ended.
        qint64 newest = 0;
        for (const QJsonObject& s : backend->sales(kStore)) {
            if (s.value("total").toInteger() == total && s.value("id").toInt() != twin.toInt()) {
                newest = std::max<qint64>(newest, s.value("id").toInteger());
            }
        }
        for (const QJsonObject& e : backend->storeCredit(kStore).mid(entries)) {
            QVERIFY2(e.value("id_transaksi_kasir").toInteger() != twin.toInteger(),
                     "the entry carries an older sale of the same amounts");
            QCOMPARE(e.value("id_transaksi_kasir").toInteger(), newest);
        }
        if (auto* receipt = qobject_cast<struk*>(nav->topScreen())) {
            QCOMPARE(receipt->state()->id_transaksi_kasir().toLongLong(), newest);
        }
    }

    // A sale on store credit recorded but not to be named (the sales can not
    // be read just then): the alert over the sales list holds its entry, and
    // "Catat Kasbon" looks the sale up again and links the entry to it; only
    // where it still cannot be found is the entry recorded without it, and said.
    void entryAlertLinksSale_data() {
        QTest::addColumn<bool>("found");
        QTest::newRow("the sale found again") << true;
        QTest::newRow("the sale not to be found") << false;
    }
    void entryAlertLinksSale() {
        QFETCH(bool, found);
        makeCustomer();
        fillCart();
        const int entries = backend->storeCredit(kStore).size();
        const QString sale = infoOf(Road::CreditSale).post;
        const QString search = api("transaksikasir/listsearch");
        const QString list = api("transaksikasir/list");
        pay(Pad::Credit, [&] { backend->failNext(sale, Fault::heldDrop(true)); }, m_customer);
        QTRY_COMPARE(backend->requestsTo(sale).size(), 1);
        // The sales cannot be read while the loss is settled.
        backend->failNext(search, Fault::status(500), 1);
        backend->failNext(list, Fault::status(500), 1);
        backend->releaseHeld();
        QTRY_VERIFY(topAlert() && topAlert()->title() == QStringLiteral("Kasbon Belum Tercatat"));
        QTRY_VERIFY(repliesTaken());
        QCOMPARE(backend->storeCredit(kStore).size(), entries);
        if (!found) {
            backend->failNext(search, Fault::status(500), -1);
        }
        QTest::mouseClick(topAlert()->button("Catat Kasbon"), Qt::LeftButton);
        QTRY_COMPARE(backend->storeCredit(kStore).size(), entries + 1);
        QTRY_VERIFY(repliesTaken());
        const QJsonObject entry = backend->storeCredit(kStore).last();
        QCOMPARE(entry.value("id_pelanggan").toInteger(), m_customer.id);
        if (found) {
            QCOMPARE(entry.value("id_transaksi_kasir"), backend->sales(kStore).last().value("id"));
            QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Berhasil Menyimpan Data"));
        } else {
            QCOMPARE(entry.value("id_transaksi_kasir").toInteger(), 0);
            QTRY_VERIFY(topAlert() && topAlert()->text().startsWith(KasbonEntryAlert::kWithoutSale));
            screenshotAlert("entry_without_sale");
        }
        QCOMPARE(backend->requestsTo(sale).size(), 1);
        QCOMPARE(backend->requestsTo(api("kasbon/store")).size(), 1);
    }

    // The store-credit pad after its sale was stored and its entry's outcome
    // cannot be told: the pad stays with its done key live, and done, the
    // change's "OK", never posts the sale again; it looks for the entry, and
    // asks before posting it.
    void padAfterEntryUnknown() {
        makeCustomer();
        fillCart();
        const QString sale = infoOf(Road::CreditSale).post;
        const QString entry = api("kasbon/store");
        const QString entries = api("kasbon/detail");
        const int sales = backend->sales(kStore).size();
        const Press press = pay(
            Pad::Credit,
            [&] {
                backend->failNext(entry, Fault::dropAfterRoute(Fault::Repeat::Accepted));
                // Read before the entry's post, unreadable for the looks after it.
                backend->failNext(entries, Fault::status(200), 1);
                backend->failNext(entries, Fault::status(500), 2);
            },
            m_customer);
        QTRY_VERIFY(topAlert() &&
                    topAlert()->title() == QStringLiteral("Status Kasbon Belum Diketahui"));
        QTRY_VERIFY(repliesTaken());
        screenshotAlert("pad_entry_unknown");
        auto* pad = qobject_cast<PapannomorPage*>(nav->topScreen());
        QVERIFY(pad);
        QCOMPARE(backend->requestsTo(sale).size(), 1);
        QTest::mouseClick(topAlert()->button("OK"), Qt::LeftButton);
        QTRY_VERIFY(topAlert() && topAlert()->title() == QStringLiteral("KEMBALIAN"));
        // The change closed; done again, then its "OK".
        QTest::mouseClick(topAlert()->button("Batal"), Qt::LeftButton);
        QTRY_VERIFY(!topAlert());
        QVERIFY(pad->numPad()->doneKey()->isEnabled());
        pad->numPad()->doneKey()->click();
        QTRY_VERIFY(topAlert() && topAlert()->title() == QStringLiteral("KEMBALIAN"));
        press();
        QTRY_VERIFY(askedRepeat());
        QTRY_VERIFY(repliesTaken());
        QCOMPARE(backend->requestsTo(sale).size(), 1);
        QCOMPARE(backend->requestsTo(entry).size(), 1);
        QCOMPARE(backend->sales(kStore).size(), sales + 1);
        QTest::mouseClick(topAlert()->button("Batal"), Qt::LeftButton);
        QTRY_VERIFY(!askedRepeat());
        // The entries read again: the entry is there, and the receipt opens.
        QTRY_VERIFY(topAlert() && topAlert()->title() == QStringLiteral("KEMBALIAN"));
        press();
        endsOnNewestReceipt();
        QTRY_VERIFY(repliesTaken());
        QCOMPARE(backend->requestsTo(sale).size(), 1);
        QCOMPARE(backend->requestsTo(entry).size(), 1);
        QCOMPARE(backend->sales(kStore).size(), sales + 1);
    }

    // ---- Beside the table ----

    // A name typed with blanks the server does not keep (at its end, doubled
    // inside), against a server that stores texts trimmed: the record made is
    // recognised, and nothing is posted twice.
    void trimmedByServer_data() {
        QTest::addColumn<Road>("road");
        QTest::addColumn<QString>("typed");
        // Its first word its own: a search by it is short whatever the table made before.
        QTest::newRow("customer, a blank at its end") << Road::Pelanggan << "Rapi%1 Hilang ";
        QTest::newRow("supplier, a blank at its end") << Road::Supplier << "Rapi%1 Hilang ";
        QTest::newRow("customer, blanks doubled inside") << Road::Pelanggan << "Rapi%1  Hilang";
    }
    void trimmedByServer() {
        QFETCH(Road, road);
        QFETCH(QString, typed);
        backend->setTrimsTexts(true);
        m_typed = typed.arg(m_round);
        const QString post = infoOf(road).post;
        qint64 before = -1;
        createForm(road, [&] {
            before = stored(road);
            backend->failNext(post, Fault::dropAfterRoute(Fault::Repeat::Accepted));
        });
        QTRY_COMPARE(Pages::nameOf(nav->topScreen()), screensOf(road).second);
        QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Berhasil Menyimpan Data"));
        QTRY_VERIFY(repliesTaken());
        QVERIFY(!snackbarTexts().contains(QStringLiteral("Gagal Menyimpan Data")));
        QCOMPARE(stored(road), before + 1);
        QCOMPARE(backend->requestsTo(post).size(), 1);
        // The server kept the name its own way.
        const QList<QJsonObject> kept =
            road == Road::Supplier ? backend->suppliers(kStore) : backend->customers(kStore);
        QCOMPARE(kept.last().value("nama").toString(), m_typed.simplified());
    }

    // A stock addition whose answer was lost while a sale at another till took
    // one of the product: the stock moved by neither the amount added nor
    // nothing, so it cannot tell, and says so (never "Berhasil", never "Gagal").
    void stockBesideSale_data() {
        QTest::addColumn<bool>("made");
        QTest::newRow("the addition made") << true;
        QTest::newRow("the addition not made") << false;
    }
    void stockBesideSale() {
        QFETCH(bool, made);
        const RoadInfo info = infoOf(Road::Stok);
        qint64 before = -1;
        createForm(Road::Stok, [&] {
            before = stored(Road::Stok);
            backend->failNext(info.post, made ? Fault::dropAfterRoute(Fault::Repeat::Accepted)
                                              : Fault::drop());
            // The stock read before the post; the one after it waits for the sale.
            backend->failNext(info.lookup, Fault::status(200));
            backend->failNext(info.lookup, Fault::held());
        });
        QTRY_COMPARE(backend->requestsTo(info.lookup).size(), 2);
        // Another till sells one of it meanwhile.
        Repository repository;
        QVERIFY(wait(repository.addKeranjang(m_stokId.toLongLong(), 1)).ok());
        const auto [lines, total] = cartOf(0);
        QVERIFY(
            wait(repository.addTransaksikasirtunai(lines, total, 0, 0, total, total, 0, 1)).ok());
        backend->releaseHeld();
        QTRY_VERIFY(topAlert());
        QCOMPARE(topAlert()->title(), QStringLiteral("Status Penyimpanan Belum Diketahui"));
        QVERIFY2(topAlert()->text().startsWith(QLatin1String("Penambahan Stok ")) &&
                     topAlert()->text().contains(QLatin1String(
                         "mungkin sudah tersimpan. Periksa Daftar Barang sebelum menyimpan lagi.")),
                 qPrintable(topAlert()->text()));
        QTRY_VERIFY(repliesTaken());
        QCOMPARE(stored(Road::Stok), before + (made ? 3 : 0) - 1);
        QVERIFY(!snackbarTexts().contains(QStringLiteral("Berhasil Menyimpan Data")));
        QVERIFY(!snackbarTexts().contains(QStringLiteral("Gagal Menyimpan Data")));
        QCOMPARE(backend->requestsTo(info.post).size(), 1);
        emptyCart();
    }

    // An update or a delete may be repeated, but an answer that leaves it open
    // is not a failure: it says the outcome is not known. So does the PIN,
    // until the store record tells it was stored.
    void lostUpdateIsNotFailed_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<Loss>("loss");
        for (const Loss loss : {Loss::AfterStored, Loss::Gateway504After, Loss::Error500After}) {
            QTest::addRow("update, %s", nameOf(loss)) << "update" << loss;
            QTest::addRow("delete, %s", nameOf(loss)) << "delete" << loss;
            QTest::addRow("PPOB PIN, %s", nameOf(loss)) << "pin" << loss;
        }
    }
    void lostUpdateIsNotFailed() {
        QFETCH(QString, what);
        QFETCH(Loss, loss);
        const QString id = QString::number(backend->categories(kStore).last().value("id").toInt());
        if (what == "delete") {
            backend->failNext(api("kategori/destroy"), faultOf(loss));
            auto* list = Pages::create("KategoriPage");
            nav->pushAndRemoveAll(list);
            auto* view = list->findChild<PagedListView*>();
            QTRY_VERIFY(view->model()->rowCount() > 0);
            QVERIFY(ListDriver::clickAction(view, 0, "Hapus"));
            QTRY_VERIFY(topAlert());
            QTest::mouseClick(topAlert()->button("Hapus"), Qt::LeftButton);
            QTRY_COMPARE(lastSnackbarText(),
                         QStringLiteral("Data Belum Pasti Terhapus, Periksa Koneksi Internet"));
        } else if (what == "update") {
            backend->failNext(api("kategori/update"), faultOf(loss));
            auto* form = Pages::create("KategorieditPage", {{"id_kategori", id}});
            nav->pushAndRemoveAll(form);
            auto* nama = form->findChild<TextField*>();
            QTRY_VERIFY(!nama->text().isEmpty());
            type(nama, m_name);
            QTest::mouseClick(labelled(form, "Simpan"), Qt::LeftButton);
            QTRY_COMPARE(lastSnackbarText(),
                         QStringLiteral("Data Belum Pasti Tersimpan, Periksa Koneksi Internet"));
        } else {
            const QString pin = api("toko/updatepinppob");
            backend->setPpobPin(kStore, QString());
            backend->failNext(pin, faultOf(loss));
            auto* page =
                qobject_cast<RegistrasipinppobPage*>(Pages::create("RegistrasipinppobPage"));
            nav->pushAndRemoveAll(page);
            for (int i = 0; i < 6; ++i) {
                QLineEdit* box = page->pinRow()->box(i)->edit();
                box->setFocus();
                QTest::keyClicks(box, QString::number(i + 4));
            }
            QTest::mouseClick(page->buatButton(), Qt::LeftButton);
            // The store record tells the PIN was stored.
            QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Berhasil Menyimpan Data"));
            QTRY_VERIFY(repliesTaken());
            QCOMPARE(backend->ppobPin(kStore), QStringLiteral("456789"));
            QCOMPARE(backend->requestsTo(pin).size(), 1);
            backend->setPpobPin(kStore, QString());
        }
        QTRY_VERIFY(repliesTaken());
        for (const QString& text : snackbarTexts()) {
            QVERIFY2(!text.startsWith("Gagal"), qPrintable(text));
        }
    }

    // A sale on store credit whose answer was lost. `equalAbove`: the sales
    // list already holds an equal credit sale of this account (same total,
    // payment and change): the sale posted is the one not listed before the
    // post, in whichever order the list comes, and its entry is stored with
    // it. Else the sales cannot be read after the loss, so the sale cannot be
    // named: the alert over the sales list names the customer and the amount
    // and records the entry once.
    void lostCreditSale_data() {
        QTest::addColumn<bool>("equalAbove");
        QTest::addColumn<ListOrder>("order");
        QTest::newRow("an equal sale listed, newest first") << true << ListOrder::NewestFirst;
        QTest::newRow("an equal sale listed, oldest first") << true << ListOrder::OldestFirst;
        QTest::newRow("sales list unread") << false << ListOrder::AsServed;
    }
    void lostCreditSale() {
        QFETCH(bool, equalAbove);
        QFETCH(ListOrder, order);
        backend->setListOrder(order);
        backend->setPageSize(10);
        makeCustomer();
        const QString tunai = infoOf(Road::CreditSale).post;
        const QString kasbon = api("kasbon/store");
        const int entries = backend->storeCredit(kStore).size();
        const int sales = backend->sales(kStore).size();
        fillCart();
        if (equalAbove) {
            pay(Pad::Credit, {}, m_customer);
            endsOnNewestReceipt();
            QTRY_VERIFY(repliesTaken());
            QCOMPARE(backend->storeCredit(kStore).size(), entries + 1);
            fillOwnerCart(1, m_product);
        }
        const int postsBefore = backend->requestsTo(tunai).size();
        const int entryPostsBefore = backend->requestsTo(kasbon).size();
        const qint64 total = cartOf(0).second;
        pay(Pad::Credit,
            [&] {
                backend->failNext(tunai, equalAbove ? Fault::dropAfterRoute(Fault::Repeat::Accepted)
                                                    : Fault::heldDrop(true));
            },
            m_customer);
        if (!equalAbove) {
            QTRY_COMPARE(backend->requestsTo(tunai).size(), postsBefore + 1);
            backend->failNext(api("transaksikasir/listsearch"), Fault::status(500), -1);
            backend->failNext(api("transaksikasir/list"), Fault::status(500), 1);
            backend->releaseHeld();
        }
        const int made = equalAbove ? 2 : 1;
        if (equalAbove) {
            endsOnNewestReceipt();
            QTRY_VERIFY(repliesTaken());
            QCOMPARE(backend->storeCredit(kStore).size(), entries + made);
            QCOMPARE(backend->storeCredit(kStore).last().value("id_transaksi_kasir"),
                     backend->sales(kStore).last().value("id"));
        } else {
            QTRY_VERIFY(topAlert() &&
                        topAlert()->title() == QStringLiteral("Kasbon Belum Tercatat"));
            QVERIFY(qobject_cast<KasirPage*>(nav->topScreen()));
            QCOMPARE(qobject_cast<KasirPage*>(nav->topScreen())->currentTab(),
                     KasirPage::TabItem::transaksi);
            QVERIFY(topAlert()->text().contains(m_customer.nama));
            QVERIFY(topAlert()->text().contains(FormatRupiah().convertIDR(total)));
            QTRY_VERIFY(repliesTaken());
            screenshotAlert("lost_credit_sale_entry");
            // Nothing was posted for it yet.
            QCOMPARE(backend->storeCredit(kStore).size(), entries);
            QPushButton* catat = topAlert()->button("Catat Kasbon");
            QVERIFY(catat);
            QTest::mouseClick(catat, Qt::LeftButton);
            QTRY_COMPARE(backend->storeCredit(kStore).size(), entries + 1);
            QTRY_VERIFY(snackbarTexts().contains(QStringLiteral("Berhasil Menyimpan Data")));
            QTRY_VERIFY(repliesTaken());
            const QJsonObject entry = backend->storeCredit(kStore).last();
            QCOMPARE(entry.value("nominal").toVariant().toLongLong(), total);
            QCOMPARE(entry.value("id_pelanggan").toInteger(), m_customer.id);
        }
        QCOMPARE(backend->sales(kStore).size(), sales + made);
        QCOMPARE(backend->requestsTo(tunai).size(), postsBefore + 1);
        QCOMPARE(backend->requestsTo(kasbon).size(), entryPostsBefore + 1);
    }

    // The entry of a sale that could not be named, recorded from its alert:
    // "Tutup" waits while the entry is on its way, and its outcome is said;
    // a request that never reached the server is a plain failure tried again.
    void entryAlertWaits_data() {
        QTest::addColumn<QString>("answer");
        QTest::newRow("stored") << "stored";
        QTest::newRow("refused") << "refused";
        QTest::newRow("connect refused") << "unsent";
        QTest::newRow("no such host") << "nohost";
    }
    void entryAlertWaits() {
        QFETCH(QString, answer);
        makeCustomer();
        const QString kasbon = api("kasbon/store");
        const int entries = backend->storeCredit(kStore).size();
        nav->pushAndRemoveAll(Pages::create("KasirPage", {{"index", "1"}}));
        KasbonEntryAlert::show(nav->topScreen(), {45000, m_customer.id, m_customer.nama,
                                                  "Bayar Jumat", QDate(2022, 5, 20).startOfDay()});
        QTRY_VERIFY(topAlert());
        QPointer<AlertDialog> alert = topAlert();
        const bool unsent = answer == "unsent" || answer == "nohost";
        if (unsent) {
            divert(answer == "unsent" ? Variant::Refused : Variant::NoSuchHost);
            QTest::mouseClick(alert->button("Catat Kasbon"), Qt::LeftButton);
            QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Gagal Menyimpan Data"));
            QTRY_VERIFY(repliesTaken());
            for (const QString& text : snackbarTexts()) {
                QVERIFY2(!text.contains("Belum"), qPrintable(text));
            }
            QVERIFY(backend->requestsTo(kasbon).isEmpty());
            QCOMPARE(topAlert(), alert.data());
            QVERIFY(alert->button("Catat Kasbon")->isEnabled());
            undivert();
            QTest::mouseClick(alert->button("Catat Kasbon"), Qt::LeftButton);
            QTRY_VERIFY(snackbarTexts().contains(QStringLiteral("Berhasil Menyimpan Data")));
            QTRY_VERIFY(repliesTaken());
            QCOMPARE(backend->storeCredit(kStore).size(), entries + 1);
            return;
        }
        const bool refused = answer == "refused";
        backend->failNext(kasbon,
                          refused ? Fault::heldBody(200, R"({"success":false})") : Fault::held());
        QTest::mouseClick(alert->button("Catat Kasbon"), Qt::LeftButton);
        QTRY_COMPARE(backend->requestsTo(kasbon).size(), 1);
        QVERIFY(!alert->button("Tutup")->isEnabled());
        QTest::mouseClick(alert->button("Tutup"), Qt::LeftButton);
        QCOMPARE(topAlert(), alert.data());
        screenshotAlert("entry_alert_waits");
        backend->releaseHeld();
        if (refused) {
            QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Gagal Menyimpan Data"));
            QCOMPARE(topAlert(), alert.data());
            QVERIFY(alert->button("Catat Kasbon")->isEnabled());
            QVERIFY(alert->button("Tutup")->isEnabled());
        } else {
            QTRY_VERIFY(snackbarTexts().contains(QStringLiteral("Berhasil Menyimpan Data")));
            QTRY_VERIFY(!alert);
        }
        QTRY_VERIFY(repliesTaken());
        QCOMPARE(backend->storeCredit(kStore).size(), entries + (refused ? 0 : 1));
    }

    // What is kept of a write whose outcome is open, and for how long: its
    // kind, the fields it sent, when, and what its list held before; gone once
    // settled, or after a day; kept across a restart, for its own account.
    void ledgerKeepsADay() {
        const UnsettledWrite::Fields fields{{"nama", "Gula Aren"}};
        const QDateTime now = QDateTime::currentDateTimeUtc();
        UnsettledWrites::keep({"Kategori", fields, now.addSecs(-3600), {"4", "7"}, true});
        UnsettledWrites::keep({"Hutang", fields, now.addSecs(-25 * 3600), {}, true});
        // Read back as a restarted program reads it.
        SessionStore::instance().resetForTests(SessionStore::instance().preferenceFilePath());
        const std::optional<UnsettledWrite> kept =
            UnsettledWrites::find("Kategori", {{"nama", "  GULA  aren "}});
        QVERIFY(kept);
        QCOMPARE(kept->before, QStringList({"4", "7"}));
        QVERIFY(kept->beforeCertain);
        QVERIFY(!UnsettledWrites::find("Kategori", {{"nama", "Gula Arena"}}));
        QVERIFY(!UnsettledWrites::find("Hutang", fields));
        QCOMPARE(UnsettledWrites::all().size(), 1);
        // Another account does not see it.
        const QString store = SessionStore::instance().cachedValue(Keys::idToko).value_or(QString());
        QVERIFY(wait(SessionStore::instance().setValue(Keys::idToko, QStringLiteral("12"))).ok());
        QVERIFY(!UnsettledWrites::find("Kategori", fields));
        QVERIFY(wait(SessionStore::instance().setValue(Keys::idToko, store)).ok());
        QVERIFY(UnsettledWrites::find("Kategori", fields));
        // Settled: gone, from the file too.
        UnsettledWrites::drop("Kategori", fields);
        QVERIFY(!UnsettledWrites::find("Kategori", fields));
        SessionStore::instance().resetForTests(SessionStore::instance().preferenceFilePath());
        QVERIFY(UnsettledWrites::all().isEmpty());
    }
};

}  // namespace LostWrites
