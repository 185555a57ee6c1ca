// The program as it ships: the real executable, started as a person starts it
// (its own main(), its own window), against the local backend. The toolkit
// loads a probe into it (probe/program_probe.cpp) through which the test looks
// at its widgets and drives them; the program itself carries no test hook.

#include <QDate>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include "apiservice/api.h"
#include "apiservice/session_store.h"
#include "app_test.h"
#include "platform/secret_store.h"
#include "test_support.h"

using namespace TestSupport;

namespace {

const QLocale kIndonesian(QLocale::Indonesian, QLocale::Indonesia);

QStringList strings(const QJsonValue& value) {
    QStringList list;
    for (const QJsonValue& item : value.toArray()) {
        list << item.toString();
    }
    return list;
}

// One run of the program with the probe inside, ended by closing its window.
class ProgramRun {
public:
    // Its error output goes to the test's unless kept (errors()).
    enum class Errors { Forwarded, Kept };
    explicit ProgramRun(const QProcessEnvironment& environment, Errors errors = Errors::Forwarded) {
        const QString name =
            QStringLiteral("sorvina-probe-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        if (!m_server.listen(name)) {
            qFatal("probe server: %s", qPrintable(m_server.errorString()));
        }
        QProcessEnvironment env = environment;
        env.insert("QT_PLUGIN_PATH", SORVINA_PROBE_DIR);
        env.insert("QT_QPA_GENERIC_PLUGINS", "sorvinaprobe");
        env.insert("SORVINA_PROBE_SERVER", m_server.fullServerName());
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(errors == Errors::Kept ? QProcess::SeparateChannels
                                                               : QProcess::ForwardedErrorChannel);
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.start(QStringLiteral(SORVINA_PROGRAM), {});
    }
    ~ProgramRun() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(TestSupport::kWaitMs);
        }
    }

    // The probe's answer; an empty object when the program is not (or no
    // longer) there to answer.
    QJsonObject ask(const QJsonObject& request) {
        if (!m_socket) {
            if (!m_server.waitForNewConnection(100)) {
                return {};
            }
            m_socket = m_server.nextPendingConnection();
        }
        m_socket->write(QJsonDocument(request).toJson(QJsonDocument::Compact) + '\n');
        if (!QTest::qWaitFor([this] { return m_socket->canReadLine() || !running(); },
                             TestSupport::kWaitMs) ||
            !m_socket->canReadLine()) {
            return {};
        }
        return QJsonDocument::fromJson(m_socket->readLine()).object();
    }
    QJsonObject ask(const char* what, const QString& name = QString()) {
        return ask(QJsonObject{{"do", what}, {"name", name}});
    }
    QStringList screens() { return strings(ask("state").value("screens")); }
    bool click(const QString& name) { return ask("click", name).value("ok").toBool(); }
    // Clicks `name` once it is shown and enabled: once, unlike a click inside
    // QTRY_VERIFY, which evaluates it again after it succeeded.
    bool clickWhenReady(const QString& name) {
        return QTest::qWaitFor([&] { return click(name); }, TestSupport::kWaitMs);
    }
    QString text(const QString& name) { return ask("text", name).value("text").toString(); }
    bool type(const QString& name, const QString& text) {
        return ask({{"do", "type"}, {"name", name}, {"text", text}}).value("ok").toBool();
    }

    bool running() const { return m_process.state() != QProcess::NotRunning; }
    // What it wrote on its error output so far (Errors::Kept).
    QString errors() {
        m_errors += m_process.readAllStandardError();
        return QString::fromLocal8Bit(m_errors);
    }
    // Closes the window; the exit code, or -1 when the program did not end well.
    int quit() {
        ask("quit");
        if (!m_process.waitForFinished(TestSupport::kWaitMs) ||
            m_process.exitStatus() != QProcess::NormalExit) {
            return -1;
        }
        return m_process.exitCode();
    }

private:
    QLocalServer m_server;
    QLocalSocket* m_socket = nullptr;
    QProcess m_process;
    QByteArray m_errors;
};

}  // namespace

class TestProgramStart : public AppTest {
    Q_OBJECT
    QTemporaryDir config;  // the program's own settings folder
    QProcessEnvironment environment;

