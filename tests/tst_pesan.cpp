// The support chat on the real screen against the local backend: days in local
// time, order within a day, photos and texts, taps, sending texts and photos,
// the poll around the drawer, other screens and activation, and leaving.

#include <QAbstractItemModelTester>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "apiservice/api.h"
#include "apiservice/http_client.h"
#include "app/my_app.h"
#include "app_test.h"
#include "pages/pesan/pesan_list.h"
#include "pages/pesan/pesan_page.h"
#include "platform/delay.h"
#include "platform/file_picker.h"
#include "platform/opener.h"
#include "test_support.h"
#include "widgets/alert_dialog.h"
#include "widgets/bottom_sheet.h"
#include "widgets/menu.h"
#include "widgets/navigator.h"
#include "widgets/page_registry.h"
#include "widgets/snackbar.h"
#include "widgets/theme.h"
#include "widgets/zoomable_image.h"

using namespace TestSupport;
using localbackend::Fault;
using localbackend::LocalBackend;
using localbackend::RecordedRequest;
using Kind = PesanListModel::Kind;

Q_DECLARE_METATYPE(PesanListModel::Kind)
Q_DECLARE_METATYPE(TestSupport::Role)

namespace {

// Where the head office's chat photos live on the image host.
QString chatImages() {
    return QStringLiteral("images/pesan/toko/%1/").arg(LocalBackend::kHeadOfficeStoreId);
}

constexpr int kStore = LocalBackend::kHeadOfficeStoreId;
const QString kList = QStringLiteral("app/v1/pesan/list");
const QString kStorePath = QStringLiteral("app/v1/pesan/store");
const QString kPhotoPath = QStringLiteral("app/v1/pesan/storephoto");

QString support() {
    return QString::fromLatin1(LocalBackend::kSupportEmail);
}
QString owner() {
    return QString::fromLatin1(LocalBackend::kOwnerEmail);
}

// One row of "pesan/list" with a created_at written exactly as given.
QJsonObject row(int id, const QString& pesan, const QString& createdAt, bool fromSupport = false,
                int statusAdmin = 1) {
    QJsonObject r = localbackend::messageRow(id, kStore, fromSupport ? support() : owner(),
                                             fromSupport ? owner() : support(), pesan, 1,
                                             statusAdmin, QDateTime::currentDateTime());
    r["created_at"] = createdAt;
    return r;
}

// A message at a local time, written in UTC as the service does.
QJsonObject at(int id, const QString& pesan, const QDateTime& local, bool fromSupport = false) {
    return localbackend::messageRow(id, kStore, fromSupport ? support() : owner(),
                                    fromSupport ? owner() : support(), pesan, 1, 1, local);
}

QByteArray listBody(const QJsonArray& rows) {
    return QJsonDocument(QJsonObject{{"success", true}, {"data", rows}}).toJson();
}

QStringList rowTexts(const PesanListModel* model) {
    QStringList texts;
    for (int r = 0; r < model->rowCount(); ++r) {
        texts << model->index(r, 0).data().toString();
    }
    return texts;
}

int rowOf(const PesanListModel* model, const QString& text) {
    for (int r = 0; r < model->rowCount(); ++r) {
        if (model->index(r, 0).data().toString() == text) {
            return r;
        }
    }
    return -1;
}

}  // namespace

class TestPesan : public AppTest {
    Q_OBJECT
    QJsonArray seeded;
    FakeOpener opener;
    FakePicker picker;
    QTemporaryDir files;

