// The accessible tree as a screen reader reads it. The toolkit's scroll-area
// interface reads past its child list when asked for a child beyond it; a
// reader asks so whenever a list shrank after it read the count (a covered
// screen's scroll bars hide). Every scroll area answers such a question with
// no child, answers everything else as the toolkit's own interface does, and a
// reader walking the tree while the till's screens come and go never brings
// the program down. Under the file dialog the window reads as one unavailable
// block and the dialog is the reader's to work.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QColumnView>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGraphicsView>
#include <QHeaderView>
#include <QLabel>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <functional>
#include <typeinfo>

#include "app_test.h"
#include "list_driver.h"
#include "pages/kasir/cart_badge.h"
#include "pages/kasir/kasir_page.h"
#include "pages/kasir/kasirhome_page.h"
#include "platform/file_picker.h"
#include "widgets/alert_dialog.h"
#include "widgets/cell_grid.h"
#include "widgets/end_drawer.h"
#include "widgets/menu.h"
#include "widgets/navigator.h"
#include "widgets/page_registry.h"
#include "widgets/paged_list.h"
#include "widgets/scaffold.h"
#include "widgets/scroll_area_accessible.h"

using namespace TestSupport;

namespace {

// A scroll area of the program's own kind: the toolkit's factory knows it only
// by the class it derives from.
class DerivedArea : public QScrollArea {
    Q_OBJECT
};

// Where `object` stands under `root`: its index among its parent's children at
// each step down. Two areas built alike have their parts at the same places.
QString placeOf(const QObject* object, const QObject* root) {
    QStringList steps;
    for (const QObject* o = object; o && o != root; o = o->parent()) {
        steps.prepend(o->parent() ? QString::number(o->parent()->children().indexOf(o))
                                  : QStringLiteral("?"));
    }
    return steps.join(QLatin1Char('/'));
}

// Everything a reader learns of a scroll area without asking past its end.
QStringList answers(QAccessibleInterface* iface, const QWidget* area) {
    QAccessible::State state = iface->state();
    state.active = false;  // only one of two windows can be the active one
    state.focused = false;
    quint64 bits = 0;
    static_assert(sizeof(state) == sizeof(bits));
    std::memcpy(&bits, &state, sizeof(bits));
    QStringList found{
        QStringLiteral("role %1").arg(int(iface->role())),
        QStringLiteral("state %1").arg(bits, 0, 16),
        QStringLiteral("name '%1'").arg(iface->text(QAccessible::Name)),
        QStringLiteral("description '%1'").arg(iface->text(QAccessible::Description)),
        QStringLiteral("valid %1").arg(iface->isValid()),
        QStringLiteral("size %1x%2").arg(iface->rect().width()).arg(iface->rect().height()),
        QStringLiteral("parent %1")
            .arg(iface->parent() && iface->parent()->object() == area->parentWidget()),
        QStringLiteral("children %1").arg(iface->childCount()),
    };
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* child = iface->child(i);
        if (!child) {
            found << QStringLiteral("child %1 none").arg(i);
            continue;
        }
        const QPoint centre = child->rect().center();
        QAccessibleInterface* at = iface->childAt(centre.x(), centre.y());
        found << QStringLiteral("child %1 at %2, role %3, index %4, found at its centre %5")
                     .arg(i)
                     .arg(placeOf(child->object(), area))
                     .arg(int(child->role()))
                     .arg(iface->indexOfChild(child))
                     .arg(at ? iface->indexOfChild(at) : -1);
    }
    return found;
}

// The areas of one kind, each in a window of its own.
using Build = std::function<QAbstractScrollArea*()>;

QAbstractScrollArea* withContent(QScrollArea* area, QSize content) {
    auto* inner = new QWidget;
    inner->setMinimumSize(content);
    area->setWidget(inner);
    area->resize(200, 150);
    return area;
}

// A screen reader at work: it reads a node's child count, then walks each
// child's whole subtree before asking for the next child, a few questions at a
// time between the program's events, as its messages arrive. It knows nodes by
// their ids, as the bus does, and drops one whose object is gone.
class Reader : public QObject {
public:
    Reader() {
        m_timer.setInterval(0);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            for (int i = 0; i < kQuestionsPerTurn; ++i) {
                step();
            }
        });
        m_timer.start();
    }

    int walks = 0;       // walks begun at the application
    int questions = 0;   // children asked for
    int pastTheEnd = 0;  // of them, past a list that shrank since its count was read

