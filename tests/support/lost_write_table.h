#pragma once
// Every road that writes (every create form, every money road, the sale's
// store-credit entry, the cart addition, the PIN) against every server the
// program may meet: lists by id either way, by a field, in an order of their
// own per request; small pages; pages without "last_page"; a search that
// ignores its keyword or matches only at the start; texts kept trimmed,
// folded or upper-cased; a connection never answered, or refused. In each,
// the answer is lost before the server stored the write, or after. In every
// cell a write is made at most once, "Berhasil" is said only for what is
// stored, and where the program cannot tell it says so and posts again only
// on "Simpan Lagi": the next press looks again, and "Batal" on its question
// posts nothing.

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

#include "apiservice/http_client.h"
#include "apiservice/repository.h"
#include "apiservice/session_store.h"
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
#include "pages/kasir/struk.h"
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
    Unanswered,  // a connect never answered
    Refused,     // a connect refused
};

enum class Loss { BeforeStored, AfterStored };

// What of a road the server variants touch.
enum Reads {
    NoList = 0,
    List = 1,       // settles a loss by reading a paged list
    Search = 2,     // ... a search by a text it sent
    Names = 4,      // whose rows carry a name
    Amounts = 8,    // ... an amount
    DueDates = 16,  // ... a due date
    Texts = 32,     // sends texts a person typed
};

struct RoadInfo {
    const char* name;
    QString post;
    int reads = NoList;
};

inline RoadInfo infoOf(Road road) {
    const int form = List | Search | Names | Texts;
    switch (road) {
        case Road::Kategori:
            return {"category", api("kategori/store"), form};
        case Road::Barang:
            return {"product", api("barang/store"), form | Amounts};
        case Road::Stok:
            return {"stock addition", api("penambahanstok/store")};
        case Road::Pelanggan:
            return {"customer", api("pelanggan/store"), form};
        case Road::Supplier:
            return {"supplier", api("supplier/store"), form};
        case Road::Hutang:
            return {"payable", api("hutang/store"), form | Amounts | DueDates};
        case Road::Kasbon:
            return {"store credit", api("kasbon/store"), List | Amounts | DueDates | Texts};
        case Road::Diskon:
            return {"discount", api("diskon/store"), form | Amounts};
        case Road::Pajak:
            return {"tax", api("pajak/store"), form | Amounts};
        case Road::AkunKasir:
            return {"cashier account", api("akunkasir/store"), form};
        case Road::Cash:
            return {"cash pad", api("transaksikasir/tunaistore"), List | Amounts};
        case Road::Card:
            return {"card pad", api("transaksikasir/edcstore"), List | Amounts};
        case Road::Qris:
            return {"QRIS", api("transaksikasir/qrisstore"), List | Amounts};
        case Road::CreditSale:
            return {"store-credit sale", api("transaksikasir/tunaistore"), List | Amounts};
        case Road::CreditEntry:
            return {"store-credit entry of a sale", api("kasbon/store"), List | Amounts | DueDates};
        case Road::Prepaid:
            return {"prepaid top-up", api("transaksippob/topup")};
        case Road::Postpaid:
            return {"bill payment", api("transaksippob/bayartagihan")};
        case Road::GatewayBill:
            return {"gateway bill", api("transaksimidtrans/pembayaranisisaldo"), List | Amounts};
        case Road::Transfer:
            return {"transfer verification", api("transaksimanual/pembayaranisisaldo"),
                    List | Amounts};
        case Road::CartAddition:
            return {"cart addition", api("keranjang/store")};
        case Road::Pin:
            return {"PPOB PIN", api("toko/updatepinppob")};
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
            return NoList;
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
        case Variant::Unanswered:
            return "connect never answered";
        case Variant::Refused:
            return "connect refused";
    }
    return "";
}