    PesanPage* openChat() {
        nav->pushAndRemoveAll(Pages::create("HomePage"));
        auto* chat = qobject_cast<PesanPage*>(Pages::create("PesanPage"));
        nav->push(chat);
        return chat;
    }
    // The chat over a canned conversation, once its list has arrived.
    PesanPage* openChatWith(const QJsonArray& rows) {
        backend->setMessages(kStore, rows);
        PesanPage* chat = openChat();
        const int headers = rows.isEmpty() ? 0 : 1;
        bool arrived = false;
        [&] {
            QTRY_VERIFY2(chat->model()->rowCount() >= rows.size() + headers,
                         "the conversation did not arrive");
            arrived = true;
        }();
        return arrived ? chat : nullptr;
    }
    void tapRow(PesanPage* chat, int row) {
        const QModelIndex index = chat->model()->index(row, 0);
        chat->list()->scrollTo(index);
        QTest::mouseClick(chat->list()->viewport(), Qt::LeftButton, {},
                          chat->list()->bubbleRect(index).center());
    }
    int requests(const QString& path) const { return int(backend->requestsTo(path).size()); }
    int listReads() const { return requests(kList); }
    // Waits until a running poll would have read again (its period is what makes
    // it read), and until every reply asked for meanwhile has been taken.
    static void waitPastPolls() {
        waitPast(3 * Delay::scaled(std::chrono::milliseconds(PesanPage::kPollMs)));
    }
    BottomSheet* sheet() const { return qobject_cast<BottomSheet*>(nav->top()); }
    QPushButton* gallery() const {
        for (auto* b : nav->top()->findChildren<QPushButton*>()) {
            if (b->text() == QLatin1String("Gallery")) {
                return b;
            }
        }
        return nullptr;
    }
    QString writePng(const QString& name, const QColor& colour) {
        QImage image(200, 120, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = files.filePath(name);
        image.save(path, "PNG");
        return path;
    }

private slots:
    void initTestCase() {
        // Days must follow the local calendar, not UTC: the chat is read in Jakarta.
        qputenv("TZ", "Asia/Jakarta");
        QVERIFY(files.isValid());
        setUpBackend();
        // No due alerts of a dashboard over the screens under test.
        backend->setDueCounts(LocalBackend::kHeadOfficeStoreId, 0, 0);
        Api::overrideSetting("SORVINA_SUPPORT_EMAIL", support());
        seeded = backend->messages(kStore);
        Opener::setInstance(&opener);
        FilePicker::setInstance(&picker);
        openApp();
        // The splash replaces itself once it has read the keychain; a late timer of a
        // removed splash would still push its screen over a test's screens.
        QTRY_VERIFY(nav->top()->objectName() != QLatin1String("SplashScreen"));
    }
    void init() {
        Delay::setScale(0.1);
        resetBackend([this] {
            backend->setMessages(kStore, seeded);
            clearSession();
            signIn(Role::Owner);
        });
        opener = FakeOpener();
        picker.release();  // a pick a failed case left open ends
        picker.next.reset();
        picker.picks = 0;
        app->resize(1000, 720);
    }
    void cleanup() {
        nav->pushAndRemoveAll(Pages::create("MenuutamaPage"));
        Delay::setScale(0.1);
        // A message stored late must not land in the next case's conversation.
        QTRY_VERIFY(repliesTaken());
        // No snackbar of one case may stand for the next one's.
        QTRY_VERIFY(Snackbar::currentText(nav).isEmpty());
    }
    void cleanupTestCase() {
        picker.release();  // no pick of a failed case left waiting
        app.reset();
        Opener::setInstance(nullptr);
        FilePicker::setInstance(nullptr);
        clearSession();
    }

    // The seeded conversation: both sides, a photo, several days; the picture is
    // served back on the image host.
    void conversationLooksRight() {
        app->resize(1280, 800);
        PesanPage* chat = openChat();
        QTRY_COMPARE(chat->model()->rowCount(), seeded.size() + 3);
        const int photo =
            rowOf(chat->model(),
                  QStringLiteral("pesan-%1-rak-minuman.jpg").arg(LocalBackend::kHeadOfficeStoreId));
        QVERIFY(photo > 0);
        const QModelIndex photoIndex = chat->model()->index(photo, 0);
        QCOMPARE(Kind(photoIndex.data(PesanListModel::KindRole).toInt()), Kind::Photo);
        QTRY_VERIFY(!photoIndex.data(PesanListModel::PhotoRole).value<QImage>().isNull());
        QVERIFY(chat->list()->isAtNewestEnd());
        QCOMPARE(chat->list()->verticalScrollBar()->value(),
                 chat->list()->verticalScrollBar()->maximum());
        settle(app.get());  // the list's own delayed layout after the resize
        screenshot(app.get(), "pesan-desktop");
        app->resize(420, 760);
        QTRY_VERIFY(chat->list()->bubbleRect(chat->model()->index(1, 0)).width() < 420);
        settle(app.get());
        QTRY_COMPARE(chat->list()->verticalScrollBar()->value(),
                     chat->list()->verticalScrollBar()->maximum());
        screenshot(app.get(), "pesan-narrow");
        // Yesterday's first message just under the top edge: its day stays pinned.
        const QModelIndex yesterday = chat->model()->index(
            rowOf(chat->model(), "Admin, printer struk saya tidak mau tersambung."), 0);
        QScrollBar* bar = chat->list()->verticalScrollBar();
        bar->setValue(bar->value() + chat->list()->visualRect(yesterday).top() + 12);
        QCOMPARE(chat->list()->pinnedHeader().data().toString(),
                 QDate::currentDate().addDays(-1).toString("dd/MM/yyyy"));
        screenshot(app.get(), "pesan-narrow-pinned");
    }

    void daysFollowTheLocalCalendar_data() {
        QTest::addColumn<QStringList>("createdAt");  // of messages "a", "b", ... in list order
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("23:59 and 00:01 local, one UTC day")
            << QStringList{"2024-05-01T16:59:00.000000Z", "2024-05-01T17:01:00.000000Z"}
            << QStringList{"01/05/2024", "a", "02/05/2024", "b"};
        QTest::newRow("06:00 and 08:00 local, two UTC days")
            << QStringList{"2024-04-30T23:00:00.000000Z", "2024-05-01T01:00:00.000000Z"}
            << QStringList{"01/05/2024", "a", "b"};
        QTest::newRow("microseconds before midnight stay on their day")
            << QStringList{"2024-05-01T16:59:59.999999Z", "2024-05-01T17:00:00.000000Z"}
            << QStringList{"01/05/2024", "a", "02/05/2024", "b"};
        QTest::newRow("an offset and a local time without zone")
            << QStringList{"2024-05-01T23:30:00+07:00", "2024-05-02 00:10:00"}
            << QStringList{"01/05/2024", "a", "02/05/2024", "b"};
        QTest::newRow("newest day sent first still stands at the bottom")
            << QStringList{"2024-05-03T02:00:00Z", "2024-05-01T02:00:00Z", "2024-05-03T01:00:00Z"}
            << QStringList{"01/05/2024", "b", "03/05/2024", "a", "c"};
    }
    void daysFollowTheLocalCalendar() {
        QFETCH(QStringList, createdAt);
        QFETCH(QStringList, rows);
        QJsonArray list;
        for (int i = 0; i < createdAt.size(); ++i) {
            list.append(row(i + 1, QString(QChar(u'a' + i)), createdAt[i]));
        }
        backend->setMessages(kStore, list);
        PesanPage* chat = openChat();
        QAbstractItemModelTester tester(chat->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QTRY_COMPARE(rowTexts(chat->model()), rows);
    }

    // Within a day the server's order counts, not the times.
    void hundredMessagesOfADayKeepTheServerOrder() {
        QJsonArray list;
        QStringList expected{"01/05/2024"};
        for (int i = 0; i < 100; ++i) {
            const QTime time = QTime(20, 0).addSecs(-(i * 37 % 100) * 60);
            list.append(at(i + 1, QStringLiteral("pesan %1").arg(i),
                           QDateTime(QDate(2024, 5, 1), time), i % 3 == 0));
            expected << QStringLiteral("pesan %1").arg(i);
        }
        PesanPage* chat = openChatWith(list);
        QVERIFY(chat);
        QCOMPARE(rowTexts(chat->model()), expected);
        QVERIFY(chat->list()->isAtNewestEnd());
        QVERIFY(chat->list()->verticalScrollBar()->maximum() > 0);
    }

    // The chat is the store's: every request names the store alone, whoever signs in.
    void chatIsTheStoresWhoeverSignsIn_data() {
        QTest::addColumn<Role>("role");
        QTest::addColumn<int>("store");
        QTest::addColumn<int>("rows");
        QTest::newRow("owner") << Role::Owner << kStore << int(seeded.size()) + 3;
        QTest::newRow("cashier") << Role::Cashier << kStore << int(seeded.size()) + 3;
        QTest::newRow("branch without messages")
            << Role::BranchOwner << int(LocalBackend::kBranchStoreId) << 0;
    }
    void chatIsTheStoresWhoeverSignsIn() {
        QFETCH(Role, role);
        QFETCH(int, store);
        QFETCH(int, rows);
        clearSession();
        signIn(role);
        PesanPage* chat = openChat();
        QTRY_COMPARE(listReads(), 1);
        QTRY_COMPARE(chat->model()->rowCount(), rows);
        const RecordedRequest read = backend->requestsTo(kList)[0];
        QCOMPARE(read.query, (QList<QPair<QString, QString>>{{"id_toko", QString::number(store)}}));
        QTRY_COMPARE(requests("app/v1/pesan/update"), 1);
        QCOMPARE(backend->requestsTo("app/v1/pesan/update")[0].fields.size(), 1);
        if (rows == 0) {
            QVERIFY(!chat->list()->pinnedHeader().isValid());
            QVERIFY(chat->field()->isVisible());
        }
    }

    void photoOrText_data() {
        QTest::addColumn<QString>("pesan");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("file");  // as it stands in the image address
        QTest::newRow("jpg") << "20240501-foto.jpg" << Kind::Photo << "20240501-foto.jpg";
        QTest::newRow("png inside a sentence")
            << "Sudah saya kirim struk.png tadi ya" << Kind::Photo
            << "Sudah%20saya%20kirim%20struk.png%20tadi%20ya";
        QTest::newRow("characters of a URL in the name")
            << "nota #1?50%.png" << Kind::Photo << "nota%20%231%3F50%25.png";
        QTest::newRow("a path in the name stays one segment")
            << "../../2/rahasia.png" << Kind::Photo << "..%2F..%2F2%2Frahasia.png";
        QTest::newRow("upper-case extension is text") << "FOTO.JPG" << Kind::Text << "";
        QTest::newRow("jpeg is text") << "foto.jpeg" << Kind::Text << "";
        QTest::newRow("plain text") << "Halo admin" << Kind::Text << "";
    }
    void photoOrText() {
        QFETCH(QString, pesan);
        QFETCH(Kind, kind);
        QFETCH(QString, file);
        PesanPage* chat =
            openChatWith({at(1, pesan, QDateTime(QDate(2024, 5, 1), QTime(10, 0)), true)});
        QVERIFY(chat);
        const QModelIndex index = chat->model()->index(1, 0);
        QCOMPARE(index.data().toString(), pesan);
        QCOMPARE(Kind(index.data(PesanListModel::KindRole).toInt()), kind);
        if (kind != Kind::Photo) {
            return;
        }
        const QString address = Api::baseurlimage() + chatImages() + file;
        QCOMPARE(index.data(PesanListModel::PhotoAddressRole).toString(), address);
        // The picture is asked for at exactly that path, and a missing one shows
        // the placeholder without asking again and again.
        QTRY_VERIFY(!backend->requestsTo(chatImages() + pesan).isEmpty());
        QCOMPARE(backend->requestsTo(chatImages() + pesan)[0].path, "/" + chatImages() + file);
        QTRY_VERIFY(repliesTaken());  // the missing picture's reply is in
        chat->list()->viewport()->repaint();
        QTRY_VERIFY(repliesTaken());  // a second ask would have been answered, so recorded
        QCOMPARE(requests(chatImages() + pesan), 1);
        tapRow(chat, 1);
        QCOMPARE(nav->top()->objectName(), QStringLiteral("PesanphotoPage"));
        QCOMPARE(qobject_cast<PhotodetailPage*>(nav->top())->photo(), address);
        QVERIFY(opener.asked.isEmpty());
        // The viewer asks for the same file.
        QTRY_COMPARE(requests(chatImages() + pesan), 2);
        QCOMPARE(backend->requestsTo(chatImages() + pesan)[1].path, "/" + chatImages() + file);
    }

    // Ticks and sides: support on the left, the store on the right; a double tick
    // once seen; a bubble never wider than 80 % of the list.
    void bubblesStandOnTheirSide() {
        const QString longText = QString("Stok gula pasir di gudang tinggal sedikit. ").repeated(8);
        QJsonArray rows{
            at(1, "Sudah dibaca", QDateTime(QDate(2024, 5, 1), QTime(9, 0)), true),
            at(2, longText, QDateTime(QDate(2024, 5, 1), QTime(9, 5))),
            at(3, "Ok", QDateTime(QDate(2024, 5, 1), QTime(9, 6))),
        };
        QJsonObject unseen = rows[2].toObject();
        unseen["status_admin"] = 0;
        rows[2] = unseen;
        PesanPage* chat = openChatWith(rows);
        QVERIFY(chat);
        QVERIFY(!chat->model()->index(3, 0).data(PesanListModel::SeenRole).toBool());

        QTRY_VERIFY(!chat->list()->verticalScrollBar()->isVisible());  // the page laid out
        const int width = chat->list()->viewport()->width();
        const QModelIndex fromSupport = chat->model()->index(1, 0);
        const QModelIndex longOne = chat->model()->index(2, 0);
        const QModelIndex shortOne = chat->model()->index(3, 0);
        QVERIFY(fromSupport.data(PesanListModel::FromSupportRole).toBool());
        QVERIFY(fromSupport.data(PesanListModel::SeenRole).toBool());
        QVERIFY(!longOne.data(PesanListModel::FromSupportRole).toBool());
        QVERIFY(longOne.data(PesanListModel::SeenRole).toBool());
        chat->list()->scrollToNewestEnd();
        const QRect left = chat->list()->bubbleRect(fromSupport);
        const QRect wide = chat->list()->bubbleRect(longOne);
        const QRect narrow = chat->list()->bubbleRect(shortOne);
        QVERIFY(left.left() < width / 4);
        QVERIFY(left.right() < width / 2);
        QVERIFY(wide.width() <= width * 0.8);
        QVERIFY(wide.width() > width * 0.7);
        QVERIFY(wide.height() > narrow.height() * 3);  // wrapped, not cut
        QVERIFY(narrow.width() < width / 4);
        QVERIFY(narrow.right() > width * 3 / 4);
        QCOMPARE(wide.right(), narrow.right());
    }

    // Support's messages stand on the left, the store's on the right, photos as texts.
    void sides_data() {
        QTest::addColumn<QString>("pesan");
        QTest::addColumn<bool>("fromSupport");
        QTest::newRow("support's text") << "Halo Kak" << true;
        QTest::newRow("store's text") << "Halo admin" << false;
        QTest::newRow("support's photo") << "contoh-rak.jpg" << true;
        QTest::newRow("store's photo") << "rak-saya.png" << false;
    }
    void sides() {
        QFETCH(QString, pesan);
        QFETCH(bool, fromSupport);
        PesanPage* chat =
            openChatWith({at(1, pesan, QDateTime(QDate(2024, 5, 1), QTime(10, 0)), fromSupport)});
        QVERIFY(chat);
        const QModelIndex message = chat->model()->index(1, 0);
        QCOMPARE(message.data().toString(), pesan);
        const int middle = chat->list()->viewport()->width() / 2;
        const QRect bubble = chat->list()->bubbleRect(message);
        QVERIFY(!bubble.isEmpty());
        if (fromSupport) {
            QVERIFY(bubble.right() < middle);
        } else {
            QVERIFY(bubble.left() > middle);
        }
    }

    void pinnedHeaderFollowsTheTopmostDay() {
        QJsonArray list;
        for (int i = 0; i < 30; ++i) {
            list.append(at(i + 1, QStringLiteral("hari pertama %1").arg(i),
                           QDateTime(QDate(2024, 5, 1), QTime(8, i))));
        }
        for (int i = 0; i < 30; ++i) {
            list.append(at(i + 31, QStringLiteral("hari kedua %1").arg(i),
                           QDateTime(QDate(2024, 5, 2), QTime(8, i))));
        }
        PesanPage* chat = openChatWith(list);
        QVERIFY(chat);
        PesanListView* view = chat->list();
        QScrollBar* bar = view->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        const QWidget* band = view->findChild<QWidget*>("pinnedDayBand");
        QVERIFY(band);
        // The pinned day stands in a band above the rows, never over a message.
        const auto aboveTheRows = [&] {
            QRect where;
            view->pinnedHeader(&where);
            return where.bottom() < 0 && band->isVisible() &&
                   !band->geometry().intersects(view->viewport()->geometry());
        };
        // At the newest end the topmost visible day is the second one.
        QTRY_COMPARE(view->pinnedHeader().data().toString(), QStringLiteral("02/05/2024"));
        QVERIFY(aboveTheRows());
        screenshot(app.get(), "pesan-pinned-day");
        bar->setValue(0);  // the first day's own header is in view
        QVERIFY(!view->pinnedHeader().isValid());
        bar->setValue(200);
        QCOMPARE(view->pinnedHeader().data().toString(), QStringLiteral("01/05/2024"));
        QVERIFY(aboveTheRows());
        // The first day stays pinned until the second day's header reaches the top.
        const QRect second = view->visualRect(chat->model()->index(31, 0));
        bar->setValue(bar->value() + second.top() - 10);
        QCOMPARE(view->pinnedHeader().data().toString(), QStringLiteral("01/05/2024"));
        QVERIFY(aboveTheRows());
        bar->setValue(bar->value() + 10);
        QVERIFY(!view->pinnedHeader().isValid());
        bar->setValue(bar->value() + 1);
        QCOMPARE(view->pinnedHeader().data().toString(), QStringLiteral("02/05/2024"));
    }

    // A poll that replaces the list keeps what the user reads, unless they were
    // at the newest end, where the list follows new messages.
    void pollKeepsTheReadingPosition() {
        QJsonArray list;
        for (int i = 0; i < 60; ++i) {
            list.append(at(i + 1, QStringLiteral("pesan %1").arg(i),
                           QDateTime(QDate(2024, 5, 1), QTime(8, i)), i % 2));
        }
        Delay::setScale(scaleAbove(0.01));
        PesanPage* chat = openChatWith(list);
        QVERIFY(chat);
        QScrollBar* bar = chat->list()->verticalScrollBar();
        bar->setValue(bar->maximum() / 2 + 7);
        QVERIFY(!chat->list()->isAtNewestEnd());
        const QModelIndex top = chat->list()->rowAt(0);
        const QString topText = top.data().toString();
        const int topY = chat->list()->visualRect(top).top();

        // Support answers, and an older message was removed above.
        list.removeAt(0);
        list.append(at(100, "jawaban baru", QDateTime(QDate(2024, 5, 1), QTime(9, 30)), true));
        backend->setMessages(kStore, list);
        QTRY_COMPARE(rowOf(chat->model(), "jawaban baru"), chat->model()->rowCount() - 1);
        const QModelIndex sameTop = chat->list()->rowAt(0);
        QCOMPARE(sameTop.data().toString(), topText);
        QCOMPARE(chat->list()->visualRect(sameTop).top(), topY);

        chat->list()->scrollToNewestEnd();
        list.append(at(101, "jawaban kedua", QDateTime(QDate(2024, 5, 1), QTime(9, 31)), true));
        backend->setMessages(kStore, list);
        QTRY_COMPARE(rowOf(chat->model(), "jawaban kedua"), chat->model()->rowCount() - 1);
        QCOMPARE(bar->value(), bar->maximum());
    }

    // A failed read keeps what is shown.
    void failedReadKeepsTheMessages_data() {
        QTest::addColumn<Fault>("fault");
        QTest::newRow("server error") << Fault::status(500);
        QTest::newRow("gagal") << Fault::successFalse();
        QTest::newRow("not JSON") << Fault::malformed();
        QTest::newRow("dropped") << Fault::drop();
    }
    void failedReadKeepsTheMessages() {
        QFETCH(Fault, fault);
        Delay::setScale(scaleAbove(0.01));
        PesanPage* chat = openChat();
        QTRY_COMPARE(chat->model()->rowCount(), seeded.size() + 3);
        const QStringList shown = rowTexts(chat->model());
        // Every read fails until told otherwise. The chat itself stays as it is
        // meanwhile: a read already on its way reads the same rows.
        backend->failNext(kList, fault, -1);
        const int before = listReads();
        QTRY_VERIFY(listReads() >= before + 3);
        QCOMPARE(rowTexts(chat->model()), shown);
        backend->clearFaults();
        backend->setMessages(kStore, {});
        QTRY_COMPARE(chat->model()->rowCount(), 0);  // the next good read applies
    }

    // A message whose time cannot be read blanks nothing: every other message
    // shows under its day, and the unreadable one right after the message
    // received before it (the first of all: before the one after it).
    void unreadableTimeKeepsTheConversation_data() {
        QTest::addColumn<QJsonValue>("createdAt");  // undefined: no created_at
        QTest::addColumn<int>("position");          // among the four readable ones
        QTest::addColumn<QStringList>("shown");
        const QStringList middle{"01/05/2024", "satu", "dua", "x", "02/05/2024", "tiga", "empat"};
        QTest::newRow("not a date") << QJsonValue("kemarin") << 2 << middle;
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << 2 << middle;
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << 2 << middle;
        QTest::newRow("a number") << QJsonValue(20240501) << 2 << middle;
        QTest::newRow("no such day") << QJsonValue("2024-02-30T10:00:00.000000Z") << 2 << middle;
        QTest::newRow("first") << QJsonValue("kemarin") << 0
                               << QStringList{"01/05/2024", "x",    "satu", "dua",
                                              "02/05/2024", "tiga", "empat"};
        QTest::newRow("after a day's last")
            << QJsonValue("kemarin") << 3
            << QStringList{"01/05/2024", "satu", "dua", "02/05/2024", "tiga", "x", "empat"};
        QTest::newRow("last") << QJsonValue("kemarin") << 4
                              << QStringList{"01/05/2024", "satu",  "dua", "02/05/2024",
                                             "tiga",       "empat", "x"};
    }
    void unreadableTimeKeepsTheConversation() {
        QFETCH(QJsonValue, createdAt);
        QFETCH(int, position);
        QFETCH(QStringList, shown);
        QJsonArray list{at(1, "satu", QDateTime(QDate(2024, 5, 1), QTime(8, 0))),
                        at(2, "dua", QDateTime(QDate(2024, 5, 1), QTime(9, 0)), true),
                        at(3, "tiga", QDateTime(QDate(2024, 5, 2), QTime(8, 0))),
                        at(4, "empat", QDateTime(QDate(2024, 5, 2), QTime(9, 0)), true)};
        QJsonObject unreadable = at(9, "x", QDateTime(QDate(2024, 5, 3), QTime(8, 0)));
        if (createdAt.isUndefined()) {
            unreadable.remove("created_at");
        } else {
            unreadable["created_at"] = createdAt;
        }
        list.insert(position, unreadable);
        backend->setMessages(kStore, list);
        PesanPage* chat = openChat();
        new QAbstractItemModelTester(
            chat->model(), QAbstractItemModelTester::FailureReportingMode::QtTest, chat->model());
        QTRY_COMPARE(rowTexts(chat->model()), shown);
    }

    // A message of any length is laid out from its first few thousand characters.
    void hugeMessageIsBounded() {
        const QString huge = QStringLiteral("halo kak ").repeated(120000);  // 1 MB
        const QJsonArray list{at(1, huge, QDateTime(QDate(2024, 5, 1), QTime(8, 0))),
                              at(2, huge.left(5000), QDateTime(QDate(2024, 5, 1), QTime(8, 1)))};
        PesanPage* chat = openChatWith(list);
        QVERIFY(chat);
        QTRY_COMPARE(chat->model()->rowCount(), 3);
        const QRect whole = chat->list()->bubbleRect(chat->model()->index(1, 0));
        const QRect cut = chat->list()->bubbleRect(chat->model()->index(2, 0));
        QCOMPARE(whole.size(), cut.size());
    }

    // With no readable time at all, the messages still show, in the order received.
    void noReadableTimeStillShows() {
        QJsonArray list;
        for (int i = 0; i < 3; ++i) {
            QJsonObject r = at(i + 1, QStringLiteral("pesan %1").arg(i),
                               QDateTime(QDate(2024, 5, 1), QTime(8, i)));
            r["created_at"] = "kemarin";
            list.append(r);
        }
        PesanPage* chat = openChatWith(list);
        QVERIFY(chat);
        QTRY_COMPARE(rowTexts(chat->model()), QStringList({"", "pesan 0", "pesan 1", "pesan 2"}));
    }

    // A poll on the clock waits for the one still on its way: against a slow
    // server polls would pile up in the client's few connections, each waiting
    // there past its deadline, and no list would arrive.
    void pollWaitsForThePreviousOne() {
        backend->failNext(kList, Fault::held());
        PesanPage* chat = openChat();
        QTRY_COMPARE(listReads(), 1);
        // Two and a half periods, within the held read's deadline (three periods).
        const auto period = Delay::scaled(std::chrono::milliseconds(PesanPage::kPollMs));
        QCOMPARE(Http::totalDeadline(), 3 * period);
        bool past = false;
        QTimer::singleShot(period * 5 / 2, Qt::PreciseTimer, [&past] { past = true; });
        QTRY_VERIFY(past);
        QCOMPARE(listReads(), 1);
        QVERIFY(chat->isPolling());
        backend->releaseHeld();
        QTRY_VERIFY(listReads() >= 2);
    }

    // A list that was asked for earlier but arrives later is stale.
    void lateOlderListDoesNotReplaceNewer() {
        const QJsonArray older{at(1, "lama", QDateTime(QDate(2024, 5, 1), QTime(9, 0)))};
        const QJsonArray newer{at(1, "lama", QDateTime(QDate(2024, 5, 1), QTime(9, 0))),
                               at(2, "baru", QDateTime(QDate(2024, 5, 1), QTime(9, 1)), true)};
        backend->setMessages(kStore, newer);
        backend->failNext(kList, Fault::heldBody(200, listBody(older)));
        PesanPage* chat = openChat();  // its first read is the late one
        QTRY_COMPARE(listReads(), 1);
        chat->field()->setText("halo");
        QTest::mouseClick(chat->sendButton(), Qt::LeftButton);
        QTRY_VERIFY(rowOf(chat->model(), "halo") > 0);
        backend->releaseHeld();
        // The late first read has been taken, with every other reply so far.
        QTRY_VERIFY(repliesTaken());
        QVERIFY(rowOf(chat->model(), "halo") > 0);
        QVERIFY(rowOf(chat->model(), "baru") > 0);
    }

    void tapOnText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("opened");  // empty: copied instead
        QTest::newRow("a link in a sentence") << "Cek promo di https://sorvina.id/promo?kode=A1 ya"
                                              << "https://sorvina.id/promo?kode=A1";
        QTest::newRow("only the first, without the comma")
            << "Lihat http://a.sorvina.id/x, lalu https://b.sorvina.id"
            << "http://a.sorvina.id/x";
        QTest::newRow("upper case") << "HTTPS://SORVINA.ID/A."
                                    << "https://sorvina.id/A";
        QTest::newRow("whole text is never opened") << "http://toko.id bayar sekarang"
                                                    << "http://toko.id";
        QTest::newRow("http without an address") << "httpnya error terus"
                                                 << "";
        QTest::newRow("another scheme with http in it") << "file:///etc/passwd?http"
                                                        << "";
        QTest::newRow("custom scheme") << "sorvina-pay://bayar http"
                                       << "";
        QTest::newRow("glued to a word") << "xhttp://a.sorvina.id"
                                         << "";
        QTest::newRow("no host") << "http:///etc/passwd"
                                 << "";
        QTest::newRow("broken percent") << "https://sorvina.id/%zz"
                                        << "";
        QTest::newRow("a lone percent") << "Diskon 100% hari ini"
                                        << "";
        QTest::newRow("markup stays text") << "<b>tebal</b> & <i>miring</i>"
                                           << "";
    }
    void tapOnText() {
        QFETCH(QString, text);
        QFETCH(QString, opened);
        QGuiApplication::clipboard()->setText("sebelumnya");
        PesanPage* chat =
            openChatWith({at(1, text, QDateTime(QDate(2024, 5, 1), QTime(10, 0)), true)});
        QVERIFY(chat);
        tapRow(chat, 1);
        if (opened.isEmpty()) {
            QVERIFY(opener.asked.isEmpty());
            QCOMPARE(QGuiApplication::clipboard()->text(), text);
            QCOMPARE(lastSnackbarText(), QStringLiteral("Pesan DiCopy !"));
        } else {
            QCOMPARE(opener.asked, QStringList{opened});
            QCOMPARE(opener.opened, QStringList{opened});
            QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("sebelumnya"));
        }
        QCOMPARE(nav->top(), chat);
        // A tap beside the bubble does nothing.
        opener.asked.clear();
        const QRect bubble = chat->list()->bubbleRect(chat->model()->index(1, 0));
        QTest::mouseClick(chat->list()->viewport(), Qt::LeftButton, {},
                          QPoint(chat->list()->viewport()->width() - 4, bubble.center().y()));
        QVERIFY(opener.asked.isEmpty());
    }

