// Every create the program posts, against a backend that stores the record and
// then closes the connection before any byte of its reply (where an HTTP client
// may repeat the request unasked), taking a repeat as a permissive server would:
// the record is stored once, and the screen ends on the fresh list holding it,
// or, when the list that would tell cannot be read, on a message saying that
// the record may have been saved and where to look; the form's "Simpan" then
// looks again before it posts. A sale on store credit whose reply was lost
// beside an equal sale keeps its entry, and where its sale cannot be told the
// cashier is shown the customer and the amount and records the entry once. The
// pads never call a sale whose outcome is unknown failed.

#include <QJsonObject>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "apiservice/repository.h"
#include "apiservice/session_store.h"
#include "app/my_app.h"
#include "app_test.h"
#include "fakes.h"
#include "list_driver.h"
#include "models/format_rupiah.h"
#include "pages/akunkasir/akunkasiradd_page.h"
#include "pages/barang/barang_form_page.h"
#include "pages/diskon/diskonpajak_form.h"
#include "pages/hutang/hutangadd_page.h"
#include "pages/kasbon/kasbonadd_page.h"
#include "pages/kasir/kasir_page.h"
#include "pages/kasir/pad_lines.h"
#include "pages/kasir/papannomor_page.h"
#include "pages/kasir/qrisstatistransaksi_page.h"
#include "pages/kasir/sale_outcome.h"
#include "pages/kasir/struk.h"
#include "pages/kasir/struk_state.h"
#include "pages/kategori/kategoriadd_page.h"
#include "pages/penambahanstok/penambahanstok_page.h"
#include "pages/record_form_page.h"
#include "platform/file_picker.h"
#include "test_support.h"
#include "widgets/alert_dialog.h"
#include "widgets/bottom_sheet.h"
#include "widgets/form.h"
#include "widgets/navigator.h"
#include "widgets/page_registry.h"
#include "widgets/paged_list.h"
#include "widgets/papannomor.h"

using namespace TestSupport;
using localbackend::Fault;
using localbackend::LocalBackend;

namespace {

constexpr int kStore = LocalBackend::kHeadOfficeStoreId;

QString api(const QString& path) {
    return QStringLiteral("app/v1/") + path;
}

// Every create the program posts.
enum class Create {
    Kategori,
    Barang,
    BarangPhoto,
    Stok,
    Pelanggan,
    Supplier,
    Hutang,
    Kasbon,
    Diskon,
    Pajak,
    AkunKasir,
};

struct Road {
    QString form;    // the add screen (the stock list, whose dialog posts)
    QString list;    // where a save ends
    QString post;    // what it posts
    QString lookup;  // what tells whether its record is there
    QString what;    // the record, as the unknown outcome names it
    QString where;   // the list it names
};

Road roadOf(Create c) {
    switch (c) {
        case Create::Kategori:
            return {"KategoriaddPage",          "KategoriPage", api("kategori/store"),
                    api("kategori/listsearch"), "Kategori",     "Kategori"};
        case Create::Barang:
        case Create::BarangPhoto:
            return {"BarangaddPage",          "BarangPage", api("barang/store"),
                    api("barang/listsearch"), "Barang",     "Barang"};
        case Create::Stok:
            return {"PenambahanstokPage", "PenambahanstokPage", api("penambahanstok/store"),
                    api("barang/detail"), "Penambahan Stok",    "Barang"};
        case Create::Pelanggan:
            return {"PelangganaddPage",          "PelangganPage", api("pelanggan/store"),
                    api("pelanggan/listsearch"), "Pelanggan",     "Pelanggan"};
        case Create::Supplier:
            return {"SupplieraddPage",          "SupplierPage", api("supplier/store"),
                    api("supplier/listsearch"), "Supplier",     "Supplier"};
        case Create::Hutang:
            return {"HutangaddPage",          "HutangPage", api("hutang/store"),
                    api("hutang/listsearch"), "Hutang",     "Hutang"};
        case Create::Kasbon:
            return {"KasbonaddPage",      "KasbonPage", api("kasbon/store"),
                    api("kasbon/detail"), "Kasbon",     "Kasbon"};
        case Create::Diskon:
            return {"DiskonaddPage",          "DiskonPage", api("diskon/store"),
                    api("diskon/listsearch"), "Diskon",     "Diskon"};
        case Create::Pajak:
            return {"PajakaddPage",          "PajakPage", api("pajak/store"),
                    api("pajak/listsearch"), "Pajak",     "Pajak"};
        case Create::AkunKasir:
            return {"AkunkasiraddPage",          "AkunkasirPage", api("akunkasir/store"),
                    api("akunkasir/listsearch"), "Akun Kasir",    "Akun Kasir"};
    }
    return {};
}

const QString kSales = api("transaksikasir/list");
const QString kLines = api("keranjang/showdetail");
const QString kTunai = api("transaksikasir/tunaistore");
const QString kEdc = api("transaksikasir/edcstore");
const QString kQris = api("transaksikasir/qrisstore");
const QString kKasbon = api("kasbon/store");
const QString kGagal = QStringLiteral("Transaksi Gagal, Periksa Koneksi Internet");
const QString kUnknownSale = QStringLiteral(
    "Status Transaksi Belum Diketahui, Periksa Daftar Transaksi Sebelum Membayar Lagi");

enum class Pad { Cash, Card, Qris, Credit };

}  // namespace

