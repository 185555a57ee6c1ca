// The till's keys as they come through a real display server: each key is
// made by the X server itself (XTest), a set number of milliseconds after the
// one before, and stamped there, while the program's real timers run and, at
// random moments, for 100-400 ms its GUI thread is held busy or what the
// server sends it is held back on the way (the program talks to the server
// through a display in front of it), as on a loaded till. Scans and a person's typing drawn from a seed (KeyTiming: the seed is printed at the
// start and when a case fails, SORVINA_KEY_SEED sets it) on the pads, the
// grid, the cart drawer, the receipt, the QRIS screen and the shell's other
// tabs; and rows for what went wrong once: a repeated digit whose release and
// next press the server stamped alike, an Enter late within the bound, a slow
// gap near the bound, a busy moment inside a scan, keys read late from the
// server, a search sent per character.
//
// What a case must do is read from the stamps the program received, by the
// till's own rule (ScanPace, which tst_scan_pace checks against a generator
// written apart): a loaded server may stamp keys otherwise than
// they were sent, and such a case is told apart and not held against the
// till. A scan judged whole is added once (or, on a payment screen, refused
// whole with its message), its keys typing nothing and its Enter pressing
// nothing; a person's keys judged typing stand exactly as typed, one edit per
// run of them.

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QStyleHints>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "apiservice/repository.h"
#include "app/my_app.h"
#include "app_test.h"
#include "fakes.h"
#include "key_timing.h"
#include "pages/kasir/akunkasirlogin_page.h"
#include "pages/kasir/cart_badge.h"
#include "pages/kasir/edcbank_page.h"
#include "pages/kasir/kasir_page.h"
#include "pages/kasir/kasirhome_page.h"
#include "pages/kasir/keranjang/keranjang_page.h"
#include "pages/kasir/pad_lines.h"
#include "pages/kasir/papannomor_page.h"
#include "pages/kasir/qrisstatistransaksi_page.h"
#include "pages/kasir/struk.h"
#include "pages/kasir/till_keys.h"
#include "platform/delay.h"
#include "platform/display_marker.h"
#include "platform/opener.h"
#include "pages/kasir/scan_pace.h"
#include "test_support.h"
#include "till_keyboard.h"
#include "widgets/alert_dialog.h"
#include "widgets/date_picker.h"
#include "widgets/form.h"
#include "widgets/navigator.h"
#include "widgets/page_registry.h"
#include "widgets/paged_list.h"
#include "widgets/papannomor.h"
#include "widgets/snackbar.h"
#include "x_display_proxy.h"
#include "x_key_sender.h"

using namespace TestSupport;
using namespace TillKeyboard;
using KeyTiming::Generator;
using KeyTiming::Stroke;
using KeyTiming::Strokes;
using localbackend::LocalBackend;

namespace {

const QString kSearch = QStringLiteral("app/v1/barang/listsearch");
const QString kPaying =
    QStringLiteral("Barang Tidak Ditambahkan, Selesaikan Atau Tutup Pembayaran Dulu");
const QString kShort = QStringLiteral("Transaksi Gagal, Jumlah Uang Kurang Dari Total Bayar!");
const QString kAdded = QStringLiteral(" Berhasil Ditambahkan Keranjang");
const QStringList kPosts{QStringLiteral("app/v1/transaksikasir/tunaistore"),
                         QStringLiteral("app/v1/transaksikasir/edcstore"),
                         QStringLiteral("app/v1/transaksikasir/qrisstore"),
                         QStringLiteral("app/v1/kasbon/store")};
constexpr int kStore = LocalBackend::kHeadOfficeStoreId;
// The most cases of a row a loaded server may stamp otherwise than sent.
constexpr int kMostUnjudged = 40;

// A key event as the program received it.
struct Received {
    bool press = true;
    int key = 0;
    QString text;
    quint64 time = 0;
    bool flaggedRepeat = false;  // the toolkit's own guess
};

// A busy moment at the `atPress`-th key press of a case, as a loaded till has
// them: the GUI thread held right as the key comes, or from the event loop
// just after the program has handled it (its timers then overdue, the next
// keys queued); or what the X server sends held back on its way (the next
// keys made and stamped, read late).
struct Hold {
    enum class Kind { Now, Later, Server };
    int atPress = 0;
    int ms = 0;
    Kind kind = Kind::Now;
};

// What the till's rule makes of the keys as the program received them.
struct Verdict {
    QStringList scans;   // codes judged whole
    QStringList typing;  // a person's runs, in order
    int refused = 0;     // runs refused whole, and their late Enters
    int personEnters = 0;
    bool flaggedRepeat = false;  // the toolkit took a press for a repeat
};

bool isEnterKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

quint64 repeatIntervalMs() {
    const int rate = QGuiApplication::styleHints()->keyboardAutoRepeatRate();
    return rate > 0 ? quint64(std::max(1, 1000 / rate)) : 33;
}

Verdict judgeReceived(const QList<Received>& keys) {
    Verdict v;
    ScanPace pace;
    pace.setRepeatIntervalMs(repeatIntervalMs());
    QString run;
    const auto ended = [&](const QString& before) {
        switch (pace.ended()) {
            case ScanPace::Ended::Typing:
                v.typing << before;
                break;
            case ScanPace::Ended::Refused:
                ++v.refused;
                break;
            case ScanPace::Ended::Nothing:
                break;
        }
    };
    for (const Received& k : keys) {
        if (!k.press) {
            pace.released(k.key, k.time);
            continue;
        }
        v.flaggedRepeat |= k.flaggedRepeat;
        if (isEnterKey(k.key)) {
            const QString before = std::exchange(run, QString());
            const ScanPace::Enter enter = pace.enter(k.time, k.key);
            ended(before);
            switch (enter) {
                case ScanPace::Enter::Scan:
                    v.scans << pace.code();
                    break;
                case ScanPace::Enter::Person:
                    ++v.personEnters;
                    break;
                case ScanPace::Enter::Refused:
                    ++v.refused;
                    break;
                case ScanPace::Enter::LineEnd:
                    break;
            }
        } else if (k.text.isEmpty() || !k.text[0].isPrint()) {
            pace.other(k.key, k.time);
            if (pace.ended() != ScanPace::Ended::Nothing) {
                ended(std::exchange(run, QString()));
            }
        } else {
            const QString before = run;
            const ScanPace::Key typed = pace.typed(k.text, k.time, k.key);
            ended(before);
            if (typed == ScanPace::Key::InRun) {
                run += k.text;
            } else if (typed == ScanPace::Key::NewRun) {
                run = k.text;
            } else {
                v.typing << k.text;  // a person's at once
                run.clear();
            }
        }
    }
    pace.paused();
    ended(run);
    return v;
}

QString describe(const QList<Received>& keys) {
    QStringList out;
    quint64 last = keys.isEmpty() ? 0 : keys.first().time;
    for (const Received& k : keys) {
        const QString name = isEnterKey(k.key) ? QStringLiteral("RET")
                             : k.text.isEmpty() || !k.text[0].isPrint()
                                 ? QStringLiteral("K%1").arg(k.key, 0, 16)
                                 : k.text;
        out << QStringLiteral("%1%2:%3%4")
                   .arg(k.press ? "+" : "^")
                   .arg(qint64(k.time - last))
                   .arg(name, k.flaggedRepeat ? QStringLiteral("(rep)") : QString());
        last = k.time;
    }
    return out.join(' ');
}

// Every key event that comes to the window, in order, before anything of the
// program sees it; and the GUI thread held busy as planned.
class KeyRecorder : public QObject {
public:
    QList<Received> keys;
    QList<Hold> holds;
    int presses = 0;

