// The desktop file picker as a person uses it: the toolkit's own dialog, driven
// by its controls and speaking Indonesian, offering exactly the extensions
// asked for, the folder it opens in for each kind of file, its life as long as
// its screen is in front, and one upload through it to the local backend.

#include <QAbstractItemView>
#include <QAbstractProxyModel>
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
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include "app/my_app.h"
#include "app_test.h"
#include "pages/barang/barangimport_page.h"
#include "pages/home/qrisstatis_page.h"
#include "platform/file_picker.h"
#include "test_support.h"
#include "widgets/bottom_sheet.h"
#include "widgets/navigator.h"
#include "widgets/page_registry.h"
#include "widgets/snackbar.h"

using namespace TestSupport;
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

}  // namespace

Q_DECLARE_METATYPE(Way)
Q_DECLARE_METATYPE(Fate)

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
