// Names holding "&" ("Kopi & Teh", "R&D") on the real screens that show them:
// a push button, tab, check box or menu action reads "&" as a shortcut mark,
// so a category chip showed "Kopi _Teh". Each name must show as written, and
// no control of the window may carry a shortcut mark that came from a name.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include "app/my_app.h"
#include "app_test.h"
#include "list_driver.h"
#include "pages/kasir/kasir_page.h"
#include "pages/kasir/kasirhome_page.h"
#include "widgets/page_registry.h"
#include "test_support.h"
#include "widgets/cell_grid.h"
#include "widgets/navigator.h"
#include "widgets/paged_list.h"
#include "widgets/snackbar.h"

using namespace TestSupport;
using localbackend::Fault;
using localbackend::LocalBackend;

namespace {

// What a control that reads shortcut marks shows of its text: "&&" is one
// "&", a single "&" marks the next letter and is not shown.
QString shownWithMarks(const QString& text) {
    // Each "&" is dropped and the character after it is kept as written, so "&&" gives one "&",
    // "R&D" gives "RD" and "Kopi & Teh" gives "Kopi  Teh" with two spaces; a "&" at the very end
    // gives nothing.
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            ++i;
            // A lone trailing "&" has no letter to mark, so the loop ends here rather than reading
            // past the end.
            if (i == text.size()) {
                break;
            }
        }
        shown += text[i];
    }
    return shown;
}

// A text with a single "&" carries a shortcut mark.
bool hasMark(const QString& text) {
    // Pairs "&&" are stepped over as one shown "&", so "a&&b" has no mark, while "R&D" and a
    // trailing lone "&" both have one.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&')) {
                ++i;
                continue;
            }
            return true;
        }
    }
    return false;
}

// The texts a person sees under `root`, and the texts of controls that read
// shortcut marks.
struct Seen {
    QStringList shown;
    QStringList marked;  // controls whose text carries a shortcut mark
};

// Walks the root and all of its descendants, and at most one branch of the chain below applies to
// each widget. Buttons, tab bars, buddied labels and every widget's actions go through the mark
// rules. Unbuddied labels, combo items and item-view rows are taken as plain text.
Seen seenUnder(QWidget* root) {
    Seen seen;
    const auto marks = [&seen](const QString& text) {
        if (hasMark(text)) {
            seen.marked << text;
        }
        seen.shown << shownWithMarks(text);
    };
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    // The root joins the walk so that actions set on the root itself are checked too.
    widgets.prepend(root);
    for (QWidget* w : widgets) {
        // isVisible is false for a hidden widget and for one under a hidden ancestor, so only
        // texts a person can actually see are gathered.
        if (!w->isVisible()) {
            continue;
        }
        for (QAction* a : w->actions()) {
            marks(a->text());
        }
        if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            marks(button->text());
        } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < tabs->count(); ++i) {
                marks(tabs->tabText(i));
            }
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            // A QLabel with a buddy reads "&" as a shortcut mark, just like a button does; without
            // a buddy it shows the text as written.
            if (label->buddy()) {
                marks(label->text());
            } else {
                seen.shown << label->text();
            }
        } else if (auto* box = qobject_cast<QComboBox*>(w)) {
            for (int i = 0; i < box->count(); ++i) {
                seen.shown << box->itemText(i);
            }
        } else if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
            // Rows are painted as plain text: their lines as the model gives them.
            QAbstractItemModel* model = view->model();
            // Only column 0 is read, and a view with no model adds nothing.
            for (int row = 0; model && row < model->rowCount(); ++row) {
                // Each row is split at line breaks so that a name on its own line matches exactly
                // in the later contains() check.
                seen.shown << model->index(row, 0).data().toString().split(QLatin1Char('\n'));
            }
        }
    }
    return seen;
}

// Wraps the rows as {"success":true,"data":[...]} in compact JSON.
QByteArray listReply(const QJsonArray& rows) {
    return QJsonDocument(QJsonObject{{"success", true}, {"data", rows}})
        .toJson(QJsonDocument::Compact);
}

// Here the rows sit inside a page object whose current and last page are both 1, so the whole list
// is one page.
QByteArray pageReply(const QJsonArray& rows) {
    const QJsonObject page{{"data", rows}, {"current_page", 1}, {"last_page", 1}};
    return QJsonDocument(QJsonObject{{"success", true}, {"data", page}})
        .toJson(QJsonDocument::Compact);
}

// Which screen a row of the data table checks the name on.
enum class Kind { Category, Product, Store, Bank, Customer };

}  // namespace

// Needed so that Kind can be a QTest column and be read back with QFETCH.
Q_DECLARE_METATYPE(Kind)

class TestMnemonics : public AppTest {
    Q_OBJECT
    int store = 0;
    // Saved in initTestCase so that cleanup can put back the store name that the Store rows
    // overwrite.
    QJsonValue storeName;