    void restart(const QList<Hold>& planned) {
        keys.clear();
        holds = planned;
        presses = 0;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) {
            return QObject::eventFilter(watched, event);
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool press = event->type() == QEvent::KeyPress;
        keys << Received{press, key->key(), key->text(), quint64(key->timestamp()),
                         key->isAutoRepeat()};
        if (press) {
            ++presses;
            for (const Hold& hold : holds) {
                if (hold.atPress != presses) {
                    continue;
                }
                if (hold.kind == Hold::Kind::Server) {
                    XDisplayProxy::holdServer(hold.ms);
                } else if (hold.kind == Hold::Kind::Later) {
                    // Posted, as a reply's or a paint's work comes (a timer's
                    // would make the toolkit run its next timers after input).
                    QMetaObject::invokeMethod(
                        this, [ms = hold.ms] { QThread::msleep(ulong(ms)); }, Qt::QueuedConnection);
                } else {
                    QThread::msleep(ulong(hold.ms));
                }
            }
        }
        return false;
    }
};

// Whether a keyboard can make the strokes: a key still down cannot go down
// again (the generator's person may press a letter twice while holding it;
// a server drops such a press).
bool keyboardMakes(const Strokes& strokes) {
    QSet<int> down;
    for (const Stroke& s : strokes) {
        if (s.press && down.contains(s.key)) {
            return false;
        }
        if (s.press) {
            down.insert(s.key);
        } else {
            down.remove(s.key);
        }
    }
    return true;
}

int pressesOf(const Strokes& strokes) {
    return int(
        std::count_if(strokes.cbegin(), strokes.cend(), [](const Stroke& s) { return s.press; }));
}

// `code` typed as a scanner does: each character down and up at once, the
// first at 0, then `gaps` (the last repeated); Enter `enterAfter` ms after the
// last. With `sameStamp`, a character repeated right away is pressed again 1 ms
// later, its first press let up at that same millisecond.
Strokes scanAt(const QString& code, const QList<int>& gaps, int enterAfter,
               bool sameStamp = false) {
    Strokes strokes;
    quint64 now = 0;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const bool again = sameStamp && i > 0 && code[i] == code[i - 1];
        if (i > 0) {
            now += quint64(again ? 1 : gaps.value(i - 1, gaps.constLast()));
        }
        const QChar c = code[i];
        const int key = KeyTiming::keyOf(c);
        for (qsizetype j = strokes.size() - 1; again && j >= 0; --j) {
            if (!strokes[j].press && strokes[j].key == key) {
                strokes[j].time = now;  // the release before, in this press's millisecond
                break;
            }
        }
        // A scanner presses Shift for each capital.
        const Qt::KeyboardModifiers mods = c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
        if (c.isUpper()) {
            strokes << Stroke{true, Qt::Key_Shift, Qt::ShiftModifier, {}, now};
        }
        strokes << Stroke{true, key, mods, QString(c), now}
                << Stroke{false, key, mods, QString(c), now};
        if (c.isUpper()) {
            strokes << Stroke{false, Qt::Key_Shift, {}, {}, now};
        }
    }
    now += quint64(enterAfter);
    strokes << Stroke{true, Qt::Key_Return, {}, QStringLiteral("\r"), now}
            << Stroke{false, Qt::Key_Return, {}, QStringLiteral("\r"), now};
    return strokes;
}

}  // namespace