private:
    struct Node {
        QAccessible::Id id;
        int count;
        int next;
    };
    static constexpr int kQuestionsPerTurn = 40;
    static constexpr int kDeepest = 80;

    void step() {
        if (m_path.isEmpty()) {
            QAccessibleInterface* root = QAccessible::queryAccessibleInterface(qApp);
            m_path.append({QAccessible::uniqueId(root), root->childCount(), 0});
            ++walks;
            return;
        }
        Node& node = m_path.last();
        QAccessibleInterface* iface = QAccessible::accessibleInterface(node.id);
        if (!iface || !iface->isValid() || node.next >= node.count || m_path.size() > kDeepest) {
            m_path.removeLast();
            return;
        }
        const int index = node.next++;
        ++questions;
        if (index >= iface->childCount()) {
            ++pastTheEnd;
        }
        if (QAccessibleInterface* child = iface->child(index)) {
            m_path.append({QAccessible::uniqueId(child), child->childCount(), 0});
        }
    }

    QList<Node> m_path;
    QTimer m_timer;
};

// The scroll areas under the program's own interface as a reader read them at
// one moment: each one's id and child count. (Item views have interfaces of
// their own, which check the index.)
using AreaCounts = QList<QPair<QAccessible::Id, int>>;
AreaCounts areaCounts() {
    AreaCounts counts;
    for (QWidget* w : QApplication::allWidgets()) {
        auto* area = qobject_cast<QAbstractScrollArea*>(w);
        if (!area || qobject_cast<QAbstractItemView*>(w)) {
            continue;
        }
        if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(area)) {
            counts.append({QAccessible::uniqueId(iface), iface->childCount()});
        }
    }
    return counts;
}

// A reader that read the counts before a screen changed asks by them after it:
// every child past a list that shrank meanwhile. How many it asked; `answered`
// counts those that came back with a child.
int askByCounts(const AreaCounts& counts, int* answered) {
    int asked = 0;
    for (const auto& [id, count] : counts) {
        QAccessibleInterface* iface = QAccessible::accessibleInterface(id);
        if (!iface || !iface->isValid()) {
            continue;
        }
        for (int index = iface->childCount(); index < count; ++index) {
            ++asked;
            *answered += iface->child(index) ? 1 : 0;
        }
    }
    return asked;
}

// The key goes to what has the focus, else to the screen on top.
void pressEscape(Navigator* nav) {
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target ? target : nav->top(), Qt::Key_Escape);
}

}  // namespace

Q_DECLARE_METATYPE(Build)

class TestAccessibility : public AppTest {
    Q_OBJECT

    int screensAsked = 0;
    int areasAsked = 0;

    // Every scroll area of the program asked for the children just past its
    // list: none comes back, and the program lives. (The item views check the
    // index and say so in a warning each, left out of the log.)
    void askPastTheEnd(const QString& when) {
        static QtMessageHandler previous = nullptr;
        previous = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext& context, const QString& text) {
                if (!text.startsWith(QLatin1String("QAccessibleTable::child: Invalid index"))) {
                    previous(type, context, text);
                }
            });
        const auto restore = qScopeGuard([] { qInstallMessageHandler(previous); });
        for (QWidget* w : QApplication::allWidgets()) {
            auto* area = qobject_cast<QAbstractScrollArea*>(w);
            if (!area) {
                continue;
            }
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(area);
            QVERIFY2(iface, qPrintable(when));
            const int count = iface->childCount();
            const QString what =
                QStringLiteral("%1, %2 '%3' of %4 children")
                    .arg(when, QString::fromLatin1(area->metaObject()->className()),
                         area->objectName())
                    .arg(count);
            QVERIFY2(!iface->child(count), qPrintable(what));
            QVERIFY2(!iface->child(count + 1), qPrintable(what));
            ++areasAsked;
        }
    }

