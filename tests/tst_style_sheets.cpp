// No widget carries a style sheet, nor the application: every look is painted
// by the one proxy style with the theme's colours. A single style sheet in a
// window brings the toolkit's whole style-sheet machinery (its rule caches and
// a style wrapped round every widget under it) to every screen after it.
// The sources are read for any style sheet set (a shared widget that only some
// screens open late included) and for a screen colouring a widget by its own
// palette instead of the shared looks; each registered screen is opened as the
// signed-in owner and left to load its first answers; the shared overlays
// (snackbar, loading, date picker, a form's message) are opened too.

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

#include "app/my_app.h"
#include "app_test.h"
#include "test_support.h"
#include "widgets/date_picker.h"
#include "widgets/form.h"
#include "widgets/loading_page.h"
#include "widgets/navigator.h"
#include "widgets/page_registry.h"
#include "widgets/snackbar.h"

using namespace TestSupport;

namespace {

// "ClassName objectName (in Parent objectName)" of every widget that has a
// style sheet.
QStringList styled() {
    const auto name = [](const QWidget* w) {
        return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(w->metaObject()->className()),
                                               w->objectName());
    };
    QStringList found;
    for (const QWidget* w : QApplication::allWidgets()) {
        if (!w->styleSheet().isEmpty()) {
            QString line = name(w);
            if (const QWidget* parent = w->parentWidget()) {
                line += QStringLiteral(" in ") + name(parent);
            }
            found << line;
        }
    }
    found.sort();
    return found;
}

// "file:line: text" of each line under src/`folder` that matches `pattern`.
QStringList sourceLines(const QString& folder, const QRegularExpression& pattern) {
    QStringList found;
    const QString root = QStringLiteral(SORVINA_SOURCE_DIR);
    QDirIterator it(root + u'/' + folder, {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            found << path + QStringLiteral(": unreadable");
            continue;
        }
        int number = 0;
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine());
            ++number;
            if (pattern.match(line).hasMatch()) {
                found << QStringLiteral("src/%1:%2: %3")
                             .arg(path.mid(root.size() + 1))
                             .arg(number)
                             .arg(line.trimmed());
            }
        }
    }
    found.sort();
    return found;
}

}  // namespace

class TestStyleSheets : public AppTest {
    Q_OBJECT

private slots:
    void initTestCase() {
        setUpSignedIn(Role::Owner);
        openApp();
    }
    void cleanup() {
        nav->pushAndRemoveAll(new QWidget);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void cleanupTestCase() { closeApp(); }

    // A style sheet set anywhere in the sources, whichever screen opens it (a
    // shared widget some screens open late), and a screen colouring a widget
    // with a palette of its own instead of the shared looks
    // (widgets/painted_look.h): each named by file and line.
    void noneInTheSources() {
        const QStringList sheets =
            sourceLines(QString(), QRegularExpression(QStringLiteral("setStyleSheet\\s*\\(")));
        QVERIFY2(sheets.isEmpty(), qPrintable(sheets.join(u'\n')));
        const QStringList palettes = sourceLines(
            QStringLiteral("pages"), QRegularExpression(QStringLiteral("setPalette\\s*\\(")));
        QVERIFY2(palettes.isEmpty(), qPrintable(palettes.join(u'\n')));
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
        const QStringList found = styled();
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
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
        const QStringList found = styled();
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
    }
};

QTEST_MAIN(TestStyleSheets)
#include "tst_style_sheets.moc"