class TestTillDisplayKeys : public AppTest {
    Q_OBJECT

    std::unique_ptr<XKeySender> m_sender;
    KeyRecorder m_recorder;
    Generator m_gen{KeyTiming::seedOfRun() ^ 0xd15b1a7};
    FakeOpener m_opener;

    // The screen the cases of a row run on, and what was there before a case.
    QString m_where;
    QPointer<QWidget> m_top;
    QPointer<QWidget> m_focused;
    QPointer<PapannomorPage> m_pad;
    QPointer<KeranjangPage> m_drawer;
    QPointer<QLineEdit> m_field;  // where a person types on this screen, if anywhere
    int m_judged = 0;
    int m_unjudged = 0;
    bool m_afterUnjudged = true;

    QWindow* window() const { return app->windowHandle(); }

    // The signed-in cashier's cart, product id -> quantity.
    QMap<qint64, qint64> quantities() const {
        QMap<qint64, qint64> held;
        for (const QJsonObject& line : backend->cartLines(kStore)) {
            if (line.value("id_kasir").toInt() == LocalBackend::kCashierId) {
                held[line.value("id_barang").toInteger()] += line.value("qty").toInteger();
            }
        }
        return held;
    }
    void emptyCart() {
        Repository repository;
        for (const QJsonObject& line : backend->cartLines(kStore)) {
            if (line.value("id_kasir").toInt() != LocalBackend::kCashierId) {
                continue;
            }
            for (qint64 q = line.value("qty").toInteger(); q > 0; --q) {
                QVERIFY(wait(repository.kurangiQty(line.value("id").toInteger())).ok());
            }
        }
    }
    // A code no product holds, finds by a part of its name or barcode, or
    // holds a barcode of; often with a character repeated at once.
    QString freshCode() {
        const QList<QJsonObject> products = backend->products(kStore);
        for (;;) {
            QString code = m_gen.code();
            if (m_gen.chance(50)) {
                const int at = m_gen.between(0, int(code.size()) - 1);
                code.insert(at, code[at]);
            }
            const bool clash = std::any_of(products.cbegin(), products.cend(), [&](const auto& p) {
                const QString barcode = p.value("barcode").toString();
                return barcode.contains(code, Qt::CaseInsensitive) ||
                       p.value("nama").toString().contains(code, Qt::CaseInsensitive) ||
                       (!barcode.isEmpty() && code.contains(barcode, Qt::CaseInsensitive));
            });
            if (!clash) {
                return code;
            }
        }
    }
    // A product in stock whose barcode is `code` (a fresh one when empty).
    QJsonObject addProduct(QString code = {}, qint64 price = 2500) {
        if (code.isEmpty()) {
            code = freshCode();
        }
        backend->addRecords(LocalBackend::Records::Products,
                            {{"id_toko", kStore},
                             {"nama", QStringLiteral("Barang ") + code},
                             {"barcode", code},
                             {"harga_dasar", price / 2},
                             {"harga_jual", price},
                             {"stok", 1000},
                             {"photo", QJsonValue::Null}},
                            1);
        return backend->products(kStore).constLast();
    }
    // A code of 13 digits with "00" inside, that nothing else finds.
    QString codeWithDoubleZero() {
        for (;;) {
            QString code = QStringLiteral("8991");
            while (code.size() < 13) {
                code += code.size() == 4 ? QStringLiteral("00")
                                         : QString(QChar(char16_t(u'1' + m_gen.between(0, 8))));
            }
            const QList<QJsonObject> products = backend->products(kStore);
            if (std::none_of(products.cbegin(), products.cend(), [&](const auto& p) {
                    return p.value("barcode").toString().contains(code) ||
                           code.contains(p.value("barcode").toString());
                })) {
                return code;
            }
        }
    }
    int said(const QString& text) const { return int(snackbarTexts().count(text)); }
    int posted() const {
        int n = 0;
        for (const QString& path : kPosts) {
            n += int(backend->requestsTo(path).size());
        }
        return n;
    }
    QStringList searchKeywords() const {
        QStringList keywords;
        for (const auto& request : backend->requestsTo(kSearch)) {
            keywords << request.queryValue("keyword");
        }
        return keywords;
    }

    // Sends the strokes through the server, the GUI thread held as planned;
    // returns what the program received once it has read every key.
    QList<Received> sendThrough(const Strokes& strokes, int lead, const QList<Hold>& holds) {
        m_recorder.restart(holds);
        m_sender->send(strokes, lead);
        [&] {
            QTRY_VERIFY(m_sender->done());
            QTRY_COMPARE(m_recorder.presses, pressesOf(strokes));
            QTRY_COMPARE(m_recorder.keys.size(), strokes.size());
        }();
        m_sender->join();
        return m_recorder.keys;
    }
    // A person typing `text` (and Enter), as a keyboard can.
    Strokes personTyping(const QString& text, bool enter) {
        for (;;) {
            const Strokes strokes = m_gen.person(text, 0, 0, enter);
            if (keyboardMakes(strokes)) {
                return strokes;
            }
        }
    }
    // Now and then the GUI thread held busy, at a random key of the case.
    QList<Hold> randomHolds(const Strokes& strokes) {
        QList<Hold> holds;
        if (m_gen.chance(60)) {
            const auto kind = Hold::Kind(m_gen.between(0, 2));
            holds << Hold{m_gen.between(1, pressesOf(strokes)), m_gen.between(100, 400), kind};
        }
        return holds;
    }

