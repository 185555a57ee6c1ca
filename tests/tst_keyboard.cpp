// Working the forms, alerts, lists and pads from the keyboard, through the real
// screens: the first field focused on opening and Enter in the last one pressing
// the main button on every form screen and form alert, Enter from field to field,
// Tab stops, validation messages that go once their field is filled, Enter and
// Space on an alert's focused button, a focus mark that stays clear of a
// button's label, the rows of a list tapped and their actions reached by name,
// and the keys of the number pad and the PIN boxes.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QImage>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "apiservice/repository.h"
#include "app/my_app.h"
#include "app_test.h"
#include "models/keranjang_model.h"
#include "pages/kasir/pad_lines.h"
#include "pages/kasir/papannomor_page.h"
#include "pages/kategori/kategori_page.h"
#include "widgets/page_registry.h"
#include "pages/penambahanstok/penambahanstok_page.h"
#include "pages/ppob/pin_row.h"
#include "pages/ppob/registrasipinppob_page.h"
#include "test_support.h"
#include "widgets/alert_dialog.h"
#include "widgets/buttons.h"
#include "widgets/end_drawer.h"
#include "widgets/form.h"
#include "widgets/form_layout.h"
#include "pages/kasir/keranjang/keranjang_page.h"
#include "widgets/menu.h"
#include "widgets/menu_entry.h"
#include "widgets/navigator.h"
#include "widgets/paged_list.h"
#include "widgets/papannomor.h"
#include "widgets/row_keys.h"
#include "widgets/theme.h"

using namespace TestSupport;
using localbackend::LocalBackend;

namespace {

TextField* fieldNamed(QWidget* page, const QString& name) {
    return page->findChild<TextField*>(name);
}

// The named field (a text field, a drop-down) that holds the focus, else the
// focused widget's own name, else a button's text.
QString focusName() {
    QWidget* focus = QApplication::focusWidget();
    for (QWidget* w = focus; w; w = w->parentWidget()) {
        auto* field = qobject_cast<FormInput*>(w);
        if (field && !field->objectName().isEmpty()) {
            return field->objectName();
        }
    }
    if (!focus) {
        return QStringLiteral("<none>");
    }
    auto* button = qobject_cast<QPushButton*>(focus);
    return focus->objectName().isEmpty() && button ? button->text() : focus->objectName();
}

// The widget that takes the typing of the field named `name` (see focusName()).
QWidget* inputNamed(QWidget* entry, const QString& name) {
    for (auto* field : entry->findChildren<FormInput*>(name)) {
        if (field->takesTyping()) {
            return field->input();
        }
    }
    return entry->findChild<QWidget*>(name);
}

// What a person, or a screen reader, is told the control is: its accessible
// name, else its text or its hint.
QString shownName(const QWidget* w) {
    if (!w->accessibleName().isEmpty()) {
        return w->accessibleName();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
        return button->text().replace(QStringLiteral("&&"), QStringLiteral("&")).trimmed();
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
        return edit->placeholderText();
    }
    return {};
}

// Shown, and not cut away whole by what holds it (a scrolled area, the window).
bool inView(QWidget* w) {
    if (!w->isVisible()) {
        return false;
    }
    QRect r = w->rect();
    for (QWidget* p = w; !p->isWindow() && p->parentWidget(); p = p->parentWidget()) {
        r = r.translated(p->pos()).intersected(p->parentWidget()->rect());
        if (r.isEmpty()) {
            return false;
        }
    }
    return true;
}

// Whether the control looks different with the focus than without.
bool showsFocus(QWidget* w) {
    const QImage focused = w->grab().toImage();
    w->clearFocus();
    const QImage plain = w->grab().toImage();
    w->setFocus(Qt::TabFocusReason);
    return focused != plain;
}

QString firstCashierId(LocalBackend& backend) {
    return QString::number(
        backend.cashiers(LocalBackend::kHeadOfficeStoreId).first().value("id").toInt());
}

QPushButton* pushButtonIn(QWidget* parent, const QString& text) {
    for (auto* b : parent->findChildren<QPushButton*>()) {
        if (b->text() == text) {
            return b;
        }
    }
    return nullptr;
}

bool isCancellingLabel(const QString& text) {
    return QStringList{"Batal", "BATAL", "NANTI", "TUTUP"}.contains(text);
}

}  // namespace

class TestKeyboard : public AppTest {
    Q_OBJECT

    void activate() {
        if (!app->isActiveWindow()) {
            app->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(app.get()));
        }
    }
    // The test platform makes a popup menu the active window, late and even
    // once it has closed; a desktop's window stays active under its popups.
    void afterMenu(QPointer<QMenu> menu) {
        QTRY_VERIFY(!menu);  // closed and gone, its activation handled
        activate();
    }

    // The id of the head office's category of this name, or "" when it has none.
    QString idOfCategory(const QString& name) const {
        for (const QJsonObject& k : backend->categories(LocalBackend::kHeadOfficeStoreId)) {
            if (k.value("nama").toString() == name) {
                return QString::number(k.value("id").toInt());
            }
        }
        return {};
    }

    // One of a product in stock into the signed-in store's cart: its price, 0
    // when that failed.
    qint64 addToCart() {
        Repository repository;
        for (const QJsonObject& p : backend->products(LocalBackend::kHeadOfficeStoreId)) {
            if (p.value("stok").toInteger() > 5) {
                const bool added = wait(repository.addKeranjang(p.value("id").toInteger(), 1)).ok();
                return added ? p.value("harga_jual").toInteger() : 0;
            }
        }
        return 0;
    }
    // The signed-in store's cart, emptied line by line.
    void emptyCart() {
        Repository repository;
        const Result<QList<KeranjangModel>> lines = wait(repository.getKeranjang());
        QVERIFY(lines.ok());
        for (const KeranjangModel& line : *lines) {
            for (int q = line.qty.toInt(); q > 0; --q) {
                QVERIFY(wait(repository.kurangiQty(line.id.toLongLong())).ok());
            }
        }
    }

    QWidget* open(const QString& screen, const Pages::Args& args = {}) {
        QWidget* page = Pages::create(screen, args);
        nav->pushAndRemoveAll(page);
        return page;
    }

