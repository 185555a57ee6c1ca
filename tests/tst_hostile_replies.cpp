// Replies a broken or hostile server may send, each read by the reply reader
// and shown by a real list screen against the local backend: what the reader
// makes of it, then the screen alive and clear (the row, or the list's failure
// text), and the next refresh showing the store's own rows again.

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QScopeGuard>
#include <QTest>

#include "apiservice/api.h"
#include "app_test.h"
#include "list_driver.h"
#include "models/json_text.h"
#include "pages/kategori/kategori_page.h"
#include "test_support.h"
#include "widgets/image_loader.h"
#include "widgets/navigator.h"
#include "widgets/paged_list.h"

using namespace TestSupport;
using localbackend::Fault;
using localbackend::LocalBackend;

namespace {

const QString kList = QStringLiteral("app/v1/kategori/list");

// A page of one category whose name is written as `nama`, its id as `id`.
QByteArray onePage(const QByteArray& nama, const QByteArray& id = "41") {
    return R"({"success":true,"data":{"current_page":1,"last_page":1,"data":[{"id":)" + id +
           R"(,"id_toko":7,"nama":)" + nama + "}]}}";
}

QByteArray deep(int depth, const QByteArray& inner) {
    return QByteArray(depth, '[') + inner + QByteArray(depth, ']');
}

}  // namespace

class TestHostileReplies : public AppTest {
    Q_OBJECT

private slots:
    void initTestCase() {
        setUpSignedIn(Role::Owner);
        openApp();
    }
    void init() { resetBackend(); }
    void cleanup() { closeScreens(); }
    void cleanupTestCase() { closeApp(); }

    void listShowsWhatWasRead_data() {
        QTest::addColumn<QByteArray>("reply");
        // The name the reader reads, as the row shows it; none: the reply is
        // unreadable and the list says so.
        QTest::addColumn<std::optional<QString>>("nama");
        const auto readable = [](const char* tag, const QByteArray& reply, const QString& nama) {
            QTest::newRow(tag) << reply << std::optional<QString>(nama);
        };
        const auto unreadable = [](const char* tag, const QByteArray& reply) {
            QTest::newRow(tag) << reply << std::optional<QString>();
        };

        readable("plain", onePage(R"("Jajanan")"), "Jajanan");
        unreadable("empty body", QByteArray());
        unreadable("spaces only", " \r\n");
        unreadable("not JSON", "<html>502 Bad Gateway</html>");
        unreadable("truncated", onePage(R"("Jajanan")").chopped(3));
        unreadable("trailing bytes", onePage(R"("Jajanan")") + "}");
        unreadable("not UTF-8", onePage("\"Jaj\xc0\xafnan\""));
        unreadable("raw NUL", onePage(QByteArray("\"Jaj\0anan\"", 10)));
        // A raw control byte, first or after a long run: refused wherever it stands.
        unreadable("raw 0x1b first", onePage("\"\x1bJajanan\""));
        unreadable("raw 0x1f late", onePage("\"Jajanan Pasar Tradisional Nusantara\x1f\""));
        unreadable("lone surrogate", onePage(R"("Jaj\ud800anan")"));
        unreadable("1025 deep", onePage(deep(1025, "1")));
        // Escaped, the same bytes are characters of the name.
        readable("escaped 0x1b", onePage(R"("Gagal\u001b: Jajanan")"),
                 QStringLiteral("Gagal\x1b: Jajanan"));
        readable("leading U+FEFF", onePage(R"("\ufeffToko BOM")"),
                 QStringLiteral("\uFEFFToko BOM"));
        readable("repeated key", onePage(R"("Lama","nama":"Baru")"), "Baru");
        // Numbers of any length and exponent read.
        readable("id of 400 digits", onePage(R"("Jajanan")", QByteArray(400, '9')), "Jajanan");
        readable("id 0e999999", onePage(R"("Jajanan")", "0e999999"), "Jajanan");
        readable("id 1e400", onePage(R"("Jajanan")", "1e400"), "Jajanan");
        // A thousand arrays deep around 2 MB: read in time linear in its size.
        const QByteArray inner = '"' + QByteArray(2 << 20, 'x') + '"';
        readable("deep and large", onePage(deep(1000, inner)),
                 QString(1000, u'[') + QString(2 << 20, u'x') + QString(1000, u']'));
    }
    void listShowsWhatWasRead() {
        QFETCH(QByteArray, reply);
        QFETCH(std::optional<QString>, nama);

        // What the reader makes of the bytes.
        const auto document = JsonText::Document::read(reply);
        QCOMPARE(bool(document), nama.has_value());
        if (document) {
            const JsonText::Value row = *document->root()["data"]["data"].begin();
            QCOMPARE(row["nama"].text(), *nama);
        }

        // The list as it shows that reply.
        backend->failNext(kList, Fault::body(200, reply));
        auto* page = new KategoriPage;
        nav->pushAndRemoveAll(page);
        PagedListView* list = page->list();
        QTRY_VERIFY(!list->controller()->isFirstPending() && repliesTaken());
        if (nama) {
            QCOMPARE(list->model()->rowCount(), 1);
            QCOMPARE(ListDriver::rowTexts(list).value(0).startsWith(nama->left(100)), true);
            QVERIFY(!list->emptyLabel()->isVisible());
        } else {
            QCOMPARE(list->model()->rowCount(), 0);
            QTRY_VERIFY(list->emptyLabel()->isVisible());
            QCOMPARE(list->emptyLabel()->text(), QStringLiteral("Gagal Menampilkan Data"));
        }
        QVERIFY(!app->grab().isNull());
        for (const char* shown : {"deep and large", "empty body"}) {
            if (QTest::currentDataTag() == QByteArray(shown)) {
                screenshot(app.get(),
                           "hostile_reply_" + QString::fromLatin1(shown).replace(u' ', u'_'));
            }
        }

        refreshShowsOwnRows(list);
    }

