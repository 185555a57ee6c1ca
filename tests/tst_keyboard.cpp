// Working the forms and alerts from the keyboard, through the real screens:
// the first field focused on opening, Enter from field to field and then on the
// main button, Tab stops, validation messages that go once their field is
// filled, Enter and Space on an alert's focused button, and a focus mark that
// stays clear of a button's label.

#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QStyle>
#include <QTest>

#include "app/my_app.h"
#include "pages/page_registry.h"
#include "test_support.h"
#include "widgets/alert_dialog.h"
#include "widgets/buttons.h"
#include "widgets/form.h"
#include "widgets/form_layout.h"
#include "widgets/navigator.h"
#include "widgets/theme.h"

using namespace TestSupport;
using localbackend::LocalBackend;

namespace {

TextField* fieldNamed(QWidget* page, const QString& name) {
    return page->findChild<TextField*>(name);
}

QString focusName() {
    QWidget* focus = QApplication::focusWidget();
    for (QWidget* w = focus; w; w = w->parentWidget()) {
        if (auto* field = qobject_cast<TextField*>(w)) {
            return field->objectName();
        }
    }
    return focus ? focus->objectName() : QStringLiteral("<none>");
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

}  // namespace

class TestKeyboard : public QObject {
    Q_OBJECT
    std::unique_ptr<LocalBackend> backend;
    std::unique_ptr<MyApp> app;
    Navigator* nav = nullptr;

    QWidget* open(const QString& screen, const Pages::Args& args = {}) {
        QWidget* page = Pages::create(screen, args);
        nav->pushAndRemoveAll(page);
        return page;
    }

private slots:
    void initTestCase() {
        prepareApplication();
        backend = startBackend();
        clearSession();
        signIn(Role::Owner);
        app = openWindow(1000, 760);
        nav = app->navigator();
        app->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(app.get()));
    }
    void init() { backend->clearRequests(); }
    void cleanup() { nav->pushAndRemoveAll(new QWidget); }
    void cleanupTestCase() {
        app.reset();
        clearSession();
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
            QTRY_VERIFY_WITH_TIMEOUT(TestSupport::repliesTaken(), 60000);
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
        QTest::addColumn<int>("tabs");
        QTest::addColumn<QString>("pressed");
        for (const auto& [name, key] :
             {std::pair{"Return", Qt::Key_Return}, std::pair{"Enter", Qt::Key_Enter},
              std::pair{"Space", Qt::Key_Space}}) {
            QTest::addRow("%s on the first", name) << int(key) << 0 << "BATAL";
            QTest::addRow("%s on the second", name) << int(key) << 1 << "OK";
        }
    }
    void alertKeysPressTheFocusedButton() {
        QFETCH(int, key);
        QFETCH(int, tabs);
        QFETCH(QString, pressed);
        QWidget* page = open("AkunkasiraddPage");
        QStringList presses;
        auto* alert = AlertDialog::show(
            page, AlertDialog::Kind::Info, "Belum Memiliki Akun Kasir ?",
            "Daftar Akun Kasir di Toko",
            {AlertDialog::Button::closing("BATAL", Theme::grey(), [&] { presses << "BATAL"; }),
             AlertDialog::Button::closing("OK", Theme::primary(), [&] { presses << "OK"; })});
        QTRY_COMPARE(QApplication::focusWidget(), pushButtonIn(alert, "BATAL"));
        for (int i = 0; i < tabs; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(QApplication::focusWidget(), pushButtonIn(alert, pressed));
        QVERIFY(presses.isEmpty());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QTRY_COMPARE(presses, QStringList{pressed});
        QVERIFY(!alert->isOpen());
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
};

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
