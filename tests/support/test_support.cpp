/*
 * Helpers shared by the test programs: a process-wide record of every snackbar shown, plus
 * screenshots, button lookup, pixel probes of the receipt paper, window setup and event-loop
 * waits. prepareApplication installs the observer that fills the record, so the snackbar queries
 * see only messages shown after it ran. Each entry is keyed by the test function and data row
 * running when the message showed. Every query filters by the running key, so an earlier test's
 * messages never reach a later test's assertions.
 */
#include "test_support.h"

#include <QAbstractAnimation>
#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdlib>

#include "apiservice/api.h"
#include "apiservice/http_client.h"
#include "apiservice/repository.h"
#include "apiservice/session_store.h"
#include "app/my_app.h"
#include "models/auth_model.h"
#include "platform/delay.h"
#include "platform/secret_store.h"
#include "widgets/navigator.h"
#include "widgets/receipt_background.h"
#include "widgets/snackbar.h"

namespace TestSupport {

namespace {

struct ShownSnackbar {
    QString test;
    Snackbar::Shown shown;
};

QList<ShownSnackbar>& shownSnackbars() {
    static QList<ShownSnackbar> shown;
    return shown;
}

// The test function and data row that run now.
QString runningTest() {
    // Gives the function and data tag joined by a slash, with an empty side where QtTest has none:
    // a function without data rows gives its name and a trailing slash.
    return QString::fromUtf8(QTest::currentTestFunction() ? QTest::currentTestFunction() : "") +
           QLatin1Char('/') +
           QString::fromUtf8(QTest::currentDataTag() ? QTest::currentDataTag() : "");
}

// Searches from the end, so the newest entry of the running test wins. The pointer holds only
// until the next append may move the list's storage.
const ShownSnackbar* lastShown() {
    const QList<ShownSnackbar>& shown = shownSnackbars();
    const QString test = runningTest();
    for (auto it = shown.crbegin(); it != shown.crend(); ++it) {
        if (it->test == test) {
            return &*it;
        }
    }
    return nullptr;
}

}  // namespace

double scaleAbove(double wanted) {
    // An unset variable reads as 0 and leaves wanted unchanged. With 5400 ms of latency the floor
    // is 5400 / 54000 = 0.1, which scales the one-minute deadline to 6000 ms, a tenth more than
    // the delay.
    const int latencyMs = qEnvironmentVariableIntValue("SORVINA_BACKEND_LATENCY_MS");
    return std::max(wanted, latencyMs / (0.9 * 60000.0));
}

void prepareApplication() {
    prepareClient();
    MyApp::prepareToolkit();
    // Each shown snackbar is stored with the test that was running at that moment.
    Snackbar::setObserver(
        [](const Snackbar::Shown& shown) { shownSnackbars().append({runningTest(), shown}); });
}

QPushButton* labelled(QWidget* w, const QString& label) {
    // Searches all descendants in order and compares the text exactly, so a label with a mnemonic
    // ampersand does not match the plain word.
    for (auto* b : w->findChildren<QPushButton*>()) {
        if (b->text() == label) {
            return b;
        }
    }
    return nullptr;
}

QString screenshot(const QImage& image, const QString& name) {
    QString dir = qEnvironmentVariable("SORVINA_SCREENSHOT_DIR");
    if (dir.isEmpty()) {
        dir = QDir::tempPath() + QStringLiteral("/sorvina-screenshots");
    }
    QDir().mkpath(dir);
    const QString path = dir + QLatin1Char('/') + name + QStringLiteral(".png");
    image.save(path);
    return path;
}

QString screenshot(QWidget* widget, const QString& name) {
    return screenshot(widget->grab().toImage(), name);
}

QImage windowWithDialog(QWidget* window, QWidget* over) {
    QImage shot = window->grab().toImage();
    QPainter painter(&shot);
    // The dialog's offset in the window, taken from both global positions: a dialog at global
    // (300,200) over a window at (100,50) lands at (200,150).
    const QPoint at = over->mapToGlobal(QPoint(0, 0)) - window->mapToGlobal(QPoint(0, 0));
    // A thin frame, as a window manager draws one around the dialog.
    painter.setPen(QColor(0x75, 0x75, 0x75));
    // Widened by one pixel up and left, the one-pixel outline falls just outside the dialog on
    // every side. The dialog's own picture, drawn next, covers the inside.
    painter.drawRect(QRect(at, over->size()).adjusted(-1, -1, 0, 0));
    painter.drawPixmap(at, over->grab());
    return shot;
}

QStringList paperCovered(QWidget* screen) {
    auto* background = screen->findChild<ReceiptBackground*>();
    if (!background || background->width() < 100 || background->height() < 100) {
        return {QStringLiteral("no paper picture of a usable size")};
    }
    const QImage shown = background->grab().toImage();
    // The paper as the background paints it, alone.
    QImage paper(shown.size(), QImage::Format_ARGB32_Premultiplied);
    paper.setDevicePixelRatio(shown.devicePixelRatio());
    paper.fill(Qt::transparent);
    {
        QPainter p(&paper);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(background->rect(), QPixmap(QStringLiteral(":/images/struk.png")));
    }
    const auto differs = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) > 8 || std::abs(a.green() - b.green()) > 8 ||
               std::abs(a.blue() - b.blue()) > 8;
    };
    QStringList covered;
    // The picture's pink edge, left of every screen's content margin.
    const int x = std::max(2, background->width() / 100);
    for (const int percent : {10, 30, 50, 70, 90}) {
        const int y = background->height() * percent / 100;
        const QColor want = paper.pixelColor(x, y);
        const QColor got = shown.pixelColor(x, y);
        // A place counts when the paper itself is within 8 per channel of white there, meaning the
        // probe missed its coloured edge. It also counts when the screen's pixel differs from the
        // paper by more than 8 in any channel.
        if (!differs(want, QColor(Qt::white)) || differs(want, got)) {
            covered << QStringLiteral("%1,%2 shows %3, the paper %4")
                           .arg(x)
                           .arg(y)
                           .arg(got.name(), want.name());
        }
    }
    return covered;
}