    // A reply past the bound of a reply's size (a setting, here 1 MB) is
    // refused as it arrives, whether its headers declare the size or only its
    // bytes show it (compressed, a long run of one letter declares a few
    // kilobytes); one at the bound is read.
    void replyPastTheBoundIsRefused_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("shown");
        // Refused by the bound, which names itself on the error output. The
        // backend compresses the reply; the bound counts it decompressed, so
        // a long run of one letter meets the bound (1 MB) long before the
        // check of a body that inflates too much (after 10 MB).
        QTest::addColumn<bool>("said");
        constexpr qsizetype kBound = 1 << 20;
        const qsizetype frame = onePage(R"("")").size();
        const auto ofSize = [frame](qsizetype size, char letter) {
            return onePage('"' + QByteArray(size - frame, letter) + '"');
        };
        QTest::newRow("at the bound") << ofSize(kBound, 'x') << true << false;
        QTest::newRow("a byte past, compressed small") << ofSize(kBound + 1, 'x') << false << true;
        // Letters that compress little: the length declared is past the bound.
        QByteArray mixed;
        quint32 seed = 7;
        while (mixed.size() < 2 * kBound) {
            seed = seed * 1664525u + 1013904223u;
            mixed += char('a' + (seed >> 24) % 26);
        }
        QTest::newRow("declared past") << onePage('"' + mixed + '"') << false << true;
        QTest::newRow("far past") << ofSize(32 * kBound, 'x') << false << true;
    }
    void replyPastTheBoundIsRefused() {
        QFETCH(QByteArray, reply);
        QFETCH(bool, shown);
        QFETCH(bool, said);
        const qint64 bound = Api::maxReplyBytes();
        Api::overrideSetting("SORVINA_MAX_REPLY_MB", QStringLiteral("1"));
        const auto restore = qScopeGuard([bound] {
            Api::overrideSetting("SORVINA_MAX_REPLY_MB", QString::number(bound >> 20));
        });
        QCOMPARE(Api::maxReplyBytes(), 1 << 20);

        backend->failNext(kList, Fault::body(200, reply));
        if (said) {
            // Said where the one who set the bound will look, once.
            QTest::ignoreMessage(QtWarningMsg,
                                 "A reply larger than the bound of 1 MB (SORVINA_MAX_REPLY_MB) "
                                 "was refused");
        }
        auto* page = new KategoriPage;
        nav->pushAndRemoveAll(page);
        PagedListView* list = page->list();
        QTRY_VERIFY(!list->controller()->isFirstPending() && repliesTaken());
        QCOMPARE(backend->requestsTo(kList).size(), 1);
        if (shown) {
            QCOMPARE(list->model()->rowCount(), 1);
            QVERIFY(!list->emptyLabel()->isVisible());
        } else {
            QCOMPARE(list->model()->rowCount(), 0);
            QTRY_VERIFY(list->emptyLabel()->isVisible());
            QCOMPARE(list->emptyLabel()->text(), QStringLiteral("Gagal Menampilkan Data"));
        }
        if (QTest::currentDataTag() == QByteArray("far past")) {
            screenshot(app.get(), QStringLiteral("hostile_reply_past_the_bound"));
        }
        refreshShowsOwnRows(list);
    }

    // The bound's setting is a whole number of megabytes from 1 to 4096, written
    // in plain digits; anything else is said, with the bound taken instead, and
    // never read in part ("1e3" is not 1, "128MB" not 128).
    void unusableBoundIsSaid_data() {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<qint64>("megabytes");
        QTest::addColumn<bool>("said");
        for (const char* unusable : {"0", "-1", "abc", "1e3", "4097", "100000", "128MB", " 64",
                                     "+64", "64.0", "1 0", "99999999999999999999"}) {
            QTest::newRow(unusable) << QString::fromLatin1(unusable) << qint64(64) << true;
        }
        QTest::newRow("unset") << QString() << qint64(64) << false;
        QTest::newRow("1") << QStringLiteral("1") << qint64(1) << false;
        QTest::newRow("4096") << QStringLiteral("4096") << qint64(4096) << false;
        QTest::newRow("0064") << QStringLiteral("0064") << qint64(64) << false;
    }
    void unusableBoundIsSaid() {
        QFETCH(QString, setting);
        QFETCH(qint64, megabytes);
        QFETCH(bool, said);
        const qint64 bound = Api::maxReplyBytes();
        Api::overrideSetting("SORVINA_MAX_REPLY_MB", setting);
        const auto restore = qScopeGuard([bound] {
            Api::overrideSetting("SORVINA_MAX_REPLY_MB", QString::number(bound >> 20));
        });
        QCOMPARE(Api::maxReplyBytes(), megabytes << 20);
        const QStringList lines = Api::unusableSettings();
        if (said) {
            QCOMPARE(lines,
                     QStringList{"SORVINA_MAX_REPLY_MB=\"" + setting +
                                 "\" cannot be used (a whole number of megabytes from 1 to 4096): "
                                 "64 MB is taken"});
        } else {
            QCOMPARE(lines, QStringList());
        }
    }

    // An image is bound as an answer is: a photo past the bound is not taken
    // (the row keeps its placeholder), on both ways images come, whatever the
    // bytes would have made.
    void imagePastTheBoundIsRefused_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<qsizetype>("size");
        QTest::addColumn<bool>("shown");
        constexpr qsizetype kBound = 1 << 20;
        for (const char* way : {"loaded", "requested"}) {
            QTest::addRow("%s, within the bound", way)
                << QString::fromLatin1(way) << kBound << true;
            QTest::addRow("%s, past it", way) << QString::fromLatin1(way) << 4 * kBound << false;
        }
    }
    void imagePastTheBoundIsRefused() {
        QFETCH(QString, way);
        QFETCH(qsizetype, size);
        QFETCH(bool, shown);
        const qint64 bound = Api::maxReplyBytes();
        Api::overrideSetting("SORVINA_MAX_REPLY_MB", QStringLiteral("1"));
        const auto restore = qScopeGuard([bound] {
            Api::overrideSetting("SORVINA_MAX_REPLY_MB", QString::number(bound >> 20));
        });
        // A whole image, then bytes its reader never looks at.
        QImage red(4, 4, QImage::Format_RGB32);
        red.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(red.save(&buffer, "PNG"));
        bytes.append(QByteArray(size - bytes.size(), '\0'));
        const QString path = QStringLiteral("images/toko/besar-%1.png").arg(way);
        backend->failNext(path, Fault::body(200, bytes));
        const QUrl url(backend->rootUrl() + path);
        ImageLoader::clearCache();
        QImage image;
        if (way == QLatin1String("loaded")) {
            image = wait(ImageLoader::load(url));
        } else {
            bool done = false;
            auto* request = ImageLoader::request(url, this);
            connect(request, &ImageRequest::finished, this, [&](const QImage& got) {
                image = got;
                done = true;
            });
            QTRY_VERIFY(done);
            request->deleteLater();
        }
        QCOMPARE(image.isNull(), !shown);
        if (shown) {
            QCOMPARE(image.pixelColor(1, 1), QColor(Qt::red));
        }
        QTRY_VERIFY(repliesTaken());
    }

private:
    // Alive: a refresh shows the store's own rows.
    void refreshShowsOwnRows(PagedListView* list) {
        app->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(app.get()));
        QTest::keyClick(list->listView(), Qt::Key_F5);
        QTRY_VERIFY(list->model()->rowCount() > 1);
        QCOMPARE(ListDriver::firstLine(list, 0), QStringLiteral("Sembako"));
        QVERIFY(!list->emptyLabel()->isVisible());
    }
};

QTEST_MAIN(TestHostileReplies)
#include "tst_hostile_replies.moc"
