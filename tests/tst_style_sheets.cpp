// No widget carries a style sheet, nor the application: every look is painted
// by the one proxy style with the theme's colours. A single style sheet in a
// window brings the toolkit's whole style-sheet machinery (its rule caches and
// a style wrapped round every widget under it) to every screen after it.
// Each registered screen is opened as the signed-in owner and left to load its
// first answers; the shared overlays (snackbar, loading, date picker, a form's
// message) are opened too, as they appear only later.

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "app/my_app.h"
#include "widgets/page_registry.h"
#include "test_support.h"
#include "widgets/date_picker.h"
#include "widgets/form.h"
#include "widgets/loading_page.h"
#include "widgets/navigator.h"
#include "widgets/snackbar.h"

using namespace TestSupport;

namespace {

// "ClassName objectName" of every widget that has a style sheet.
QStringList styled() {
    QStringList found;
    for (const QWidget* w : QApplication::allWidgets()) {
        if (!w->styleSheet().isEmpty()) {
            found << QStringLiteral("%1 %2").arg(QString::fromLatin1(w->metaObject()->className()),
                                                 w->objectName());
        }
    }
    found.sort();
    return found;
}

}  // namespace

class TestStyleSheets : public QObject {
    Q_OBJECT

    std::unique_ptr<localbackend::LocalBackend> backend;
    std::unique_ptr<MyApp> app;
    Navigator* nav = nullptr;

private slots:
    void initTestCase() {
        prepareApplication();
        backend = startBackend();
        clearSession();
        signIn(Role::Owner);
        app = openWindow();
        nav = app->navigator();
    }
    void cleanup() {
        nav->pushAndRemoveAll(new QWidget);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void cleanupTestCase() {
        app.reset();
        clearSession();
        backend.reset();
    }

    void everyScreen_data() {
        QTest::addColumn<QString>("name");
        QStringList names = Pages::names();
        QVERIFY(names.size() > 80);  // the registry is filled: no empty pass
        names.sort();
        for (const QString& name : std::as_const(names)) {
            QTest::newRow(qPrintable(name)) << name;
        }
    }
    void everyScreen() {
        QFETCH(QString, name);
        QVERIFY(qApp->styleSheet().isEmpty());
        QWidget* screen = Pages::create(name);
        QVERIFY(screen);
        nav->pushAndRemoveAll(screen);
        // Its first answers in, and what they built laid out.
        QTRY_VERIFY(repliesTaken());
        settle(app.get());
        QCOMPARE(styled(), QStringList());
    }

    // What opens only later: a message, the loading overlay, the date picker, a
    // field's validation message.
    void overlays() {
        auto* screen = new QWidget;
        nav->pushAndRemoveAll(screen);
        auto* field = new TextField(QStringLiteral("Nama"), std::nullopt, screen);
        field->setLabel(QStringLiteral("Nama"));
        field->setError(QStringLiteral("Nama Harus Diisi"));
        field->setReadOnly(true);
        field->show();
        Snackbar::show(screen, QStringLiteral("Berhasil"), Theme::success());
        nav->pushOverlay(new LoadingOverlay(16));
        DatePicker::show(screen, QDate(2024, 5, 17), [](const QDateTime&) {});
        settle(app.get());
        QVERIFY(snackbarsShown() > 0);
        QCOMPARE(styled(), QStringList());
    }
};

QTEST_MAIN(TestStyleSheets)
#include "tst_style_sheets.moc"
