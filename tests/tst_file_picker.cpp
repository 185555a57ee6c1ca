// The desktop file picker as a person uses it: the toolkit's own dialog, driven
// by its controls and speaking Indonesian, offering exactly the extensions
// asked for, the folder it opens in for each kind of file, its life as long as
// its screen is in front, one upload through it to the local backend, and
// nothing beneath it (nor beneath any other modal window) within any hand's
// reach while it stands: mouse, keys, or a screen reader's actions.

#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QAccessible>
#include <QComboBox>
#include <QCompleter>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "app/my_app.h"
#include "app_test.h"
#include "pages/barang/barang_form_page.h"
#include "pages/barang/barangimport_page.h"
#include "pages/daftar/daftartoko_page.h"
#include "pages/home/home_page.h"
#include "pages/home/qrisstatis_page.h"
#include "pages/isisaldoppob/produklanggananisisaldopembayaranmanualverifikasi_page.h"
#include "pages/isisaldoppob/topup_badges.h"
#include "pages/pesan/pesan_page.h"
#include "platform/file_picker.h"
#include "test_support.h"
#include "widgets/alert_dialog.h"
#include "widgets/bottom_sheet.h"
#include "widgets/navigator.h"
#include "widgets/page_registry.h"
#include "widgets/snackbar.h"

using namespace TestSupport;
using localbackend::Fault;
using localbackend::LocalBackend;

namespace {

enum class Way {
    OpenButton,
    DoubleClick,
    EnterInName,
    CancelButton,
    Escape,
    OtherKindTyped,
    OtherSpellingTyped
};

// What happens to the screen that asked while its dialog is open.
enum class Fate { CoveredByAScreen, Replaced, Removed, SheetOverIt, CoveredBeforeAsking };

// What a pick yielded, once it ended.
struct Pick {
    bool ended = false;
    std::optional<QString> path;
};

// A hand reaching for what a modal window covers.
enum class Hand {
    Mouse,
    Key,
    ReaderPress,
    ReaderPressKept,  // through the reference it took before the window came
    ReaderDefaultAction,
    ReaderSetsText,
    ReaderInsertsText,
    ReaderChoosesTab,
    ReaderOpensList,
    ReaderSetsValue,
    ReaderMovesFocus
};

// The modal window over the screen.
enum class Modal { FileDialog, OtherWindow };

// A screen with one control of each kind a reader can act on; it tells what
// changed since it was made.
struct Controls {
    QPointer<QWidget> screen;
    QPushButton* simpan = nullptr;
    QLineEdit* field = nullptr;
    QTabBar* tabs = nullptr;
    QComboBox* list = nullptr;
    QScrollBar* bar = nullptr;
    QPointer<QWidget> focusAtStart;
    int presses = 0;

    QStringList changes() const {
        QStringList c;
        if (presses > 0) {
            c << QStringLiteral("Simpan pressed");
        }
        if (!field->text().isEmpty()) {
            c << QStringLiteral("text \"%1\"").arg(field->text());
        }
        if (tabs->currentIndex() != 0) {
            c << QStringLiteral("tab chosen");
        }
        if (list->view()->isVisible()) {
            c << QStringLiteral("list open");
        }
        if (bar->value() != 0) {
            c << QStringLiteral("bar moved");
        }
        if (focusAtStart != simpan && screen->window()->focusWidget() == simpan) {
            c << QStringLiteral("focus on Simpan");
        }
        return c;
    }
};

QAccessibleInterface* readerFinds(QWidget* w) {
    return QAccessible::queryAccessibleInterface(w);
}

// A reader's press through an interface: it does what it offers, nothing more.
void readerDoes(QAccessibleInterface* iface, const QString& action) {
    if (iface && iface->actionInterface()) {
        iface->actionInterface()->doAction(action);
    }
}

}  // namespace

Q_DECLARE_METATYPE(Way)
Q_DECLARE_METATYPE(Fate)
Q_DECLARE_METATYPE(Hand)
Q_DECLARE_METATYPE(Modal)

class TestFilePicker : public AppTest {
    Q_OBJECT
    QTemporaryDir home;
    QString pictures;

    QString imageFile(const QString& folder, const QString& name) {
        QDir().mkpath(folder);
        QImage image(32, 32, QImage::Format_RGB32);
        image.fill(Qt::darkMagenta);
        const QString path = QDir(folder).filePath(name);
        image.save(path);
        return path;
    }

