// Discounts and taxes on the real screens against the local backend, both
// sides from one table: the header naming the active entry, the radio that
// makes a row active, deleting with the row's radio marked, and the add and
// edit forms with their messages. Screenshots of both lists, both forms and the
// delete alert.

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>

#include "apiservice/session_store.h"
#include "app/my_app.h"
#include "app_test.h"
#include "list_driver.h"
#include "pages/diskon/diskon_page.h"
#include "pages/diskon/diskonadd_page.h"
#include "pages/diskon/diskonedit_page.h"
#include "widgets/page_registry.h"
#include "pages/pajak/pajak_page.h"
#include "pages/pajak/pajakadd_page.h"
#include "pages/pajak/pajakedit_page.h"
#include "test_support.h"
#include "widgets/alert_dialog.h"
#include "widgets/app_bar.h"
#include "widgets/loading_page.h"
#include "widgets/navigator.h"
#include "widgets/paged_list.h"
#include "widgets/snackbar.h"
#include "widgets/theme.h"

using namespace TestSupport;
using DiskonPajak::Side;
using localbackend::Fault;
using localbackend::LocalBackend;

namespace {

// The paths of one side: "app/v1/diskon/list", "app/v1/diskonaktif/show", ...
struct Paths {
    QString word;
    QString path(const char* rest) const {
        return QStringLiteral("app/v1/") + word + QLatin1String(rest);
    }
};

Qt::CheckState checkState(PagedListView* list, int row) {
    return list->model()->index(row, 0).data(Qt::CheckStateRole).value<Qt::CheckState>();
}

// The rows whose radio shows as chosen.
QList<int> checkedRows(PagedListView* list) {
    QList<int> rows;
    for (int r = 0; r < list->model()->rowCount(); ++r) {
        if (checkState(list, r) == Qt::Checked) {
            rows << r;
        }
    }
    return rows;
}

// Whether the row's radio shows as chosen on screen: the dot at its centre.
bool radioPainted(PagedListView* list, int row) {
    list->listView()->scrollTo(list->model()->index(row, 0));
    QCoreApplication::processEvents();
    QWidget* viewport = list->listView()->viewport();
    const QPoint centre = list->actionRect(row, RowAction::kChoose).center();
    const QImage image = viewport->grab().toImage();
    const qreal dpr = image.devicePixelRatio();
    return QColor(image.pixel((QPointF(centre) * dpr).toPoint())) == Theme::primary();
}

// The first row whose kind (its third line) is `kind`, or -1.
int rowOfKind(PagedListView* list, const QString& kind) {
    const QStringList texts = ListDriver::rowTexts(list);
    for (int r = 0; r < texts.size(); ++r) {
        if (texts[r].section(QLatin1Char('\n'), 2, 2) == kind) {
            return r;
        }
    }
    return -1;
}

}  // namespace

class TestDiskonPajak : public AppTest {
    Q_OBJECT
    int store = 0;

    // The two sides as columns of every table.
    static void sides() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("label");  // the title and the amount's label
    }
    static void addSide(const QString& word, const QString& label, const char* name = nullptr) {
        QTest::newRow(name ? name : word.toLatin1().constData()) << word << label;
    }
    static void bothSides() {
        sides();
        addSide("diskon", "Diskon");
        addSide("pajak", "Pajak");
    }
    static const Side& sideOf(const QString& word) {
        return word == QLatin1String("diskon") ? Side::diskon() : Side::pajak();
    }

    DiskonPajakList* openList(const QString& word) {
        auto* page = qobject_cast<DiskonPajakList*>(Pages::create(sideOf(word).listScreen));
        if (!page) {
            return nullptr;
        }
        new QAbstractItemModelTester(page->list()->model(),
                                     QAbstractItemModelTester::FailureReportingMode::QtTest,
                                     page->list()->model());
        nav->pushAndRemoveAll(page);
        [&] { QTRY_VERIFY(page->list()->model()->rowCount() > 0); }();
        return page;
    }

    // What the backend now says is active, by name; "" when none.
    QString activeName(const QString& word) {
        Repository repository;
        auto reading = sideOf(word).active(repository);
        const Result<std::optional<DiskonPajak::Entry>> active = wait(std::move(reading));
        if (!active.ok() || !active->has_value()) {
            return {};
        }
        return (*active)->nama.value_or(QString());
    }

    // A request sent after everything the screens sent before it, answered:
    // the backend answers in order, so nothing earlier is still on its way.
    void roundTrip(const QString& word) {
        Repository repository;
        auto listing = sideOf(word).list(repository, 1);
        wait(std::move(listing));
        QTRY_VERIFY(repliesTaken());
    }