std::unique_ptr<MyApp> openWindow(int width, int height) {
    auto app = std::make_unique<MyApp>();
    app->resize(width, height);
    app->show();
    // An unexposed window only warns, and the test goes on with it.
    if (!QTest::qWaitForWindowExposed(app.get())) {
        qWarning("window not exposed");
    }
    return app;
}

void settle(QWidget* root) {
    const auto moving = [root] {
        const auto animations = root->findChildren<QAbstractAnimation*>();
        return std::any_of(animations.begin(), animations.end(), [](QAbstractAnimation* a) {
            return a->state() == QAbstractAnimation::Running;
        });
    };
    // A failure here returns from settle once the shared wait bound runs out.
    QTRY_VERIFY2(!moving(), "settle: an animation still runs");
    // A resize of the window arrives as an event; a layout may ask for another
    // (a view's new range moves its scroll bar).
    for (int pass = 0; pass < 3; ++pass) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // A view lays its items out on a timer of its own (after a resize, 100 ms
        // later); doing it now stops that timer.
        for (QAbstractItemView* view : root->findChildren<QAbstractItemView*>()) {
            if (view->isVisible()) {
                view->doItemsLayout();
            }
        }
    }
    QCoreApplication::processEvents();
}

void waitPast(std::chrono::milliseconds wait) {
    bool fired = false;
    QTimer timer;
    timer.setSingleShot(true);
    // A precise timer does not fire early, unlike a coarse one, which may fire up to 5 % short.
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, [&fired] { fired = true; });
    timer.start(wait);
    // The bound adds the shared wait to the timer's own: with the default bound, a 3000 ms wait
    // gives up after 123000 ms.
    QTRY_VERIFY2_WITH_TIMEOUT(fired && repliesTaken(), "waitPast: replies still on their way",
                              int(wait.count()) + kWaitMs);
}

QString lastSnackbarText() {
    const ShownSnackbar* s = lastShown();
    return s ? s->shown.text : QString();
}

QColor lastSnackbarColor() {
    const ShownSnackbar* s = lastShown();
    return s ? s->shown.color : QColor();
}

int snackbarsShown() {
    return int(snackbarRecord().size());
}

QStringList snackbarTexts() {
    QStringList texts;
    for (const Snackbar::Shown& shown : snackbarRecord()) {
        texts << shown.text;
    }
    return texts;
}

// Entries were appended in the order shown, so the filtered list runs oldest first. snackbarsShown
// and snackbarTexts are both built from it.
QList<Snackbar::Shown> snackbarRecord() {
    const QString test = runningTest();
    QList<Snackbar::Shown> record;
    for (const ShownSnackbar& s : shownSnackbars()) {
        if (s.test == test) {
            record.append(s.shown);
        }
    }
    return record;
}

QString documentsUnderHome(const QString& home) {
    // Empty when the folder cannot be made. HOME is set for the whole process before the documents
    // path is asked for.
    if (!QDir().mkpath(home)) {
        return {};
    }
    qputenv("HOME", QFile::encodeName(home));
    // As the program under test reads it: in the toolkit's test mode, which
    // leaves out the session's user-dirs.dirs (scripts/with-keyring.sh names
    // the person's own documents there).
    QStandardPaths::setTestModeEnabled(true);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Only a documents path under the new home is returned; any other path means the platform
    // keeps the folder elsewhere.
    return documents.startsWith(home) ? documents : QString();
}

}  // namespace TestSupport