Q_DECLARE_METATYPE(Create)
Q_DECLARE_METATYPE(Pad)

class TestLostWrites : public AppTest {
    Q_OBJECT
    FakePicker picker;
    QTemporaryDir files;
    int m_round = 0;
    QString m_name;      // the record's own name this round
    QString m_stokId;    // the product whose stock is added to
    QString m_customer;  // the store-credit customer's id and name
    QString m_customerName;

    AlertDialog* topAlert() const { return qobject_cast<AlertDialog*>(nav->top()); }
    void screenshotAlert(const QString& name) {
        AlertDialog* alert = topAlert();
        QVERIFY(alert);
        QTRY_VERIFY(alert->findChild<QPropertyAnimation*>() &&
                    alert->findChild<QPropertyAnimation*>()->state() ==
                        QAbstractAnimation::Stopped);
        screenshot(app.get(), name);
    }

    // How many records of the kind the backend holds (the units in stock).
    qint64 stored(Create c) const {
        switch (c) {
            case Create::Kategori:
                return backend->categories(kStore).size();
            case Create::Barang:
            case Create::BarangPhoto:
                return backend->products(kStore).size();
            case Create::Stok:
                for (const QJsonObject& p : backend->products(kStore)) {
                    if (p.value("id").toVariant().toString() == m_stokId) {
                        return p.value("stok").toInteger();
                    }
                }
                return -1;
            case Create::Pelanggan:
                return backend->customers(kStore).size();
            case Create::Supplier:
                return backend->suppliers(kStore).size();
            case Create::Hutang:
                return backend->payables(kStore).size();
            case Create::Kasbon:
                return backend->storeCredit(kStore).size();
            case Create::Diskon:
                return backend->adjustments("diskon", kStore).size();
            case Create::Pajak:
                return backend->adjustments("pajak", kStore).size();
            case Create::AkunKasir:
                return backend->cashiers(kStore).size();
        }
        return -1;
    }
    // What one save adds to stored().
    static qint64 added(Create c) { return c == Create::Stok ? 3 : 1; }

    // A text of the record's row in its list.
    QString mark(Create c) const {
        switch (c) {
            case Create::Stok:
                for (const QJsonObject& p : backend->products(kStore)) {
                    if (p.value("id").toVariant().toString() == m_stokId) {
                        return p.value("nama").toString();
                    }
                }
                return QString();
            case Create::Kasbon:
                return m_customerName;
            default:
                return m_name;
        }
    }