private slots:
    void initTestCase() {
        setUpSignedIn(Role::Owner);
        store = backend->storeIdOf(LocalBackend::kOwnerEmail);
        openApp();
    }
    void init() { resetBackend(); }
    void cleanup() {
        backend->releaseHeld();
        closeScreens();
        QTRY_VERIFY(repliesTaken());
    }
    void cleanupTestCase() { closeApp(); }

    // ---- The list ----

    // The menu's entry opens the side's list: its title, search hint and rows
    // (name, amount and kind as sent), each with an unchosen radio of its own name.
    void listFromTheMenu_data() { bothSides(); }
    void listFromTheMenu() {
        QFETCH(QString, word);
        QFETCH(QString, label);
        const Paths paths{word};
        auto* page = qobject_cast<DiskonPajakList*>(Pages::create(sideOf(word).listScreen));
        QVERIFY(page);
        QCOMPARE(page->objectName(), sideOf(word).listScreen);
        nav->pushAndRemoveAll(page);
        QTRY_VERIFY(page->list()->model()->rowCount() > 0);
        QCOMPARE(page->appBar()->title(), label);
        QCOMPARE(page->list()->searchField()->placeholderText(), QStringLiteral("Cari ") + label);
        const auto asked = backend->requestsTo(paths.path("/list"));
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].queryValue("id_toko"), QString::number(store));
        QCOMPARE(asked[0].queryValue("page"), QStringLiteral("1"));
        const QStringList row = ListDriver::rowTexts(page->list()).at(0).split(QLatin1Char('\n'));
        QCOMPARE(row.size(), 3);
        QVERIFY(row[2] == QLatin1String("persen") || row[2] == QLatin1String("nominal"));
        const QModelIndex first = page->list()->model()->index(0, 0);
        QCOMPARE(first.data(Qt::AccessibleTextRole).toString(), row[0]);
        QVERIFY(first.flags() & Qt::ItemIsUserCheckable);
        QCOMPARE(checkedRows(page->list()), QList<int>());
    }

    // The header shows "-" until the active read arrives, then the active
    // entry's name; with none active, a refusal or a failure it keeps "-". No
    // radio shows as chosen, whichever is active.
    void header_data() {
        sides();
        QTest::addColumn<QByteArray>("reply");  // for the side's word in place of %1
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("shown");
        const QByteArray record =
            R"({"success":true,"data":{"nama":"Promo Gajian","%1":10,"jenis_%1":"persen"}})";
        const QByteArray none = R"({"success":true,"data":null})";
        const QByteArray refused = R"({"success":false,"message":"Toko Tidak Ditemukan"})";
        for (const QString& word : {QStringLiteral("diskon"), QStringLiteral("pajak")}) {
            const QString label = sideOf(word).title;
            const auto row = [&](const char* name) -> QTestData& {
                return QTest::newRow(qPrintable(word + QLatin1Char(' ') + QLatin1String(name)))
                       << word << label;
            };
            row("active") << record << 200 << "Promo Gajian";
            row("none active") << none << 200 << "-";
            row("refused") << refused << 200 << "-";
            row("server error") << QByteArray(R"({"message":"Server Error"})") << 500 << "-";
        }
    }
    void header() {
        QFETCH(QString, word);
        QFETCH(QByteArray, reply);
        QFETCH(int, status);
        QFETCH(QString, shown);
        const Paths paths{word};
        const QString headerText = sideOf(word).headerText;
        backend->failNext(paths.path("aktif/show"), Fault::held());
        auto* page = qobject_cast<DiskonPajakList*>(Pages::create(sideOf(word).listScreen));
        nav->pushAndRemoveAll(page);
        QTRY_COMPARE(backend->requestsTo(paths.path("aktif/show")).size(), 1);
        QCOMPARE(page->header()->text(), headerText + QStringLiteral("-"));
        QCOMPARE(backend->requestsTo(paths.path("aktif/show"))[0].queryValue("id_toko"),
                 QString::number(store));

        backend->clearFaults();
        backend->releaseHeld();
        // The held read answered normally; a second screen meets the reply of the table.
        backend->failNext(
            paths.path("aktif/show"),
            Fault::body(status,
                        QString::fromLatin1(reply).replace(QLatin1String("%1"), word).toUtf8()));
        auto* second = qobject_cast<DiskonPajakList*>(Pages::create(sideOf(word).listScreen));
        nav->pushAndRemoveAll(second);
        QTRY_COMPARE(backend->requestsTo(paths.path("aktif/show")).size(), 2);
        QTRY_VERIFY(second->list()->model()->rowCount() > 0);
        QTRY_VERIFY(repliesTaken());
        QCOMPARE(second->header()->text(), headerText + shown);
        QCOMPARE(checkedRows(second->list()), QList<int>());
    }

    // A tapped radio marks its row at once and sends the row's id without a
    // loading dialog; "sukses" shows the green text and a fresh list in place of
    // this one, whose header names the new active entry.
    void activate_data() { bothSides(); }
    void activate() {
        QFETCH(QString, word);
        const Paths paths{word};
        DiskonPajakList* list = openList(word);
        const int row = list->list()->model()->rowCount() - 1;
        const QString name = ListDriver::firstLine(list->list(), row);
        backend->failNext(paths.path("aktif/store"), Fault::held());
        QVERIFY(!radioPainted(list->list(), row));
        QVERIFY(ListDriver::clickAction(list->list(), row, RowAction::kChoose));
        QCOMPARE(checkedRows(list->list()), QList<int>({row}));
        QTRY_VERIFY(radioPainted(list->list(), row));
        QTRY_COMPARE(backend->requestsTo(paths.path("aktif/store")).size(), 1);
        QVERIFY(!qobject_cast<LoadingOverlay*>(nav->top()));
        const auto sent = backend->requestsTo(paths.path("aktif/store"));
        QCOMPARE(fieldNames(sent[0]), QStringList({"id_toko", "id_" + word}));
        QCOMPARE(sent[0].fieldValue("id_toko"), QString::number(store));
        QCOMPARE(sent[0].fieldValue("id_" + word), list->chosenId());
        QVERIFY(!list->chosenId().isEmpty());
        screenshot(app.get(), word + "_list_marked_1000");

        backend->releaseHeld();
        QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Berhasil Menyimpan Data"));
        QCOMPARE(lastSnackbarColor(), Theme::success());
        auto* fresh = qobject_cast<DiskonPajakList*>(nav->topScreen());
        QVERIFY(fresh && fresh != list);
        QCOMPARE(nav->entries().size(), 1);
        QTRY_COMPARE(fresh->header()->text(), sideOf(word).headerText + name);
        QCOMPARE(activeName(word), name);
        QTRY_VERIFY(fresh->list()->model()->rowCount() > 0);
        QCOMPARE(checkedRows(fresh->list()), QList<int>());
    }

    // With no store id stored, the activation leaves the field out.
    void activateWithoutStoreId_data() { bothSides(); }
    void activateWithoutStoreId() {
        QFETCH(QString, word);
        const Paths paths{word};
        DiskonPajakList* list = openList(word);
        wait(SessionStore::instance().remove(Keys::idToko));
        const auto restore = qScopeGuard([this] {
            wait(SessionStore::instance().setValue(Keys::idToko, QString::number(store)));
        });
        QVERIFY(ListDriver::clickAction(list->list(), 0, RowAction::kChoose));
        QTRY_COMPARE(backend->requestsTo(paths.path("aktif/store")).size(), 1);
        const auto sent = backend->requestsTo(paths.path("aktif/store"));
        QCOMPARE(fieldNames(sent[0]), QStringList({"id_" + word}));
        QCOMPARE(sent[0].fieldValue("id_" + word), list->chosenId());
        QTRY_VERIFY(repliesTaken());
    }

    // A refused or failed activation shows the red text and leaves the radio on
    // the row; tapping the chosen radio again sends nothing.
    void activateRefused_data() {
        sides();
        QTest::addColumn<Fault>("fault");
        for (const QString& word : {QStringLiteral("diskon"), QStringLiteral("pajak")}) {
            QTest::newRow(qPrintable(word + " success false"))
                << word << sideOf(word).title << Fault::successFalse("Data Tidak Ditemukan");
            QTest::newRow(qPrintable(word + " status 422"))
                << word << sideOf(word).title << Fault::status(422);
        }
    }
    void activateRefused() {
        QFETCH(QString, word);
        QFETCH(Fault, fault);
        const Paths paths{word};
        const QString before = activeName(word);
        DiskonPajakList* list = openList(word);
        backend->failNext(paths.path("aktif/store"), fault);
        QVERIFY(ListDriver::clickAction(list->list(), 1, RowAction::kChoose));
        QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Gagal Menyimpan Data"));
        QCOMPARE(lastSnackbarColor(), Theme::failure());
        QCOMPARE(nav->topScreen(), list);
        QCOMPARE(checkedRows(list->list()), QList<int>({1}));
        QCOMPARE(activeName(word), before);
        if (QTest::currentDataTag() == QByteArray(word.toLatin1() + " success false")) {
            screenshot(app.get(), word + "_list_refused_1000");
        }

        QVERIFY(ListDriver::clickAction(list->list(), 1, RowAction::kChoose));
        roundTrip(word);
        QCOMPARE(backend->requestsTo(paths.path("aktif/store")).size(), 1);
        QCOMPARE(checkedRows(list->list()), QList<int>({1}));
    }

    // "Hapus" marks the row's radio before the delete is sent (with only the
    // row's id); only "sukses" deletes: a refusal and a server error keep the
    // list, the mark and the active entry.
    void deleteOutcomes_data() {
        sides();
        QTest::addColumn<Fault>("fault");  // status 200: no fault
        QTest::addColumn<QString>("shown");
        for (const QString& word : {QStringLiteral("diskon"), QStringLiteral("pajak")}) {
            const QString label = sideOf(word).title;
            QTest::newRow(qPrintable(word + " deleted"))
                << word << label << Fault::status(200) << "Berhasil Menghapus Data";
            QTest::newRow(qPrintable(word + " success false"))
                << word << label << Fault::successFalse() << "Gagal Menghapus Data";
            QTest::newRow(qPrintable(word + " status 422"))
                << word << label << Fault::status(422) << "Gagal Menghapus Data";
            // An error status may follow a delete the server made: not called failed.
            QTest::newRow(qPrintable(word + " status 500"))
                << word << label << Fault::status(500)
                << "Data Belum Pasti Terhapus, Periksa Koneksi Internet";
        }
    }
    void deleteOutcomes() {
        QFETCH(QString, word);
        QFETCH(Fault, fault);
        QFETCH(QString, shown);
        const Paths paths{word};
        const QString active = activeName(word);
        QPointer<DiskonPajakList> list = openList(word);
        const int row = list->list()->model()->rowCount() - 1;
        const QStringList before = ListDriver::rowTexts(list->list());
        QVERIFY(ListDriver::clickAction(list->list(), row, RowAction::kDelete));
        auto* alert = qobject_cast<AlertDialog*>(nav->top());
        QVERIFY(alert);
        QCOMPARE(alert->title(), QStringLiteral("Hapus Data Ini"));
        if (QTest::currentDataTag() == QByteArray(word.toLatin1() + " deleted")) {
            // Once it has slid in.
            QTRY_VERIFY(alert->findChild<QPropertyAnimation*>() &&
                        alert->findChild<QPropertyAnimation*>()->state() ==
                            QAbstractAnimation::Stopped);
            screenshot(app.get(), word + "_delete_alert");
        }
        QCOMPARE(checkedRows(list->list()), QList<int>());
        backend->failNext(paths.path("/destroy"), fault);
        QTest::mouseClick(alert->button("Hapus"), Qt::LeftButton);
        // Marked before anything is answered.
        QCOMPARE(checkedRows(list->list()), QList<int>({row}));
        QTRY_COMPARE(lastSnackbarText(), shown);
        const auto sent = backend->requestsTo(paths.path("/destroy"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(fieldNames(sent[0]), QStringList({"id_" + word}));
        QVERIFY(!qobject_cast<LoadingOverlay*>(nav->top()));
        const bool deleted = fault.statusCode == 200 && fault.kind == Fault::Kind::Status;
        if (deleted) {
            QCOMPARE(lastSnackbarColor(), Theme::success());
            auto* fresh = qobject_cast<DiskonPajakList*>(nav->topScreen());
            QVERIFY(fresh && !nav->contains(list));
            QCOMPARE(nav->entries().size(), 1);
            QTRY_VERIFY(fresh->list()->model()->rowCount() > 0);
            const QStringList after = ListDriver::rowTexts(fresh->list());
            QVERIFY(!after.contains(before.at(row)) || before.count(before.at(row)) > 1);
        } else {
            QCOMPARE(lastSnackbarColor(), Theme::failure());
            QCOMPARE(nav->topScreen(), list.data());
            QCOMPARE(sent[0].fieldValue("id_" + word), list->chosenId());
            QCOMPARE(checkedRows(list->list()), QList<int>({row}));
            QCOMPARE(ListDriver::rowTexts(list->list()), before);
            QCOMPARE(activeName(word), active);
        }
    }

    // ---- The forms ----

    DiskonPajakForm* openAddForm(const QString& word) {
        DiskonPajakList* list = openList(word);
        QTest::mouseClick(list->list()->addButton(), Qt::LeftButton);
        return qobject_cast<DiskonPajakForm*>(nav->topScreen());
    }

    // Chooses a kind as a person does: keys on the closed drop-down.
    static void chooseKind(DropdownField* kind, const QString& text) {
        kind->box()->setFocus();
        for (int i = 0; i < kind->choices().size() && kind->shownText() != text; ++i) {
            QTest::keyClick(kind->box(), Qt::Key_Down);
        }
        for (int i = 0; i < kind->choices().size() && kind->shownText() != text; ++i) {
            QTest::keyClick(kind->box(), Qt::Key_Up);
        }
    }

    // The add form opens empty on "persen" (offered before "nominal"); empty
    // fields stop the save with their labels' messages and nothing is sent.
    void addFormRequires_data() { bothSides(); }
    void addFormRequires() {
        QFETCH(QString, word);
        QFETCH(QString, label);
        const Paths paths{word};
        DiskonPajakForm* form = openAddForm(word);
        QVERIFY(form);
        QCOMPARE(form->objectName(), sideOf(word).addScreen);
        QCOMPARE(form->appBar()->title(), QStringLiteral("Tambah ") + label);
        QCOMPARE(form->amount()->label(), label);
        QCOMPARE(form->nama()->text(), QString());
        QCOMPARE(form->amount()->text(), QString());
        QCOMPARE(form->kind()->value(), QStringLiteral("persen"));
        QCOMPARE(form->kind()->shownText(), QStringLiteral("persen"));
        QCOMPARE(form->kind()->box()->count(), 2);
        QCOMPARE(form->kind()->box()->itemText(0), QStringLiteral("persen"));
        QCOMPARE(form->kind()->box()->itemText(1), QStringLiteral("nominal"));
        QTest::mouseClick(form->simpan(), Qt::LeftButton);
        QCOMPARE(form->nama()->error(), QStringLiteral("Nama Harus Diisi"));
        QCOMPARE(form->amount()->error(), label + QStringLiteral(" Harus Diisi"));
        QCOMPARE(form->kind()->error(), QString());
        screenshot(app.get(), word + "add_required");
        roundTrip(word);
        QCOMPARE(backend->requestsTo(paths.path("/store")).size(), 0);
    }

    // The name, the amount and the kind go exactly as typed and chosen (a name
    // of spaces passes). A save ends on a fresh list holding the new entry; a
    // refusal shows "Gagal Menyimpan Data", never the server's message, and
    // the form keeps what was typed.
    void add_data() {
        sides();
        QTest::addColumn<QString>("nama");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("saved");
        for (const QString& word : {QStringLiteral("diskon"), QStringLiteral("pajak")}) {
            const QString label = sideOf(word).title;
            const auto row = [&](const char* name) -> QTestData& {
                return QTest::newRow(qPrintable(word + QLatin1Char(' ') + QLatin1String(name)))
                       << word << label;
            };
            row("persen with decimals") << " Promo " + label + " Baru "
                                        << "12.5"
                                        << "persen" << true;
            row("nominal") << "Potongan " + label << "2500"
                           << "nominal" << true;
            // The backend takes digits only for "nominal".
            row("nominal with dots refused") << "Potongan Ribuan"
                                             << "10.000"
                                             << "nominal" << false;
            row("letters refused") << "Promo Huruf"
                                   << "sepuluh"
                                   << "persen" << false;
        }
    }
    void add() {
        QFETCH(QString, word);
        QFETCH(QString, nama);
        QFETCH(QString, amount);
        QFETCH(QString, kind);
        QFETCH(bool, saved);
        const Paths paths{word};
        DiskonPajakForm* form = openAddForm(word);
        QVERIFY(form);
        type(form->nama(), nama);
        type(form->amount(), amount);
        chooseKind(form->kind(), kind);
        QCOMPARE(form->kind()->value(), kind);
        QTest::mouseClick(form->simpan(), Qt::LeftButton);
        QTRY_COMPARE(backend->requestsTo(paths.path("/store")).size(), 1);
        const auto sent = backend->requestsTo(paths.path("/store"));
        QCOMPARE(fieldNames(sent[0]), QStringList({"id_toko", "nama", word, "jenis_" + word}));
        QCOMPARE(sent[0].fieldValue("id_toko"), QString::number(store));
        QCOMPARE(sent[0].fieldValue("nama"), nama);
        QCOMPARE(sent[0].fieldValue(word), amount);
        QCOMPARE(sent[0].fieldValue("jenis_" + word), kind);
        if (saved) {
            QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Berhasil Menyimpan Data"));
            auto* fresh = qobject_cast<DiskonPajakList*>(nav->topScreen());
            QVERIFY(fresh);
            QCOMPARE(nav->entries().size(), 1);
            // The new entry is found by its name.
            fresh->list()->searchField()->setText(nama);
            QTRY_VERIFY(ListDriver::rowTexts(fresh->list())
                            .contains(QStringList({nama, amount, kind}).join(QLatin1Char('\n'))));
        } else {
            QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Gagal Menyimpan Data"));
            QCOMPARE(lastSnackbarColor(), Theme::failure());
            QVERIFY(!qobject_cast<LoadingOverlay*>(nav->top()));
            QCOMPARE(nav->topScreen(), form);
            QCOMPARE(form->nama()->text(), nama);
            QCOMPARE(form->amount()->text(), amount);
            QCOMPARE(form->kind()->value(), kind);
            if (amount == QLatin1String("10.000")) {
                screenshot(app.get(), word + "add_refused");
            }
        }
    }

    // The edit form of a "nominal" entry opens with its name, amount and kind;
    // the save sends the id and the three values with no store id, and ends on a
    // fresh list.
    void editNominal_data() { bothSides(); }
    void editNominal() {
        QFETCH(QString, word);
        const Paths paths{word};
        DiskonPajakList* list = openList(word);
        const int row = rowOfKind(list->list(), QStringLiteral("nominal"));
        QVERIFY(row >= 0);
        const QStringList texts = ListDriver::rowTexts(list->list()).at(row).split('\n');
        QVERIFY(ListDriver::clickAction(list->list(), row, RowAction::kEdit));
        auto* form = qobject_cast<DiskonPajakForm*>(nav->topScreen());
        QVERIFY(form && form->isEdit());
        QCOMPARE(form->objectName(), sideOf(word).editScreen);
        QCOMPARE(form->appBar()->title(), QStringLiteral("Edit ") + sideOf(word).title);
        QTRY_COMPARE(form->nama()->text(), texts[0]);
        QCOMPARE(form->amount()->text(), texts[1]);
        QCOMPARE(form->kind()->value(), QStringLiteral("nominal"));
        QCOMPARE(form->kind()->shownText(), QStringLiteral("nominal"));
        QCOMPARE(form->kind()->box()->count(), 2);
        const auto loaded = backend->requestsTo(paths.path("/edit"));
        QCOMPARE(loaded.size(), 1);
        QCOMPARE(loaded[0].rawQuery, ("id_" + word + "=" + form->id()).toLatin1());

        const QString id = form->id();
        type(form->amount(), "7500");
        QTest::mouseClick(form->simpan(), Qt::LeftButton);
        QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Berhasil Menyimpan Data"));
        const auto sent = backend->requestsTo(paths.path("/update"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(fieldNames(sent[0]), QStringList({"id_" + word, "nama", word, "jenis_" + word}));
        QCOMPARE(sent[0].fieldValue("id_" + word), id);
        QCOMPARE(sent[0].fieldValue(word), QStringLiteral("7500"));
        QCOMPARE(sent[0].fieldValue("jenis_" + word), QStringLiteral("nominal"));
        auto* fresh = qobject_cast<DiskonPajakList*>(nav->topScreen());
        QVERIFY(fresh);
        QCOMPARE(nav->entries().size(), 1);
        QTRY_VERIFY(ListDriver::rowTexts(fresh->list())
                        .contains(QStringList({texts[0], "7500", "nominal"}).join('\n')));
    }

    // "Simpan" before the record arrives stops at all three messages, the
    // kind's own among them; the record then fills the form.
    void editSavedBeforeTheRecord_data() { bothSides(); }
    void editSavedBeforeTheRecord() {
        QFETCH(QString, word);
        QFETCH(QString, label);
        const Paths paths{word};
        DiskonPajakList* list = openList(word);
        backend->failNext(paths.path("/edit"), Fault::held());
        QVERIFY(ListDriver::clickAction(list->list(), 0, RowAction::kEdit));
        auto* form = qobject_cast<DiskonPajakForm*>(nav->topScreen());
        QVERIFY(form);
        QTRY_COMPARE(backend->requestsTo(paths.path("/edit")).size(), 1);
        QCOMPARE(form->kind()->box()->count(), 0);
        QTest::mouseClick(form->simpan(), Qt::LeftButton);
        QCOMPARE(form->nama()->error(), QStringLiteral("Nama Harus Diisi"));
        QCOMPARE(form->amount()->error(), label + QStringLiteral(" Harus Diisi"));
        QCOMPARE(form->kind()->error(), QStringLiteral("Jenis ") + label + "* Harus Diisi");
        screenshot(app.get(), word + "edit_before_record");
        backend->releaseHeld();
        QTRY_COMPARE(form->nama()->text(), ListDriver::firstLine(list->list(), 0));
        QCOMPARE(form->kind()->box()->count(), 2);
        QVERIFY(!form->kind()->value().isEmpty());
        QCOMPARE(backend->requestsTo(paths.path("/update")).size(), 0);
    }

    // A record without a name or an amount loads them as empty fields, not as
    // "null"; a failed load leaves everything empty and quiet.
    void editIncompleteRecord_data() {
        sides();
        QTest::addColumn<Fault>("reply");
        QTest::addColumn<QString>("kind");
        for (const QString& word : {QStringLiteral("diskon"), QStringLiteral("pajak")}) {
            const QString label = sideOf(word).title;
            QTest::newRow(qPrintable(word + " no name, amount null"))
                << word << label
                << Fault::body(200, QStringLiteral(R"({"success":true,"data":{"id":3,
                       "id_toko":7,"%1":null,"jenis_%1":"persen"}})")
                                        .arg(word)
                                        .toUtf8())
                << "persen";
            QTest::newRow(qPrintable(word + " refused"))
                << word << label << Fault::successFalse("Data Tidak Ditemukan") << "";
        }
    }
    void editIncompleteRecord() {
        QFETCH(QString, word);
        QFETCH(Fault, reply);
        QFETCH(QString, kind);
        const Paths paths{word};
        backend->failNext(paths.path("/edit"), reply);
        auto* form = qobject_cast<DiskonPajakForm*>(
            Pages::create(sideOf(word).editScreen, {{"id_" + word, "3"}}));
        QVERIFY(form);
        nav->pushAndRemoveAll(form);
        QTRY_COMPARE(backend->requestsTo(paths.path("/edit")).size(), 1);
        QTRY_VERIFY(repliesTaken());
        QCOMPARE(form->id(), QStringLiteral("3"));
        QCOMPARE(form->nama()->text(), QString());
        QCOMPARE(form->amount()->text(), QString());
        QCOMPARE(form->kind()->value(), kind);
        QCOMPARE(form->kind()->box()->count(), kind.isEmpty() ? 0 : 2);
        QCOMPARE(snackbarTexts(), QStringList());
    }

    // Only "sukses" saves: a refusal and a server error show the red text and
    // the form keeps what was typed.
    void editRefused_data() {
        sides();
        QTest::addColumn<Fault>("fault");
        for (const QString& word : {QStringLiteral("diskon"), QStringLiteral("pajak")}) {
            QTest::newRow(qPrintable(word + " success false"))
                << word << sideOf(word).title << Fault::successFalse("Data Tidak Ditemukan");
            QTest::newRow(qPrintable(word + " status 422"))
                << word << sideOf(word).title << Fault::status(422);
        }
    }
    void editRefused() {
        QFETCH(QString, word);
        QFETCH(Fault, fault);
        const Paths paths{word};
        DiskonPajakList* list = openList(word);
        const QString name = ListDriver::firstLine(list->list(), 0);
        QVERIFY(ListDriver::clickAction(list->list(), 0, RowAction::kEdit));
        auto* form = qobject_cast<DiskonPajakForm*>(nav->topScreen());
        QVERIFY(form);
        QTRY_COMPARE(form->nama()->text(), name);
        type(form->nama(), "Nama Baru");
        backend->failNext(paths.path("/update"), fault);
        QTest::mouseClick(form->simpan(), Qt::LeftButton);
        QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Gagal Menyimpan Data"));
        QCOMPARE(lastSnackbarColor(), Theme::failure());
        QVERIFY(!qobject_cast<LoadingOverlay*>(nav->top()));
        QCOMPARE(nav->topScreen(), form);
        QCOMPARE(form->nama()->text(), QStringLiteral("Nama Baru"));
    }

    // Looked at by a person: both lists beside the menu panel and without it,
    // with the header and a marked radio.
    void screenshots_data() { bothSides(); }
    void screenshots() {
        QFETCH(QString, word);
        const Paths paths{word};
        // The first row made active: the fresh list names it in its header.
        DiskonPajakList* list = openList(word);
        QVERIFY(ListDriver::clickAction(list->list(), 0, RowAction::kChoose));
        QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Berhasil Menyimpan Data"));
        list = qobject_cast<DiskonPajakList*>(nav->topScreen());
        QVERIFY(list);
        QTRY_VERIFY(list->list()->model()->rowCount() > 1);
        QTRY_COMPARE(list->header()->text(),
                     sideOf(word).headerText + ListDriver::firstLine(list->list(), 0));
        QTRY_COMPARE(Snackbar::currentText(nav), QString());
        // The second row's activation refused: its radio stays marked.
        backend->failNext(paths.path("aktif/store"), Fault::successFalse());
        QVERIFY(ListDriver::clickAction(list->list(), 1, RowAction::kChoose));
        QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Gagal Menyimpan Data"));
        QTRY_COMPARE(Snackbar::currentText(nav), QString());
        list->list()->listView()->scrollToTop();
        screenshot(app.get(), word + "_list_1000");
        app->resize(1400, 800);
        QTRY_VERIFY(list->list()->width() < 1400 * 4 / 5 + 10);
        QTRY_VERIFY(list->list()->listView()->viewport()->width() > 800);
        screenshot(app.get(), word + "_list_1400");
        app->resize(1000, 720);
    }
};

QTEST_MAIN(TestDiskonPajak)
#include "tst_diskon_pajak.moc"