    void emptyFieldSendsNothing() {
        PesanPage* chat = openChat();
        QTRY_COMPARE(listReads(), 1);
        QTRY_VERIFY(repliesTaken());
        QTest::mouseClick(chat->sendButton(), Qt::LeftButton);
        QCOMPARE(chat->fieldError(), QStringLiteral("Pesan Harus Diisi"));
        screenshot(app.get(), "pesan-empty-field");
        QTRY_VERIFY(repliesTaken());  // a request sent would have been answered, so recorded
        QCOMPARE(requests(kStorePath), 0);
        QCOMPARE(listReads(), 1);
        // Blanks are a text: sent as typed, and the message goes.
        QTest::keyClicks(chat->field(), "   ");
        QTest::keyClick(chat->field(), Qt::Key_Return);
        QCOMPARE(chat->fieldError(), QString());
        QTRY_COMPARE(requests(kStorePath), 1);
        QCOMPARE(backend->requestsTo(kStorePath)[0].fieldValue("pesan"), QStringLiteral("   "));
    }

    void sentTextShowsAtTheNewestEnd() {
        PesanPage* chat = openChat();
        QTRY_COMPARE(chat->model()->rowCount(), seeded.size() + 3);
        chat->list()->verticalScrollBar()->setValue(0);
        QTest::keyClicks(chat->field(), "Terima kasih admin");
        QTest::mouseClick(chat->sendButton(), Qt::LeftButton);
        QCOMPARE(chat->field()->text(), QString());
        QTRY_COMPARE(rowTexts(chat->model()).constLast(), QStringLiteral("Terima kasih admin"));
        const auto stored = backend->requestsTo(kStorePath);
        QCOMPARE(int(stored.size()), 1);
        QCOMPARE(int(stored[0].fields.size()), 2);
        QCOMPARE(stored[0].fields[0].name, QStringLiteral("id_toko"));
        QCOMPARE(stored[0].fieldValue("id_toko"),
                 QString::number(LocalBackend::kHeadOfficeStoreId));
        QCOMPARE(stored[0].fields[1].name, QStringLiteral("pesan"));
        QTRY_VERIFY(chat->list()->isAtNewestEnd());
        QCOMPARE(chat->list()->verticalScrollBar()->value(),
                 chat->list()->verticalScrollBar()->maximum());
        // The store's own new message waits for support: a single tick.
        const QModelIndex last = chat->model()->index(chat->model()->rowCount() - 1, 0);
        QVERIFY(!last.data(PesanListModel::SeenRole).toBool());
        QVERIFY(!last.data(PesanListModel::FromSupportRole).toBool());
        // After the store, one poll: update, destroy and a read.
        QTRY_VERIFY(requests("app/v1/pesan/update") >= 2);
        // The poll's destroy follows its update: it may arrive a moment later.
        QTRY_VERIFY(requests("app/v1/pesan/destroy") >= 2);
        QCOMPARE(backend->requestsTo("app/v1/pesan/update")[1].fieldValue("id_toko"),
                 QString::number(LocalBackend::kHeadOfficeStoreId));
    }