    // The screens the cases run on.
    KasirhomePage* openHome() { return TillKeyboard::openHome(nav); }
    KeranjangPage* openDrawer(KasirhomePage* home) {
        KeranjangPage* page = nullptr;
        [&] {
            QTRY_VERIFY(!home->cartBadge()->count().isEmpty());
            QVERIFY(tabTo(home->cartBadge()));
            press(Qt::Key_Return);
            QTRY_VERIFY(home->cartBadge()->drawer());
            page = home->cartBadge()->drawer()->findChild<KeranjangPage*>();
            QVERIFY(page);
            QTRY_VERIFY(!page->lines().isEmpty());
        }();
        return page;
    }
    // The cart holding one line, its drawer's payment sheet open.
    KeranjangPage* openSheet() {
        KeranjangPage* page = nullptr;
        [&] {
            Repository repository;
            QVERIFY(wait(repository.addKeranjang(addProduct().value("id").toInteger(), 1)).ok());
            page = openDrawer(openHome());
            QVERIFY(page);
            QVERIFY(tabTo(page->pembayaranButton()));
            press(Qt::Key_Return);
            QTRY_VERIFY(page->sheet());
        }();
        return page;
    }
    PapannomorPage* topPad() {
        [&] { QTRY_VERIFY(qobject_cast<PapannomorPage*>(nav->topScreen())); }();
        auto* pad = qobject_cast<PapannomorPage*>(nav->topScreen());
        [&] {
            QVERIFY(pad);
            QTRY_VERIFY(pad->lines()->hasLines());
            QTRY_VERIFY(pad->isAncestorOf(focus()));
        }();
        return pad;
    }
    void open(const QString& where) {
        m_where = where;
        m_pad = nullptr;
        m_drawer = nullptr;
        m_field = nullptr;
        if (where == QLatin1String("grid")) {
            m_field = openHome()->list()->searchField();
        } else if (where == QLatin1String("drawer")) {
            Repository repository;
            QVERIFY(wait(repository.addKeranjang(addProduct().value("id").toInteger(), 1)).ok());
            m_drawer = openDrawer(openHome());
            QVERIFY(m_drawer);
            m_drawer->kasbonBox()->click();
            QTRY_VERIFY(m_drawer->keteranganField()->isVisible());
            m_field = m_drawer->keteranganField()->edit();
            m_field->setFocus(Qt::TabFocusReason);
        } else if (where == QLatin1String("drawer button")) {
            Repository repository;
            QVERIFY(wait(repository.addKeranjang(addProduct().value("id").toInteger(), 1)).ok());
            m_drawer = openDrawer(openHome());
            QVERIFY(m_drawer);
            QVERIFY(tabTo(m_drawer->pembayaranButton()));
        } else if (where == QLatin1String("cash pad")) {
            KeranjangPage* sheet = openSheet();
            QVERIFY(sheet);
            QTRY_COMPARE(focus(), sheet->sheet()->findChild<QPushButton*>("metodeTUNAI"));
            press(Qt::Key_Return);
            m_pad = topPad();
        } else if (where == QLatin1String("store-credit pad")) {
            Repository repository;
            QVERIFY(wait(repository.addKeranjang(addProduct().value("id").toInteger(), 1)).ok());
            KeranjangPage* page = openDrawer(openHome());
            QVERIFY(page);
            page->kasbonBox()->click();
            QTRY_VERIFY(!page->idPelanggan().isEmpty());
            page->pilihButton()->click();
            QPointer<DatePicker> picker = qobject_cast<DatePicker*>(nav->top());
            QVERIFY(picker);
            picker->calendar()->setSelectedDate(QDate::currentDate().addDays(30));
            picker->okButton()->click();
            QTRY_VERIFY(!picker);
            QTest::keyClicks(page->keteranganField()->edit(), QStringLiteral("Tempo"));
            QVERIFY(tabTo(page->pembayaranButton()));
            press(Qt::Key_Return);
            QTRY_VERIFY(page->sheet());
            QTRY_COMPARE(focus(), page->sheet()->findChild<QPushButton*>("metodeTUNAI"));
            press(Qt::Key_Return);
            m_pad = topPad();
            QVERIFY(m_pad);
            QCOMPARE(m_pad->kind(), PapannomorPage::Kind::Kasbon);
        } else if (where == QLatin1String("card pad")) {
            KeranjangPage* page = openSheet();
            QVERIFY(page);
            labelled(page->sheet(), QStringLiteral("EDC"))->click();
            QTRY_VERIFY(qobject_cast<AlertDialog*>(nav->top()));
            labelled(nav->top(), QStringLiteral("Lanjut"))->click();
            QTRY_VERIFY(qobject_cast<EdcbankPage*>(nav->topScreen()));
            auto* form = qobject_cast<EdcbankPage*>(nav->topScreen());
            QTRY_VERIFY(!form->bank()->value().isEmpty());
            QTest::keyClicks(form->noKartu()->edit(), QStringLiteral("4111"));
            QTest::keyClicks(form->traceNo()->edit(), QStringLiteral("123456"));
            QTest::keyClicks(form->approvalCode()->edit(), QStringLiteral("A1B2C3"));
            form->lanjut()->click();
            m_pad = topPad();
            QVERIFY(m_pad);
            QCOMPARE(m_pad->kind(), PapannomorPage::Kind::Edc);
        } else if (where == QLatin1String("QRIS screen")) {
            KeranjangPage* page = openSheet();
            QVERIFY(page);
            labelled(page->sheet(), QStringLiteral("QRIS"))->click();
            QTRY_VERIFY(qobject_cast<AlertDialog*>(nav->top()));
            labelled(nav->top(), QStringLiteral("OK"))->click();
            QTRY_VERIFY(qobject_cast<QrisstatistransaksiPage*>(nav->topScreen()));
            auto* qris = qobject_cast<QrisstatistransaksiPage*>(nav->topScreen());
            QTRY_VERIFY(qris->lines()->hasLines());
            // The QR picture focused: a press there opens it full screen.
            qris->image()->setFocus(Qt::TabFocusReason);
            QTRY_COMPARE(focus(), static_cast<QWidget*>(qris->image()));
        } else if (where == QLatin1String("receipt")) {
            KeranjangPage* sheet = openSheet();
            QVERIFY(sheet);
            QTRY_COMPARE(focus(), sheet->sheet()->findChild<QPushButton*>("metodeTUNAI"));
            press(Qt::Key_Return);
            PapannomorPage* pad = topPad();
            QVERIFY(pad);
            pad->amount()->setText(QString::number(pad->total()));
            pad->numPad()->doneKey()->click();
            QTRY_VERIFY(pad->changeAlert());
            labelled(pad->changeAlert(), QStringLiteral("OK"))->click();
            QTRY_VERIFY(qobject_cast<struk*>(nav->topScreen()));
            auto* receipt = qobject_cast<struk*>(nav->topScreen());
            QTRY_COMPARE(receipt->tableRows().size(), 1);
            QTRY_VERIFY(repliesTaken());
            // "Print" focused: a press there opens the web receipt.
            receipt->printButton()->setFocus(Qt::TabFocusReason);
            QTRY_COMPARE(focus(), static_cast<QWidget*>(receipt->printButton()));
        } else if (where == QLatin1String("sales tab") || where == QLatin1String("account tab")) {
            const bool sales = where == QLatin1String("sales tab");
            auto* shell = qobject_cast<KasirPage*>(
                Pages::create("KasirPage", {{"index", sales ? "1" : "2"}}));
            nav->pushAndRemoveAll(shell);
            if (sales) {
                m_field = shell->currentScreen()->findChild<QLineEdit*>("searchField");
            } else {
                auto* account = qobject_cast<AkunkasirloginPage*>(shell->currentScreen());
                QVERIFY(account);
                QTRY_VERIFY(!account->nama()->text().isEmpty());
                m_field = account->alamat()->edit();
            }
            QVERIFY(m_field);
            m_field->setFocus(Qt::TabFocusReason);
            QTRY_COMPARE(focus(), m_field.data());
        } else {
            QFAIL(qPrintable(QStringLiteral("no such screen: ") + where));
        }
        QTRY_VERIFY(repliesTaken());
        m_top = nav->top();
        m_focused = focus();
        QVERIFY(m_top && m_focused);
    }
    bool digitsOnly() const { return m_pad; }
    bool takesTyping() const { return m_pad || m_field; }
    // Whether a scan here adds its product (else it is refused).
    bool adds() const { return !m_pad && m_where != QLatin1String("QRIS screen"); }

