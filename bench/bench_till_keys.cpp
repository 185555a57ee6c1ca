// What a person typing on the till waits for their keys to show, beside the
// same keys typed outside the till. On the till a run of keys is held until
// it is judged (TillKeys): a person's run shows once it has ended, the slow-gap
// bound (0.15 s) and a margin after its last key, since until then a
// scanner's keys may follow and make it part of a code. A person types a
// five-digit amount at a steady 70-150 ms a key (drawn from a seed), the keys
// stamped by the same clock the program's timer runs on; the figure is the
// time from the first key's press to its digit in the field, on a payment
// screen of the till and on a screen outside it, with the real timer running.
// "--runs N" changes the count (40).

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <cstdio>

#include "bench_support.h"
#include "pages/kasir/scan_pace.h"
#include "pages/kasir/till_keys.h"
#include "pages/kasir/till_screen.h"
#include "widgets/navigator.h"

using namespace Bench;

namespace {

// A screen with one field: a sale's start (beneath), a payment screen of the
// till, or a screen outside it.
class FieldScreen : public QWidget, public TillScreen {
public:
    enum class Is { SaleStart, Payment, Outside };
    explicit FieldScreen(Is is) : m_is(is) {
        auto* column = new QVBoxLayout(this);
        field = new QLineEdit;
        column->addWidget(field);
        column->addStretch(1);
    }
    Role tillRole() const override { return m_is == Is::Payment ? Role::Payment : Role::Other; }
    bool startsSale() const override { return m_is == Is::SaleStart; }

    QLineEdit* field = nullptr;

private:
    Is m_is;
};

// The event loop run for `ms`, or until `done`.
template <typename F>
void runFor(double ms, F done) {
    QElapsedTimer t;
    t.start();
    waitUntil([&] { return done() || msSince(t) >= ms; });
}

struct Waits {
    std::vector<double> first;  // first key pressed -> its digit shown
    std::vector<double> last;   // last key pressed -> the whole amount shown
};

// `runs` amounts typed into `screen`'s field, each after a pause.
Waits typeAmounts(QWindow* window, FieldScreen* screen, int runs, quint64 seed) {
    QRandomGenerator random(seed);
    QElapsedTimer clock;
    clock.start();
    Waits waits;
    const QString amount = QStringLiteral("50000");
    for (int run = 0; run < runs; ++run) {
        screen->field->clear();
        screen->field->setFocus();
        // A pause, as between two amounts.
        runFor(400, [] { return false; });
        double firstPressed = -1;
        double lastPressed = -1;
        double firstShown = -1;
        double allShown = -1;
        const QMetaObject::Connection shown =
            QObject::connect(screen->field, &QLineEdit::textChanged, [&](const QString& text) {
                if (firstShown < 0 && !text.isEmpty()) {
                    firstShown = msSince(clock);
                }
                if (allShown < 0 && text == amount) {
                    allShown = msSince(clock);
                }
            });
        int sent = 0;
        QTimer next;
        next.setSingleShot(true);
        next.setTimerType(Qt::PreciseTimer);
        const auto sendKey = [&] {
            const QChar c = amount[sent];
            const double now = msSince(clock);
            // Stamped by the clock the timer runs on, as the display server stamps keys.
            const auto stamp = ulong(now);
            QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + (c.unicode() - '0'), Qt::NoModifier,
                            QString(c));
            press.setTimestamp(stamp);
            QCoreApplication::sendEvent(window, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_0 + (c.unicode() - '0'), Qt::NoModifier,
                              QString(c));
            release.setTimestamp(stamp);
            QCoreApplication::sendEvent(window, &release);
            (sent == 0 ? firstPressed : lastPressed) = now;
            if (++sent < amount.size()) {
                next.start(int(random.bounded(70, 151)));  // a steady person: 70-150 ms a key
            }
        };
        QObject::connect(&next, &QTimer::timeout, sendKey);
        sendKey();
        runFor(10000, [&] { return allShown >= 0; });
        QObject::disconnect(shown);
        if (allShown < 0 || firstShown < 0) {
            std::fprintf(stderr, "run %d: the amount never showed\n", run);
            continue;
        }
        waits.first.push_back(firstShown - firstPressed);
        waits.last.push_back(allShown - lastPressed);
    }
    return waits;
}

}  // namespace

int main(int argc, char** argv) {
    prepareWindowPlatform();
    App app(argc, argv, "Till keys");
    const QStringList args = app.arguments();
    const qsizetype at = args.indexOf(QStringLiteral("--runs"));
    const int runs = at >= 0 ? std::max(1, args.value(at + 1).toInt()) : 40;
    TillKeys::instance();

    Navigator nav;
    nav.resize(800, 600);
    nav.show();
    auto* start = new FieldScreen(FieldScreen::Is::SaleStart);
    nav.push(start);
    auto* payment = new FieldScreen(FieldScreen::Is::Payment);
    nav.push(payment);
    runFor(5000, [&] { return payment->isVisible(); });
    const quint64 seed = 0x7111;
    const Waits till = typeAmounts(nav.windowHandle(), payment, runs, seed);

    auto* outside = new FieldScreen(FieldScreen::Is::Outside);
    nav.pushAndRemoveAll(outside);
    runFor(5000, [&] { return outside->isVisible(); });
    const Waits plain = typeAmounts(nav.windowHandle(), outside, runs, seed);

    printHeading("\"50000\" typed at 70-150 ms a key (ms)");
    printRow("till: first digit shown", stats(till.first));
    printRow("till: whole amount shown", stats(till.last));
    printRow("outside the till: first digit", stats(plain.first));
    printRow("outside the till: whole amount", stats(plain.last));
    std::printf("bound after a person's last key: %llu ms + %d ms margin; load %.1f\n",
                static_cast<unsigned long long>(ScanPace::kSlowGapMs), TillKeys::kMarginMs,
                loadAverage());
    return 0;
}