    void failedSendKeepsTheText_data() {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("typedMeanwhile");
        QTest::addColumn<QString>("field");
        QTest::newRow("server error") << Fault::status(500) << ""
                                      << "Stok habis";
        QTest::newRow("refused") << Fault::status(422) << ""
                                 << "Stok habis";
        QTest::newRow("2xx but not 200") << Fault::status(201) << ""
                                         << "Stok habis";
        QTest::newRow("dropped") << Fault::drop() << ""
                                 << "Stok habis";
        QTest::newRow("typed meanwhile") << Fault::heldBody(500, "{}") << "lagi"
                                         << "Stok habis lagi";
    }
    void failedSendKeepsTheText() {
        QFETCH(Fault, fault);
        QFETCH(QString, typedMeanwhile);
        QFETCH(QString, field);
        PesanPage* chat = openChat();
        QTRY_COMPARE(listReads(), 1);
        backend->failNext(kStorePath, fault);
        QTest::keyClicks(chat->field(), "Stok habis");
        QTest::mouseClick(chat->sendButton(), Qt::LeftButton);
        QCOMPARE(chat->field()->text(), QString());
        QTest::keyClicks(chat->field(), typedMeanwhile);
        backend->releaseHeld();  // the failure comes after what was typed meanwhile
        QTRY_COMPARE(chat->field()->text(), field);
        QCOMPARE(lastSnackbarText(), QStringLiteral("Gagal Kirim Pesan"));
        QCOMPARE(lastSnackbarColor(), Theme::failure());
        // One poll still runs after the store's reply.
        QTRY_VERIFY(requests("app/v1/pesan/update") >= 2);
    }

