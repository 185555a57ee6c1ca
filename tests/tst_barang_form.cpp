// The product form, adding and editing, on the real screens against the local
// backend: the checks and their messages, what is sent and in which order, the
// extra fields behind their toggle, the edit form's loading (categories first,
// a record with missing and decimal numbers), refusals in the alert, the scan,
// the photo with its sheet, bin and viewers, and the buttons to other screens.

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "app/my_app.h"
#include "app_test.h"
#include "list_driver.h"
#include "models/kategori_model.h"
#include "pages/barang/barang_form_page.h"
#include "pages/barang/barang_page.h"
#include "widgets/page_registry.h"
#include "platform/barcode_scanner.h"
#include "platform/file_picker.h"
#include "test_support.h"
#include "widgets/alert_dialog.h"
#include "widgets/app_bar.h"
#include "widgets/bottom_sheet.h"
#include "widgets/circle_image.h"
#include "widgets/loading_page.h"
#include "widgets/navigator.h"
#include "widgets/paged_list.h"
#include "pages/photodetail_page.h"
#include "pages/photodetailpath_page.h"
#include "widgets/snackbar.h"
#include "widgets/theme.h"

using namespace TestSupport;
using localbackend::Fault;
using localbackend::LocalBackend;
using localbackend::RecordedRequest;
using ScanKind = BarcodeScanner::Scan::Outcome;

namespace {

const QString kSelect = QStringLiteral("app/v1/kategori/listselect");
const QString kStore = QStringLiteral("app/v1/barang/store");
const QString kEdit = QStringLiteral("app/v1/barang/edit");
const QString kUpdate = QStringLiteral("app/v1/barang/update");

const QStringList kAddFields = {"id_toko",     "id_kategori", "nama",      "stok",  "barcode",
                                "harga_dasar", "harga_jual",  "letak_rak", "berat", "satuan"};
const QStringList kUpdateFields = {"id_barang",   "id_toko",    "id_kategori", "nama",  "stok",
                                   "harga_dasar", "harga_jual", "letak_rak",   "berat", "satuan"};

}  // namespace

class TestBarangForm : public AppTest {
    Q_OBJECT
    int store = 0;
    FakePicker picker;
    QTemporaryDir files;

    QString pngFile(const QString& name) {
        QImage image(60, 40, QImage::Format_RGB32);
        image.fill(QColor(0x26, 0x8b, 0xd2));
        const QString path = files.filePath(name);
        image.save(path, "PNG");
        return path;
    }

    QString firstCategory() const {
        return backend->categories(store).first().value("id").toVariant().toString();
    }

    // A product of the store as the backend holds it: with a photo or without.
    QJsonObject product(bool withPhoto) const {
        for (const QJsonObject& p : backend->products(store)) {
            if (p.value("photo").isString() == withPhoto) {
                return p;
            }
        }
        return {};
    }
    static QString idOf(const QJsonObject& p) { return p.value("id").toVariant().toString(); }

    // The add form with its categories come (the first one chosen).
    BarangFormPage* openAdd() {
        auto* form = qobject_cast<BarangFormPage*>(Pages::create("BarangaddPage"));
        if (!form) {
            return nullptr;
        }
        nav->pushAndRemoveAll(form);
        [&] { QTRY_COMPARE(form->kategori()->shownText(), QStringLiteral("Sembako")); }();
        return form;
    }

    // The edit form once the record filled it.
    BarangFormPage* openEdit(const QString& id) {
        auto* form =
            qobject_cast<BarangFormPage*>(Pages::create("BarangeditPage", {{"id_barang", id}}));
        if (!form) {
            return nullptr;
        }
        nav->pushAndRemoveAll(form);
        [&] { QTRY_VERIFY(!form->nama()->text().isEmpty()); }();
        return form;
    }

    // Each filled form gets a barcode of its own: the backend refuses a second
    // product with one already used.
    QString lastBarcode;
    void fill(BarangFormPage* form) {
        static int filled = 0;
        lastBarcode = QStringLiteral("89970012%1").arg(++filled, 5, 10, QLatin1Char('0'));
        type(form->nama(), "Kopi Gula Aren");
        type(form->stok(), "12");
        if (form->barcode()) {
            type(form->barcode(), lastBarcode);
        }
        type(form->hargaDasar(), "9000");
        type(form->hargaJual(), "12000");
    }

    // Nothing went out for a save: no loading dialog, and every reply taken.
    void nothingSent(const QString& path) {
        QVERIFY(!qobject_cast<LoadingOverlay*>(nav->top()));
        QTRY_VERIFY(repliesTaken());
        QCOMPARE(backend->requestsTo(path).size(), 0);
    }

    // The column has taken in a change of its fields (fields opened, messages
    // shown): each field has its full height and the page scrolls instead.
    static bool laidOut(BarangFormPage* form) {
        const auto settled = [form] {
            for (FormInput* f : form->findChildren<FormInput*>()) {
                if (f->isVisible() && f->height() < f->minimumSizeHint().height()) {
                    return false;
                }
            }
            return true;
        };
        [&] { QTRY_VERIFY(settled()); }();
        return settled();
    }