    // Replaces the whole stack with a cashier shell and returns its current screen, once the
    // product list has rows and the category chips exist. It returns null if the current screen is
    // not a KasirhomePage.
    KasirhomePage* openKasirhome() {
        auto* shell = qobject_cast<KasirPage*>(Pages::create("KasirPage", {{"index", "0"}}));
        nav->pushAndRemoveAll(shell);
        auto* home = qobject_cast<KasirhomePage*>(shell->currentScreen());
        if (home) {
            // QTRY_VERIFY returns with no value on failure, which a function returning a pointer
            // cannot do, so the checks run inside a void lambda; a failure is recorded, and the
            // caller goes on with home.
            [&] {
                QTRY_VERIFY(home->list()->model()->rowCount() > 0);
                QTRY_VERIFY(!home->categoryChips().isEmpty());
            }();
        }
        return home;
    }

private slots:
    // The store id and its original name are read once, before the app opens, for use by the Store
    // rows and by cleanup.
    void initTestCase() {
        setUpSignedIn(Role::Owner);
        store = backend->storeIdOf(LocalBackend::kOwnerEmail);
        storeName = backend->store(store).value("nama");
        openApp();
    }
    void init() {
        // Clearing faults here keeps a failNext reply that a failed row never consumed from
        // answering the next row.
        backend->clearFaults();
        backend->clearRequests();
    }
    void cleanup() {
        backend->clearFaults();
        backend->setStoreField(store, "nama", storeName);
        closeScreens();
    }
    void cleanupTestCase() { closeApp(); }

    // Five kinds times two names makes ten rows, tagged for example "store, R&D".
    void namesShowAsWritten_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("name");
        const QList<std::pair<const char*, Kind>> kinds = {{"category chip", Kind::Category},
                                                           {"product", Kind::Product},
                                                           {"store", Kind::Store},
                                                           {"bank", Kind::Bank},
                                                           {"customer", Kind::Customer}};
        for (const auto& [tag, kind] : kinds) {
            for (const QString& name : {QStringLiteral("Kopi & Teh"), QStringLiteral("R&D")}) {
                QTest::addRow("%s, %s", tag, qPrintable(name)) << kind << name;
            }
        }
    }
    void namesShowAsWritten() {
        QFETCH(Kind, kind);
        QFETCH(QString, name);
        QWidget* screen = nullptr;
        switch (kind) {
            case Kind::Category: {
                // The next category-list reply carries the name as id 901, beside a second plain
                // category, with a 200 status.
                backend->failNext(
                    "app/v1/kategori/listselect",
                    Fault::body(
                        200,
                        listReply(
                            {QJsonObject{{"id", 901}, {"id_toko", store}, {"nama", name}},
                             QJsonObject{{"id", 902}, {"id_toko", store}, {"nama", "Minuman"}}})));
                screen = openKasirhome();
                break;
            }
            case Kind::Product: {
                // The store's first product is renamed and served as the only product in a
                // one-page list.
                QJsonObject product = backend->products(store).first();
                product.insert("nama", name);
                backend->failNext("app/v1/barang/list", Fault::body(200, pageReply({product})));
                KasirhomePage* home = openKasirhome();
                QVERIFY(home);
                // Painted in the grid, then a label of the product's own screen.
                QVERIFY(seenUnder(home).shown.contains(name));
                // The first cell's rectangle inside the grid viewport; clicking its centre opens
                // that product's detail screen.
                const QRect cell = home->grid()->visualRect(home->list()->model()->index(0, 0));
                ListDriver::click(home->grid()->viewport(), cell.center());
                QTRY_COMPARE(Pages::nameOf(nav->topScreen()), QStringLiteral("KasirdetailPage"));
                screen = nav->topScreen();
                break;
            }
            case Kind::Store: {
                backend->setStoreField(store, "nama", name);
                KasirhomePage* home = openKasirhome();
                QVERIFY(home);
                // The label must show the name exactly, with its "&", before the screen is
                // checked.
                QTRY_COMPARE(home->storeName()->text(), name);
                screen = home;
                break;
            }
            case Kind::Bank:
                backend->failNext(
                    "app/v1/edcbank/list",
                    Fault::body(200, listReply({QJsonObject{{"id", 7}, {"nama", name}}})));
                // The payment amounts here are only enough for the screen to open; the name comes
                // from the bank-list reply.
                screen = Pages::create("EdcbankPage", {{"diskon", "0"},
                                                       {"pajak", "0"},
                                                       {"total", "15000"},
                                                       {"jenis_pembayaran", "2"}});
                nav->pushAndRemoveAll(screen);
                break;
            case Kind::Customer:
                backend->failNext(
                    "app/v1/pelanggan/listselect",
                    Fault::body(200, listReply({QJsonObject{
                                         {"id", 41}, {"id_toko", store}, {"nama", name}}})));
                screen = Pages::create("KasbonaddPage");
                nav->pushAndRemoveAll(screen);
                break;
        }
        // Null here means the page could not be created or the shell had no home screen.
        QVERIFY(screen);
        // Waits until some seen text equals the name. On failure, the message lists everything
        // seen, joined by " | ".
        QTRY_VERIFY2(seenUnder(screen).shown.contains(name),
                     qPrintable(seenUnder(screen).shown.join(QStringLiteral(" | "))));
        // The whole window is searched, not only the screen, so any control anywhere with a single
        // "&" fails the row, whatever its text came from.
        const Seen window = seenUnder(app.get());
        QVERIFY2(window.marked.isEmpty(), qPrintable(window.marked.join(QStringLiteral(" | "))));
        if (kind == Kind::Category) {
            // Assistive technology hears the name as written too.
            QCOMPARE(
                qobject_cast<KasirhomePage*>(screen)->categoryChips().first()->accessibleName(),
                name);
            // Of the two names, only "Kopi & Teh" contains a space, so the chip screenshot is
            // taken once.
            if (name.contains(QLatin1Char(' '))) {
                screenshot(app.get(), "kasirhome_chip_ampersand");
            }
        }
    }
};

QTEST_MAIN(TestMnemonics)
#include "tst_mnemonics.moc"
