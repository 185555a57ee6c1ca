// The end of a session the backend no longer accepts, through the real request
// core and the window: the sign-in state goes in order, the chooser stands alone
// with the message, and no request leaves afterwards.

#include <QSignalSpy>
#include <QTest>

#include "apiservice/api.h"
#include "apiservice/error_text.h"
#include "apiservice/repository.h"
#include "apiservice/session_store.h"
#include "app/my_app.h"
#include "app_test.h"
#include "models/syaratketentuan_model.h"
#include "models/toko_model.h"
#include "test_support.h"
#include "widgets/navigator.h"
#include "widgets/overlay.h"
#include "widgets/snackbar.h"
#include "widgets/theme.h"

using localbackend::Fault;
using localbackend::LocalBackend;
using namespace TestSupport;

namespace {

template <typename T>
QString describe(const Result<T>& r) {
    if (r.ok()) {
        return QStringLiteral("value");
    }
    return r.isGagal() ? QStringLiteral("gagal") : QStringLiteral("error: ") + r.message();
}

QStringList pathsOf(const QList<localbackend::RecordedRequest>& requests) {
    QStringList paths;
    for (const auto& r : requests) {
        paths << r.path;
    }
    return paths;
}

const QString kMessage = QStringLiteral("Sesi berakhir, silakan login kembali");

}  // namespace

class TestSessionEnd : public AppTest {
    Q_OBJECT

private slots:
    void initTestCase() { setUpBackend(); }
    void init() {
        resetBackend([] {
            clearSession();
            signIn(Role::Owner);
        });
    }
    void cleanupTestCase() { clearSession(); }

    void endsVisiblyAndNothingLeavesAfter_data() {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QStringList>("sent");  // everything the backend receives
        const QString toko = QStringLiteral("/app/v1/toko");
        const QString refresh = QStringLiteral("/v1/oauth/token/refresh");
        QTest::newRow("refresh refused 401") << "401" << QStringList{toko, refresh};
        QTest::newRow("refresh refused 403") << "403" << QStringList{toko, refresh};
        // A bearer request with no access token: what would be refused is not sent.
        QTest::newRow("no access token") << "no token" << QStringList{};
        // A refusal while no access token is stored: nothing to refresh with.
        QTest::newRow("refusal without access token")
            << "refusal without token" << QStringList{"/app/v1/syaratketentuan"};
    }
    void endsVisiblyAndNothingLeavesAfter() {
        QFETCH(QString, cause);
        QFETCH(QStringList, sent);
        auto app = openWindow();
        Navigator* nav = app->navigator();
        // The user is somewhere deep, with an overlay up.
        auto* screen = new QWidget;
        screen->setObjectName("SomeScreen");
        nav->pushAndRemoveAll(screen);
        auto* another = new QWidget;
        another->setObjectName("AnotherScreen");
        nav->push(another);
        nav->pushOverlay(new Overlay);
        QCOMPARE(nav->entries().size(), 3);

        SessionStore& store = SessionStore::instance();
        if (cause.contains("token")) {
            wait(store.remove(Keys::accessToken));
        }
        Repository repo;
        std::optional<QCoro::Task<Result<TokoModel>>> meanwhile;
        // What shows the moment the window has handled the end.
        QStringList shownAtEnd;
        QObject listening;  // ends the connections below with this case
        connect(&store, &SessionStore::sessionEnded, &listening, [&] {
            shownAtEnd = {topName(nav), QString::number(nav->entries().size()), lastSnackbarText(),
                          lastSnackbarColor().name()};
            screenshot(app.get(), QStringLiteral("session-ended"));
        });
        QSignalSpy ended(&store, &SessionStore::sessionEnded);
        QSignalSpy removed(&store, &SessionStore::removed);
        // A request issued while the state is being removed does not leave either.
        connect(&store, &SessionStore::removed, &listening, [&] {
            if (!meanwhile) {
                meanwhile.emplace(repo.getToko());
            }
        });

        QString got;
        if (cause == "401" || cause == "403") {
            backend->expireAccessTokens();
            backend->failNext("v1/oauth/token/refresh", Fault::status(cause.toInt()));
            got = describe(wait(repo.getToko()));
        } else if (cause == "no token") {
            got = describe(wait(repo.getToko()));
        } else {
            backend->failNext("app/v1/syaratketentuan", Fault::status(401));
            got = describe(wait(repo.getSyaratketentuan()));
        }
        QCOMPARE(got, "error: " + ErrorText::sessionEnded());
        QTRY_COMPARE(ended.size(), 1);
        QCOMPARE(shownAtEnd,
                 QStringList({"MenuutamaPage", "1", kMessage, Theme::failure().name()}));
        QTRY_COMPARE(nav->entries().size(), 1);
        QCOMPARE(topName(nav), QStringLiteral("MenuutamaPage"));

        QStringList order;
        for (const auto& args : removed) {
            order << args.at(0).toString();
        }
        QCOMPARE(order.mid(0, SessionStore::signInKeys().size()), SessionStore::signInKeys());
        QVERIFY(!store.hasSignInState());

        QVERIFY(meanwhile.has_value());
        QCOMPARE(describe(wait(std::move(*meanwhile))), "error: " + ErrorText::sessionEnded());
        // Later requests fail at once, and the chooser is not pushed again.
        QCOMPARE(describe(wait(repo.getToko())), "error: " + ErrorText::sessionEnded());
        QCOMPARE(describe(wait(repo.updateToko("a", "b", "c", "d"))),
                 "error: " + ErrorText::sessionEnded());
        QCOMPARE(pathsOf(backend->requests()), sent);
        QCOMPARE(ended.size(), 1);
    }
};

QTEST_MAIN(TestSessionEnd)
#include "tst_session_end.moc"