inline bool isConnect(Variant v) {
    return v == Variant::Unanswered || v == Variant::Refused;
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

    // ---- What each road made, read at the backend ----

    qint64 stored(Road road) const {
        switch (road) {
            case Road::Kategori:
                return backend->categories(kStore).size();
            case Road::Barang:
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
            case Road::Barang: {
                auto* form = qobject_cast<BarangFormPage*>(screen);
                [&] { QTRY_VERIFY(!form->kategori()->value().isEmpty()); }();
                type(form->nama(), m_typed);
                type(form->stok(), "12");
                type(form->barcode(), barcode());
                type(form->hargaDasar(), "9000");
                type(form->hargaJual(), "12000");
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
                simpan = form->simpan();
                break;
            }
            case Road::Kasbon: {
                auto* form = qobject_cast<KasbonaddPage*>(screen);
                [&] { QTRY_VERIFY(form->loaded()); }();
                type(form->nominal(), "45000");
                form->pelanggan()->setValue(QString::number(m_customer.id));
                type(form->keterangan(), m_typed);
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
        return false;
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
    Mark mark() const { return {backend->requests().size(), snackbarsShown(), nav->top()}; }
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
    }
    void initCell() {
        ++m_round;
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

    // The rows of the roads from `first` to `last`.
    void table(Road first, Road last) {
        QTest::addColumn<Road>("road");
        QTest::addColumn<Variant>("variant");
        QTest::addColumn<Loss>("loss");
        QTest::addColumn<int>("matching");  // records holding what it sends, made before
        QTest::addColumn<int>("pageSize");  // 0: the variant's
        // The rows where lost writes were doubled or misreported, first.
        struct Named {
            const char* name;
            Road road;
            Variant variant;
            Loss loss;
            int matching;
            int pageSize;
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
            {"cash pad, connect never answered", Road::Cash, Variant::Unanswered,
             Loss::BeforeStored, 0, 0},
            {"customer, typed after blanks, kept so, searched by prefix, lost after stored",
             Road::Pelanggan, Variant::PrefixAsTyped, Loss::AfterStored, kMatching, 0},
        };
        for (const Named& row : named) {
            if (row.road >= first && row.road <= last) {
                QTest::newRow(row.name)
                    << row.road << row.variant << row.loss << row.matching << row.pageSize;
            }
        }
        for (int r = int(first); r <= int(last); ++r) {
            const Road road = Road(r);
            const RoadInfo info = infoOf(road);
            for (int v = int(Variant::Served); v <= int(Variant::Refused); ++v) {
                const Variant variant = Variant(v);
                if ((info.reads & touchedBy(variant)) != touchedBy(variant)) {
                    continue;  // nothing of it reads such a list or sends such a text
                }
                if (isConnect(variant)) {
                    QTest::addRow("%s, %s", info.name, nameOf(variant))
                        << road << variant << Loss::BeforeStored << 0 << 0;
                    continue;
                }
                for (const Loss loss : {Loss::BeforeStored, Loss::AfterStored}) {
                    QTest::addRow("%s, %s, lost %s", info.name, nameOf(variant),
                                  loss == Loss::AfterStored ? "after stored" : "before stored")
                        << road << variant << loss << kMatching << 0;
                }
            }
        }
    }
    void cell() {
        QFETCH(Road, road);
        QFETCH(Variant, variant);
        QFETCH(Loss, loss);
        QFETCH(int, matching);
        QFETCH(int, pageSize);
        const RoadInfo info = infoOf(road);
#ifndef Q_OS_LINUX
        if (variant == Variant::Unanswered) {
            QSKIP("Only Linux drops the connections of a full listen queue");
        }
#endif
        apply(variant);
        if (isTextVariant(variant) || variant == Variant::PrefixAsTyped) {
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

        qint64 before = -1;
        const auto arm = [&] {
            before = stored(road);
            if (isConnect(variant)) {
                divert(variant);
            } else {
                backend->failNext(info.post, loss == Loss::AfterStored
                                                 ? Fault::dropAfterRoute(Fault::Repeat::Accepted)
                                                 : Fault::drop());
            }
        };
        Mark pressed;
        const Press again = startRoad(road, [&] {
            arm();
            pressed = mark();
        });
        QVERIFY(before >= 0);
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
            return;
        }

        const qint64 madeFirst = (stored(road) - before) / unit;
        QVERIFY2(madeFirst == (loss == Loss::AfterStored ? 1 : 0),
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

        // The next press, where the screen offers one: it looks again, and
        // posts again only on "Simpan Lagi".
        if (again) {
            if (topAlert() && !askedRepeat() && topAlert()->title() != "KEMBALIAN") {
                // What was said is read, then closed by its own button.
                AlertDialog* said = topAlert();
                QPushButton* ok = said->button("OK");
                if (ok) {
                    ok->click();
                    QTRY_VERIFY(topAlert() != said);
                }
            }
            const qsizetype posts = backend->requestsTo(info.post).size();
            const Mark pressedAgain = mark();
            again();
            if (backend->requests().size() > pressedAgain.requests ||
                nav->top() != pressedAgain.top.data() || busy(road)) {
                settle(road, pressedAgain);
            }
            if (askedRepeat()) {
                QVERIFY(topAlert()->text().contains(QLatin1String("mungkin sudah tersimpan")));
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
        }
        QTRY_VERIFY(repliesTaken());
        const qint64 made = (stored(road) - before) / unit;
        QVERIFY2(made <= 1, qPrintable(QStringLiteral("made %1").arg(made)));
        QVERIFY2(!saidMade() || made == 1,
                 qPrintable(QStringLiteral("said made: %1").arg(snackbarTexts().join(" | "))));
        if (road == Road::CreditEntry) {
            int ofSale = 0;
            const QJsonValue sale = backend->sales(kStore).last().value("id");
            for (const QJsonObject& e : backend->storeCredit(kStore)) {
                ofSale += e.value("id_transaksi_kasir") == sale ? 1 : 0;
            }
            QCOMPARE(ofSale, loss == Loss::AfterStored ? 1 : ofSale);
            QVERIFY(ofSale <= 1);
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
        QWidget* focused = QApplication::focusWidget();
        QWidget* target = focused ? focused : alert.data();
        if (way == "escape") {
            QTest::keyClick(target, Qt::Key_Escape);
        } else if (way == "alt+left") {
            QTest::keyClick(target, Qt::Key_Left, Qt::AltModifier);
        } else if (way == "mouse") {
            QTest::mouseClick(alert, Qt::BackButton);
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
};

}  // namespace LostWrites
