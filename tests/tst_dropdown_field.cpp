// The drop-down field: its hint while the chosen value matches no entry, a
// value set before the entries arrive, a person's choice, and its message
// under the field through the form's validation beside a text field.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "test_support.h"
#include "widgets/form.h"

namespace {

const QList<DropdownField::Choice> kCategories = {
    {QStringLiteral("Sembako"), QStringLiteral("3")},
    {QStringLiteral("Minuman"), QStringLiteral("4")},
};

}  // namespace

class TestDropdownField : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TestSupport::prepareApplication(); }

    // What the closed drop-down shows for a value and the entries it has.
    void shownValue_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("withChoices");
        QTest::addColumn<QString>("shown");
        QTest::newRow("nothing chosen") << QString() << true << QString();
        QTest::newRow("chosen entry") << QStringLiteral("4") << true << QStringLiteral("Minuman");
        QTest::newRow("value before entries") << QStringLiteral("4") << false << QString();
        QTest::newRow("value matching no entry") << QStringLiteral("9") << true << QString();
    }
    void shownValue() {
        QFETCH(QString, value);
        QFETCH(bool, withChoices);
        QFETCH(QString, shown);
        DropdownField field(QStringLiteral("Tambah Kategori*"));
        field.setValue(value);
        if (withChoices) {
            field.setChoices(kCategories);
        }
        QCOMPARE(field.shownText(), shown);
        QCOMPARE(field.box()->currentIndex() < 0, shown.isEmpty());
        QCOMPARE(field.box()->placeholderText(), QStringLiteral("Tambah Kategori*"));
        // The value stays chosen whatever shows.
        QCOMPARE(field.value(), value);
    }

    void valueSetBeforeEntriesShowsOnceTheyArrive() {
        DropdownField field(QStringLiteral("Tambah Kategori*"));
        field.setValue(QStringLiteral("4"));
        QCOMPARE(field.shownText(), QString());
        field.setChoices(kCategories);
        QCOMPARE(field.shownText(), QStringLiteral("Minuman"));
        // New entries keep the value; filling them signals no change.
        QSignalSpy changed(&field, &FormInput::valueChanged);
        field.setChoices(kCategories.mid(0, 1));
        QCOMPARE(field.shownText(), QString());
        QCOMPARE(field.value(), QStringLiteral("4"));
        QCOMPARE(changed.count(), 0);
    }

    void choiceMadeByAPersonSetsTheValue() {
        DropdownField field(QStringLiteral("Tambah Kategori*"));
        field.setChoices(kCategories);
        QSignalSpy changed(&field, &FormInput::valueChanged);
        field.show();
        field.box()->setFocus();
        QVERIFY(QTest::qWaitForWindowExposed(&field));
        // Keys on a closed combo box choose the next entry, as a click in its list does.
        QTest::keyClick(field.box(), Qt::Key_Down);
        QCOMPARE(field.value(), QStringLiteral("3"));
        QTest::keyClick(field.box(), Qt::Key_Down);
        QCOMPARE(field.value(), QStringLiteral("4"));
        QCOMPARE(field.shownText(), QStringLiteral("Minuman"));
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.last().first().toString(), QStringLiteral("4"));
    }

    // The form checks the drop-down with its text fields, shows the message
    // under it, and takes the message away once a choice passes.
    void validatedByTheForm() {
        QWidget screen;
        auto* column = new QVBoxLayout(&screen);
        auto* name = new TextField(QStringLiteral("Nama"));
        auto* category = new DropdownField(QStringLiteral("Tambah Kategori*"));
        auto* save = new QPushButton(QStringLiteral("Simpan"));
        column->addWidget(name);
        column->addWidget(category);
        column->addWidget(save);
        Form form;
        form.add(name, Form::required(QStringLiteral("Nama")));
        form.add(category, Form::required(QStringLiteral("Kategori*")));
        form.setSubmit(save);
        category->setChoices(kCategories);
        screen.resize(480, 260);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));

        QVERIFY(!form.validate());
        QCOMPARE(name->error(), QStringLiteral("Nama Harus Diisi"));
        QCOMPARE(category->error(), QStringLiteral("Kategori* Harus Diisi"));
        TestSupport::screenshot(&screen, QStringLiteral("dropdown_field_message"));

        // A value the entries do not hold still counts as chosen; an empty one does not.
        category->setValue(QStringLiteral("3"));
        QCOMPARE(category->error(), QString());
        category->setValue(QString());
        QVERIFY(!form.validate());
        QCOMPARE(category->error(), QStringLiteral("Kategori* Harus Diisi"));

        name->setText(QStringLiteral("Gula"));
        category->setValue(QStringLiteral("4"));
        QVERIFY(form.validate());
        QCOMPARE(category->error(), QString());

        // Enter in the text field moves on to the drop-down, the next input.
        name->edit()->setFocus();
        QTRY_VERIFY(name->edit()->hasFocus());
        QTest::keyClick(name->edit(), Qt::Key_Return);
        QTRY_VERIFY(category->box()->hasFocus());
    }
};

QTEST_MAIN(TestDropdownField)
#include "tst_dropdown_field.moc"