private slots:
    void initTestCase() {
        setUpSignedIn(Role::Owner);
        openApp(1000, 760);
        app->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(app.get()));
    }
    void init() {
        backend->clearRequests();
        activate();
    }
    void cleanup() { nav->pushAndRemoveAll(new QWidget); }
    void cleanupTestCase() { closeApp(); }

    // Each screen opens on its first useful control, never on itself or on a
    // part that shows nothing (the dashboard again once Enter answered its
    // reminders "later"). Tab then visits only controls that are named, in
    // view and marked while they hold the focus, and comes round to the first.
    void screensOpenOnANamedControl_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("first");
        QTest::newRow("dashboard after its alerts") << "HomePage" << 1000 << "Foto Toko";
        QTest::newRow("dashboard beside the menu") << "HomePage" << 1400 << "Foto Toko";
        QTest::newRow("Kategori") << "KategoriPage" << 1000 << "Cari Kategori";
        QTest::newRow("Kategori beside the menu") << "KategoriPage" << 1400 << "Cari Kategori";
        QTest::newRow("Barang") << "BarangPage" << 1000 << "Cari Barang / Barcode";
        QTest::newRow("cart drawer") << "cart" << 1000 << "Barang di Keranjang";
        QTest::newRow("cash pad") << "PapannomorPage" << 1000 << "1";
        QTest::newRow("receipt") << "struk" << 1000 << "Print";
        QTest::newRow("side menu drawer") << "menu" << 1000 << "Kategori";
    }
    void screensOpenOnANamedControl() {
        QFETCH(QString, screen);
        QFETCH(int, width);
        QFETCH(QString, first);
        app->resize(width, 760);
        const auto restore = qScopeGuard([this] {
            app->resize(1000, 760);
            QApplication::setCursorFlashTime(1000);
        });
        QApplication::setCursorFlashTime(0);  // a field's cursor shows steadily
        QWidget* entry = nullptr;
        if (screen == "cart") {
            QVERIFY(addToCart() > 0);
            auto* host = new QWidget;
            nav->pushAndRemoveAll(host);
            auto* cart = qobject_cast<KeranjangPage*>(Pages::create("KeranjangPage"));
            entry = new EndDrawer(cart);
            static_cast<EndDrawer*>(entry)->open(host);
            QTRY_VERIFY(!cart->lines().isEmpty());
        } else if (screen == "menu") {
            auto* kategori = qobject_cast<KategoriPage*>(open("KategoriPage"));
            entry = kategori->openDrawer();
        } else if (screen == "PapannomorPage") {
            QVERIFY(addToCart() > 0);
            entry = open(screen,
                         {{"diskon", 0}, {"pajak", 0}, {"total", 1000}, {"jenis_pembayaran", 1}});
        } else if (screen == "struk") {
            const QJsonObject sale = backend->sales(LocalBackend::kHeadOfficeStoreId).first();
            entry =
                open(screen, {{"id_transaksi_kasir", QString::number(sale.value("id").toInt())}});
        } else {
            entry = open(screen);
        }
        QTRY_VERIFY(repliesTaken());
        // Reminders that came by themselves: Enter answers them, "later".
        for (int i = 0; i < 5 && qobject_cast<AlertDialog*>(nav->top()); ++i) {
            auto* alert = qobject_cast<AlertDialog*>(nav->top());
            QTRY_VERIFY(alert->isAncestorOf(QApplication::focusWidget()));
            QCOMPARE(shownName(QApplication::focusWidget()), QStringLiteral("NANTI"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QTRY_VERIFY(nav->top() != alert);
        }
        QCOMPARE(nav->top(), entry);
        QTRY_VERIFY(QApplication::focusWidget() && shownName(QApplication::focusWidget()) == first);
        QWidget* start = QApplication::focusWidget();
        QVERIFY(entry->isAncestorOf(start) && start != entry);
        settle(app.get());  // a drawer still sliding in would be pictured half way
        screenshot(app.get(), QStringLiteral("first_focus_%1_%2").arg(screen).arg(width));
        QStringList stops;
        for (int i = 0; i < 60; ++i) {
            QWidget* w = QApplication::focusWidget();
            QVERIFY(w);
            const QString name = shownName(w);
            stops << name;
            QVERIFY2(!name.isEmpty(),
                     qPrintable(QStringLiteral("an unnamed %1 after %2")
                                    .arg(w->metaObject()->className(), stops.join(", "))));
            QVERIFY2(entry->isAncestorOf(w) && inView(w), qPrintable(name + " out of view"));
            QVERIFY2(showsFocus(w), qPrintable(name + " shows no focus"));
            QTest::keyClick(w, Qt::Key_Tab);
            if (QApplication::focusWidget() == start) {
                break;
            }
        }
        QVERIFY2(QApplication::focusWidget() == start, qPrintable(stops.join(", ")));
        qInfo() << stops;
        nav->pushAndRemoveAll(new QWidget);
        QTRY_VERIFY(repliesTaken());
        if (screen == "cart" || screen == "PapannomorPage") {
            emptyCart();
        }
    }

    // The focus lands on the first field that takes typing; read-only fields
    // and fields still waiting for their record are passed over.
    void formOpensOnItsFirstField_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QVariantMap>("args");
        QTest::addColumn<QString>("field");
        QTest::newRow("Tambah Akun Kasir") << "AkunkasiraddPage" << QVariantMap() << "Nama";
        QTest::newRow("Edit Akun (after the record)") << "AkunPage" << QVariantMap() << "Nama";
        QTest::newRow("Login Toko") << "LogintokoPage" << QVariantMap() << "email";
        QTest::newRow("PIN after a read-only e-mail")
            << "VerifikasiemailverifikasiPage" << QVariantMap{{"email", "pin@warung.id"}} << "pin";
        QTest::newRow("Daftar Toko, branch") << "DaftarcabangPage" << QVariantMap() << "nama";
    }
    void formOpensOnItsFirstField() {
        QFETCH(QString, screen);
        QFETCH(QVariantMap, args);
        QFETCH(QString, field);
        QWidget* page = open(screen, args);
        QTRY_COMPARE(focusName(), field);
        QVERIFY(page->isAncestorOf(QApplication::focusWidget()));
    }

    // Enter walks the fields that take typing, in order, and in the last one
    // presses the main button: the save is sent once.
    void enterWalksTheFieldsThenSaves_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("walk");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("endpoint");
        QTest::newRow("Tambah Akun Kasir")
            << "AkunkasiraddPage"
            << QStringList{"Nama", "Phone", "Email", "Alamat", "Password", "Konfirmasi Password"}
            << "enter1@warung.id"
            << "app/v1/akunkasir/store";
        // The read-only "Email" is no stop; the fields hold the record's values.
        QTest::newRow("Edit Akun") << "AkunPage" << QStringList{"Nama", "Phone", "Alamat", "Slogan"}
                                   << QString() << "app/v1/toko/update";
    }
    void enterWalksTheFieldsThenSaves() {
        QFETCH(QString, screen);
        QFETCH(QStringList, walk);
        QFETCH(QString, typed);
        QFETCH(QString, endpoint);
        QWidget* page = open(screen);
        for (const QString& name : walk) {
            QTRY_COMPARE(focusName(), name);
            // A reply the last test left on its way lands before the record is cleared.
            QTRY_VERIFY(TestSupport::repliesTaken());
            QVERIFY(backend->requestsTo(endpoint).isEmpty());
            if (!typed.isEmpty()) {
                QTest::keyClicks(QApplication::focusWidget(), typed);
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        QTRY_COMPARE(backend->requestsTo(endpoint).size(), 1);
        Q_UNUSED(page);
    }

    // Enter in the last field of an empty form shows the messages and sends nothing.
    void enterOnAnEmptyFormValidates() {
        QWidget* page = open("AkunkasiraddPage");
        TextField* last = fieldNamed(page, "Konfirmasi Password");
        last->edit()->setFocus();
        QTRY_COMPARE(focusName(), QStringLiteral("Konfirmasi Password"));
        QTest::keyClick(last->edit(), Qt::Key_Enter);
        QCOMPARE(fieldNamed(page, "Nama")->error(), QStringLiteral("Nama Harus Diisi"));
        QCOMPARE(last->error(), QStringLiteral("Konfirmasi Password Harus Diisi"));
        QVERIFY(backend->requestsTo("app/v1/akunkasir/store").isEmpty());
    }

    // A message goes as soon as its field holds a passing text; emptying the
    // field again does not bring it back before the next submit.
    void requiredMessageGoesWhenFilled() {
        QWidget* page = open("AkunkasiraddPage");
        QTest::mouseClick(page->findChild<QPushButton*>("simpan"), Qt::LeftButton);
        TextField* nama = fieldNamed(page, "Nama");
        TextField* phone = fieldNamed(page, "Phone");
        QCOMPARE(nama->error(), QStringLiteral("Nama Harus Diisi"));
        QTest::keyClicks(nama->edit(), "A");
        QCOMPARE(nama->error(), QString());
        QCOMPARE(phone->error(), QStringLiteral("Phone Harus Diisi"));  // untouched
        QTest::keyClick(nama->edit(), Qt::Key_Backspace);
        QCOMPARE(nama->error(), QString());
        QTest::mouseClick(page->findChild<QPushButton*>("simpan"), Qt::LeftButton);
        QCOMPARE(nama->error(), QStringLiteral("Nama Harus Diisi"));
    }

    // Tab never stops on a read-only field or on a scroll area, which shows no
    // mark of focus; it does reach every field that takes typing and "Simpan".
    void tabSkipsReadOnlyFieldsAndScrollAreas() {
        QWidget* page = open("AkunkasireditPage", {{"id_kasir", firstCashierId(*backend)}});
        TextField* email = fieldNamed(page, "Email");
        QTRY_VERIFY(!email->text().isEmpty());
        QTRY_COMPARE(focusName(), QStringLiteral("Nama"));
        QStringList stops;
        for (int i = 0; i < 12; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus);
            QVERIFY2(!qobject_cast<QAbstractScrollArea*>(focus), qPrintable(focus->objectName()));
            auto* edit = qobject_cast<QLineEdit*>(focus);
            QVERIFY2(!edit || !edit->isReadOnly(), qPrintable(focusName()));
            stops << focusName();
        }
        for (const char* name : {"Nama", "Phone", "Alamat", "simpan"}) {
            QVERIFY2(stops.contains(name), qPrintable(stops.join(", ")));
        }
        QVERIFY(!stops.contains("Email"));
    }

    // Enter, Return and Space press the alert's focused button, whichever it is.
    void alertKeysPressTheFocusedButton_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("backtabs");
        QTest::addColumn<QString>("pressed");
        for (const auto& [name, key] :
             {std::pair{"Return", Qt::Key_Return}, std::pair{"Enter", Qt::Key_Enter},
              std::pair{"Space", Qt::Key_Space}}) {
            QTest::addRow("%s on the main one", name) << int(key) << 0 << "OK";
            QTest::addRow("%s on the first", name) << int(key) << 1 << "BATAL";
        }
    }
    void alertKeysPressTheFocusedButton() {
        QFETCH(int, key);
        QFETCH(int, backtabs);
        QFETCH(QString, pressed);
        QWidget* page = open("AkunkasiraddPage");
        QStringList presses;
        auto* alert = AlertDialog::show(
            page, AlertDialog::Kind::Info, "Belum Memiliki Akun Kasir ?",
            "Daftar Akun Kasir di Toko",
            {AlertDialog::Button::closing("BATAL", Theme::grey(), [&] { presses << "BATAL"; }),
             AlertDialog::Button::closing("OK", Theme::primary(), [&] { presses << "OK"; })});
        QTRY_COMPARE(QApplication::focusWidget(), pushButtonIn(alert, "OK"));
        for (int i = 0; i < backtabs; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        }
        QCOMPARE(QApplication::focusWidget(), pushButtonIn(alert, pressed));
        QVERIFY(presses.isEmpty());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QTRY_COMPARE(presses, QStringList{pressed});
        QVERIFY(!alert->isOpen());
    }

    // An alert opens on its default button, which Enter presses: the main one
    // (the last that does not only cancel), or the first for an alert that asks
    // before a step not taken back; a single button, or only cancelling ones,
    // are their own default.
    void alertsOpenOnTheirDefault_data() {
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<bool>("cautious");
        QTest::addColumn<QString>("focused");
        QTest::newRow("Batal, OK") << QStringList{"Batal", "OK"} << false << "OK";
        QTest::newRow("NANTI, LIHAT") << QStringList{"NANTI", "LIHAT"} << false << "LIHAT";
        QTest::newRow("two main ones") << QStringList{"Daftar QRIS", "OK"} << false << "OK";
        QTest::newRow("main first, cancel last")
            << QStringList{"Lanjut", "Batal"} << false << "Lanjut";
        QTest::newRow("one button") << QStringList{"OK"} << false << "OK";
        QTest::newRow("only cancelling") << QStringList{"TUTUP"} << false << "TUTUP";
        QTest::newRow("a delete asks first") << QStringList{"Batal", "Hapus"} << true << "Batal";
        QTest::newRow("a sign-out asks first")
            << QStringList{"Kembali", "Login Toko"} << true << "Kembali";
    }
    void alertsOpenOnTheirDefault() {
        QFETCH(QStringList, labels);
        QFETCH(bool, cautious);
        QFETCH(QString, focused);
        QWidget* page = open("AkunkasiraddPage");
        QStringList presses;
        QList<AlertDialog::Button> buttons;
        for (const QString& label : labels) {
            buttons << AlertDialog::Button::closing(label, Theme::primary(),
                                                    [&presses, label] { presses << label; });
        }
        auto* alert =
            AlertDialog::show(page, AlertDialog::Kind::None, "Judul", "Teks", buttons,
                              cautious ? AlertDialog::Default::First : AlertDialog::Default::Main);
        QTRY_COMPARE(QApplication::focusWidget(), pushButtonIn(alert, focused));
        QCOMPARE(alert->defaultButton(), pushButtonIn(alert, focused));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(presses, QStringList{focused});
    }

    // The change alert of the cash pad opens on "OK": the amount, Enter for the
    // change, and Enter again sells (it once cancelled the sale).
    void changeAlertEnterThenEnterSells() {
        const qint64 sum = addToCart();
        QVERIFY(sum > 0);
        backend->clearRequests();
        auto* pad = qobject_cast<PapannomorPage*>(
            open("PapannomorPage",
                 {{"diskon", 0}, {"pajak", 0}, {"total", sum}, {"jenis_pembayaran", 1}}));
        QVERIFY(pad);
        QTRY_VERIFY(pad->lines()->state() != PadLines::State::NotRead);
        QTRY_VERIFY(pad->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClicks(QApplication::focusWidget(), QString::number(sum + 5000));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(pad->changeAlert());
        QTRY_COMPARE(QApplication::focusWidget(), pad->changeAlert()->button("OK"));
        screenshot(app.get(), "keyboard_change_alert");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(backend->requestsTo("app/v1/transaksikasir/tunaistore").size(), 1);
        QCOMPARE(
            backend->requestsTo("app/v1/transaksikasir/tunaistore").first().fieldValue("kembalian"),
            QStringLiteral("5000"));
        QTRY_COMPARE(Pages::nameOf(nav->topScreen()), QStringLiteral("struk"));
        QTRY_VERIFY(repliesTaken());
    }

    // One rule for every focused button: Enter, Return and Space press it,
    // those that take only Space by themselves included (the side menu's
    // entries, in the panel and in the drawer, the menu button, the lists'
    // round "+", the PPOB margins).
    void enterPressesTheFocusedButton_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("opens");
        const QList<std::pair<const char*, QString>> buttons{
            {"menu entry Kasir in the panel", "KasirPage"},
            {"menu entry Kategori in the drawer", "KategoriPage"},
            {"round + of Kategori", "KategoriaddPage"},
            {"PPOB margin", "PapannomormarginppobPage"}};
        for (const auto& [button, opens] : buttons) {
            for (const auto& [name, key] :
                 {std::pair{"Return", Qt::Key_Return}, std::pair{"Enter", Qt::Key_Enter},
                  std::pair{"Space", Qt::Key_Space}}) {
                QTest::addRow("%s, %s", button, name) << button << int(key) << opens;
            }
        }
    }
    void enterPressesTheFocusedButton() {
        QFETCH(QString, button);
        QFETCH(int, key);
        QFETCH(QString, opens);
        const bool panel = button.contains("panel");
        app->resize(panel ? 1400 : 1000, 760);
        const auto restore = qScopeGuard([this] { app->resize(1000, 760); });
        QPointer<QAbstractButton> target;
        const auto menuEntry = [](QWidget* menu, const QString& label) -> QAbstractButton* {
            for (auto* entry : menu->findChildren<MenuEntry*>()) {
                if (entry->accessibleName() == label && entry->isVisible()) {
                    return entry;
                }
            }
            return nullptr;
        };
        if (button.startsWith("menu entry Kasir")) {
            QWidget* page = open("KategoriPage");
            QTRY_VERIFY((target = menuEntry(page, "Kasir")));
        } else if (button.startsWith("menu entry Kategori")) {
            QWidget* page = open("BarangPage");
            auto* menuButton = page->findChild<QToolButton*>("menuButton");
            QTRY_VERIFY(menuButton->isVisible());
            menuButton->setFocus(Qt::TabFocusReason);
            QTest::keyClick(menuButton, Qt::Key(key));
            QTRY_VERIFY(qobject_cast<DrawerOverlay*>(nav->top()));
            QTRY_VERIFY((target = menuEntry(nav->top(), "Kategori")));
        } else if (button.startsWith("round +")) {
            auto* page = qobject_cast<KategoriPage*>(open("KategoriPage"));
            target = page->list()->addButton();
        } else {
            QWidget* page = open("MarginppobPage");
            target = page->findChild<QPushButton*>("margin_ppob_pulsa");
        }
        QVERIFY(target);
        QTRY_VERIFY(repliesTaken());
        target->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), target.data());
        QVERIFY(Pages::nameOf(nav->topScreen()) != opens);
        QTest::keyClick(target, Qt::Key(key));
        QTRY_COMPARE(Pages::nameOf(nav->topScreen()), opens);
        QTRY_VERIFY(repliesTaken());
    }

    // A refused form puts the keyboard where its first message asks for
    // something: the first field refused, or, for a field filled otherwise
    // (a date from the picker), the control that fills it.
    void refusedFormFocusesItsFirstRefusedField_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("filled");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("focused");
        QTest::newRow("empty form") << "AkunkasiraddPage" << QStringList() << "simpan"
                                    << "Nama";
        QTest::newRow("a field in the middle")
            << "AkunkasiraddPage" << QStringList{"Nama", "Phone", "Alamat"} << "simpan"
            << "Email";
        QTest::newRow("the last field") << "LogintokoPage" << QStringList{"email"} << "Login"
                                        << "password";
        QTest::newRow("a drop-down") << "KasbonaddPage" << QStringList{"Nominal"} << "simpan"
                                     << "Pelanggan";
        QTest::newRow("PIN boxes")
            << "RegistrasipinppobPage" << QStringList{"pin1", "pin2"} << "BUAT"
            << "pin3";
    }
    void refusedFormFocusesItsFirstRefusedField() {
        QFETCH(QString, screen);
        QFETCH(QStringList, filled);
        QFETCH(QString, button);
        QFETCH(QString, focused);
        QWidget* page = open(screen);
        QTRY_VERIFY(page->isAncestorOf(QApplication::focusWidget()));
        QTRY_VERIFY(repliesTaken());
        for (const QString& name : filled) {
            QPointer<QWidget> input;
            QTRY_VERIFY((input = inputNamed(page, name)));
            input->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(input, name.startsWith("pin") ? "1" : "12");
        }
        QPushButton* submit = page->findChild<QPushButton*>(button);
        if (!submit) {
            submit = pushButtonIn(page, button);
        }
        QVERIFY(submit);
        submit->setFocus(Qt::TabFocusReason);
        QTest::mouseClick(submit, Qt::LeftButton);
        QTRY_COMPARE(focusName(), focused);
        QCOMPARE(nav->topScreen(), page);  // refused: nothing was sent, nothing opened
    }

    // The cart's store-credit form, refused by "Pembayaran": the keyboard goes
    // to the customer's drop-down while none is chosen, else to "Keterangan".
    void refusedCreditFocusesItsFirstRefusedField() {
        QVERIFY(addToCart() > 0);
        auto* host = new QWidget;
        nav->pushAndRemoveAll(host);
        auto* cart = qobject_cast<KeranjangPage*>(Pages::create("KeranjangPage"));
        (new EndDrawer(cart))->open(host);
        QTRY_VERIFY(!cart->lines().isEmpty());
        QTRY_VERIFY(!cart->pelangganField()->choices().isEmpty());
        QTRY_VERIFY(repliesTaken());
        cart->kasbonBox()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(cart->kasbonBox(), Qt::Key_Space);
        QVERIFY(cart->kasbonBox()->isChecked());
        cart->pelangganField()->setValue(QString());
        QTest::mouseClick(cart->pembayaranButton(), Qt::LeftButton);
        QTRY_COMPARE(QApplication::focusWidget(),
                     static_cast<QWidget*>(cart->pelangganField()->box()));
        cart->pelangganField()->setValue(cart->pelangganField()->choices().first().value);
        QTest::mouseClick(cart->pembayaranButton(), Qt::LeftButton);
        QTRY_COMPARE(QApplication::focusWidget(),
                     static_cast<QWidget*>(cart->keteranganField()->edit()));
        QVERIFY(!cart->sheet());  // refused: no payment offered
        nav->pushAndRemoveAll(new QWidget);
        QTRY_VERIFY(repliesTaken());
        emptyCart();
    }

    // A refused field filled by other means than typing (read-only, as a date
    // from the picker) sends the keyboard to the control after it, which
    // fills it; a field of the form that passes is no stop on the way.
    void refusedReadOnlyFieldFocusesTheControlAfterIt() {
        auto* screen = new QWidget;
        auto* column = new QVBoxLayout(screen);
        auto* nama = new TextField("Nama");
        auto* tanggal = new TextField("Tanggal");
        tanggal->setReadOnly(true);
        auto* pilih = new QPushButton("Pilih Tanggal");
        auto* simpan = new QPushButton("Simpan");
        for (QWidget* w : std::initializer_list<QWidget*>{nama, tanggal, pilih, simpan}) {
            column->addWidget(w);
        }
        Form form;
        form.add(nama, Form::required("Nama"));
        form.add(tanggal, Form::required("Tanggal"));
        nav->pushAndRemoveAll(screen);
        simpan->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(simpan->hasFocus());
        QVERIFY(!form.validate());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(nama->edit()));
        nama->setText("Warung");
        simpan->setFocus(Qt::TabFocusReason);
        QVERIFY(!form.validate());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(pilih));
        tanggal->setText("01/06/2026");
        simpan->setFocus(Qt::TabFocusReason);
        QVERIFY(form.validate());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(simpan));  // passed: stays
    }

    // The focus changes only pixels at the button's edge: nothing crosses the label.
    void focusMarkStaysAtTheEdge_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("form button") << "form";
        QTest::newRow("grey alert button") << "alert";
        QTest::newRow("text link") << "link";
    }
    void focusMarkStaysAtTheEdge() {
        QFETCH(QString, kind);
        QWidget* page = open("AkunkasiraddPage");
        QPushButton* button = nullptr;
        if (kind == "form") {
            button = page->findChild<QPushButton*>("simpan");
        } else if (kind == "alert") {
            auto* alert = AlertDialog::show(page, AlertDialog::Kind::None, "Judul", "Teks",
                                            {AlertDialog::Button::closing("BATAL", Theme::grey()),
                                             AlertDialog::Button::closing("OK", Theme::primary())});
            button = pushButtonIn(alert, "BATAL");
        } else {
            button = Buttons::link("Lupa password ?");
            button->setParent(page->findChild<QWidget*>("formColumn"));
            button->move(0, 0);
            button->show();
        }
        QVERIFY(button);
        QTRY_VERIFY(button->isVisible() && button->width() > 40);
        if (auto* alert = qobject_cast<AlertDialog*>(nav->top())) {
            // The alert's slide-in has ended.
            QTRY_VERIFY(alert->findChild<QPropertyAnimation*>() &&
                        alert->findChild<QPropertyAnimation*>()->state() ==
                            QAbstractAnimation::Stopped);
        }
        button->clearFocus();
        QTRY_VERIFY(!button->hasFocus());
        const QImage plain = button->grab().toImage();
        button->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(button->hasFocus());
        const QImage focused = button->grab().toImage();
        QCOMPARE(focused.size(), plain.size());
        const qreal dpr = focused.devicePixelRatio();
        // Where the label stands, with a pixel of room around its glyphs.
        const QFontMetrics metrics(button->font());
        const QRect label = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter,
                                                metrics.size(0, button->text()), button->rect())
                                .adjusted(-1, -1, 1, 1);
        const int edge = qCeil(3 * dpr);
        int changed = 0;
        bool top = false;
        bool bottom = false;
        for (int y = 0; y < focused.height(); ++y) {
            for (int x = 0; x < focused.width(); ++x) {
                if (focused.pixel(x, y) == plain.pixel(x, y)) {
                    continue;
                }
                ++changed;
                top = top || y < edge;
                bottom = bottom || y >= focused.height() - edge;
                QVERIFY2(
                    !label.contains(QPoint(int(x / dpr), int(y / dpr))),
                    qPrintable(QStringLiteral("pixel %1,%2 of the label changed").arg(x).arg(y)));
            }
        }
        QVERIFY2(top && bottom, "the mark does not go around the button");
        QVERIFY2(changed > 0, "the focus shows no mark");
    }

    // Every form screen and every alert that holds a form opens with the focus
    // on its first field, and Enter in its last field presses its main button
    // once, a drop-down as the last field included. Read-only fields (a
    // verified e-mail, a due date set by the picker) are no stops.
    void formsOpenOnTheFirstFieldAndEnterInTheLastSubmits_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QVariantMap>("args");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("button");
        const QString category = QString::number(
            backend->categories(LocalBackend::kHeadOfficeStoreId).first().value("id").toInt());
        const QString product = QString::number(
            backend->products(LocalBackend::kHeadOfficeStoreId).first().value("id").toInt());
        const QString tax =
            QString::number(backend->adjustments("pajak", LocalBackend::kHeadOfficeStoreId)
                                .first()
                                .value("id")
                                .toInt());
        const auto row = [](const char* name, const QString& screen, const QVariantMap& args,
                            const QString& first, const QString& last, const QString& button) {
            QTest::newRow(name) << screen << args << first << last << button;
        };
        row("Login Toko", "LogintokoPage", {}, "email", "password", "Login");
        row("Login Kasir", "LoginkasirPage", {}, "email", "password", "Login");
        row("Lupa Password", "LupapasswordtokoPage", {}, "email", "email", "Reset Password");
        row("Verifikasi Email", "VerifikasiemailaddPage", {}, "email", "email", "Kirim");
        row("PIN of the e-mail", "VerifikasiemailverifikasiPage", {{"email", "pin@warung.id"}},
            "pin", "pin", "Verifikasi");
        row("Daftar Toko", "DaftartokoPage", {}, "nama", "konfirmasi", "Daftar");
        row("Daftar Cabang", "DaftarcabangPage", {}, "nama", "konfirmasi", "Daftar");
        row("Edit Akun", "AkunPage", {}, "Nama", "Slogan", "Simpan");
        row("Tambah Akun Kasir", "AkunkasiraddPage", {}, "Nama", "Konfirmasi Password", "Simpan");
        row("Edit Akun Kasir", "AkunkasireditPage", {{"id_kasir", firstCashierId(*backend)}},
            "Nama", "Alamat", "Simpan");
        row("Tambah Kategori", "KategoriaddPage", {}, "Nama Kategori", "Nama Kategori", "Simpan");
        row("Edit Kategori", "KategorieditPage", {{"id_kategori", category}}, "Nama Kategori",
            "Nama Kategori", "Simpan");
        row("Tambah Barang", "BarangaddPage", {}, "Nama Barang*", "kategori", "Simpan");
        row("Edit Barang", "BarangeditPage", {{"id_barang", product}}, "Nama Barang*",
            "Satuan (kg,gram,liter,pcs) d.l.l", "Simpan");
        row("Import Barang", "BarangimportPage", {}, "Kategori", "Kategori", "Import Barang");
        row("Tambah Diskon", "DiskonaddPage", {}, "Nama", "jenis", "Simpan");
        row("Edit Pajak", "PajakeditPage", {{"id_pajak", tax}}, "Nama", "jenis", "Simpan");
        row("Tambah Pelanggan", "PelangganaddPage", {}, "Nama Pelanggan", "Phone", "Simpan");
        row("Edit Supplier", "SuppliereditPage", {{"id_supplier", "1"}}, "Nama", "Keterangan",
            "Simpan");
        row("Tambah Hutang", "HutangaddPage", {}, "Nominal", "Keterangan", "Simpan");
        row("Edit Kasbon", "KasboneditPage", {{"id_kasbon", "1"}}, "Nominal", "Status", "Simpan");
        row("Kartu EDC", "EdcbankPage",
            {{"diskon", 0}, {"pajak", 0}, {"total", 15000}, {"jenis_pembayaran", 1}}, "bank",
            "Approval Code", "Lanjut");
        row("Cek Tagihan", "CektagihanppobPage", {{"buyer_sku_code", "pln"}}, "Nomor Pelanggan",
            "Nomor Pelanggan", "Cek Tagihan");
        row("Registrasi PIN", "RegistrasipinppobPage", {}, "pin1", "pin6", "BUAT");
        row("Verifikasi PIN", "VerifikasipinppobPage", {}, "pin1", "pin6", "VERIFIKASI");
        row("Penambahan Stok alert", "stock alert", {}, "Jumlah", "Jumlah", "Simpan");
    }
    void formsOpenOnTheFirstFieldAndEnterInTheLastSubmits() {
        QFETCH(QString, screen);
        QFETCH(QVariantMap, args);
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, button);
        QWidget* entry = nullptr;
        if (screen == QLatin1String("stock alert")) {
            auto* stock = qobject_cast<PenambahanstokPage*>(open("PenambahanstokPage"));
            QTRY_VERIFY(stock->list()->model()->rowCount() > 0);
            stock->list()->listView()->setFocus();
            QTRY_VERIFY(stock->list()->listView()->currentIndex().isValid());
            QTest::keyClick(stock->list()->listView(), Qt::Key_Return);
            QTRY_VERIFY(qobject_cast<AlertDialog*>(nav->top()));
            entry = nav->top();
        } else {
            entry = open(screen, args);
        }
        QTRY_COMPARE(focusName(), first);
        QVERIFY(entry->isAncestorOf(QApplication::focusWidget()));
        QPointer<QWidget> input;
        QTRY_VERIFY((input = inputNamed(entry, last)));
        QPushButton* main = pushButtonIn(entry, button);
        QVERIFY(main);
        const QSignalSpy presses(main, &QPushButton::clicked);
        input->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), input.data());
        QTest::keyClick(input, Qt::Key_Return);
        QTRY_COMPARE(presses.count(), 1);
    }

    // A row deleted from the keyboard alone: Enter in the search moves to the
    // first row, Down to the next, the Menu key lists the row's actions by
    // name, and "Hapus" asks first; only the confirmed row goes.
    void rowDeletedFromTheKeyboard() {
        auto* page = qobject_cast<KategoriPage*>(open("KategoriPage"));
        PagedListView* list = page->list();
        QTRY_VERIFY(list->model()->rowCount() > 2);
        list->searchField()->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(list->searchField()));
        QTest::keyClick(list->searchField(), Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(list->listView()));
        QTest::keyClick(list->listView(), Qt::Key_Down);
        QCOMPARE(list->listView()->currentIndex().row(), 1);
        const QString name = list->model()->index(1, 0).data().toString().section('\n', 0, 0);
        const QString id = idOfCategory(name);
        QVERIFY(!id.isEmpty());

        QTest::keyClick(list->listView(), Qt::Key_Menu);
        RowKeys* keys = RowKeys::of(list->listView());
        QVERIFY(keys);
        QMenu* menu = keys->menu();
        QVERIFY(menu);
        QTRY_VERIFY(menu->isVisible());
        QStringList names;
        for (QAction* a : menu->actions()) {
            names << a->text();
        }
        QCOMPARE(names, QStringList({"Edit", "Hapus"}));
        // The menu is a window of its own: drawn over the window's picture where it stands.
        {
            const QString path = screenshot(app.get(), "keyboard_row_actions");
            QPixmap shot(path);
            QPainter painter(&shot);
            painter.drawPixmap(app->mapFromGlobal(menu->pos()), menu->grab());
            painter.end();
            shot.save(path);
        }
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
        afterMenu(menu);
        QTRY_VERIFY(qobject_cast<AlertDialog*>(nav->top()));
        auto* ask = qobject_cast<AlertDialog*>(nav->top());
        QCOMPARE(ask->title(), QStringLiteral("Hapus Data Ini"));
        QVERIFY(backend->requestsTo("app/v1/kategori/destroy").isEmpty());
        QTRY_VERIFY(ask->isAncestorOf(QApplication::focusWidget()));
        // To the button that deletes, and Enter.
        for (int i = 0;
             i < 4 && qobject_cast<QPushButton*>(QApplication::focusWidget()) &&
             isCancellingLabel(static_cast<QPushButton*>(QApplication::focusWidget())->text());
             ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(backend->requestsTo("app/v1/kategori/destroy").size(), 1);
        QCOMPARE(backend->requestsTo("app/v1/kategori/destroy").first().fieldValue("id_kategori"),
                 id);
        QTRY_VERIFY(idOfCategory(name).isEmpty());
    }

    // One mechanism in every list: Enter or Space on the focused row is its
    // tap, and the Menu key, Shift+F10 or a right click lists the row's actions
    // by name (a radio's choice first); a list whose rows have none opens no menu.
    void rowKeysInEveryList_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("opens");
        QTest::addColumn<QStringList>("actions");
        QTest::newRow("products, Enter") << "BarangPage" << int(Qt::Key_Return)
                                         << "BarangdetailPage" << QStringList{"Edit", "Hapus"};
        QTest::newRow("customers, Space") << "PelangganPage" << int(Qt::Key_Space)
                                          << "PelanggandetailPage" << QStringList{"Edit", "Hapus"};
        QTest::newRow("discounts, no tap")
            << "DiskonPage" << int(Qt::Key_Return) << "" << QStringList{"Pilih", "Edit", "Hapus"};
        QTest::newRow("PPOB sales") << "TransaksippobPage" << int(Qt::Key_Enter) << "strukppob"
                                    << QStringList{"Salin REF ID"};
        QTest::newRow("stores of the report, no actions")
            << "LaporankeuangankasirdaftarPage" << int(Qt::Key_Return) << "LaporankeuangankasirPage"
            << QStringList();
    }
    void rowKeysInEveryList() {
        QFETCH(QString, screen);
        QFETCH(int, key);
        QFETCH(QString, opens);
        QFETCH(QStringList, actions);
        QWidget* page = open(screen);
        QAbstractItemView* view = nullptr;
        for (auto* v : page->findChildren<QAbstractItemView*>()) {
            if (RowKeys::of(v)) {
                view = v;
            }
        }
        QVERIFY(view);
        QTRY_VERIFY(view->model()->rowCount() > 0);
        QTRY_VERIFY(repliesTaken());  // the rows' own reads too (a store known later)
        view->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(view->currentIndex().isValid());
        RowKeys* keys = RowKeys::of(view);
        // The menu: by the keyboard's two keys and by a right click.
        const QRect first = view->visualRect(view->model()->index(0, 0));
        const QList<std::function<void()>> openers{
            [&] { QTest::keyClick(view, Qt::Key_Menu); },
            [&] { QTest::keyClick(view, Qt::Key_F10, Qt::ShiftModifier); },
            [&] {
                QContextMenuEvent click(QContextMenuEvent::Mouse, first.center(),
                                        view->viewport()->mapToGlobal(first.center()));
                QApplication::sendEvent(view->viewport(), &click);
            }};
        for (const auto& openMenu : openers) {
            openMenu();
            if (actions.isEmpty()) {
                QVERIFY(!keys->menu() || !keys->menu()->isVisible());
                continue;
            }
            QTRY_VERIFY(keys->menu() && keys->menu()->isVisible());
            QStringList names;
            for (QAction* a : keys->menu()->actions()) {
                names << a->text();
            }
            QCOMPARE(names, actions);
            QTest::keyClick(keys->menu(), Qt::Key_Escape);
            afterMenu(keys->menu());
            view->setFocus(Qt::TabFocusReason);
            QCOMPARE(nav->topScreen(), page);  // Escape closed the menu, not the screen
        }
        view->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), view);
        QTest::keyClick(view, Qt::Key(key));
        if (opens.isEmpty()) {
            QCOMPARE(nav->topScreen(), page);
        } else {
            QTRY_COMPARE(Pages::nameOf(nav->topScreen()), opens);
        }
    }

    // A list reads out as its screen, not as its search hint; the search
    // field's icon and clear button say what they are.
    void listsNamedAsTheirScreens_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("name");
        QTest::newRow("customers") << "PelangganPage"
                                   << "Daftar Pelanggan";
        QTest::newRow("categories") << "KategoriPage"
                                    << "Daftar Kategori";
        QTest::newRow("the store's sales") << "TransaksikasirtokoPage"
                                           << "";
        QTest::newRow("the cashier's grid") << "KasirhomePage"
                                            << "Daftar Barang";
    }
    void listsNamedAsTheirScreens() {
        QFETCH(QString, screen);
        QFETCH(QString, name);
        QWidget* page = open(screen);
        settle(app.get());
        const QList<PagedListView*> lists = page->findChildren<PagedListView*>();
        QVERIFY(!lists.isEmpty());
        for (PagedListView* list : lists) {
            if (!list->isVisible()) {
                continue;
            }
            const QString listName = list->listView()->accessibleName();
            if (!name.isEmpty()) {
                QCOMPARE(listName, name);
            }
            QVERIFY2(listName.startsWith(QLatin1String("Daftar ")), qPrintable(listName));
            if (QLineEdit* field = list->searchField()) {
                QVERIFY(listName != field->placeholderText());
                field->setText(QStringLiteral("x"));  // the clear button shows
                QStringList named;
                for (QToolButton* b : field->findChildren<QToolButton*>()) {
                    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(b);
                    QVERIFY(a);
                    named << a->text(QAccessible::Name);
                }
                named.sort();
                QCOMPARE(named, (QStringList{"Cari", "Hapus Pencarian"}));
                field->clear();
            }
        }
    }

    // The number pad takes the keyboard by pressing its own keys: digits of the
    // main row and the keypad, Backspace for "Hapus", Enter for "Selesai",
    // wherever the focus is on its screen. A disabled key refuses them as it
    // refuses a tap; a held Enter is one done; an overlay above keeps its keys.
    void numPadTakesTheKeyboard() {
        auto* screen = new QWidget;
        auto* column = new QVBoxLayout(screen);
        auto* amount = new QLineEdit;
        amount->setReadOnly(true);
        amount->setFocusPolicy(Qt::NoFocus);
        int deletes = 0;
        int dones = 0;
        auto* pad = new NumPad(
            75, Theme::primary(), Theme::deepOrange(), amount,
            [&] {
                ++deletes;
                amount->setText(amount->text().chopped(amount->text().isEmpty() ? 0 : 1));
            },
            [&] { ++dones; });
        auto* other = new QPushButton("Lain");
        column->addWidget(amount);
        column->addWidget(pad);
        column->addWidget(other);
        nav->pushAndRemoveAll(screen);
        QTRY_VERIFY(pad->isVisible());
        screen->setFocus();
        QTRY_VERIFY(screen->hasFocus());

        QTest::keyClicks(screen, "0120");
        QTest::keyClick(screen, Qt::Key_5, Qt::KeypadModifier);
        QCOMPARE(amount->text(), QStringLiteral("01205"));
        QTest::keyClick(screen, Qt::Key_Backspace);
        QCOMPARE(amount->text(), QStringLiteral("0120"));
        QCOMPARE(deletes, 1);
        // From a key of the pad or another button of the screen alike; Enter on
        // a focused digit key is still done.
        pad->digitKey(3)->setFocus();
        QTest::keyClick(pad->digitKey(3), Qt::Key_9);
        other->setFocus();
        QTest::keyClick(other, Qt::Key_Enter, Qt::KeypadModifier);
        pad->digitKey(3)->setFocus();
        QTest::keyClick(pad->digitKey(3), Qt::Key_Return);
        QCOMPARE(amount->text(), QStringLiteral("01209"));
        QCOMPARE(dones, 2);
        // Held down, Enter is done once: its repeats do nothing.
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(screen, &down);
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"),
                         true);
        QApplication::sendEvent(screen, &repeat);
        QCOMPARE(dones, 3);
        // A disabled key refuses the keyboard as it refuses a tap.
        pad->digitKey(4)->setEnabled(false);
        pad->doneKey()->setEnabled(false);
        QTest::keyClick(screen, Qt::Key_4);
        QTest::keyClick(screen, Qt::Key_Return);
        QCOMPARE(amount->text(), QStringLiteral("01209"));
        QCOMPARE(dones, 3);
        pad->digitKey(4)->setEnabled(true);
        pad->doneKey()->setEnabled(true);
        // Shortcuts with modifiers are not digits.
        QTest::keyClick(screen, Qt::Key_1, Qt::ControlModifier);
        QCOMPARE(amount->text(), QStringLiteral("01209"));
        // An alert above the pad keeps its keys.
        auto* alert = AlertDialog::show(screen, AlertDialog::Kind::None, "KEMBALIAN", "0",
                                        {AlertDialog::Button::closing("Batal", Theme::grey()),
                                         AlertDialog::Button::keeping("OK", Theme::primary(), {})});
        QTRY_VERIFY(alert->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClicks(QApplication::focusWidget(), "77");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        QCOMPARE(amount->text(), QStringLiteral("01209"));
        QCOMPARE(deletes, 1);
        alert->close();
        nav->pushAndRemoveAll(new QWidget);
        QTRY_VERIFY(repliesTaken());
    }

    // The PIN boxes from the keyboard alone: digits (keypad too) fill them in
    // order from the first, Backspace in the empty box after them empties the
    // last filled one, and the sixth digit moves on to the main button, where
    // Enter sends the PIN as typed.
    void pinBoxesTakeTheKeyboard() {
        auto* page = qobject_cast<RegistrasipinppobPage*>(open("RegistrasipinppobPage"));
        QVERIFY(page);
        PinRow* pins = page->findChild<PinRow*>();
        QVERIFY(pins);
        QTRY_COMPARE(focusName(), QStringLiteral("pin1"));
        // Each key to the widget that has the focus then, as a keyboard's.
        const auto type = [](const QString& keys) {
            for (const QChar key : keys) {
                QTest::keyClicks(QApplication::focusWidget(), QString(key));
            }
        };
        type("12");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_3, Qt::KeypadModifier);
        QCOMPARE(pins->pin(), QStringLiteral("123"));
        QCOMPARE(focusName(), QStringLiteral("pin4"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        QCOMPARE(pins->pin(), QStringLiteral("12"));
        QCOMPARE(focusName(), QStringLiteral("pin3"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        QCOMPARE(pins->pin(), QStringLiteral("1"));
        QCOMPARE(focusName(), QStringLiteral("pin2"));
        type("2x");  // no digit: nothing
        QCOMPARE(pins->pin(), QStringLiteral("12"));
        type("8456");
        QCOMPARE(pins->pin(), QStringLiteral("128456"));
        QCOMPARE(focusName(), QStringLiteral("BUAT"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(backend->requestsTo("app/v1/toko/updatepinppob").size(), 1);
        QCOMPARE(backend->requestsTo("app/v1/toko/updatepinppob").first().fieldValue("pin_ppob"),
                 QStringLiteral("128456"));
        QTRY_VERIFY(repliesTaken());
    }
};

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