    // The open dialog, once it shows.
    QFileDialog* dialog() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) {
                return d;
            }
        }
        return nullptr;
    }

    std::shared_ptr<Pick> startPick(QWidget* parent) {
        auto pick = std::make_shared<Pick>();
        auto task = FilePicker::instance().pickFile(parent, {"jpg", "png"});
        QCoro::connect(std::move(task), this, [pick](const std::optional<QString>& path) {
            pick->ended = true;
            pick->path = path;
        });
        return pick;
    }

    // Types a file name of the folder shown, as a person does; the completion
    // list it opens goes, as a click elsewhere would close it.
    void typeName(QFileDialog* d, const QString& fileName) {
        auto* name = d->findChild<QLineEdit*>("fileNameEdit");
        QTest::keyClicks(name, fileName);
        if (name->completer()) {
            name->completer()->popup()->hide();
        }
    }

    QPushButton* dialogButton(QFileDialog* d, QDialogButtonBox::StandardButton which) {
        return d->findChild<QDialogButtonBox*>("buttonBox")->button(which);
    }

    // How many file dialogs show.
    static int dialogsShown() {
        int shown = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            shown += qobject_cast<QFileDialog*>(w) && w->isVisible() ? 1 : 0;
        }
        return shown;
    }

    // A reader's press lands as a click a moment later, the button held down
    // until then: waits until whatever it would click has been clicked (or the
    // button has gone).
    static void pressLanded(const QPointer<QAbstractButton>& button) {
        QTRY_VERIFY(!button || !button->isDown());
        QCoreApplication::processEvents();
    }

    // A screen with one control of each kind a reader acts on, on top, the
    // focus in its field (or on "Simpan").
    void pushControls(Controls& c, bool focusOnSimpan) {
        auto* screen = new QWidget;
        screen->setObjectName(QStringLiteral("controls"));
        auto* column = new QVBoxLayout(screen);
        c.simpan = new QPushButton(QStringLiteral("Simpan"));
        c.field = new QLineEdit;
        c.field->setPlaceholderText(QStringLiteral("Nama"));
        c.tabs = new QTabBar;
        c.tabs->addTab(QStringLiteral("Toko"));
        c.tabs->addTab(QStringLiteral("Kasir"));
        c.list = new QComboBox;
        c.list->addItems({QStringLiteral("Makanan"), QStringLiteral("Minuman")});
        c.bar = new QScrollBar(Qt::Horizontal);
        c.bar->setRange(0, 100);
        for (QWidget* w :
             std::initializer_list<QWidget*>{c.simpan, c.field, c.tabs, c.list, c.bar}) {
            column->addWidget(w);
        }
        column->addStretch();
        QObject::connect(c.simpan, &QPushButton::clicked, screen, [&c] { ++c.presses; });
        c.screen = screen;
        app->navigator()->pushAndRemoveAll(screen);
        QTRY_VERIFY(screen->isVisible());
        (focusOnSimpan ? static_cast<QWidget*>(c.simpan) : static_cast<QWidget*>(c.field))
            ->setFocus();
        QTRY_COMPARE(screen->window()->focusWidget(),
                     focusOnSimpan ? static_cast<QWidget*>(c.simpan) : c.field);
        c.focusAtStart = screen->window()->focusWidget();
    }

    // Opens `screen` and what it offers a file through: the photo sheet's
    // "Gallery", or the import's button, into `opener`; the screen into `page`.
    void openPicker(const QString& screen, QPointer<QWidget>& page,
                    QPointer<QAbstractButton>& opener) {
        Navigator* nav = app->navigator();
        const auto gallery = [nav]() -> QAbstractButton* {
            auto* sheet = qobject_cast<BottomSheet*>(nav->top());
            return sheet ? buttonIn(sheet, QStringLiteral("Gallery")) : nullptr;
        };
        const auto pressOk = [nav] {
            QTRY_COMPARE(openAlerts(nav).size(), 1);
            QTest::mouseClick(buttonIn(openAlerts(nav).first(), QStringLiteral("OK")),
                              Qt::LeftButton);
        };
        if (screen == QLatin1String("PesanPage")) {
            auto* chat = qobject_cast<PesanPage*>(Pages::create(screen));
            page = chat;
            nav->pushAndRemoveAll(chat);
            QTest::mouseClick(chat->cameraButton(), Qt::LeftButton);
        } else if (screen == QLatin1String("QrisstatisPage")) {
            auto* qris = qobject_cast<QrisstatisPage*>(Pages::create(screen));
            page = qris;
            nav->pushAndRemoveAll(qris);
            QTest::mouseClick(qris->uploadButton(), Qt::LeftButton);
        } else if (screen == QLatin1String("HomePage")) {
            auto* dashboard = qobject_cast<HomePage*>(Pages::create(screen));
            page = dashboard;
            nav->pushAndRemoveAll(dashboard);
            QTRY_VERIFY(dashboard->tokoArrived());
            QTRY_VERIFY(repliesTaken());  // no late alert of its own over the sheet
            QTest::mouseClick(dashboard->findChild<QToolButton*>(QStringLiteral("changePhoto")),
                              Qt::LeftButton);
            pressOk();
        } else if (screen == QLatin1String("BarangaddPage")) {
            auto* form = qobject_cast<BarangFormPage*>(Pages::create(screen));
            page = form;
            nav->pushAndRemoveAll(form);
            QTRY_VERIFY(form->cameraButton()->isVisible());
            QTest::mouseClick(form->cameraButton(), Qt::LeftButton);
        } else if (screen == QLatin1String("DaftartokoPage")) {
            auto* form = qobject_cast<DaftartokoPage*>(Pages::create(
                screen, {{QStringLiteral("email"), QStringLiteral("toko@contoh.id")}}));
            page = form;
            nav->pushAndRemoveAll(form);
            QTest::mouseClick(form->cameraButton(), Qt::LeftButton);
            pressOk();
        } else if (screen ==
                   QLatin1String("ProduklanggananisisaldopembayaranmanualverifikasiPage")) {
            auto* proof = new ProduklanggananisisaldopembayaranmanualverifikasiPage(
                QStringLiteral("50000"), QStringLiteral("BCA"), QStringLiteral("1234567890"),
                QStringLiteral("PT Sorvina Digital Indonesia"));
            page = proof;
            nav->pushAndRemoveAll(proof);
            QTest::mouseClick(proof->proof(), Qt::LeftButton);
        } else if (screen == QLatin1String("BarangimportPage")) {
            auto* import = qobject_cast<BarangimportPage*>(Pages::create(screen));
            page = import;
            nav->pushAndRemoveAll(import);
            QTRY_VERIFY(!import->kategori()->value().isEmpty());
            opener = import->findChild<QPushButton*>(QStringLiteral("importBarang"));
            return;
        }
        QTRY_VERIFY(gallery());
        opener = gallery();
    }

    // The file a form took, by its screen; empty where the choice is sent at once.
    static QString taken(const QString& screen, QWidget* page) {
        if (auto* form = qobject_cast<BarangFormPage*>(page)) {
            return form->photo().value_or(QString());
        }
        if (auto* form = qobject_cast<DaftartokoPage*>(page)) {
            return form->photo();
        }
        if (auto* proof =
                qobject_cast<ProduklanggananisisaldopembayaranmanualverifikasiPage*>(page)) {
            return proof->photo();
        }
        Q_UNUSED(screen);
        return QString();
    }

    // One hand reaching for the controls; `kept` is the reader's reference to
    // "Simpan" taken before.
    void reach(Hand hand, Controls& c, QAccessible::Id kept) {
        const QString press = QAccessibleActionInterface::pressAction();
        switch (hand) {
            case Hand::Mouse:
                // Through the window system, as a person's click arrives.
                QTest::mouseClick(app->windowHandle(), Qt::LeftButton, {},
                                  c.simpan->mapTo(app.get(), c.simpan->rect().center()));
                break;
            case Hand::Key:
                QTest::keyClick(app->windowHandle(), Qt::Key_Space);
                break;
            case Hand::ReaderPress:
                readerDoes(readerFinds(c.simpan), press);
                break;
            case Hand::ReaderPressKept:
                readerDoes(QAccessible::accessibleInterface(kept), press);
                break;
            case Hand::ReaderDefaultAction:
                if (QAccessibleInterface* i = readerFinds(c.simpan); i && i->actionInterface()) {
                    const QStringList offered = i->actionInterface()->actionNames();
                    if (!offered.isEmpty()) {
                        i->actionInterface()->doAction(offered.constFirst());
                    }
                }
                break;
            case Hand::ReaderSetsText:
                if (QAccessibleInterface* i = readerFinds(c.field)) {
                    i->setText(QAccessible::Value, QStringLiteral("Budi"));
                }
                break;
            case Hand::ReaderInsertsText:
                if (QAccessibleInterface* i = readerFinds(c.field);
                    i && i->editableTextInterface()) {
                    i->editableTextInterface()->insertText(0, QStringLiteral("Budi"));
                }
                break;
            case Hand::ReaderChoosesTab:
                if (QAccessibleInterface* i = readerFinds(c.tabs); i && i->childCount() > 1) {
                    readerDoes(i->child(1), press);
                }
                break;
            case Hand::ReaderOpensList:
                readerDoes(readerFinds(c.list), press);
                break;
            case Hand::ReaderSetsValue:
                if (QAccessibleInterface* i = readerFinds(c.bar); i && i->valueInterface()) {
                    i->valueInterface()->setCurrentValue(42);
                }
                break;
            case Hand::ReaderMovesFocus:
                readerDoes(readerFinds(c.simpan), QAccessibleActionInterface::setFocusAction());
                break;
        }
        pressLanded(c.simpan);
    }

    // The file's cell in a column of the details view, as the view shows it
    // (through the dialog's proxy, when it has one).
    QModelIndex cellOf(QFileDialog* d, const QString& path, int column = 0) {
        auto* view = d->findChild<QTreeView*>("treeView");
        auto* proxy = qobject_cast<QAbstractProxyModel*>(view->model());
        auto* files = qobject_cast<QFileSystemModel*>(proxy ? proxy->sourceModel() : view->model());
        if (!files) {
            return {};
        }
        const QModelIndex source = files->index(path, column);
        return proxy ? proxy->mapFromSource(source) : source;
    }
    // The file's row in the details view, once the folder has been read.
    QRect rowOf(QFileDialog* d, const QString& path) {
        return d->findChild<QTreeView*>("treeView")->visualRect(cellOf(d, path));
    }