    // The program's environment: the test's, pointed at the local backend, with
    // the language settings of the row in place of any the machine has.
    QProcessEnvironment programEnvironment(const QStringList& language) const {
        QProcessEnvironment env = environment;
        for (const QString& key : env.keys()) {
            if (key == QLatin1String("LANG") || key == QLatin1String("LANGUAGE") ||
                key.startsWith(QLatin1String("LC_"))) {
                env.remove(key);
            }
        }
        for (const QString& setting : language) {
            env.insert(setting.section(QLatin1Char('='), 0, 0),
                       setting.section(QLatin1Char('='), 1));
        }
        return env;
    }

    // Whatever the machine's language, the program's widgets speak Indonesian,
    // and did so from the first one made.
    static void checkLanguage(ProgramRun& run) {
        const QJsonObject state = run.ask("state");
        const QJsonObject first = state.value("firstWidget").toObject();
        QCOMPARE(first.value("defaultLocale").toString(), QStringLiteral("id_ID"));
        QCOMPARE(first.value("locale").toString(), QStringLiteral("id_ID"));
        QCOMPARE(first.value("toolkitText").toString(), QStringLiteral("&Urungkan"));
        QCOMPARE(strings(state.value("widgetLocales")), QStringList{"id_ID"});
    }

    static void languages() {
        QTest::addColumn<QStringList>("language");
        QTest::newRow("LANG=C.UTF-8") << QStringList{"LANG=C.UTF-8"};
        QTest::newRow("LANG=id_ID.UTF-8") << QStringList{"LANG=id_ID.UTF-8"};
        QTest::newRow("LC_ALL=en_US.UTF-8") << QStringList{"LANG=C.UTF-8", "LC_ALL=en_US.UTF-8"};
    }

private slots:
    void initTestCase() {
#ifndef Q_OS_LINUX
        QSKIP("places the program's settings through XDG_CONFIG_HOME");
#endif
        QVERIFY(config.isValid());
        setUpBackend();
        // The program keeps its sign-in state where it always does: under its
        // own keychain service, in its settings folder (here a fresh one).
        SecretStore::setServiceName(QStringLiteral("Sorvina"));
        SessionStore::instance().resetForTests(config.path() +
                                               QStringLiteral("/Sorvina/Sorvina/signin.json"));
        environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_CONFIG_HOME", config.path());
        environment.insert("SORVINA_BASEURL", Api::baseurl());
        environment.insert("SORVINA_BASEURLTOKEN", Api::baseurltoken());
        environment.insert("SORVINA_BASEURLIMAGE", Api::baseurlimage());
    }
    void init() {
        clearSession();
        backend->clearRequests();
    }
    void cleanupTestCase() {
        clearSession();
    }

    void signedOutStartsOnTheChooser_data() {
        languages();
    }
    void signedOutStartsOnTheChooser() {
        QFETCH(QStringList, language);
        ProgramRun run(programEnvironment(language));
        QTRY_COMPARE(run.screens(), QStringList{"MenuutamaPage"});
        checkLanguage(run);
        QCOMPARE(run.quit(), 0);
    }

    // A bound of a reply's size that cannot be used is said once as the program
    // starts, on its error output, with the bound taken; the program starts as
    // ever.
    void unusableSettingIsSaidOnceAtStart() {
        QProcessEnvironment env = programEnvironment({"LANG=C.UTF-8"});
        env.insert("SORVINA_MAX_REPLY_MB", "128MB");
        ProgramRun run(env, ProgramRun::Errors::Kept);
        QTRY_COMPARE(run.screens(), QStringList{"MenuutamaPage"});
        QCOMPARE(run.quit(), 0);
        const QString said = QStringLiteral(
            "SORVINA_MAX_REPLY_MB=\"128MB\" cannot be used (a whole number of megabytes from 1 to "
            "4096): 64 MB is taken\n");
        QVERIFY2(run.errors().count(said) == 1, qPrintable(run.errors()));
    }