    // Whether the list on top shows a row holding `text`; if not yet, it is
    // scrolled to its end (some lists are oldest first), so a next call sees
    // the next page.
    bool listHolds(const QString& text) const {
        QWidget* top = nav->topScreen();
        auto* list = top ? top->findChild<PagedListView*>() : nullptr;
        if (!list) {
            return false;
        }
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            if (list->model()->index(row, 0).data().toString().contains(text)) {
                return true;
            }
        }
        ListDriver::scrollBarToEnd(list);
        return false;
    }

    QString pngFile() {
        QImage image(60, 40, QImage::Format_RGB32);
        image.fill(QColor(0x26, 0x8b, 0xd2));
        const QString path = files.filePath(QStringLiteral("foto.png"));
        image.save(path, "PNG");
        return path;
    }

    // Opens the create's form (for stock, the chosen product's dialog) and fills
    // it; yields the button that saves.
    QPushButton* openFilled(Create c) {
        const Road road = roadOf(c);
        if (c == Create::Stok) {
            auto* page = qobject_cast<PenambahanstokPage*>(nav->topScreen());
            if (!page) {
                page = qobject_cast<PenambahanstokPage*>(Pages::create(road.form));
                nav->pushAndRemoveAll(page);
            }
            [&] { QTRY_VERIFY(page->list()->model()->rowCount() > 0); }();
            // The list is oldest first: row 0 is the store's first product.
            m_stokId = backend->products(kStore).value(0).value("id").toVariant().toString();
            QListView* view = page->list()->listView();
            const QRect r = view->visualRect(view->model()->index(0, 0));
            ListDriver::click(view->viewport(), r.center());
            [&] { QTRY_VERIFY(page->dialog() && page->dialog()->isOpen()); }();
            type(page->jumlahField(), "3");
            return page->dialog()->button("Simpan");
        }
        QWidget* screen = Pages::create(road.form);
        nav->pushAndRemoveAll(Pages::create(road.list));
        nav->push(screen);
        switch (c) {
            case Create::Kategori: {
                auto* form = qobject_cast<KategoriaddPage*>(screen);
                type(form->nama(), m_name);
                return form->simpan();
            }
            case Create::Barang:
            case Create::BarangPhoto: {
                auto* form = qobject_cast<BarangFormPage*>(screen);
                [&] { QTRY_VERIFY(!form->kategori()->value().isEmpty()); }();
                type(form->nama(), m_name);
                type(form->stok(), "12");
                type(form->barcode(), QStringLiteral("8997771%1").arg(m_round, 5, 10, QChar('0')));
                type(form->hargaDasar(), "9000");
                type(form->hargaJual(), "12000");
                if (c == Create::BarangPhoto) {
                    picker.next = pngFile();
                    QTest::mouseClick(form->cameraButton(), Qt::LeftButton);
                    click(form->sheet(), "Gallery");
                    [&] { QTRY_VERIFY(form->photo()); }();
                    [&] { QTRY_COMPARE(nav->top(), screen); }();
                }
                return form->simpan();
            }
            case Create::Pelanggan:
            case Create::Supplier: {
                auto* form = qobject_cast<RecordFormPage*>(screen);
                const QList<TextField*> fields = form->fields();
                type(fields[0], m_name);
                type(fields[1], "Jl. Mawar 3");
                type(fields[2], QStringLiteral("0812555%1").arg(m_round));
                if (fields.size() > 3) {
                    type(fields[3], "Kiriman Senin");
                }
                return form->simpan();
            }
            case Create::Hutang: {
                auto* form = qobject_cast<HutangaddPage*>(screen);
                type(form->nominal(), "125000");
                type(form->pemberiPinjaman(), m_name);
                type(form->alamat(), "Jl. Melati 9");
                type(form->phone(), "0813444");
                type(form->keterangan(), "Nota 17");
                return form->simpan();
            }
            case Create::Kasbon: {
                auto* form = qobject_cast<KasbonaddPage*>(screen);
                [&] { QTRY_VERIFY(form->loaded()); }();
                type(form->nominal(), "45000");
                form->pelanggan()->setValue(m_customer);
                type(form->keterangan(), m_name);
                return form->simpan();
            }
            case Create::Diskon:
            case Create::Pajak: {
                auto* form = qobject_cast<DiskonPajakForm*>(screen);
                type(form->nama(), m_name);
                type(form->amount(), "5");
                return form->simpan();
            }
            case Create::AkunKasir: {
                auto* form = qobject_cast<AkunkasiraddPage*>(screen);
                type(form->nama(), m_name);
                type(form->phone(), "0815222");
                type(form->email(), QStringLiteral("hilang%1@sorvina.local").arg(m_round));
                type(form->alamat(), "Jl. Kenanga 1");
                type(form->password(), "rahasia123");
                type(form->konfirmasi(), "rahasia123");
                return form->simpan();
            }
            case Create::Stok:
                break;
        }
        return nullptr;
    }

    // One product in the owner's cart, as many units as the round gives: each
    // test's sales have a total of their own, so a sale is never taken for
    // the last test's.
    void fillCart() {
        const int units = 1 + m_round % 9;
        if (cartOf(0).second > 0) {
            return;
        }
        QJsonObject most;
        for (const QJsonObject& p : backend->products(kStore)) {
            if (p.value("stok").toInteger() > most.value("stok").toInteger()) {
                most = p;
            }
        }
        QVERIFY(most.value("stok").toInteger() > units);
        Repository repository;
        QVERIFY(wait(repository.addKeranjang(most.value("id").toInteger(), units)).ok());
        QVERIFY(cartOf(0).second > 0);
    }

    // Opens a pad over the cashier's grid with the lines read; `arm` sets the
    // faults of the post; then its pay button is pressed. Yields what presses
    // it again.
    std::function<void()> pay(Pad pad, const std::function<void()>& arm) {
        nav->pushAndRemoveAll(Pages::create("KasirPage", {{"index", "0"}}));
        const qint64 total = cartOf(0).second;
        if (pad == Pad::Qris) {
            auto* page = qobject_cast<QrisstatistransaksiPage*>(Pages::create(
                "QrisstatistransaksiPage", {{"total", total}, {"pembayaran", total}}));
            nav->push(page);
            [&] { QTRY_COMPARE(page->lines()->state(), PadLines::State::Read); }();
            arm();
            QPointer<QrisstatistransaksiPage> guard(page);
            const auto press = [guard] {
                QVERIFY(guard);
                QTRY_VERIFY(guard->ok()->isEnabled());
                guard->ok()->click();
            };
            press();
            return press;
        }
        QVariantMap args{{"diskon", 0}, {"pajak", 0}, {"total", total}, {"jenis_pembayaran", 1}};
        QString name = QStringLiteral("PapannomorPage");
        if (pad == Pad::Card) {
            name = QStringLiteral("PapannomoredcPage");
            args.insert({{"edc_bank", "Bank Samudra"},
                         {"no_kartu", "************0021"},
                         {"trace_no", "004127"},
                         {"approval_code", "731021"}});
        } else if (pad == Pad::Credit) {
            name = QStringLiteral("PapannomorkasbonPage");
            args.insert({{"jenis_pembayaran", 0},
                         {"nominal", total},
                         {"id_pelanggan", m_customer.toLongLong()},
                         {"nama_pelanggan", m_customerName},
                         {"keterangan", "Bayar Jumat"},
                         {"tanggal", QDate(2022, 5, 20).startOfDay()}});
        }
        auto* page = qobject_cast<PapannomorPage*>(Pages::create(name, args));
        nav->push(page);
        [&] { QTRY_COMPARE(page->lines()->state(), PadLines::State::Read); }();
        for (const QChar key : QString::number(total)) {
            page->numPad()->digitKey(key.digitValue())->click();
        }
        page->numPad()->doneKey()->click();
        arm();
        QPointer<PapannomorPage> guard(page);
        const auto press = [guard] {
            QVERIFY(guard && guard->changeAlert());
            QPushButton* ok = guard->changeAlert()->button("OK");
            QTRY_VERIFY(ok->isEnabled());
            ok->click();
        };
        press();
        return press;
    }
    // The receipt on top names the newest sale.
    void endsOnNewestReceipt() {
        struk* receipt = nullptr;
        QTRY_VERIFY((receipt = qobject_cast<struk*>(nav->topScreen())));
        QCOMPARE(receipt->state()->id_transaksi_kasir(),
                 QString::number(backend->sales(kStore).last().value("id").toInt()));
    }