private slots:
    void initTestCase() {
        setUpSignedIn(Role::Owner);
        openApp(1200, 800);
        QAccessible::setActive(true);
    }
    void cleanup() { closeScreens(); }
    void cleanupTestCase() {
        QAccessible::setActive(false);
        closeApp();
    }

    // The program's interface answers as the toolkit's would: the same role,
    // state, name and size, the same children at the same places in the same
    // order (the viewport, the bars' holders while the bars show, the corner
    // widget), found again by index and by position; and again once the
    // window is hidden and the bars with it.
    void answersAsTheToolkit_data() {
        QTest::addColumn<Build>("build");
        QTest::newRow("scroll area, both bars")
            << Build([] { return withContent(new QScrollArea, QSize(800, 800)); });
        QTest::newRow("scroll area, no bar")
            << Build([] { return withContent(new QScrollArea, QSize(20, 20)); });
        QTest::newRow("derived scroll area, one bar") << Build([] {
            auto* area = new DerivedArea;
            area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            area->setAccessibleName(QStringLiteral("Menu"));
            return withContent(area, QSize(20, 800));
        });
        QTest::newRow("abstract area, corner and bar widgets") << Build([] {
            auto* area = new QAbstractScrollArea;
            area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            area->setCornerWidget(new QLabel(QStringLiteral("+")));
            area->addScrollBarWidget(new QLabel(QStringLiteral("1")), Qt::AlignLeft);
            area->resize(200, 150);
            return area;
        });
        QTest::newRow("graphics view") << Build([] {
            auto* view = new QGraphicsView;
            view->setSceneRect(0, 0, 1000, 1000);
            view->resize(200, 150);
            return view;
        });
        QTest::newRow("header view") << Build([] {
            auto* view = new QHeaderView(Qt::Horizontal);
            auto* model = new QStandardItemModel(1, 30, view);
            view->setModel(model);
            view->resize(200, 30);
            return view;
        });
        QTest::newRow("column view") << Build([] {
            auto* view = new QColumnView;
            view->resize(200, 150);
            return view;
        });
    }
    void answersAsTheToolkit() {
        QFETCH(Build, build);
        // A widget's interface is made as it first shows (and kept): the
        // toolkit's own is made with the program's factory out of the way,
        // and nothing else runs meanwhile.
        QAccessible::removeFactory(&ScrollAreaAccessible::factory);
        std::unique_ptr<QAbstractScrollArea> toolkits(build());
        toolkits->show();
        QAccessibleInterface* theirs = QAccessible::queryAccessibleInterface(toolkits.get());
        QAccessible::installFactory(&ScrollAreaAccessible::factory);
        std::unique_ptr<QAbstractScrollArea> ours(build());
        ours->show();
        QAccessibleInterface* mine = QAccessible::queryAccessibleInterface(ours.get());
        QVERIFY(QTest::qWaitForWindowExposed(toolkits.get()));
        QVERIFY(QTest::qWaitForWindowExposed(ours.get()));
        QVERIFY(theirs && mine);
        QVERIFY2(typeid(*theirs) != typeid(*mine), typeid(*mine).name());

        QCOMPARE(answers(mine, ours.get()), answers(theirs, toolkits.get()));
        toolkits->hide();
        ours->hide();
        QCOMPARE(answers(mine, ours.get()), answers(theirs, toolkits.get()));
        QCOMPARE(mine->child(mine->childCount()), nullptr);
        QCOMPARE(mine->child(-1), nullptr);
    }

    // Every registered screen, shown and then covered by another.
    void everyScrollAreaPastItsEnd_data() {
        QTest::addColumn<QString>("name");
        QStringList names = Pages::names();
        QVERIFY(names.size() > 80);
        names.sort();
        for (const QString& name : std::as_const(names)) {
            QTest::newRow(qPrintable(name)) << name;
        }
    }
    void everyScrollAreaPastItsEnd() {
        QFETCH(QString, name);
        QWidget* screen = Pages::create(name);
        QVERIFY(screen);
        nav->pushAndRemoveAll(screen);
        QTRY_VERIFY(repliesTaken());
        settle(app.get());
        askPastTheEnd(name + QStringLiteral(" shown"));
        nav->push(new QWidget);
        askPastTheEnd(name + QStringLiteral(" covered"));
        ++screensAsked;
    }
    // The screens above have scroll areas to ask: no empty pass.
    void scrollAreasWereAsked() {
        if (screensAsked == 0) {
            QSKIP("run with everyScrollAreaPastItsEnd");
        }
        QVERIFY2(areasAsked > screensAsked, qPrintable(QString::number(areasAsked)));
    }

    // A reader walking the tree finds what is in front and nothing beneath it:
    // no button under a scrim (the cashier's tabs under the side menu, a list
    // under an alert) nor on a screen another screen covers. What it finds,
    // it may press: a mouse could not.
    void readerFindsOnlyWhatIsInFront_data() {
        QTest::addColumn<QString>("beneath");
        QTest::newRow("side menu over the cashier's tab") << "side menu";
        QTest::newRow("alert over a list") << "alert";
        QTest::newRow("screen over a screen") << "screen";
    }
    void readerFindsOnlyWhatIsInFront() {
        QFETCH(QString, beneath);
        app->resize(1000, 720);
        QWidget* under = nullptr;
        if (beneath == QLatin1String("side menu")) {
            auto* shell = qobject_cast<KasirPage*>(Pages::create("KasirPage", {{"index", "0"}}));
            nav->pushAndRemoveAll(shell);
            under = shell;
            auto* tab = qobject_cast<Scaffold*>(shell->currentScreen());
            QTRY_VERIFY(tab->isVisible());
            MenuPage* menu = tab->openDrawer()->menu();
            QTRY_VERIFY(menu->isSettled());
        } else {
            under = Pages::create("BarangPage");
            nav->pushAndRemoveAll(under);
            if (beneath == QLatin1String("alert")) {
                AlertDialog::show(under, AlertDialog::Kind::Info, "Judul", "Teks",
                                  {AlertDialog::Button::closing("OK", Qt::blue)});
            } else {
                nav->push(Pages::create("KategoriPage"));
            }
        }
        QTRY_VERIFY(repliesTaken());
        settle(app.get());
        QVERIFY(nav->top() != under);

        QSet<const QObject*> found;
        const std::function<void(QAccessibleInterface*, int)> walk =
            [&](QAccessibleInterface* iface, int depth) {
                if (!iface || depth > 80) {
                    return;
                }
                found.insert(iface->object());
                for (int i = 0; i < iface->childCount(); ++i) {
                    walk(iface->child(i), depth + 1);
                }
            };
        walk(QAccessible::queryAccessibleInterface(qApp), 0);
        QStringList beneathFound;
        int inFront = 0;
        for (const QObject* o : std::as_const(found)) {
            const auto* w = qobject_cast<const QWidget*>(o);
            if (!w || !nav->isAncestorOf(w)) {
                continue;
            }
            const QWidget* entry = nav->entryOf(w);
            if (entry == nav->top()) {
                inFront += qobject_cast<const QAbstractButton*>(w) ? 1 : 0;
            } else if (entry) {
                beneathFound << QStringLiteral("%1 '%2'").arg(
                    QString::fromLatin1(w->metaObject()->className()), w->accessibleName());
            }
        }
        QVERIFY2(beneathFound.isEmpty(), qPrintable(beneathFound.join(", ")));
        QVERIFY(inFront > 0);  // the top's own buttons are there to press
    }

    // With the file dialog open over a list, a reader that reads from the
    // application down finds the dialog's controls and nothing of the window
    // beneath but the window itself, unavailable; the dialog's "Batal" answers
    // its press. A reader walking by ids all the while finds the ids it took
    // in the window gone as the dialog comes, and walks on. Once the dialog
    // has gone, the window reads as before.
    void readerWorksTheDialogNotTheWindow() {
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        QWidget* screen = Pages::create(QStringLiteral("BarangPage"));
        nav->pushAndRemoveAll(screen);
        QTRY_VERIFY(repliesTaken());
        settle(app.get());
        const auto fileDialog = []() -> QFileDialog* {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) {
                    return d;
                }
            }
            return nullptr;
        };
        // Everything a reader reaches from the application down.
        const auto reached = [] {
            QSet<const QObject*> found;
            const std::function<void(QAccessibleInterface*, int)> walk =
                [&](QAccessibleInterface* iface, int depth) {
                    if (!iface || depth > 80) {
                        return;
                    }
                    found.insert(iface->object());
                    for (int i = 0; i < iface->childCount(); ++i) {
                        walk(iface->child(i), depth + 1);
                    }
                };
            walk(QAccessible::queryAccessibleInterface(qApp), 0);
            return found;
        };
        const int childrenBefore = QAccessible::queryAccessibleInterface(app.get())->childCount();
        QVERIFY(childrenBefore > 0);
        QVERIFY(reached().contains(nav->top()));
        Reader reader;
        for (int round = 0; round < 5; ++round) {
            const auto ended = std::make_shared<bool>(false);
            auto picking = FilePicker::instance().pickFile(screen, {"jpg", "png"});
            QCoro::connect(std::move(picking), this,
                           [ended](const std::optional<QString>&) { *ended = true; });
            QTRY_VERIFY(fileDialog());
            QFileDialog* d = fileDialog();
            QPushButton* batal =
                d->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Cancel);
            const QSet<const QObject*> found = reached();
            QVERIFY(found.contains(batal));
            QStringList beneath;
            for (const QObject* o : found) {
                const auto* w = qobject_cast<const QWidget*>(o);
                if (w && w != app.get() && w->window() == app.get()) {
                    beneath << QString::fromLatin1(w->metaObject()->className());
                }
            }
            QVERIFY2(beneath.isEmpty(), qPrintable(beneath.join(", ")));
            QAccessibleInterface* window = QAccessible::queryAccessibleInterface(app.get());
            QVERIFY(window->state().disabled);
            QCOMPARE(window->childCount(), 0);

            QAccessibleInterface* cancel = QAccessible::queryAccessibleInterface(batal);
            QVERIFY(cancel && cancel->actionInterface());
            cancel->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            QTRY_VERIFY(*ended);
            QTRY_VERIFY(!fileDialog());
            window = QAccessible::queryAccessibleInterface(app.get());
            QVERIFY(!window->state().disabled);
            QCOMPARE(window->childCount(), childrenBefore);
            QVERIFY(reached().contains(nav->top()));
            // The reader's walk goes round between the dialogs.
            const int walks = reader.walks;
            QTRY_VERIFY(reader.walks > walks + 1);
        }
    }

    // A reader walks the tree the whole time the till is worked: the side
    // menu's "Kasir" and back, a product's detail and back, the cart drawer
    // in and out. Each covered screen hides its scroll bars under the reader's
    // walk, which goes on asking by the counts it read.
    void readerWalksWhileScreensChange() {
        signIn(Role::Cashier);
        fillCart({1, 2});
        // The dashboard's due-payment alerts would stand over it on each return.
        backend->setDueCounts(localbackend::LocalBackend::kHeadOfficeStoreId, 0, 0);
        app->resize(1000, 720);  // the menu as a drawer, over the dashboard
        auto* home = qobject_cast<Scaffold*>(Pages::create(QStringLiteral("HomePage")));
        QVERIFY(home);
        nav->pushAndRemoveAll(home);
        QTRY_VERIFY(repliesTaken());
        app->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(app.get()));
        Reader reader;
        // Besides the reader walking at its own pace, one that asks by the
        // counts it read just before each change.
        int pastShrunk = 0;
        int answeredPast = 0;
        const auto changing = [&](const std::function<void()>& change) {
            const AreaCounts counts = areaCounts();
            change();
            pastShrunk += askByCounts(counts, &answeredPast);
        };
        constexpr int kCycles = 200;
        for (int cycle = 0; cycle < kCycles; ++cycle) {
            const int pastBefore = pastShrunk;
            // The menu's "Kasir" and back.
            MenuPage* menu = home->openDrawer()->menu();
            QTRY_VERIFY(menu->isSettled());
            QPushButton* kasir = buttonIn(menu, QStringLiteral("Kasir"));
            QVERIFY(kasir);
            changing([&] {
                QTest::mouseClick(kasir, Qt::LeftButton);
                QTRY_COMPARE(topName(nav), QStringLiteral("KasirPage"));
            });
            auto* grid =
                qobject_cast<KasirhomePage*>(qobject_cast<KasirPage*>(nav->top())->currentScreen());
            QVERIFY(grid);
            QTRY_VERIFY(grid->list()->model()->rowCount() > 0);

            // A product's detail and back.
            const QModelIndex first = grid->list()->model()->index(0, 0);
            QTRY_VERIFY(grid->grid()->viewport()->rect().contains(
                grid->grid()->visualRect(first).center()));
            changing([&] {
                ListDriver::click(grid->grid()->viewport(),
                                  grid->grid()->visualRect(first).center());
                QTRY_COMPARE(topName(nav), QStringLiteral("KasirdetailPage"));
            });
            changing([&] {
                pressEscape(nav);
                QTRY_COMPARE(topName(nav), QStringLiteral("KasirPage"));
            });

            // The cart drawer in and out.
            QTRY_VERIFY(!grid->cartBadge()->count().isEmpty());
            changing([&] {
                QTest::mouseClick(grid->cartBadge(), Qt::LeftButton);
                QVERIFY(grid->cartBadge()->drawer());
                QTRY_VERIFY(grid->cartBadge()->drawer()->isOpen());
            });
            changing([&] {
                pressEscape(nav);
                QTRY_VERIFY(!grid->cartBadge()->drawer());
            });

            changing([&] {
                pressEscape(nav);
                QTRY_VERIFY2(
                    nav->top() == home,
                    qPrintable(QStringLiteral("cycle %1: %2 on top").arg(cycle).arg(topName(nav))));
            });
            if (QTest::currentTestFailed()) {
                return;
            }
            // Each cycle covers screens whose scroll bars then hide.
            QVERIFY2(pastShrunk > pastBefore, qPrintable(QStringLiteral("cycle %1").arg(cycle)));
        }
        qInfo(
            "%d walks, %d questions, %d past a shrunken list; %d asked by the counts before "
            "a change",
            reader.walks, reader.questions, reader.pastTheEnd, pastShrunk);
        // Lists did shrink under a reader as screens were covered, and every
        // question past one's end came back with no child; the walk went on.
        QCOMPARE(answeredPast, 0);
        QVERIFY(reader.walks > 1);
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