    // Signed in, the program lands on the dashboard; a due-date picker opened from
    // there speaks Indonesian and marks the held day as the chosen one, a day
    // picked is the day shown, and the day saved is the day picked.
    void signedInPickerMarksTheHeldDay_data() {
        languages();
    }
    void signedInPickerMarksTheHeldDay() {
        QFETCH(QStringList, language);
        signIn(Role::Owner);
        ProgramRun run(programEnvironment(language));
        QTRY_COMPARE(run.screens(), QStringList{"HomePage"});
        checkLanguage(run);

        QVERIFY(run.clickWhenReady("Hutang"));  // the menu panel's entry
        QTRY_COMPARE(run.screens(), QStringList{"HutangPage"});
        QVERIFY(run.clickWhenReady("addButton"));
        QTRY_COMPARE(run.screens(), QStringList{"HutangaddPage"});
        // An add form holds the day it was opened.
        const QDate held =
            QDate::fromString(run.text("Tanggal Jatuh Tempo"), QStringLiteral("dd/MM/yyyy"));
        QVERIFY(held.isValid());
        QVERIFY(run.click("pilihTanggal"));
        QJsonObject calendar;
        QTRY_VERIFY((calendar = run.ask("calendar")).value("ok").toBool());
        QCOMPARE(calendar.value("locale").toString(), QStringLiteral("id_ID"));
        QCOMPARE(calendar.value("firstDay").toInt(), int(Qt::Sunday));
        QCOMPARE(calendar.value("month").toString(), kIndonesian.standaloneMonthName(held.month()));
        const QStringList header = strings(calendar.value("header"));
        QCOMPARE(header.size(), 7);
        QVERIFY2(header[0] == kIndonesian.dayName(Qt::Sunday) ||
                     header[0] == kIndonesian.dayName(Qt::Sunday, QLocale::ShortFormat),
                 qPrintable(header.join(' ')));
        QCOMPARE(calendar.value("selectedDate").toString(), held.toString(Qt::ISODate));
        // The one highlighted cell is the held day, under its own day's name.
        const QJsonArray highlighted = calendar.value("highlighted").toArray();
        QCOMPARE(highlighted.size(), 1);
        const QJsonObject cell = highlighted[0].toObject();
        QCOMPARE(cell.value("text").toString(), QString::number(held.day()));
        const QString dayName = header.value(cell.value("column").toInt());
        QVERIFY2(dayName == kIndonesian.dayName(held.dayOfWeek()) ||
                     dayName == kIndonesian.dayName(held.dayOfWeek(), QLocale::ShortFormat),
                 qPrintable(dayName));

        // The 15th of the month shown: a day that appears once on the page.
        QVERIFY(run.ask(QJsonObject{{"do", "clickDay"}, {"day", "15"}}).value("ok").toBool());
        const QDate picked(held.year(), held.month(), 15);
        QTRY_COMPARE(run.ask("calendar").value("selectedDate").toString(),
                     picked.toString(Qt::ISODate));
        const QJsonArray nowHighlighted = run.ask("calendar").value("highlighted").toArray();
        QCOMPARE(nowHighlighted.size(), 1);
        QCOMPARE(nowHighlighted[0].toObject().value("text").toString(), QStringLiteral("15"));
        QVERIFY(run.click("datePickerOk"));
        QTRY_COMPARE(run.text("Tanggal Jatuh Tempo"), picked.toString("dd/MM/yyyy"));

        QVERIFY(run.type("Nominal", "150000"));
        QVERIFY(run.type("Pemberi Pinjaman", "Bu Sri"));
        QVERIFY(run.type("Alamat", "Jl. Melati 2"));
        QVERIFY(run.type("Phone", "0812"));
        QVERIFY(run.type("Keterangan", "Modal"));
        QVERIFY(run.click("simpan"));
        QTRY_COMPARE(backend->requestsTo("app/v1/hutang/store").size(), 1);
        QCOMPARE(backend->requestsTo("app/v1/hutang/store")[0].fieldValue("tanggal_jatuhtempo"),
                 picked.toString("yyyy-MM-dd") + QStringLiteral(" 00:00:00.000"));
        // Closed once back on the list with every reply read: a request still on
        // its way when the program ends leaves its waiting step unfreed.
        QTRY_COMPARE(run.screens(), QStringList{"HutangPage"});
        QTRY_COMPARE(run.ask("state").value("replies").toInt(-1), 0);
        QCOMPARE(run.quit(), 0);
    }
};

QTEST_MAIN(TestProgramStart)
#include "tst_program_start.moc"