    RecordedRequest savedOnce(const QString& path) {
        [&] { QTRY_COMPARE(backend->requestsTo(path).size(), 1); }();
        return backend->requestsTo(path).value(0);
    }

private slots:
    void initTestCase() {
        setUpSignedIn(Role::Owner);
        store = backend->storeIdOf(LocalBackend::kOwnerEmail);
        openApp();
        FilePicker::setInstance(&picker);
    }
    void init() {
        resetBackend();
        picker.next.reset();
        picker.picks = 0;
        BarcodeScanner::setInstance(nullptr);
    }
    void cleanup() {
        BarcodeScanner::setInstance(nullptr);
        backend->releaseHeld();
        closeScreens();
    }
    void cleanupTestCase() {
        FilePicker::setInstance(nullptr);
        app.reset();
        clearSession();
    }

    // What tells the two forms apart, as each opens.
    void differences_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("addRows");  // barcode, scan, toggle and import
        QTest::addColumn<bool>("extrasShown");
        QTest::newRow("add") << "BarangaddPage"
                             << "Tambah Barang" << true << false;
        QTest::newRow("edit") << "BarangeditPage"
                              << "Edit Barang" << false << true;
    }
    void differences() {
        QFETCH(QString, screen);
        QFETCH(QString, title);
        QFETCH(bool, addRows);
        QFETCH(bool, extrasShown);
        auto* form = qobject_cast<BarangFormPage*>(
            Pages::create(screen, {{"id_barang", idOf(product(false))}}));
        QVERIFY(form);
        nav->pushAndRemoveAll(form);
        QCOMPARE(form->objectName(), screen);
        QCOMPARE(form->appBar()->title(), title);
        QCOMPARE(form->barcode() != nullptr, addRows);
        QCOMPARE(form->scanButton() != nullptr, addRows);
        QCOMPARE(form->toggle() != nullptr, addRows);
        QCOMPARE(form->importExcel() != nullptr, addRows);
        QCOMPARE(form->letakRak()->isVisible(), extrasShown);
        QCOMPARE(form->berat()->isVisible(), extrasShown);
        QCOMPARE(form->satuan()->isVisible(), extrasShown);
        QCOMPARE(form->kategori()->hint(), QStringLiteral("Tambah Kategori*"));
        QCOMPARE(form->berat()->edit()->placeholderText(), QStringLiteral("0"));
        if (addRows) {
            QCOMPARE(form->toggle()->text(), QStringLiteral("Selengkapnya"));
        }
    }

    // An empty form shows every required field's message and sends nothing. The
    // category is chosen by the add form, but not while its choices are on their
    // way, nor in a store without categories, nor in an edit form whose record
    // did not come.
    void requiredMessages_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<Fault>("choices");  // status 200: the store's own
        QTest::addColumn<QStringList>("messages");
        const QStringList add = {"Nama Barang* Harus Diisi", "Stok* Harus Diisi",
                                 "Barcode* Harus Diisi", "Harga Dasar* Harus Diisi",
                                 "Harga Jual* Harus Diisi"};
        const QStringList edit = {"Nama Barang* Harus Diisi", "Stok* Harus Diisi",
                                  "Harga Dasar* Harus Diisi", "Harga Jual* Harus Diisi",
                                  "Kategori* Harus Diisi"};
        QTest::newRow("add") << "BarangaddPage" << Fault::status(200) << add;
        QTest::newRow("add, choices not come")
            << "BarangaddPage" << Fault::held() << (add + QStringList{"Kategori* Harus Diisi"});
        QTest::newRow("add, no categories")
            << "BarangaddPage" << Fault::body(200, R"({"success":true,"data":[]})")
            << (add + QStringList{"Kategori* Harus Diisi"});
        QTest::newRow("add, choices refused") << "BarangaddPage" << Fault::successFalse()
                                              << (add + QStringList{"Kategori* Harus Diisi"});
        QTest::newRow("edit, record refused") << "BarangeditPage" << Fault::status(200) << edit;
    }
    void requiredMessages() {
        QFETCH(QString, screen);
        QFETCH(Fault, choices);
        QFETCH(QStringList, messages);
        backend->failNext(kSelect, choices);
        // No such product: the edit form's record is refused.
        auto* form = qobject_cast<BarangFormPage*>(
            Pages::create(screen, {{"id_barang", QStringLiteral("999999")}}));
        nav->pushAndRemoveAll(form);
        QTRY_COMPARE(backend->requestsTo(kSelect).size(), 1);
        if (form->kind().edits) {
            QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Gagal Menampilkan Data"));
            QCOMPARE(lastSnackbarColor(), Theme::failure());
            QTRY_VERIFY(!form->kategori()->choices().isEmpty());
        } else if (choices.untilReleased) {
            QCOMPARE(form->kategori()->choices().size(), 0);
        } else {
            QTRY_VERIFY(repliesTaken());
        }
        QTest::mouseClick(form->simpan(), Qt::LeftButton);
        QStringList shown;
        for (FormInput* f : form->findChildren<FormInput*>()) {
            if (!f->error().isEmpty()) {
                shown << f->error();
            }
        }
        shown.sort();
        messages.sort();
        QCOMPARE(shown, messages);
        if (form->kind().barcode && !choices.untilReleased) {
            QVERIFY(laidOut(form));
            screenshot(app.get(),
                       QStringLiteral("barang_add_messages_%1").arg(QTest::currentDataTag()));
        }
        QVERIFY(!qobject_cast<LoadingOverlay*>(nav->top()));
        QCOMPARE(backend->requestsTo(kStore).size() + backend->requestsTo(kUpdate).size(), 0);
    }

    // The drop-down's own message: it shows the hint while nothing is chosen, its
    // message goes once a category is chosen.
    void categoryRequiredUntilChosen() {
        backend->failNext(kSelect, Fault::held());
        auto* form = qobject_cast<BarangFormPage*>(Pages::create("BarangaddPage"));
        nav->pushAndRemoveAll(form);
        fill(form);
        QTRY_COMPARE(backend->requestsTo(kSelect).size(), 1);
        QTest::mouseClick(form->simpan(), Qt::LeftButton);
        QCOMPARE(form->kategori()->error(), QStringLiteral("Kategori* Harus Diisi"));
        QCOMPARE(form->kategori()->box()->placeholderText(), QStringLiteral("Tambah Kategori*"));
        QCOMPARE(form->kategori()->shownText(), QString());
        backend->releaseHeld();
        // The first category is chosen as the choices come, and the message goes.
        QTRY_COMPARE(form->kategori()->shownText(), QStringLiteral("Sembako"));
        QCOMPARE(form->kategori()->error(), QString());
        QCOMPARE(form->kategori()->choices().size(), backend->categories(store).size());
        nothingSent(kStore);
    }

    // A number field takes a whole number, negative ones included; anything else
    // tells what is wrong under the field and nothing is sent.
    void numberTexts_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");  // empty: sent as `typed`
        const QList<std::pair<QString, QString>> fields = {{"Stok*", "stok"},
                                                           {"Harga Dasar*", "harga_dasar"},
                                                           {"Harga Jual*", "harga_jual"},
                                                           {"Berat", "berat"}};
        for (const auto& [label, key] : fields) {
            for (const QString typed : {"15.000", "12,5", "abc", "1 000"}) {
                QTest::addRow("%s %s", qPrintable(key), qPrintable(typed))
                    << label << key << typed << label + " Harus Berupa Angka";
            }
            QTest::addRow("%s -3", qPrintable(key)) << label << key << "-3" << QString();
        }
    }
    void numberTexts() {
        QFETCH(QString, label);
        QFETCH(QString, key);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        BarangFormPage* form = openAdd();
        QTest::mouseClick(form->toggle(), Qt::LeftButton);
        fill(form);
        auto* field = form->findChild<TextField*>(label);
        QVERIFY(field);
        type(field, typed);
        QTest::mouseClick(form->simpan(), Qt::LeftButton);
        QCOMPARE(field->error(), message);
        if (!message.isEmpty()) {
            nothingSent(kStore);
            QCOMPARE(field->text(), typed);
            return;
        }
        QCOMPARE(savedOnce(kStore).fieldValue(key), typed);
        QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Berhasil Menyimpan Data"));
    }

    // The barcode travels as the text typed: zeros in front and letters stay.
    void barcodeAsTyped_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("leading zeros") << "000123";
        QTest::newRow("shop label") << "RT-KOPI 01";
        QTest::newRow("long code") << "12345678901234567890123";
    }
    void barcodeAsTyped() {
        QFETCH(QString, typed);
        BarangFormPage* form = openAdd();
        fill(form);
        type(form->barcode(), typed);
        QTest::mouseClick(form->simpan(), Qt::LeftButton);
        QCOMPARE(savedOnce(kStore).fieldValue("barcode"), typed);
        QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Berhasil Menyimpan Data"));
        QCOMPARE(backend->products(store).last().value("barcode").toString(), typed);
    }

    // A message that shows under the barcode and goes again leaves the field as
    // it was: its label right above its input, the scan button level with the
    // input. The same for the category's drop-down and its button.
    void fieldsKeepTheirPlaceAfterAMessage_data() {
        QTest::addColumn<QString>("field");
        QTest::newRow("barcode") << "barcode";
        QTest::newRow("category") << "kategori";
    }
    void fieldsKeepTheirPlaceAfterAMessage() {
        QFETCH(QString, field);
        const bool barcode = field == QLatin1String("barcode");
        if (!barcode) {
            backend->failNext(kSelect, Fault::held());
        }
        auto* form = qobject_cast<BarangFormPage*>(Pages::create("BarangaddPage"));
        nav->pushAndRemoveAll(form);
        FormInput* input = barcode ? static_cast<FormInput*>(form->barcode()) : form->kategori();
        QPushButton* button = barcode ? form->scanButton() : form->tambahKategori();
        QLabel* label = nullptr;
        for (QLabel* l : input->findChildren<QLabel*>()) {
            if (l->text() == QLatin1String("Barcode*")) {
                label = l;
            }
        }
        QCOMPARE(label != nullptr, barcode);
        // The input's top seen from its label's top, and from the button's top.
        const auto place = [&] {
            const int top = input->input()->mapTo(form, QPoint(0, 0)).y();
            return QPoint(label ? top - label->mapTo(form, QPoint(0, 0)).y() : 0,
                          top - button->mapTo(form, QPoint(0, 0)).y());
        };
        // The field's layout has taken in the change: it is as tall as it needs,
        // no more (a field kept taller hands the rest to its label).
        const auto settled = [&] {
            return laidOut(form) && input->height() == input->sizeHint().height();
        };
        QTRY_VERIFY(settled());
        const QPoint before = place();
        QCOMPARE(before.y(), 0);

        QTest::mouseClick(form->simpan(), Qt::LeftButton);
        QVERIFY(!input->error().isEmpty());
        QTRY_VERIFY(settled());
        QTRY_COMPARE(place(), before);
        if (barcode) {
            type(form->barcode(), "8997001200001");
        } else {
            backend->releaseHeld();  // the first category is chosen as it comes
        }
        QTRY_COMPARE(input->error(), QString());
        // The field's own height may settle before the form's layout has run.
        QTRY_VERIFY(settled());
        QTRY_COMPARE(place(), before);
        screenshot(app.get(), QStringLiteral("barang_add_after_message_%1").arg(field));
    }

    // Both forms send their fields in order, the photo last as a file part; the
    // update sends no barcode. Empty extra fields go as an empty shelf and unit
    // and a weight of 0.
    void fieldsInOrder_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("withPhoto");
        QTest::newRow("add") << "BarangaddPage" << false;
        QTest::newRow("add with photo") << "BarangaddPage" << true;
        QTest::newRow("update") << "BarangeditPage" << false;
        QTest::newRow("update with photo") << "BarangeditPage" << true;
    }
    void fieldsInOrder() {
        QFETCH(QString, screen);
        QFETCH(bool, withPhoto);
        const bool edits = screen == QLatin1String("BarangeditPage");
        const QJsonObject old = product(false);
        BarangFormPage* form = edits ? openEdit(idOf(old)) : openAdd();
        QVERIFY(form);
        fill(form);
        if (edits) {
            type(form->letakRak(), QString());
            type(form->berat(), QString());
            type(form->satuan(), QString());
        }
        if (withPhoto) {
            picker.next = pngFile("foto barang.png");
            QTest::mouseClick(form->cameraButton(), Qt::LeftButton);
            QVERIFY(click(form->sheet(), "Gallery"));
            QTRY_VERIFY(form->photo());
        }
        const QString path = edits ? kUpdate : kStore;
        QTest::mouseClick(form->simpan(), Qt::LeftButton);
        const RecordedRequest sent = savedOnce(path);
        QStringList expected = edits ? kUpdateFields : kAddFields;
        if (withPhoto) {
            expected << "photo";
        }
        QCOMPARE(fieldNames(sent), expected);
        QCOMPARE(sent.fieldValue("id_toko"), QString::number(store));
        QCOMPARE(sent.fieldValue("id_kategori"),
                 edits ? old.value("id_kategori").toVariant().toString() : firstCategory());
        QCOMPARE(sent.fieldValue("nama"), QStringLiteral("Kopi Gula Aren"));
        QCOMPARE(sent.fieldValue("stok"), QStringLiteral("12"));
        QCOMPARE(sent.fieldValue("harga_dasar"), QStringLiteral("9000"));
        QCOMPARE(sent.fieldValue("harga_jual"), QStringLiteral("12000"));
        QCOMPARE(sent.fieldValue("letak_rak"), QString());
        QCOMPARE(sent.fieldValue("berat"), QStringLiteral("0"));
        QCOMPARE(sent.fieldValue("satuan"), QString());
        if (edits) {
            QCOMPARE(sent.fieldValue("id_barang"), idOf(old));
        } else {
            QCOMPARE(sent.fieldValue("barcode"), lastBarcode);
        }
        for (const auto& f : sent.fields) {
            QCOMPARE(f.isFile, f.name == QLatin1String("photo"));
            if (f.isFile) {
                QCOMPARE(f.filename, QStringLiteral("foto barang.png"));
                QCOMPARE(f.contentType, QStringLiteral("application/octet-stream"));
                QCOMPARE(f.value.left(4), QByteArray("\x89PNG"));
            }
        }
        QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Berhasil Menyimpan Data"));
    }

    // The toggle opens the extra fields emptied and closes them keeping their
    // texts, which are sent though hidden.
    void extraFields() {
        BarangFormPage* form = openAdd();
        QVERIFY(laidOut(form));
        screenshot(app.get(), "barang_add_closed");
        QTest::mouseClick(form->toggle(), Qt::LeftButton);
        QVERIFY(form->extrasShown() && form->letakRak()->isVisible());
        QCOMPARE(form->toggle()->text(), QStringLiteral("Sedikit"));
        type(form->letakRak(), "Rak B-2");
        type(form->berat(), "500");
        type(form->satuan(), "pcs");
        QVERIFY(laidOut(form));
        form->findChild<QScrollArea*>()->ensureWidgetVisible(form->simpan());
        screenshot(app.get(), "barang_add_open");
        QTest::mouseClick(form->toggle(), Qt::LeftButton);
        QVERIFY(!form->extrasShown() && !form->letakRak()->isVisible());
        QCOMPARE(form->toggle()->text(), QStringLiteral("Selengkapnya"));
        QCOMPARE(form->letakRak()->text(), QStringLiteral("Rak B-2"));

        // Opened once more: all three are emptied.
        QTest::mouseClick(form->toggle(), Qt::LeftButton);
        QCOMPARE(form->letakRak()->text(), QString());
        QCOMPARE(form->berat()->text(), QString());
        QCOMPARE(form->satuan()->text(), QString());
        type(form->letakRak(), "Rak C-1");
        type(form->berat(), "250");
        type(form->satuan(), "gram");
        QTest::mouseClick(form->toggle(), Qt::LeftButton);

        fill(form);
        QTest::mouseClick(form->simpan(), Qt::LeftButton);
        const RecordedRequest sent = savedOnce(kStore);
        QCOMPARE(sent.fieldValue("letak_rak"), QStringLiteral("Rak C-1"));
        QCOMPARE(sent.fieldValue("berat"), QStringLiteral("250"));
        QCOMPARE(sent.fieldValue("satuan"), QStringLiteral("gram"));
    }

    // A closed weight field that holds no number opens with its message rather
    // than failing out of sight.
    void closedWeightShowsItsMessage() {
        BarangFormPage* form = openAdd();
        fill(form);
        QTest::mouseClick(form->toggle(), Qt::LeftButton);
        type(form->berat(), "1,5");
        QTest::mouseClick(form->toggle(), Qt::LeftButton);
        QVERIFY(!form->berat()->isVisible());
        QTest::mouseClick(form->simpan(), Qt::LeftButton);
        QVERIFY(form->berat()->isVisible());
        QCOMPARE(form->berat()->error(), QStringLiteral("Berat Harus Berupa Angka"));
        QCOMPARE(form->berat()->text(), QStringLiteral("1,5"));
        QCOMPARE(form->toggle()->text(), QStringLiteral("Sedikit"));
        nothingSent(kStore);
    }

    // The edit form asks for the record only once the categories came, so the
    // record's category shows chosen.
    void editLoadsCategoriesFirst() {
        const QJsonObject p = product(true);
        backend->failNext(kSelect, Fault::held());
        auto* form = qobject_cast<BarangFormPage*>(
            Pages::create("BarangeditPage", {{"id_barang", idOf(p)}}));
        nav->pushAndRemoveAll(form);
        QTRY_COMPARE(backend->requestsTo(kSelect).size(), 1);
        // A read sent after the form's: any record request would be recorded by now.
        Repository probe;
        wait(probe.getlistKategori(1));
        QCOMPARE(backend->requestsTo(kEdit).size(), 0);
        backend->releaseHeld();
        QTRY_COMPARE(backend->requestsTo(kEdit).size(), 1);
        QCOMPARE(backend->requestsTo(kEdit)[0].rawQuery, "id_barang=" + idOf(p).toLatin1());
        QTRY_COMPARE(form->nama()->text(), p.value("nama").toString());
        QString categoryName;
        for (const QJsonObject& k : backend->categories(store)) {
            if (k.value("id") == p.value("id_kategori")) {
                categoryName = k.value("nama").toString();
            }
        }
        QCOMPARE(form->kategori()->shownText(), categoryName);
        QCOMPARE(form->stok()->text(), QString::number(p.value("stok").toInteger()));
        QCOMPARE(form->hargaJual()->text(), QString::number(p.value("harga_jual").toInteger()));
        QCOMPARE(form->satuan()->text(), p.value("satuan").toString());
    }

    // A record's numbers as the edit form shows them: a missing value as an empty
    // field, a whole-valued decimal as the whole number, anything else as received.
    void editRecordNumbers_data() {
        QTest::addColumn<QByteArray>("berat");  // as the reply writes it; empty: no key
        QTest::addColumn<QString>("shown");
        QTest::newRow("null") << QByteArray("null") << "";
        QTest::newRow("missing") << QByteArray() << "";
        QTest::newRow("250") << QByteArray("250") << "250";
        QTest::newRow("250.0") << QByteArray("250.0") << "250";
        QTest::newRow("text 15000.00") << QByteArray("\"15000.00\"") << "15000";
        QTest::newRow("12.5") << QByteArray("12.5") << "12.5";
        QTest::newRow("text null") << QByteArray("\"null\"") << "";
    }
    void editRecordNumbers() {
        QFETCH(QByteArray, berat);
        QFETCH(QString, shown);
        const QJsonObject p = product(false);
        QJsonObject record = p;
        record.remove("berat");
        QByteArray data = QJsonDocument(record).toJson(QJsonDocument::Compact);
        if (!berat.isEmpty()) {
            data.insert(data.size() - 1, ",\"berat\":" + berat);
        }
        const QByteArray body = "{\"success\":true,\"data\":" + data + "}";
        backend->failNext(kEdit, Fault::body(200, body));
        BarangFormPage* form = openEdit(idOf(p));
        QCOMPARE(form->berat()->text(), shown);
    }

    // A record with missing fields loads as empty fields; the save then reads the
    // decimal prices as whole numbers and an empty weight as 0.
    void editRecordWithNulls() {
        const QJsonObject p = product(false);
        const QByteArray body = R"({"success":true,"data":{"id":)" + idOf(p).toLatin1() +
                                R"(,"photo":null,"nama":"Teh Melati","stok":null,"barcode":null,)"
                                R"("harga_dasar":"15000.00","harga_jual":18000.0,"id_kategori":)" +
                                p.value("id_kategori").toVariant().toString().toLatin1() +
                                R"(,"letak_rak":null,"berat":null,"satuan":null}})";
        backend->failNext(kEdit, Fault::body(200, body));
        BarangFormPage* form = openEdit(idOf(p));
        QCOMPARE(form->nama()->text(), QStringLiteral("Teh Melati"));
        QCOMPARE(form->stok()->text(), QString());
        QCOMPARE(form->hargaDasar()->text(), QStringLiteral("15000"));
        QCOMPARE(form->hargaJual()->text(), QStringLiteral("18000"));
        QCOMPARE(form->letakRak()->text(), QString());
        QCOMPARE(form->berat()->text(), QString());
        QCOMPARE(form->satuan()->text(), QString());
        QTest::mouseClick(form->simpan(), Qt::LeftButton);
        QCOMPARE(form->stok()->error(), QStringLiteral("Stok* Harus Diisi"));
        QCOMPARE(form->berat()->error(), QString());
        nothingSent(kUpdate);
        type(form->stok(), "7");
        QTest::mouseClick(form->simpan(), Qt::LeftButton);
        const RecordedRequest sent = savedOnce(kUpdate);
        QCOMPARE(sent.fieldValue("harga_dasar"), QStringLiteral("15000"));
        QCOMPARE(sent.fieldValue("harga_jual"), QStringLiteral("18000"));
        QCOMPARE(sent.fieldValue("berat"), QStringLiteral("0"));
        QCOMPARE(sent.fieldValue("letak_rak"), QString());
        QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Berhasil Menyimpan Data"));
    }

    // A record the backend refuses says so; one that cannot be fetched says nothing.
    void editRecordFails_data() {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("shown");
        QTest::newRow("refused") << Fault::successFalse() << "Gagal Menampilkan Data";
        QTest::newRow("status 500") << Fault::status(500) << "";
    }
    void editRecordFails() {
        QFETCH(Fault, fault);
        QFETCH(QString, shown);
        backend->failNext(kEdit, fault);
        auto* form = qobject_cast<BarangFormPage*>(
            Pages::create("BarangeditPage", {{"id_barang", idOf(product(false))}}));
        nav->pushAndRemoveAll(form);
        QTRY_COMPARE(backend->requestsTo(kEdit).size(), 1);
        QTRY_VERIFY(repliesTaken());
        QCoreApplication::processEvents();
        QCOMPARE(lastSnackbarText(), shown);
        QCOMPARE(form->nama()->text(), QString());
        QCOMPARE(form->kategori()->value(), QString());
    }

    // Replies for an edit form that has closed change nothing.
    void closedEditFormTakesNoReply_data() {
        QTest::addColumn<QString>("held");
        QTest::newRow("categories") << kSelect;
        QTest::newRow("record") << kEdit;
    }
    void closedEditFormTakesNoReply() {
        QFETCH(QString, held);
        backend->failNext(held, Fault::held());
        QPointer<QWidget> form =
            Pages::create("BarangeditPage", {{"id_barang", idOf(product(false))}});
        nav->pushAndRemoveAll(form);
        QTRY_COMPARE(backend->requestsTo(held).size(), 1);
        nav->pushAndRemoveAll(new QWidget);
        QTRY_VERIFY(!form);
        backend->releaseHeld();
        QTRY_VERIFY(repliesTaken());
        QCOMPARE(backend->requestsTo(kEdit).size(), 1 - int(held == kSelect));
        QCOMPARE(snackbarTexts(), QStringList());
    }

    // A refused save tells why in the "Gagal Menyimpan Data" alert: the server's
    // text, a structured message as its text in the server's order, "null" when
    // it sent none, or the transport's error. "OK" leaves the form as it was, and
    // "Simpan" sends again.
    void refusedSave_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("text");
        QTest::newRow("add, text")
            << "BarangaddPage" << Fault::successFalse("Barcode sudah digunakan")
            << "Barcode sudah digunakan";
        QTest::newRow("add, object")
            << "BarangaddPage"
            << Fault::body(200, R"({"success":false,"message":{"stok":["Harus berupa angka."],)"
                                R"("barcode":["Barcode sudah digunakan"]}})")
            << "{stok: [Harus berupa angka.], barcode: [Barcode sudah digunakan]}";
        QTest::newRow("add, markup")
            << "BarangaddPage" << Fault::successFalse("<b>Stok</b> & harga")
            << "<b>Stok</b> & harga";
        // Escaped control characters are characters of the text, re-read for the alert.
        QTest::newRow("add, escaped control character")
            << "BarangaddPage"
            << Fault::body(200, "{\"success\":false,\"message\":"
                                "\"Gagal\\u001b: nama barang sudah dipakai produk lain\"}")
            << QStringLiteral("Gagal\x1b: nama barang sudah dipakai produk lain");
        QTest::newRow("add, no message")
            << "BarangaddPage" << Fault::body(200, R"({"success":false})") << "null";
        QTest::newRow("add, status 500")
            << "BarangaddPage" << Fault::status(500) << "Http status error [500]";
        QTest::newRow("edit, object")
            << "BarangeditPage"
            << Fault::body(200, R"({"success":false,"message":{"nama":["Nama wajib diisi."]}})")
            << "{nama: [Nama wajib diisi.]}";
    }
    void refusedSave() {
        QFETCH(QString, screen);
        QFETCH(Fault, fault);
        QFETCH(QString, text);
        const bool edits = screen == QLatin1String("BarangeditPage");
        BarangFormPage* form = edits ? openEdit(idOf(product(false))) : openAdd();
        fill(form);
        const QString path = edits ? kUpdate : kStore;
        backend->failNext(path, fault);
        QTest::mouseClick(form->simpan(), Qt::LeftButton);
        QTRY_COMPARE(openAlerts(nav).size(), 1);
        AlertDialog* alert = openAlerts(nav).first();
        QCOMPARE(alert->kind(), AlertDialog::Kind::Error);
        QCOMPARE(alert->title(), QStringLiteral("Gagal Menyimpan Data"));
        QCOMPARE(alert->text(), text);
        // Shown as plain text: markup stays as typed by the server.
        bool plainShown = false;
        for (auto* label : alert->findChildren<QLabel*>()) {
            if (label->text() == text) {
                plainShown = label->textFormat() == Qt::PlainText;
            }
        }
        QVERIFY(plainShown);
        QStringList buttons;
        for (auto* b : alert->findChildren<QPushButton*>()) {
            buttons << b->text();
        }
        QCOMPARE(buttons, QStringList{"OK"});
        for (QWidget* e : nav->entries()) {
            QVERIFY(!qobject_cast<LoadingOverlay*>(e));
        }
        if (QTest::currentDataTag() == QByteArray("add, object")) {
            // Once slid in.
            QTRY_VERIFY(alert->findChild<QPropertyAnimation*>() &&
                        alert->findChild<QPropertyAnimation*>()->state() ==
                            QAbstractAnimation::Stopped);
            screenshot(app.get(), "barang_add_refused");
        }
        QVERIFY(click(alert, "OK"));
        QTRY_COMPARE(openAlerts(nav).size(), 0);
        QCOMPARE(nav->top(), form);
        QCOMPARE(form->nama()->text(), QStringLiteral("Kopi Gula Aren"));
        QCOMPARE(snackbarTexts(), QStringList());
        QTest::mouseClick(form->simpan(), Qt::LeftButton);
        QTRY_COMPARE(backend->requestsTo(path).size(), 2);
        QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Berhasil Menyimpan Data"));
    }

    // From the list: a saved product ends on one fresh list, in place of the stale
    // list and the form, showing the product as saved.
    void savedFromTheList_data() {
        QTest::addColumn<bool>("edits");
        QTest::newRow("add") << false;
        QTest::newRow("edit") << true;
    }
    void savedFromTheList() {
        QFETCH(bool, edits);
        auto* list = new BarangPage;
        nav->pushAndRemoveAll(list);
        QTRY_VERIFY(list->list()->model()->rowCount() > 0);
        if (edits) {
            QVERIFY(ListDriver::clickAction(list->list(), 0, RowAction::kEdit));
        } else {
            QTest::mouseClick(list->list()->addButton(), Qt::LeftButton);
        }
        auto* form = qobject_cast<BarangFormPage*>(nav->topScreen());
        QVERIFY(form);
        QCOMPARE(form->objectName(), edits ? "BarangeditPage" : "BarangaddPage");
        if (edits) {
            QCOMPARE(form->idBarang(), idOf(backend->products(store).first()));
            QTRY_VERIFY(!form->nama()->text().isEmpty());
        } else {
            QTRY_VERIFY(!form->kategori()->value().isEmpty());
        }
        fill(form);
        backend->failNext(edits ? kUpdate : kStore, Fault::held());
        QTest::mouseClick(form->simpan(), Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<LoadingOverlay*>(nav->top()));
        QTRY_COMPARE(backend->requestsTo(edits ? kUpdate : kStore).size(), 1);
        backend->releaseHeld();
        QTRY_COMPARE(lastSnackbarText(), QStringLiteral("Berhasil Menyimpan Data"));
        QCOMPARE(lastSnackbarColor(), Theme::success());
        auto* fresh = qobject_cast<BarangPage*>(nav->topScreen());
        QVERIFY(fresh && fresh != list);
        QVERIFY(!nav->contains(list) && !nav->contains(form));
        QCOMPARE(nav->entries().size(), 1);
        const QJsonObject saved =
            edits ? backend->products(store).first() : backend->products(store).last();
        QCOMPARE(saved.value("nama").toString(), QStringLiteral("Kopi Gula Aren"));
        QCOMPARE(saved.value("harga_jual").toInteger(), 12000);
        if (edits) {
            QTRY_COMPARE(ListDriver::firstLine(fresh->list(), 0), QStringLiteral("Kopi Gula Aren"));
        }
    }

    // "Scan Barcode" puts a code into the barcode field; a failed scan says so and
    // leaves the field; a cancel changes nothing; nothing is searched or sent.
    void scan_data() {
        QTest::addColumn<ScanKind>("kind");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("snackbar");
        QTest::newRow("code") << ScanKind::Code << "0089686010947"
                              << "";
        QTest::newRow("cancelled") << ScanKind::Cancelled << "111"
                                   << "";
        QTest::newRow("platform error") << ScanKind::Failed << "111"
                                        << "Scan Barcode Gagal";
    }
    void scan() {
        QFETCH(ScanKind, kind);
        QFETCH(QString, field);
        QFETCH(QString, snackbar);
        FakeScanner scanner;
        scanner.next = {kind, QStringLiteral("0089686010947")};
        BarcodeScanner::setInstance(&scanner);
        BarangFormPage* form = openAdd();
        type(form->barcode(), "111");
        backend->clearRequests();
        QTest::mouseClick(form->scanButton(), Qt::LeftButton);
        QCOMPARE(scanner.scans, 1);
        QCOMPARE(scanner.cancelText, QStringLiteral("Cancel"));
        QTRY_COMPARE(form->barcode()->text(), field);
        if (!snackbar.isEmpty()) {
            QTRY_COMPARE(lastSnackbarText(), snackbar);
            QCOMPARE(lastSnackbarColor(), Theme::failure());
        } else {
            QCoreApplication::processEvents();
            QCOMPARE(snackbarTexts(), QStringList());
        }
        QTRY_VERIFY(repliesTaken());
        QCOMPARE(backend->requests().size(), 0);
    }

    // A scan that ends after the form closed changes nothing.
    void lateScan() {
        FakeScanner scanner;
        scanner.held = true;
        scanner.next = BarcodeScanner::Scan::read(QStringLiteral("8991002101234"));
        BarcodeScanner::setInstance(&scanner);
        QPointer<BarangFormPage> form = openAdd();
        QTest::mouseClick(form->scanButton(), Qt::LeftButton);
        nav->pushAndRemoveAll(new QWidget);
        QTRY_VERIFY(!form);
        scanner.release();
        QCoreApplication::processEvents();
        QCOMPARE(snackbarTexts(), QStringList());
    }

    // A desktop's photo sheet holds "Gallery" alone, a file picker for .jpg and
    // .png; a cancelled pick keeps the sheet open and the photo as it was; a
    // picked file shows in the circle and closes the sheet; the bin discards it.
    // The add form's photo opens nothing.
    void photoSheet() {
        BarangFormPage* form = openAdd();
        QTest::mouseClick(form->cameraButton(), Qt::LeftButton);
        auto* sheet = qobject_cast<BottomSheet*>(nav->top());
        QVERIFY(sheet);
        QCOMPARE(sheet, form->sheet());
        QStringList entries;
        for (auto* b : sheet->findChildren<QPushButton*>()) {
            entries << b->text();
        }
        QCOMPARE(entries, QStringList{"Gallery"});
        QTRY_VERIFY(sheet->isVisible());
        screenshot(app.get(), "barang_photo_sheet");
        QVERIFY(click(sheet, "Gallery"));
        QTRY_COMPARE(picker.picks, 1);
        QCOMPARE(picker.extensions, QStringList({"jpg", "png"}));
        QCoreApplication::processEvents();
        QCOMPARE(nav->top(), sheet);
        QVERIFY(!form->photo());

        const QString path = pngFile("kopi.png");
        picker.next = path;
        QVERIFY(click(sheet, "Gallery"));
        QTRY_COMPARE(form->photo().value_or(QString()), path);
        QTRY_COMPARE(nav->top(), form);
        QTRY_VERIFY(form->photoCircle()->hasImage());

        const int entriesBefore = nav->entries().size();
        QTest::mouseClick(form->photoCircle(), Qt::LeftButton);
        QCOMPARE(nav->entries().size(), entriesBefore);

        QTest::mouseClick(form->binButton(), Qt::LeftButton);
        QVERIFY(!form->photo());
        QTRY_VERIFY(!form->photoCircle()->hasImage());
        QCOMPARE(form->photoCircle()->address(), QString());
    }

    // The edit form's photo: a picked one opens from its file, else the stored
    // one from the image host, else "Foto Tidak Ada!". The bin brings the stored
    // photo back.
    void editPhoto_data() {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("picked");
        QTest::addColumn<bool>("binned");
        QTest::addColumn<QString>("opens");  // screen, or the red text
        QTest::newRow("none") << false << false << false << "Foto Tidak Ada!";
        QTest::newRow("picked, none stored") << false << true << false << "PhotodetailpathPage";
        QTest::newRow("stored") << true << false << false << "PhotodetailPage";
        QTest::newRow("stored and picked") << true << true << false << "PhotodetailpathPage";
        QTest::newRow("stored, picked, binned") << true << true << true << "PhotodetailPage";
    }
    void editPhoto() {
        QFETCH(bool, stored);
        QFETCH(bool, picked);
        QFETCH(bool, binned);
        QFETCH(QString, opens);
        const QJsonObject p = product(stored);
        BarangFormPage* form = openEdit(idOf(p));
        const QString storedAddress = form->photoCircle()->address();
        QCOMPARE(storedAddress.isEmpty(), !stored);
        if (stored) {
            QVERIFY(storedAddress.endsWith(
                QStringLiteral("images/barang/%1/%2").arg(store).arg(p.value("photo").toString())));
            QTRY_VERIFY(form->photoCircle()->hasImage());
            QVERIFY(laidOut(form));
            screenshot(app.get(), "barang_edit_stored_photo");
        }
        const QString path = pngFile("baru.png");
        if (picked) {
            picker.next = path;
            QTest::mouseClick(form->cameraButton(), Qt::LeftButton);
            QVERIFY(click(form->sheet(), "Gallery"));
            QTRY_COMPARE(nav->top(), form);
            QVERIFY(form->photoCircle()->address() != storedAddress);
        }
        if (binned) {
            QTest::mouseClick(form->binButton(), Qt::LeftButton);
            QCOMPARE(form->photoCircle()->address(), storedAddress);
        }
        QTest::mouseClick(form->photoCircle(), Qt::LeftButton);
        if (opens == QLatin1String("PhotodetailPage")) {
            auto* viewer = qobject_cast<PhotodetailPage*>(nav->top());
            QVERIFY(viewer);
            QCOMPARE(viewer->photo(), storedAddress);
        } else if (opens == QLatin1String("PhotodetailpathPage")) {
            auto* viewer = qobject_cast<PhotodetailpathPage*>(nav->top());
            QVERIFY(viewer);
            QCOMPARE(viewer->photo(), path);
        } else {
            QCOMPARE(nav->top(), form);
            QTRY_COMPARE(lastSnackbarText(), opens);
            QCOMPARE(lastSnackbarColor(), Theme::failure());
        }
    }

    // "Tambah Kategori" and "Import Excel" open their screens over the form, which
    // stays beneath with what was typed.
    void otherScreens_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("screen");
        QTest::newRow("Tambah Kategori") << "Tambah Kategori"
                                         << "KategoriaddPage";
        QTest::newRow("Import Excel") << "Import Excel"
                                      << "BarangimportPage";
    }
    void otherScreens() {
        QFETCH(QString, button);
        QFETCH(QString, screen);
        BarangFormPage* form = openAdd();
        type(form->nama(), "Gula Aren");
        QVERIFY(click(form, button));
        QCOMPARE(Pages::nameOf(nav->topScreen()), screen);
        QCOMPARE(nav->entries().size(), 2);
        nav->back();
        QTRY_COMPARE(nav->top(), form);
        QCOMPARE(form->nama()->text(), QStringLiteral("Gula Aren"));
    }
};

QTEST_MAIN(TestBarangForm)
#include "tst_barang_form.moc"