private slots:
    void initTestCase() {
        // The toolkit's own dialog, whatever the platform offers; the user's
        // folders live in a home of the test's own.
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        qputenv("HOME", home.path().toLocal8Bit());
        qunsetenv("XDG_CONFIG_HOME");
        setUpBackend();
        pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        QVERIFY(pictures.startsWith(home.path()));
        openApp(1100, 760);
    }
    void init() {
        backend->clearRequests();  // each case counts its own requests
    }
    void cleanup() {
        // A failed case leaves no dialog for the next one to find.
        while (QFileDialog* d = dialog()) {
            d->reject();
        }
    }
    void cleanupTestCase() { closeApp(); }

    // It opens in the user's pictures, then in the folder of the last choice;
    // its filter is named, and its columns are wide enough to read.
    void startFolderFilterAndColumns() {
        const QString elsewhere = home.filePath("Unduhan/nota");
        const QString photo = imageFile(elsewhere, "struk pembelian bulan desember 2026.jpg");
        imageFile(pictures, "logo.jpg");

        auto pick = startPick(app.get());
        QTRY_VERIFY(dialog());
        QFileDialog* d = dialog();
        QCOMPARE(QDir(d->directory()).canonicalPath(), QDir(pictures).canonicalPath());
        // The photo's two extensions, no other spelling.
        QCOMPARE(d->nameFilters(), QStringList{"Gambar (*.jpg *.png)"});
        QTRY_VERIFY(rowOf(d, QDir(pictures).filePath("logo.jpg")).isValid());
        screenshot(d, "file-picker");
        d->selectFile(photo);
        QTest::mouseClick(dialogButton(d, QDialogButtonBox::Open), Qt::LeftButton);
        QTRY_VERIFY(pick->ended);
        QVERIFY(pick->path);

        pick = startPick(app.get());
        QTRY_VERIFY(dialog());
        d = dialog();
        QCOMPARE(QDir(d->directory()).canonicalPath(), QDir(elsewhere).canonicalPath());
        auto* view = d->findChild<QTreeView*>("treeView");
        QTRY_VERIFY(rowOf(d, photo).isValid());
        screenshot(d, "file-picker-last-folder");
        // Every column shows its whole title, and the long name shows whole.
        const QFontMetrics fm = view->header()->fontMetrics();
        for (int column = 0; column < view->header()->count(); ++column) {
            const QString title = view->model()->headerData(column, Qt::Horizontal).toString();
            QVERIFY2(view->header()->sectionSize(column) > fm.horizontalAdvance(title),
                     qPrintable(title));
        }
        QVERIFY(view->header()->sectionSize(0) >
                view->fontMetrics().horizontalAdvance(QFileInfo(photo).fileName()) +
                    view->iconSize().width());
        QTest::mouseClick(dialogButton(d, QDialogButtonBox::Cancel), Qt::LeftButton);
        QTRY_VERIFY(pick->ended);
    }

    void choosesOrCancels_data() {
        QTest::addColumn<Way>("way");
        QTest::addColumn<bool>("chosen");
        QTest::newRow("Open") << Way::OpenButton << true;
        QTest::newRow("double-click") << Way::DoubleClick << true;
        QTest::newRow("Enter in the name") << Way::EnterInName << true;
        QTest::newRow("Cancel") << Way::CancelButton << false;
        QTest::newRow("Escape") << Way::Escape << false;
        QTest::newRow("another kind typed") << Way::OtherKindTyped << false;
        QTest::newRow("jpeg typed") << Way::OtherSpellingTyped << false;
    }
    void choosesOrCancels() {
        QFETCH(Way, way);
        QFETCH(bool, chosen);
        const auto pick = startPick(app.get());
        QTRY_VERIFY(dialog());
        QFileDialog* d = dialog();
        const QString folder = d->directory().absolutePath();
        QVERIFY(folder.startsWith(home.path()));  // files are made in the test's own home
        const QString photo = imageFile(folder, "foto toko.png");
        QFile other(QDir(folder).filePath("catatan.txt"));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.close();
        auto* name = d->findChild<QLineEdit*>("fileNameEdit");
        switch (way) {
            case Way::OpenButton:
                typeName(d, "foto toko.png");
                QTest::mouseClick(dialogButton(d, QDialogButtonBox::Open), Qt::LeftButton);
                break;
            case Way::DoubleClick: {
                QTRY_VERIFY(rowOf(d, photo).isValid());
                auto* view = d->findChild<QTreeView*>("treeView");
                QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rowOf(d, photo).center());
                QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, rowOf(d, photo).center());
                break;
            }
            case Way::EnterInName:
                typeName(d, "foto toko.png");
                QTest::keyClick(name, Qt::Key_Return);
                break;
            case Way::CancelButton:
                QTest::mouseClick(dialogButton(d, QDialogButtonBox::Cancel), Qt::LeftButton);
                break;
            case Way::Escape:
                QTest::keyClick(name, Qt::Key_Escape);
                break;
            case Way::OtherKindTyped:
                typeName(d, "catatan.txt");
                QTest::keyClick(name, Qt::Key_Return);
                break;
            case Way::OtherSpellingTyped:
                imageFile(folder, "foto toko.jpeg");
                typeName(d, "foto toko.jpeg");
                QTest::keyClick(name, Qt::Key_Return);
                break;
        }
        QTRY_VERIFY(pick->ended);
        QCOMPARE(pick->path.has_value(), chosen);
        if (chosen) {
            QCOMPARE(QFileInfo(*pick->path).canonicalFilePath(),
                     QFileInfo(photo).canonicalFilePath());
        }
        QTRY_VERIFY(!dialog());
    }

    // The dialog belongs to the screen that asked: covered by another screen,
    // replaced or removed, it goes as a cancel, as an overlay of that screen
    // would; a sheet over the screen leaves it open. A screen already covered
    // opens none.
    void goesWithItsScreen_data() {
        QTest::addColumn<Fate>("fate");
        QTest::addColumn<bool>("stays");
        QTest::newRow("covered by a screen") << Fate::CoveredByAScreen << false;
        QTest::newRow("replaced") << Fate::Replaced << false;
        QTest::newRow("removed") << Fate::Removed << false;
        QTest::newRow("a sheet over it") << Fate::SheetOverIt << true;
        QTest::newRow("covered before asking") << Fate::CoveredBeforeAsking << false;
    }
    void goesWithItsScreen() {
        QFETCH(Fate, fate);
        QFETCH(bool, stays);
        Navigator* nav = app->navigator();
        auto* asking = new QWidget;
        nav->pushAndRemoveAll(new QWidget);
        nav->push(asking);
        QTRY_VERIFY(asking->isVisible());
        if (fate == Fate::CoveredBeforeAsking) {
            nav->push(new QWidget);
            QVERIFY(!asking->isVisible());
            const auto pick = startPick(asking);
            QTRY_VERIFY(pick->ended);
            QVERIFY(!pick->path);
            QVERIFY(!dialog());
            return;
        }
        const auto pick = startPick(asking);
        QTRY_VERIFY(dialog());
        QPointer<QFileDialog> d = dialog();
        switch (fate) {
            case Fate::CoveredByAScreen:
                nav->push(new QWidget);
                break;
            case Fate::Replaced:
                nav->replace(asking, new QWidget);
                break;
            case Fate::Removed:
                nav->remove(asking);
                break;
            case Fate::SheetOverIt:
                (new BottomSheet(new QLabel(QStringLiteral("Lembar"))))->open(asking);
                break;
            case Fate::CoveredBeforeAsking:
                break;
        }
        if (stays) {
            // Once the sheet's showing went round the event loop, the dialog is still there.
            QTRY_VERIFY(qobject_cast<BottomSheet*>(nav->top())->isVisible());
            QCoreApplication::processEvents();
            QVERIFY(d && d->isVisible());
            QVERIFY(!pick->ended);
            QTest::mouseClick(dialogButton(d, QDialogButtonBox::Cancel), Qt::LeftButton);
        }
        QTRY_VERIFY(pick->ended);
        QVERIFY(!pick->path);
        QTRY_VERIFY(!dialog());
        nav->pushAndRemoveAll(new QWidget);
    }

    // While a modal window stands (the file dialog, or any other), nothing it
    // covers is within any hand's reach. The toolkit keeps a click and a key
    // from the covered window; a reader's actions, which the toolkit's own
    // interfaces would carry out whatever the window (a press, its default
    // action, a tab, a drop-down's list, a field's text, a bar's value, the
    // focus), find nothing to act on, also through a reference the reader took
    // before. Once the window goes, the same hand acts again.
    void nothingBeneathAModalWindowActs_data() {
        QTest::addColumn<Hand>("hand");
        QTest::addColumn<Modal>("modal");
        QTest::addColumn<QString>("effect");  // what the hand does once the window has gone
        const QList<std::tuple<const char*, Hand, const char*>> hands = {
            {"a click", Hand::Mouse, "Simpan pressed"},
            {"Space", Hand::Key, "Simpan pressed"},
            {"a reader's press", Hand::ReaderPress, "Simpan pressed"},
            {"a reader's press through what it kept", Hand::ReaderPressKept, "Simpan pressed"},
            {"a reader's default action", Hand::ReaderDefaultAction, "Simpan pressed"},
            {"a reader setting the text", Hand::ReaderSetsText, "text \"Budi\""},
            {"a reader inserting text", Hand::ReaderInsertsText, "text \"Budi\""},
            {"a reader choosing a tab", Hand::ReaderChoosesTab, "tab chosen"},
            {"a reader opening a list", Hand::ReaderOpensList, "list open"},
            {"a reader setting a value", Hand::ReaderSetsValue, "bar moved"},
            {"a reader moving the focus", Hand::ReaderMovesFocus, "focus on Simpan"},
        };
        for (const auto& [name, hand, effect] : hands) {
            QTest::addRow("%s, under the file dialog", name)
                << hand << Modal::FileDialog << QString::fromUtf8(effect);
            QTest::addRow("%s, under another modal window", name)
                << hand << Modal::OtherWindow << QString::fromUtf8(effect);
        }
    }
    void nothingBeneathAModalWindowActs() {
        QFETCH(Hand, hand);
        QFETCH(Modal, modal);
        QFETCH(QString, effect);
        Controls c;
        pushControls(c, hand == Hand::Key);
        if (QTest::currentTestFailed()) {
            return;
        }
        const QAccessible::Id kept = QAccessible::uniqueId(readerFinds(c.simpan));
        std::shared_ptr<Pick> pick;
        QPointer<QDialog> other;
        if (modal == Modal::FileDialog) {
            pick = startPick(c.screen);
            QTRY_VERIFY(dialog());
        } else {
            other = new QDialog(app.get());
            other->setObjectName(QStringLiteral("otherModal"));
            other->setWindowModality(Qt::ApplicationModal);
            other->resize(320, 160);
            other->open();
            QTRY_VERIFY(other->isVisible());
        }
        const auto closeModal = qScopeGuard([&] {
            if (other) {
                delete other;
            }
        });

        reach(hand, c, kept);
        QCOMPARE(c.changes(), QStringList());
        if (modal == Modal::FileDialog) {
            QCOMPARE(dialogsShown(), 1);  // the one, still open
            QVERIFY(!pick->ended);
            QTest::mouseClick(dialogButton(dialog(), QDialogButtonBox::Cancel), Qt::LeftButton);
            QTRY_VERIFY(pick->ended);
        } else {
            QVERIFY(other->isVisible());
            QCOMPARE(dialogsShown(), 0);
            other->reject();
        }
        QTRY_COMPARE(dialogsShown(), 0);

        // The window is the hands' again. What the reader kept went with the
        // cover: it finds "Simpan" anew.
        reach(hand == Hand::ReaderPressKept ? Hand::ReaderPress : hand, c, kept);
        QTRY_VERIFY2(c.changes().contains(effect), qPrintable(c.changes().join(", ")));
        c.list->hidePopup();
        app->navigator()->pushAndRemoveAll(new QWidget);
    }

    // Every sheet that offers a photo, and the import that asks for its file
    // straight away, opens one dialog: a reader presses "Gallery" (the
    // import's button), then again through the reference it kept and found
    // anew while the dialog stands, and again while the chosen file is on its
    // way: one dialog, one file, one posting at the backend.
    void everyPickerOpensOneDialog_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("posting");  // the request the choice makes, if it makes one
        QTest::newRow("chat photo") << "PesanPage"
                                    << "app/v1/pesan/storephoto";
        QTest::newRow("QRIS image") << "QrisstatisPage"
                                    << "app/v1/toko/updateqrisstatis";
        QTest::newRow("store photo") << "HomePage"
                                     << "app/v1/toko/updatephoto";
        QTest::newRow("product form") << "BarangaddPage"
                                      << "";
        QTest::newRow("registration") << "DaftartokoPage"
                                      << "";
        QTest::newRow("transfer proof") << "ProduklanggananisisaldopembayaranmanualverifikasiPage"
                                        << "";
        QTest::newRow("product import") << "BarangimportPage"
                                        << "app/v1/barang/import";
    }
    void everyPickerOpensOneDialog() {
        QFETCH(QString, screen);
        QFETCH(QString, posting);
        signIn(Role::Owner);
        backend->setDueCounts(LocalBackend::kHeadOfficeStoreId, 0, 0);
        const QString file =
            screen == QLatin1String("BarangimportPage")
                ? QDir(home.path()).filePath(QStringLiteral("Dokumen/barang baru.xlsx"))
                : imageFile(pictures, QStringLiteral("foto %1.png").arg(QTest::currentDataTag()));
        if (screen == QLatin1String("BarangimportPage")) {
            QDir().mkpath(QFileInfo(file).absolutePath());
            QFile sheet(file);
            QVERIFY(sheet.open(QIODevice::WriteOnly));
            sheet.write("PK\x03\x04 not read here");
        }
        QPointer<QWidget> page;
        QPointer<QAbstractButton> opener;
        openPicker(screen, page, opener);
        QVERIFY(opener);
        const qsizetype postedBefore = posting.isEmpty() ? 0 : backend->requestsTo(posting).size();
        const QString press = QAccessibleActionInterface::pressAction();

        const QAccessible::Id kept = QAccessible::uniqueId(readerFinds(opener));
        readerDoes(readerFinds(opener), press);
        QTRY_VERIFY(dialog());
        readerDoes(QAccessible::accessibleInterface(kept), press);
        readerDoes(readerFinds(opener), press);
        pressLanded(opener);
        QCOMPARE(dialogsShown(), 1);

        if (!posting.isEmpty()) {
            backend->failNext(posting, Fault::held());
        }
        QFileDialog* d = dialog();
        typeName(d, file);  // the dialog has the keys: its name field takes the path
        QTest::mouseClick(dialogButton(d, QDialogButtonBox::Open), Qt::LeftButton);
        QTRY_COMPARE(dialogsShown(), 0);
        if (!posting.isEmpty()) {
            QTRY_COMPARE(backend->requestsTo(posting).size(), postedBefore + 1);
        } else {
            QTRY_COMPARE(taken(screen, page.data()), file);
        }
        // The file is taken, or on its way under the loading dialog: what
        // offered it offers nothing more, whatever still shows of it.
        if (opener) {
            readerDoes(readerFinds(opener), press);
            pressLanded(opener);
        }
        QCOMPARE(dialogsShown(), 0);
        if (!posting.isEmpty()) {
            backend->releaseHeld();
            QTRY_VERIFY(repliesTaken());
            QCOMPARE(backend->requestsTo(posting).size(), postedBefore + 1);
        } else {
            QCOMPARE(taken(screen, page.data()), file);
        }
        app->navigator()->pushAndRemoveAll(new QWidget);
    }

    // A dialog whose window goes while it is open still ends the pick, as a cancel.
    void windowClosedWhileOpenCancels() {
        auto window = std::make_unique<QWidget>();
        window->resize(600, 400);
        window->show();
        const auto pick = startPick(window.get());
        QTRY_VERIFY(dialog());
        window.reset();
        QTRY_VERIFY(pick->ended);
        QVERIFY(!pick->path);
    }

    // The dialog speaks Indonesian: the toolkit has no translation of its own,
    // the program brings one.
    void indonesian() {
        const auto pick = startPick(app.get());
        QTRY_VERIFY(dialog());
        QFileDialog* d = dialog();
        const QString logo = imageFile(d->directory().absolutePath(), "logo.jpg");
        QCOMPARE(d->windowTitle(), QStringLiteral("Buka"));
        const QList<std::pair<const char*, QString>> labels = {{"lookInLabel", "Lihat di:"},
                                                               {"fileNameLabel", "&Nama berkas:"},
                                                               {"fileTypeLabel", "Jenis berkas:"}};
        for (const auto& [name, text] : labels) {
            auto* label = d->findChild<QLabel*>(name);
            QVERIFY2(label, name);
            QCOMPARE(label->text(), text);
        }
        QCOMPARE(dialogButton(d, QDialogButtonBox::Open)->text(), QStringLiteral("&Buka"));
        QCOMPARE(dialogButton(d, QDialogButtonBox::Cancel)->text(), QStringLiteral("Batal"));
        auto* view = d->findChild<QTreeView*>("treeView");
        QStringList columns;
        for (int column = 0; column < view->header()->count(); ++column) {
            columns << view->model()->headerData(column, Qt::Horizontal).toString();
        }
        QCOMPARE(columns, QStringList({"Nama", "Ukuran", "Jenis", "Tanggal Diubah"}));
        QCOMPARE(d->findChild<QToolButton*>("backButton")->toolTip(), QStringLiteral("Kembali"));
        QTRY_VERIFY(rowOf(d, logo).isValid());
        // Sizes and dates as Indonesian writes them, not the system's English:
        // a file of a known size and time, in a folder the dialog has not read.
        const QString notes = home.filePath("Dokumen/nota");
        QVERIFY(QDir().mkpath(notes));
        const QString scan = QDir(notes).filePath("nota.png");
        {
            QFile file(scan);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(5427, 'x'));
            QVERIFY(file.flush());  // written out first, or the write stamps its own time
            QVERIFY(file.setFileTime(QDateTime(QDate(2025, 3, 4), QTime(9, 5, 29)),
                                     QFileDevice::FileModificationTime));
        }
        d->setDirectory(notes);
        QTRY_VERIFY(rowOf(d, scan).isValid());
        QTRY_COMPARE(cellOf(d, scan, 1).data().toString(), QStringLiteral("5,30 KiB"));
        QTRY_COMPARE(cellOf(d, scan, 3).data().toString(), QStringLiteral("04/03/25 09.05"));
        const QString folder = QDir(notes).filePath("arsip");
        QVERIFY(QDir().mkpath(folder));
        QTRY_VERIFY(rowOf(d, folder).isValid());
        QCOMPARE(cellOf(d, folder, 1).data().toString(), QString());  // a folder has no size
        screenshot(d, "file-picker-indonesian");
        QTest::mouseClick(dialogButton(d, QDialogButtonBox::Cancel), Qt::LeftButton);
        QTRY_VERIFY(pick->ended);
    }

    // Pictures and spreadsheets keep a folder each. The import's dialog opens
    // where the template was just saved, also when no program opened it (the
    // message named the file and its folder); a picture's dialog still opens
    // where the last picture was chosen.
    void folderPerKind() {
        signIn(Role::Owner);
        FakeOpener opener;
        opener.opensFiles = false;
        Opener::setInstance(&opener);
        const QString photos = home.filePath("Foto/etalase");
        const QString photo = imageFile(photos, "rak depan.png");
        auto pick = startPick(app.get());
        QTRY_VERIFY(dialog());
        dialog()->selectFile(photo);
        QTest::mouseClick(dialogButton(dialog(), QDialogButtonBox::Open), Qt::LeftButton);
        QTRY_VERIFY(pick->ended);
        QVERIFY(pick->path);

        Navigator* nav = app->navigator();
        auto* page = qobject_cast<BarangimportPage*>(Pages::create("BarangimportPage"));
        nav->pushAndRemoveAll(page);
        QTRY_VERIFY(!page->kategori()->value().isEmpty());
        const qsizetype recordStart = snackbarRecord().size();
        QTest::mouseClick(page->findChild<QPushButton*>("downloadFormat"), Qt::LeftButton);
        QTRY_COMPARE(snackbarRecord().mid(recordStart).size(), 1);
        QCOMPARE(opener.openedFiles.size(), 1);
        const QFileInfo saved(opener.openedFiles[0]);
        QVERIFY(saved.exists());
        QCOMPARE(snackbarRecord().mid(recordStart)[0].text,
                 QStringLiteral("File tidak dapat dibuka: %1 tersimpan di %2")
                     .arg(saved.fileName(), QDir::toNativeSeparators(saved.absolutePath())));

        QTest::mouseClick(page->findChild<QPushButton*>("importBarang"), Qt::LeftButton);
        QTRY_VERIFY(dialog());
        QFileDialog* d = dialog();
        QCOMPARE(QDir(d->directory()).canonicalPath(), QDir(saved.absolutePath()).canonicalPath());
        QCOMPARE(d->nameFilters(), QStringList{"Berkas (*.xls *.xlsx)"});
        QTRY_VERIFY(rowOf(d, saved.filePath()).isValid());
        screenshot(d, "file-picker-spreadsheets");
        QTest::mouseClick(dialogButton(d, QDialogButtonBox::Cancel), Qt::LeftButton);
        QTRY_VERIFY(!dialog());

        pick = startPick(app.get());
        QTRY_VERIFY(dialog());
        QCOMPARE(QDir(dialog()->directory()).canonicalPath(), QDir(photos).canonicalPath());
        QTest::mouseClick(dialogButton(dialog(), QDialogButtonBox::Cancel), Qt::LeftButton);
        QTRY_VERIFY(pick->ended);
        Opener::setInstance(nullptr);
        nav->pushAndRemoveAll(new QWidget);
    }

    // The QRIS image reaches the backend through the dialog.
    void uploadThroughTheDialog() {
        signIn(Role::Owner);
        Navigator* nav = app->navigator();
        nav->pushAndRemoveAll(Pages::create("QrisstatisPage"));
        auto* page = qobject_cast<QrisstatisPage*>(nav->top());
        QVERIFY(page);
        const QString qris = imageFile(pictures, "qris toko.png");
        QFile file(qris);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();

        QTest::mouseClick(page->uploadButton(), Qt::LeftButton);
        auto* sheet = qobject_cast<BottomSheet*>(nav->top());
        QVERIFY(sheet);
        QPushButton* gallery = nullptr;
        for (auto* b : sheet->findChildren<QPushButton*>()) {
            if (b->text() == "Gallery") {
                gallery = b;
            }
        }
        QVERIFY(gallery);
        const qsizetype recordStart = snackbarRecord().size();
        QTest::mouseClick(gallery, Qt::LeftButton);
        QTRY_VERIFY(dialog());
        QFileDialog* d = dialog();
        d->selectFile(qris);
        QTest::mouseClick(dialogButton(d, QDialogButtonBox::Open), Qt::LeftButton);

        const QString path = "app/v1/toko/updateqrisstatis";
        QTRY_COMPARE(backend->requestsTo(path).size(), 1);
        const auto request = backend->requestsTo(path).constFirst();
        bool sent = false;
        for (const auto& field : request.fields) {
            if (field.isFile) {
                QCOMPARE(field.filename, QStringLiteral("qris toko.png"));
                QCOMPARE(field.value, bytes);
                sent = true;
            }
        }
        QVERIFY(sent);
        // Read from the record: on a busy machine the message may be gone already.
        QTRY_COMPARE(snackbarRecord().mid(recordStart).size(), 1);
        QCOMPARE(snackbarRecord().mid(recordStart)[0].text,
                 QStringLiteral("Berhasil Update QRIS Statis"));
    }
};

QTEST_MAIN(TestFilePicker)
#include "tst_file_picker.moc"