private slots:
    void initTestCase() {
        setUpBackend();
        QVERIFY(files.isValid());
        clearSession();
        signIn(Role::Owner);
        wait(SessionStore::instance().setValue(Keys::trxToken, backend->trxToken()));
        openApp();
        FilePicker::setInstance(&picker);
        const QJsonObject customer = backend->customers(kStore).value(0);
        m_customer = customer.value("id").toVariant().toString();
        m_customerName = customer.value("nama").toString();
        QVERIFY(!m_customerName.isEmpty());
    }
    void init() {
        ++m_round;
        m_name = QStringLiteral("Hilang %1").arg(m_round);
        resetBackend();
    }
    void cleanup() {
        backend->releaseHeld();
        closeScreens();
        QTRY_VERIFY(repliesTaken());
    }
    void cleanupTestCase() {
        FilePicker::setInstance(nullptr);
        closeApp();
        clearSession();
    }

    // `unread`: the list that tells cannot be read once the answer is lost, so
    // the form says what to look at, and its next press looks again first.
    void lostCreate_data() {
        QTest::addColumn<Create>("create");
        QTest::addColumn<bool>("unread");
        const QList<QPair<const char*, Create>> creates = {
            {"category", Create::Kategori},
            {"product", Create::Barang},
            {"product, photo", Create::BarangPhoto},
            {"stock addition", Create::Stok},
            {"customer", Create::Pelanggan},
            {"supplier", Create::Supplier},
            {"payable", Create::Hutang},
            {"store credit", Create::Kasbon},
            {"discount", Create::Diskon},
            {"tax", Create::Pajak},
            {"cashier account", Create::AkunKasir},
        };
        for (const auto& [name, create] : creates) {
            QTest::addRow("%s", name) << create << false;
            QTest::addRow("%s, list unread", name) << create << true;
        }
    }
    void lostCreate() {
        QFETCH(Create, create);
        QFETCH(bool, unread);
        const Road road = roadOf(create);
        QPointer<QPushButton> simpan = openFilled(create);
        QVERIFY(simpan);
        const qint64 before = stored(create);
        backend->failNext(road.post, Fault::dropAfterRoute(Fault::Repeat::Accepted));
        if (unread) {
            // Read before the post, unread after it.
            backend->failNext(road.lookup, Fault::status(200));
            backend->failNext(road.lookup, Fault::status(500));
        }
        QTest::mouseClick(simpan, Qt::LeftButton);

        if (unread) {
            QTRY_VERIFY(topAlert());
            QCOMPARE(topAlert()->title(), QStringLiteral("Status Penyimpanan Belum Diketahui"));
            QCOMPARE(topAlert()->text(),
                     QStringLiteral("%1 Mungkin Sudah Tersimpan, Periksa Daftar %2 Sebelum "
                                    "Menyimpan Lagi")
                         .arg(road.what, road.where));
            if (create == Create::Hutang) {
                screenshotAlert("lost_create_unknown");
            }
            QTRY_VERIFY(repliesTaken());
            QCOMPARE(stored(create), before + added(create));
            QVERIFY(!snackbarTexts().contains(QStringLiteral("Gagal Menyimpan Data")));
            QTest::mouseClick(topAlert()->button("OK"), Qt::LeftButton);
            QTRY_VERIFY(!topAlert());
            // Pressed again, it looks first and finds the record made.
            if (create == Create::Stok) {
                simpan = openFilled(create);
            }
            QVERIFY(simpan && simpan->isEnabled());
            QTest::mouseClick(simpan, Qt::LeftButton);
        }
        QTRY_COMPARE(Pages::nameOf(nav->topScreen()), road.list);
        QTRY_VERIFY(listHolds(mark(create)));
        QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Berhasil Menyimpan Data"));
        if (create == Create::Pelanggan && !unread) {
            QTRY_VERIFY(repliesTaken());
            screenshot(app.get(), "lost_create_list");
        }
        // Nothing is left to post it again: the form went with its list.
        QVERIFY(create == Create::Stok || !simpan);
        QVERIFY(create == Create::Stok || !nav->lastNamed(road.form));
        QTRY_VERIFY(repliesTaken());
        QCOMPARE(stored(create), before + added(create));
        QCOMPARE(backend->requestsTo(road.post).size(), 1);
    }

    // A create whose connection is cut before the backend took it: looked for,
    // not found, so it is a failure, and "Simpan" posts it.
    void cutBeforeCreateRepeats() {
        const Road road = roadOf(Create::Pelanggan);
        QPointer<QPushButton> simpan = openFilled(Create::Pelanggan);
        const qint64 before = stored(Create::Pelanggan);
        backend->failNext(road.post, Fault::drop());
        QTest::mouseClick(simpan, Qt::LeftButton);
        QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Gagal Menyimpan Data"));
        QTRY_VERIFY(repliesTaken());
        QCOMPARE(backend->requestsTo(road.lookup).size(), 2);
        QCOMPARE(stored(Create::Pelanggan), before);
        QVERIFY(simpan && simpan->isEnabled());
        QTest::mouseClick(simpan, Qt::LeftButton);
        QTRY_COMPARE(Pages::nameOf(nav->topScreen()), road.list);
        QTRY_VERIFY(repliesTaken());
        QCOMPARE(stored(Create::Pelanggan), before + 1);
        QCOMPARE(backend->requestsTo(road.post).size(), 2);
    }

    // An update or a delete may be repeated, but its lost answer is not a
    // failure: it says the outcome is not known.
    void lostUpdateIsNotFailed_data() {
        QTest::addColumn<bool>("remove");
        QTest::newRow("update") << false;
        QTest::newRow("delete") << true;
    }
    void lostUpdateIsNotFailed() {
        QFETCH(bool, remove);
        const QString id = QString::number(backend->categories(kStore).last().value("id").toInt());
        backend->failNext(api(remove ? "kategori/destroy" : "kategori/update"),
                          Fault::dropAfterRoute(Fault::Repeat::Accepted));
        if (remove) {
            auto* list = Pages::create("KategoriPage");
            nav->pushAndRemoveAll(list);
            auto* view = list->findChild<PagedListView*>();
            QTRY_VERIFY(view->model()->rowCount() > 0);
            QVERIFY(ListDriver::clickAction(view, 0, "Hapus"));
            QTRY_VERIFY(topAlert());
            QTest::mouseClick(topAlert()->button("Hapus"), Qt::LeftButton);
            QTRY_COMPARE(lastSnackbarText(),
                         QStringLiteral("Data Belum Pasti Terhapus, Periksa Koneksi Internet"));
        } else {
            auto* form = Pages::create("KategorieditPage", {{"id_kategori", id}});
            nav->pushAndRemoveAll(form);
            auto* nama = form->findChild<TextField*>();
            QTRY_VERIFY(!nama->text().isEmpty());
            type(nama, m_name);
            QTest::mouseClick(labelled(form, "Simpan"), Qt::LeftButton);
            QTRY_COMPARE(lastSnackbarText(),
                         QStringLiteral("Data Belum Pasti Tersimpan, Periksa Koneksi Internet"));
        }
        QTRY_VERIFY(repliesTaken());
        for (const QString& text : snackbarTexts()) {
            QVERIFY2(!text.startsWith("Gagal"), qPrintable(text));
        }
    }

    // A sale on store credit whose answer was lost. `equalAbove`: the sales list
    // already holds an equal credit sale of this account (same total, payment
    // and change): the sale posted is the one above the newest noted before
    // the post, and its entry is stored with it. `listUnread`: the sales list
    // cannot be read before or after, so the sale cannot be named: the alert
    // over the sales list names the customer and the amount and records the
    // entry once.
    void lostCreditSale_data() {
        QTest::addColumn<bool>("equalAbove");
        QTest::newRow("an equal sale on page 1") << true;
        QTest::newRow("sales list unread") << false;
    }
    void lostCreditSale() {
        QFETCH(bool, equalAbove);
        const int entries = backend->storeCredit(kStore).size();
        const int sales = backend->sales(kStore).size();
        fillCart();
        if (equalAbove) {
            pay(Pad::Credit, [] {});
            endsOnNewestReceipt();
            QTRY_VERIFY(repliesTaken());
            QCOMPARE(backend->storeCredit(kStore).size(), entries + 1);
            fillCart();
        }
        const int postsBefore = backend->requestsTo(kTunai).size();
        const int entryPostsBefore = backend->requestsTo(kKasbon).size();
        const qint64 total = cartOf(0).second;
        pay(Pad::Credit, [this, equalAbove] {
            backend->failNext(kTunai, Fault::dropAfterRoute(Fault::Repeat::Accepted));
            if (!equalAbove) {
                backend->failNext(kSales, Fault::status(500), 2);
            }
        });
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
            QVERIFY(topAlert()->text().contains(m_customerName));
            QVERIFY(topAlert()->text().contains(FormatRupiah().convertIDR(total)));
            QTRY_VERIFY(repliesTaken());
            screenshotAlert("lost_credit_sale_entry");
            // Nothing was posted for it yet.
            QCOMPARE(backend->storeCredit(kStore).size(), entries);
            QPushButton* catat = topAlert()->button("Catat Kasbon");
            QVERIFY(catat);
            QTest::mouseClick(catat, Qt::LeftButton);
            QTRY_VERIFY(!topAlert());
            QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Berhasil Menyimpan Data"));
            QTRY_VERIFY(repliesTaken());
            QCOMPARE(backend->storeCredit(kStore).size(), entries + 1);
            const QJsonObject entry = backend->storeCredit(kStore).last();
            QCOMPARE(entry.value("nominal").toVariant().toLongLong(), total);
            QCOMPARE(entry.value("id_pelanggan").toVariant().toString(), m_customer);
        }
        QCOMPARE(backend->sales(kStore).size(), sales + made);
        QCOMPARE(backend->requestsTo(kTunai).size(), postsBefore + 1);
        QCOMPARE(backend->requestsTo(kKasbon).size(), entryPostsBefore + 1);
    }

    // A sale whose answer was lost and whose cart cannot be read again: every
    // pad says the outcome is unknown and where to look, never that it failed,
    // and posts nothing by itself; its next press looks before it posts.
    void padsSayUnknown_data() {
        QTest::addColumn<Pad>("pad");
        QTest::addColumn<QString>("path");
        QTest::newRow("cash") << Pad::Cash << kTunai;
        QTest::newRow("card") << Pad::Card << kEdc;
        QTest::newRow("QRIS") << Pad::Qris << kQris;
        QTest::newRow("store credit") << Pad::Credit << kTunai;
    }
    void padsSayUnknown() {
        QFETCH(Pad, pad);
        QFETCH(QString, path);
        fillCart();
        const int sales = backend->sales(kStore).size();
        const int entries = backend->storeCredit(kStore).size();
        const std::function<void()> again = pay(pad, [this, path] {
            backend->failNext(path, Fault::dropAfterRoute(Fault::Repeat::Accepted));
            backend->failNext(kLines, Fault::status(500));
        });
        QTRY_COMPARE(lastSnackbarText(), kUnknownSale);
        QVERIFY(!snackbarTexts().contains(kGagal));
        QTRY_VERIFY(repliesTaken());
        if (pad == Pad::Cash) {
            screenshot(app.get(), "lost_sale_unknown");
        }
        QCOMPARE(backend->sales(kStore).size(), sales + 1);
        QCOMPARE(backend->requestsTo(path).size(), 1);
        again();
        endsOnNewestReceipt();
        QTRY_VERIFY(repliesTaken());
        QCOMPARE(backend->sales(kStore).size(), sales + 1);
        QCOMPARE(backend->requestsTo(path).size(), 1);
        QCOMPARE(backend->storeCredit(kStore).size(), entries + (pad == Pad::Credit ? 1 : 0));
    }
};

QTEST_MAIN(TestLostWrites)
#include "tst_lost_writes.moc"
