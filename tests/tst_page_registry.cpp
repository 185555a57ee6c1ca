// The screen registry: every screen name the program opens is registered, so
// no tap ever asks for a screen that is not there. The names are read from the
// sources themselves, so a name added later is checked too.

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include "widgets/page_registry.h"
#include "test_support.h"

namespace {

// Screen names in the sources: every literal named like a screen ("KasirPage"),
// and any literal handed straight to Pages::create or Navigator::lastNamed (the
// receipts, "struk" and "strukppob", are not named "...Page").
QSet<QString> namesInSources() {
    static const QRegularExpression screenLiteral(QStringLiteral("\"([A-Z][A-Za-z0-9]*Page)\""));
    static const QRegularExpression openedLiteral(
        QStringLiteral("\\b(?:Pages::create|lastNamed)\\(\\s*"
                       "(?:QStringLiteral\\(|QLatin1String\\(|QString::fromLatin1\\()?"
                       "\"([^\"]+)\""));
    QSet<QString> names;
    QDirIterator files(QStringLiteral(SORVINA_SOURCE_DIR),
                       {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly)) {
            continue;
        }
        const QString text = QString::fromUtf8(file.readAll());
        for (const QRegularExpression* pattern : {&screenLiteral, &openedLiteral}) {
            for (const QRegularExpressionMatch& m : pattern->globalMatch(text)) {
                names.insert(m.captured(1));
            }
        }
    }
    return names;
}

}  // namespace

class TestPageRegistry : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TestSupport::prepareApplication(); }

    // The reading itself finds what it must: names of both kinds, in the
    // many dozens, so a wrong path or pattern cannot pass for "all registered".
    void sourcesAreRead() {
        const QSet<QString> names = namesInSources();
        QVERIFY2(names.size() > 80, qPrintable(QString::number(names.size())));
        for (const char* known :
             {"HomePage", "KasirPage", "PrintstrukppobPage", "struk", "strukppob"}) {
            QVERIFY2(names.contains(QString::fromLatin1(known)), known);
        }
    }

    void everyOpenedNameIsRegistered_data() {
        QTest::addColumn<QString>("name");
        QStringList names = namesInSources().values();
        names.sort();
        for (const QString& name : std::as_const(names)) {
            QTest::newRow(qPrintable(name)) << name;
        }
    }
    void everyOpenedNameIsRegistered() {
        QFETCH(QString, name);
        QVERIFY(Pages::has(name));
    }

    // The named routes (tapped notifications and push messages name them) lead
    // to registered screens.
    void routesLeadToScreens_data() {
        QTest::addColumn<QString>("route");
        for (const char* route :
             {"/home", "/pesan", "/notifikasi", "/isisaldoppob", "/transaksippob"}) {
            QTest::newRow(route) << QString::fromLatin1(route);
        }
    }
    void routesLeadToScreens() {
        QFETCH(QString, route);
        const QString screen = Pages::routeTarget(route);
        QVERIFY(!screen.isEmpty());
        QVERIFY2(Pages::has(screen), qPrintable(screen));
    }
};

QTEST_MAIN(TestPageRegistry)
#include "tst_page_registry.moc"