    void photoGoesUpAndComesBack() {
        PesanPage* chat = openChat();
        QTRY_COMPARE(listReads(), 1);
        const QString path = writePng("foto toko #1.png", QColor(0x43, 0xa0, 0x47));
        QTest::mouseClick(chat->cameraButton(), Qt::LeftButton);
        QVERIFY(sheet());
        screenshot(app.get(), "pesan-photo-sheet");
        picker.next = path;
        QTest::mouseClick(gallery(), Qt::LeftButton);
        QCOMPARE(picker.extensions, (QStringList{"jpg", "png"}));
        QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Berhasil Kirim Foto"));
        QCOMPARE(lastSnackbarColor(), Theme::success());
        QCOMPARE(nav->top(), chat);  // loading and sheet closed

        const auto upload = backend->requestsTo(kPhotoPath);
        QCOMPARE(int(upload.size()), 1);
        QCOMPARE(int(upload[0].fields.size()), 2);
        QCOMPARE(upload[0].fields[0].name, QStringLiteral("id_toko"));
        QCOMPARE(upload[0].fields[1].name, QStringLiteral("photo"));
        QCOMPARE(upload[0].fields[1].filename, QStringLiteral("foto toko #1.png"));
        QCOMPARE(upload[0].fields[1].contentType, QStringLiteral("application/octet-stream"));

        // The stored name comes back in the list; its picture loads from the image host.
        QTRY_VERIFY(rowTexts(chat->model()).constLast().endsWith("-foto toko #1.png"));
        const QModelIndex photo = chat->model()->index(chat->model()->rowCount() - 1, 0);
        QCOMPARE(Kind(photo.data(PesanListModel::KindRole).toInt()), Kind::Photo);
        QTRY_VERIFY(!photo.data(PesanListModel::PhotoRole).value<QImage>().isNull());
        QCOMPARE(photo.data(PesanListModel::PhotoRole).value<QImage>().pixelColor(10, 10),
                 QColor(0x43, 0xa0, 0x47));
        QVERIFY(photo.data(PesanListModel::PhotoAddressRole).toString().contains("%20%231.png"));
        QVERIFY(chat->isPolling());

        tapRow(chat, photo.row());
        QCOMPARE(nav->top()->objectName(), QStringLiteral("PesanphotoPage"));
        QTRY_VERIFY(!nav->top()->findChild<ZoomableImage*>()->image().isNull());
        QVERIFY(chat->isPolling());  // the chat's own viewer leaves the poll running
    }