    // One case sent and checked: a scan of `code` (a product's barcode), or a
    // person typing `text` (and Enter). False when the server stamped the
    // keys otherwise than sent (the till's rule makes something else of them).
    bool runCase(const Strokes& strokes, const QList<Hold>& holds, bool scan, const QString& text,
                 bool enter, qint64 productId, bool needsFlag = false) {
        // Before: the screen as it stood.
        if (m_pad) {
            if (m_pad->changeAlert()) {
                QPointer<AlertDialog> alert = m_pad->changeAlert();
                labelled(alert, QStringLiteral("Batal"))->click();
                [&] { QTRY_VERIFY(!alert); }();
            }
            m_pad->amount()->clear();
        }
        if (m_field && !scan) {
            m_field->clear();
        }
        [&] {
            QTRY_VERIFY(repliesTaken());
            QTRY_COMPARE(TillKeys::held(), 0);
            QTRY_COMPARE(nav->top(), m_top.data());
            if (m_focused) {
                m_focused->setFocus(Qt::TabFocusReason);
                QTRY_COMPARE(focus(), m_focused.data());
            }
        }();
        if (QTest::currentTestFailed()) {
            return true;
        }
        backend->clearRequests();
        const QMap<qint64, qint64> cartBefore = quantities();
        const int refusedBefore = said(kPaying);
        const int shortBefore = said(kShort);
        const QString amountBefore = m_pad ? m_pad->amount()->text() : QString();
        const QString fieldBefore = m_field ? m_field->text() : QString();
        const int postedBefore = posted();

        // The keys of the case before were decided; after keys that may have
        // been refused, a lead past the time their late Enter could come.
        const int lead = m_afterUnjudged ? int(ScanPace::kStrayEnterMs) + 100 : 500;
        m_afterUnjudged = false;
        const QList<Received> received = sendThrough(strokes, lead, holds);
        if (QTest::currentTestFailed()) {
            return true;
        }
        const Verdict v = judgeReceived(received);
        const bool asSent =
            v.refused == 0 && (!needsFlag || v.flaggedRepeat) &&
            (scan ? v.scans == QStringList{text} && v.typing.isEmpty() && v.personEnters == 0
                  : v.scans.isEmpty() && v.typing.join(QString()) == text &&
                        v.personEnters == (enter ? 1 : 0));
        QStringList held;
        for (const Hold& hold : holds) {
            held << QStringLiteral("%1 ms at press %2 (%3)")
                        .arg(hold.ms)
                        .arg(hold.atPress)
                        .arg(hold.kind == Hold::Kind::Now     ? "now"
                             : hold.kind == Hold::Kind::Later ? "later"
                                                              : "read late");
        }
        const QString what = QStringLiteral("%1 \"%2\" on the %3, held %4, received %5")
                                 .arg(scan ? "scan" : "typing", text, m_where,
                                      held.isEmpty() ? QStringLiteral("never") : held.join(", "),
                                      describe(received));
        if (!asSent) {
            ++m_unjudged;
            m_afterUnjudged = true;
            qInfo("stamped otherwise than sent, not judged: %s", qPrintable(what));
            [&] {
                QTRY_COMPARE(TillKeys::held(), 0);
                QTRY_VERIFY(repliesTaken());
            }();
            if (m_pad && m_pad->changeAlert()) {
                QPointer<AlertDialog> alert = m_pad->changeAlert();
                labelled(alert, QStringLiteral("Batal"))->click();
                [&] { QTRY_VERIFY(!alert); }();
            }
            if (nav->top() != m_top) {
                nav->pop();
            }
            return false;
        }
        ++m_judged;
        [&] {
            if (scan) {
                if (adds()) {
                    QMap<qint64, qint64> expected = cartBefore;
                    expected[productId] += 1;
                    QTRY_VERIFY2(
                        quantities() == expected,
                        qPrintable(what + QStringLiteral(", said ") +
                                   snackbarTexts().join(QStringLiteral(" | ")) +
                                   QStringLiteral(", on top ") +
                                   QString::fromLatin1(nav->top()->metaObject()->className()) +
                                   QStringLiteral(", asked to open ") +
                                   m_opener.asked.join(QStringLiteral(", "))));
                    QTRY_VERIFY2(said(QStringLiteral("Barang ") + text + kAdded) >= 1,
                                 qPrintable(what));
                } else {
                    QTRY_VERIFY2(
                        said(kPaying) == refusedBefore + 1,
                        qPrintable(what + QStringLiteral(", said ") +
                                   snackbarTexts().join(QStringLiteral(" | ")) +
                                   (m_pad ? QStringLiteral(", amount ") + m_pad->amount()->text()
                                          : QString())));
                    QTRY_VERIFY(repliesTaken());
                    QVERIFY2(quantities() == cartBefore, qPrintable(what));
                }
                QCOMPARE(TillKeys::held(), 0);
                // Nothing of it typed, nothing pressed, opened or moved.
                QVERIFY2(nav->top() == m_top.data(), qPrintable(what));
                QVERIFY2(focus() == m_focused.data() || m_where == QLatin1String("grid"),
                         qPrintable(what));
                if (m_pad) {
                    QVERIFY2(m_pad->amount()->text() == amountBefore, qPrintable(what));
                    QVERIFY2(!m_pad->changeAlert(), qPrintable(what));
                }
                if (m_drawer) {
                    QVERIFY2(!m_drawer->sheet(), qPrintable(what));
                }
                if (m_where == QLatin1String("grid")) {
                    QVERIFY2(m_field->text() == text, qPrintable(what));
                    // The code searched whole, never as typing.
                    QTRY_VERIFY(repliesTaken());
                    const QStringList keywords = searchKeywords();
                    QVERIFY2(!keywords.isEmpty() && keywords.count(text) == keywords.size(),
                             qPrintable(what + QStringLiteral(", searched ") +
                                        keywords.join(QStringLiteral(", "))));
                } else if (m_field) {
                    QVERIFY2(m_field->text() == fieldBefore, qPrintable(what));
                }
                QCOMPARE(said(kShort), shortBefore);
            } else {
                // Exactly as typed, one edit per run.
                if (m_pad) {
                    QTRY_VERIFY2(m_pad->amount()->text() == text, qPrintable(what));
                    if (enter) {
                        if (text.toLongLong() >= m_pad->total()) {
                            QTRY_VERIFY2(m_pad->changeAlert(), qPrintable(what));
                            QCOMPARE(m_pad->changeAlert()->text(),
                                     QString::number(text.toLongLong() - m_pad->total()));
                        } else {
                            QTRY_VERIFY2(said(kShort) == shortBefore + 1, qPrintable(what));
                        }
                    }
                } else {
                    QTRY_VERIFY2(m_field->text() == text, qPrintable(what));
                }
                QTRY_COMPARE(TillKeys::held(), 0);
                if (m_where == QLatin1String("grid")) {
                    QStringList typedSoFar;
                    QString sum;
                    for (const QString& run : v.typing) {
                        typedSoFar << (sum += run);
                    }
                    QTRY_VERIFY(repliesTaken());
                    // Searches sent a moment apart may reach the server in
                    // either order (each on a connection of its own): each
                    // text typed so far searched once, in the order typed.
                    QStringList searched = searchKeywords();
                    std::stable_sort(searched.begin(), searched.end(),
                                     [](const QString& a, const QString& b) {
                                         return a.size() < b.size();
                                     });
                    QVERIFY2(searched == typedSoFar,
                             qPrintable(what + QStringLiteral(", searched ") +
                                        searchKeywords().join(QStringLiteral(", "))));
                }
                QVERIFY2(quantities() == cartBefore, qPrintable(what));
                QCOMPARE(said(kPaying), refusedBefore);
            }
            QCOMPARE(posted(), postedBefore);
            QCOMPARE(m_opener.asked, QStringList());
        }();
        return true;
    }

public:
    // The program talks to the X server through a display in front of it.
    static void initMain() { proxied() = XDisplayProxy::start(); }
    static bool& proxied() {
        static bool started = false;
        return started;
    }

private slots:
    void initTestCase() {
        qInfo("key timing seed: %llu", KeyTiming::seedOfRun());
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QVERIFY2(proxied(), "no display in front of the X server (run it with Xvfb -ac)");
        m_sender = std::make_unique<XKeySender>(XDisplayProxy::realDisplay());
        QVERIFY2(m_sender->isReady(), qPrintable(m_sender->failure()));
        // The program's own waits as they are, its key timer included.
        Delay::setScale(1.0);
        setUpSignedIn(Role::Cashier);
        openApp();
        app->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(app.get()));
        window()->installEventFilter(&m_recorder);
        Opener::setInstance(&m_opener);
    }
    void init() {
        backend->clearFaults();
        emptyCart();
        backend->clearRequests();
        m_opener.asked.clear();
        m_judged = 0;
        m_unjudged = 0;
        m_afterUnjudged = true;
    }
    void cleanup() {
        if (QTest::currentTestFailed()) {
            qWarning("key timing seed: %llu (SORVINA_KEY_SEED=%llu runs these cases again)",
                     KeyTiming::seedOfRun(), KeyTiming::seedOfRun());
        }
        m_sender->join();
        QTRY_COMPARE(TillKeys::held(), 0);
        nav->pushAndRemoveAll(new QWidget);
        QTRY_VERIFY(repliesTaken());
    }
    void cleanupTestCase() {
        Opener::setInstance(nullptr);
        window()->removeEventFilter(&m_recorder);
        m_sender.reset();
        closeApp();
    }

    // The marker the till waits for before it decides a pause comes back
    // behind every key the server made before it, however late the program
    // reads them, with the server's time (not before those keys' stamps);
    // of markers sent one after another, only the last one's return counts.
    void markerComesBehindKeys() {
        DisplayMarker marker;
        // At each return: the key presses the window had by then, the server's time.
        QList<QPair<int, quint64>> returns;
        connect(&marker, &DisplayMarker::returned, this,
                [&](quint64 time) { returns << qMakePair(m_recorder.presses, time); });
        const auto sendHeldUp = [&](const QString& code, int markersBefore) {
            const Strokes strokes = scanAt(code, {8}, 10);
            const qsizetype returnsBefore = returns.size();
            m_recorder.restart({});
            // What the server sends is held up while it makes the keys.
            XDisplayProxy::holdServer(1000);
            for (int i = 0; i < markersBefore; ++i) {
                QVERIFY(marker.send());
            }
            m_sender->send(strokes, 0);
            QTRY_VERIFY(m_sender->done());
            m_sender->join();
            QVERIFY(marker.send());
            QTRY_VERIFY(returns.size() > returnsBefore &&
                        returns.constLast().first == pressesOf(strokes));
            const quint64 lastKey = m_recorder.keys.constLast().time;
            QVERIFY2(qint32(quint32(returns.constLast().second) - quint32(lastKey)) >= 0,
                     qPrintable(QStringLiteral("marker at %1, last key at %2")
                                    .arg(returns.constLast().second)
                                    .arg(lastKey)));
        };
        sendHeldUp(QStringLiteral("48213"), 0);
        if (QTest::currentTestFailed()) {
            return;
        }
        QCOMPARE(returns.size(), 1);
        // Markers sent before the keys and still out when the last is sent
        // say nothing: only the last one's return comes.
        sendHeldUp(QStringLiteral("90357"), 2);
        if (QTest::currentTestFailed()) {
            return;
        }
        QCOMPARE(returns.size(), 2);
    }

    // Scans and a person's typing drawn at random on each screen of the
    // till, the GUI thread held busy now and then: every scan judged whole is
    // added once or refused whole, every person's run stands as typed.
    void generated_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("cases");
        QTest::newRow("cash pad") << "cash pad" << 12;
        QTest::newRow("card pad") << "card pad" << 8;
        QTest::newRow("store-credit pad") << "store-credit pad" << 8;
        QTest::newRow("grid") << "grid" << 12;
        QTest::newRow("drawer, its note") << "drawer" << 8;
        QTest::newRow("drawer, Pembayaran focused") << "drawer button" << 6;
        QTest::newRow("receipt, Print focused") << "receipt" << 6;
        QTest::newRow("QRIS screen, its picture focused") << "QRIS screen" << 6;
        QTest::newRow("sales tab, its search") << "sales tab" << 8;
        QTest::newRow("account tab, a field") << "account tab" << 6;
    }
    void generated() {
        QFETCH(QString, where);
        QFETCH(int, cases);
        open(where);
        QVERIFY(!QTest::currentTestFailed());
        int scans = 0;
        while (m_judged < cases) {
            QVERIFY2(m_unjudged <= kMostUnjudged, "the server never stamped the keys as sent");
            const bool scan = !takesTyping() || m_gen.chance(55);
            if (scan) {
                const QJsonObject product = addProduct();
                const QString code = product.value("barcode").toString();
                const Strokes strokes = m_gen.scan(code, 0, 0);
                if (runCase(strokes, randomHolds(strokes), true, code, false,
                            product.value("id").toInteger())) {
                    ++scans;
                }
            } else {
                const QString text = digitsOnly() ? m_gen.amount() : m_gen.name();
                // Enter on a pad asks for the change; elsewhere it would do
                // the screen's own thing.
                const bool enter = digitsOnly() && m_gen.chance(50);
                const Strokes strokes = personTyping(text, enter);
                runCase(strokes, randomHolds(strokes), false, text, enter, 0);
            }
            if (QTest::currentTestFailed()) {
                return;
            }
            if (scans == 2) {
                settle(app.get());
                screenshot(app.get(),
                           QStringLiteral("till_display_keys_") + QString(where).replace(' ', '_'));
            }
        }
        qInfo("%d cases judged, %d stamped otherwise than sent", m_judged, m_unjudged);
    }

    // What went wrong once, each row sent until its keys came stamped as
    // sent: scans (a product's barcode) at set gaps, the GUI thread held
    // busy at a set key.
    void onceWrong_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("what");
        const auto row = [](const char* where, const char* what) {
            QTest::addRow("%s, %s", where, what)
                << QString::fromLatin1(where) << QString::fromLatin1(what);
        };
        // A repeated digit whose release and next press share a stamp: the
        // toolkit flags the press as a repeat; it is a scanner's key.
        row("grid", "00 stamped alike");
        row("cash pad", "00 stamped alike");
        row("card pad", "00 stamped alike");
        // A late Enter, or a slow gap, near the rule's bounds: a timer that
        // fires early must not decide.
        row("cash pad", "Enter 240-250 ms late");
        row("cash pad", "a 140-150 ms gap after the first key");
        row("grid", "Enter 240-250 ms late");
        // The GUI thread held busy inside a scan: the keys queue up, the
        // timer is overdue.
        row("receipt", "busy 150-400 ms inside");
        row("QRIS screen", "busy 150-400 ms inside");
        row("cash pad", "busy 150-400 ms inside");
        row("drawer button", "busy 150-400 ms before Enter");
        // What the server sends held back inside a scan: its keys made and
        // stamped, the program reads them late, its timer overdue by then.
        row("receipt", "held up 260-400 ms inside");
        row("QRIS screen", "held up 260-400 ms inside");
        row("cash pad", "held up 260-400 ms inside");
        row("drawer button", "held up 260-400 ms before Enter");
        // A scan searched once, whole; a person's keys one edit per run.
        row("grid", "a scan at 8 ms");
        row("grid", "a person's name");
    }
    void onceWrong() {
        QFETCH(QString, where);
        QFETCH(QString, what);
        open(where);
        QVERIFY(!QTest::currentTestFailed());
        constexpr int kTimes = 3;
        while (m_judged < kTimes) {
            QVERIFY2(m_unjudged <= kMostUnjudged, "the server never stamped the keys as sent");
            if (what == QLatin1String("a person's name")) {
                const QString text = m_gen.name();
                const Strokes strokes = personTyping(text, false);
                runCase(strokes, {}, false, text, false, 0);
            } else {
                const bool alike = what == QLatin1String("00 stamped alike");
                const QJsonObject product = addProduct(alike ? codeWithDoubleZero() : QString());
                const QString code = product.value("barcode").toString();
                QList<int> gaps{8};
                int enterAfter = 10;
                QList<Hold> holds;
                if (what.startsWith(QLatin1String("Enter"))) {
                    enterAfter = m_gen.between(240, 250);
                } else if (what.startsWith(QLatin1String("a 140"))) {
                    gaps = {m_gen.between(140, 150), 8};
                } else if (what.startsWith(QLatin1String("busy"))) {
                    const int at = what.endsWith(QLatin1String("Enter"))
                                       ? int(code.size())
                                       : m_gen.between(2, int(code.size()) - 1);
                    holds << Hold{at, m_gen.between(150, 400),
                                  m_gen.chance(70) ? Hold::Kind::Later : Hold::Kind::Now};
                } else if (what.startsWith(QLatin1String("held up"))) {
                    const int at = what.endsWith(QLatin1String("Enter"))
                                       ? int(code.size())
                                       : m_gen.between(2, int(code.size()) - 1);
                    holds << Hold{at, m_gen.between(260, 400), Hold::Kind::Server};
                }
                runCase(scanAt(code, gaps, enterAfter, alike), holds, true, code, false,
                        product.value("id").toInteger(), alike);
            }
            if (QTest::currentTestFailed()) {
                return;
            }
        }
        if (what == QLatin1String("00 stamped alike") ||
            what == QLatin1String("busy 150-400 ms inside") ||
            what == QLatin1String("held up 260-400 ms inside")) {
            settle(app.get());
            screenshot(app.get(), QStringLiteral("till_display_keys_") +
                                      QString(where + ' ' + what).replace(' ', '_'));
        }
    }
};

QTEST_MAIN(TestTillDisplayKeys)
#include "tst_till_display_keys.moc"