    void refusedPhotoSaysSo_data() {
        QTest::addColumn<Fault>("fault");
        QTest::newRow("refused with a message") << Fault::successFalse("Ukuran foto terlalu besar");
        QTest::newRow("server error") << Fault::status(500);
    }
    void refusedPhotoSaysSo() {
        QFETCH(Fault, fault);
        PesanPage* chat = openChat();
        QTRY_COMPARE(listReads(), 1);
        backend->failNext(kPhotoPath, fault);
        QTest::mouseClick(chat->cameraButton(), Qt::LeftButton);
        picker.next = writePng("nota.png", Qt::white);
        QTest::mouseClick(gallery(), Qt::LeftButton);
        QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Gagal Kirim Foto"));
        QCOMPARE(lastSnackbarColor(), Theme::failure());
        QCOMPARE(nav->top(), chat);
        QTRY_VERIFY(listReads() >= 2);  // one poll after the upload
    }

    // "Kirim Foto" and "Gallery" pressed by a screen reader open the desktop's
    // own file dialog once. Pressed again while it stands (through the
    // reference the reader kept, found anew, by its default action), and
    // again beneath the loading dialog while the photo is on its way, nothing
    // opens: one dialog, one photo message at the backend.
    void readerSendsOnePhotoThroughTheDialog() {
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        FilePicker::setInstance(nullptr);  // the desktop's own dialog
        const auto fileDialogs = [] {
            QList<QFileDialog*> shown;
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) {
                    shown << d;
                }
            }
            return shown;
        };
        const auto back = qScopeGuard([&] {
            for (QFileDialog* d : fileDialogs()) {
                d->reject();
            }
            FilePicker::setInstance(&picker);
        });
        const QString press = QAccessibleActionInterface::pressAction();
        const auto readerDoes = [](QAccessibleInterface* iface, const QString& action) {
            if (iface && iface->actionInterface()) {
                iface->actionInterface()->doAction(action);
            }
        };
        // A press clicks a moment later, the button held down until then.
        const auto landed = [](QAbstractButton* b) {
            if (b) {
                QTRY_VERIFY(!b->isDown());
            }
            QCoreApplication::processEvents();
        };

        PesanPage* chat = openChat();
        QTRY_COMPARE(listReads(), 1);
        const QString path = writePng("etalase depan.png", QColor(0x1e, 0x88, 0xe5));
        readerDoes(QAccessible::queryAccessibleInterface(chat->cameraButton()), press);
        QTRY_VERIFY(sheet());
        QPointer<QPushButton> entry = gallery();
        QVERIFY(entry);
        const QAccessible::Id kept =
            QAccessible::uniqueId(QAccessible::queryAccessibleInterface(entry));
        readerDoes(QAccessible::queryAccessibleInterface(entry), press);
        QTRY_COMPARE(fileDialogs().size(), 1);
        QPointer<QFileDialog> dialog = fileDialogs().constFirst();

        readerDoes(QAccessible::accessibleInterface(kept), press);
        readerDoes(QAccessible::queryAccessibleInterface(entry), press);
        if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(entry);
            iface && iface->actionInterface() &&
            !iface->actionInterface()->actionNames().isEmpty()) {
            iface->actionInterface()->doAction(
                iface->actionInterface()->actionNames().constFirst());
        }
        landed(entry);
        QCOMPARE(fileDialogs().size(), 1);
        QCOMPARE(fileDialogs().constFirst(), dialog.data());
        settle(app.get());
        screenshot(windowWithDialog(app.get(), dialog), "pesan-sheet-under-file-dialog");

        backend->failNext(kPhotoPath, Fault::held());
        // The dialog has the keys: the path typed in its name field, the
        // completion list it opens closed as a click elsewhere would.
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        QTest::keyClicks(name, path);
        if (name->completer()) {
            name->completer()->popup()->hide();
        }
        QTest::mouseClick(
            dialog->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Open),
            Qt::LeftButton);
        QTRY_COMPARE(requests(kPhotoPath), 1);
        QVERIFY(fileDialogs().isEmpty());
        // Beneath the loading dialog the sheet still stands; its "Gallery"
        // has given its one photo.
        QVERIFY(entry);
        readerDoes(QAccessible::queryAccessibleInterface(entry), press);
        landed(entry);
        QCOMPARE(fileDialogs().size(), 0);
        backend->releaseHeld();
        QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Berhasil Kirim Foto"));
        QTRY_COMPARE(nav->top(), chat);
        QTRY_VERIFY(repliesTaken());
        const auto upload = backend->requestsTo(kPhotoPath);
        QCOMPARE(int(upload.size()), 1);
        QCOMPARE(upload[0].fields[1].filename, QStringLiteral("etalase depan.png"));
        QTRY_VERIFY(rowTexts(chat->model()).constLast().endsWith("-etalase depan.png"));
    }

    // A picker that leaves the window free (a phone's gallery) is asked once,
    // however often "Gallery" is pressed while it is open; a cancelled pick
    // lets the sheet offer again, and a chosen photo ends its offers, also for
    // a reader's press beneath the loading dialog while the photo goes up.
    void sheetAsksOnePickerAtATime() {
        PesanPage* chat = openChat();
        QTRY_COMPARE(listReads(), 1);
        QTest::mouseClick(chat->cameraButton(), Qt::LeftButton);
        QPointer<QPushButton> entry = gallery();
        QVERIFY(entry);
        picker.held = true;
        QTest::mouseClick(entry, Qt::LeftButton);
        QCOMPARE(picker.open, 1);
        QTest::mouseClick(entry, Qt::LeftButton);
        QTest::keyClick(entry, Qt::Key_Space);
        QCOMPARE(picker.picks, 1);
        picker.release();  // cancelled
        QTRY_COMPARE(picker.open, 0);
        QVERIFY(sheet() && sheet()->isAncestorOf(entry));  // the sheet stays

        picker.held = true;
        QTest::mouseClick(entry, Qt::LeftButton);
        QCOMPARE(picker.picks, 2);
        backend->failNext(kPhotoPath, Fault::held());
        picker.next = writePng("rak.png", Qt::darkGreen);
        picker.release();
        QTRY_COMPARE(requests(kPhotoPath), 1);
        QVERIFY(entry);
        if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(entry);
            iface && iface->actionInterface()) {
            iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        }
        QTRY_VERIFY(!entry->isDown());  // the press has landed
        QCoreApplication::processEvents();
        QCOMPARE(picker.picks, 2);
        backend->releaseHeld();
        QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Berhasil Kirim Foto"));
        QTRY_VERIFY(repliesTaken());
        QCOMPARE(requests(kPhotoPath), 1);
    }

    // A cancelled pick leaves the sheet open; the dimmed area or Escape closes it.
    void cancelledPickKeepsTheSheet() {
        PesanPage* chat = openChat();
        QTest::mouseClick(chat->cameraButton(), Qt::LeftButton);
        QTest::mouseClick(gallery(), Qt::LeftButton);
        QCOMPARE(picker.picks, 1);
        QTRY_VERIFY(repliesTaken());  // a request sent would have been answered, so recorded
        QVERIFY(sheet());
        QCOMPARE(requests(kPhotoPath), 0);
        QTest::mouseClick(sheet(), Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(nav->top(), chat);
        QTest::mouseClick(chat->cameraButton(), Qt::LeftButton);
        QVERIFY(sheet());
        QTest::keyClick(sheet(), Qt::Key_Escape);
        QCOMPARE(nav->top(), chat);
        QVERIFY(chat->isPolling());
    }

    // The poll pauses under the drawer, under another screen and while the
    // application is not active, and resumes after each.
    void pollFollowsDrawerScreensAndActivation() {
        Delay::setScale(scaleAbove(0.01));  // a poll every 200 ms
        PesanPage* chat = openChat();
        QVERIFY(chat->isPolling());
        QTRY_VERIFY(listReads() >= 3);

        QTest::mouseClick(chat->findChild<QToolButton*>("menuButton"), Qt::LeftButton);
        auto* drawer = qobject_cast<DrawerOverlay*>(nav->top());
        QVERIFY(drawer);
        QVERIFY(!chat->isPolling());
        QTRY_VERIFY(repliesTaken());  // the reads already on their way
        int reads = listReads();
        waitPastPolls();
        QCOMPARE(listReads(), reads);
        QTest::mouseClick(drawer, Qt::LeftButton, {}, QPoint(nav->width() - 10, 300));
        QCOMPARE(nav->top(), chat);
        QVERIFY(chat->isPolling());
        QVERIFY(!repliesTaken());  // overdue: asked for at once, not after a period
        QTRY_VERIFY(listReads() >= reads + 1);
        QTRY_VERIFY(listReads() >= reads + 3);

        nav->push(Pages::create("NotifikasiPage"));
        QVERIFY(!chat->isPolling());
        QVERIFY(nav->pop());
        QVERIFY(chat->isPolling());

        QTest::ignoreMessage(QtDebugMsg, "app pesan in close");
        Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
        QVERIFY(!chat->isPolling());
        QTRY_VERIFY(repliesTaken());
        reads = listReads();
        waitPastPolls();
        QCOMPARE(listReads(), reads);
        QTest::ignoreMessage(QtDebugMsg, "app pesan in open");
        Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
        QVERIFY(chat->isPolling());
        QVERIFY(!repliesTaken());
        QTRY_VERIFY(listReads() >= reads + 1);

        QTest::ignoreMessage(QtDebugMsg, "app pesan in close");
        QTest::ignoreMessage(QtDebugMsg, "app pesan in background");
        Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationHidden);
        QVERIFY(!chat->isPolling());
        QTest::ignoreMessage(QtDebugMsg, "app pesan in open");
        Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
        QVERIFY(chat->isPolling());

        // The three requests of a poll each name the store.
        const int before = int(backend->requests().size());
        QTRY_VERIFY(backend->requests().size() >= before + 3);
        for (const QString& path : QStringList{"app/v1/pesan/update", "app/v1/pesan/destroy"}) {
            QCOMPARE(backend->requestsTo(path).constLast().fieldValue("id_toko"),
                     QString::number(LocalBackend::kHeadOfficeStoreId));
        }
        QCOMPARE(backend->requestsTo(kList).constLast().queryValue("id_toko"),
                 QString::number(LocalBackend::kHeadOfficeStoreId));
    }

    void leaveAlert_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier);
        QTest::newRow("Alt+Left") << int(Qt::Key_Left) << int(Qt::AltModifier);
    }
    void leaveAlert() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        Delay::setScale(scaleAbove(0.01));
        PesanPage* chat = openChat();
        chat->field()->setFocus();
        QTest::keyClick(chat->field(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        auto* alert = qobject_cast<AlertDialog*>(nav->top());
        QVERIFY(alert);
        QCOMPARE(alert->title(), QStringLiteral("Keluar Pesan ?"));
        QCOMPARE(alert->text(), QStringLiteral("Apakah Kamu Yakin Keluar Pesan ?"));
        const QList<QPushButton*> buttons = alert->findChildren<QPushButton*>();
        QCOMPARE(buttons.size(), 2);
        QCOMPARE(buttons[0]->text(), QStringLiteral("Batal"));
        QCOMPARE(buttons[1]->text(), QStringLiteral("OK"));
        QTest::mouseClick(alert, Qt::LeftButton, {}, QPoint(5, 5));  // beside: stays
        QVERIFY(alert->isOpen());
        QTest::mouseClick(buttons[0], Qt::LeftButton);
        QCOMPARE(nav->top(), chat);
        QVERIFY(chat->isPolling());

        chat->field()->setFocus();
        QTest::keyClick(chat->field(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        alert = qobject_cast<AlertDialog*>(nav->top());
        settle(app.get());  // slid in
        QTest::mouseClick(alert->findChildren<QPushButton*>()[1], Qt::LeftButton);
        QCOMPARE(nav->topScreen()->objectName(), QStringLiteral("HomePage"));
        QCOMPARE(nav->entries().size(), 1);
        QTRY_VERIFY(repliesTaken());
        const int reads = listReads();
        waitPastPolls();
        QCOMPARE(listReads(), reads);  // the poll ended with the chat
    }

    // A chat alone on the stack has nothing to go back to.
    void backWithNothingBeneathDoesNothing() {
        auto* chat = qobject_cast<PesanPage*>(Pages::create("PesanPage"));
        nav->pushAndRemoveAll(chat);
        chat->onBackPress();
        QCOMPARE(nav->top(), chat);
    }

    // Replies that arrive after the chat closed are dropped.
    void repliesAfterTheChatClosed() {
        backend->failNext(kList, Fault::held());
        backend->failNext(kPhotoPath, Fault::held());
        PesanPage* chat = openChat();
        QTest::mouseClick(chat->cameraButton(), Qt::LeftButton);
        picker.next = writePng("a.png", Qt::red);
        QTest::mouseClick(gallery(), Qt::LeftButton);
        QTRY_COMPARE(requests(kPhotoPath), 1);
        QTRY_VERIFY(listReads() >= 1);
        nav->pushAndRemoveAll(Pages::create("MenuutamaPage"));
        backend->releaseHeld();
        // The chat's held replies have been taken, with the menu's.
        QTRY_VERIFY(repliesTaken());
        QCOMPARE(nav->entries().size(), 1);  // the loading dialog closed too
        QCOMPARE(nav->top()->objectName(), QStringLiteral("MenuutamaPage"));
    }

    void openedByMenuAndRoute() {
        const std::unique_ptr<QWidget> routed(Pages::createRoute("/pesan"));
        QVERIFY(qobject_cast<PesanPage*>(routed.get()));
        app->resize(1000, 720);
        nav->pushAndRemoveAll(Pages::create("HomePage"));
        auto* home = qobject_cast<Scaffold*>(nav->top());
        MenuPage* menu = home->openDrawer()->menu();
        QTest::mouseClick(menu->entryButton(17), Qt::LeftButton);
        QVERIFY(qobject_cast<PesanPage*>(nav->top()));
        QCOMPARE(nav->entries().size(), 2);
    }
};

QTEST_MAIN(TestPesan)
#include "tst_pesan.moc"
