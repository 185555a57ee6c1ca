// The painted looks: a filled button's colours in each state and its size from
// its padding; the thin scroll bar's handle, where it stands and how it is
// dragged and paged.

#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QStyleFactory>
#include <QTest>

#include "widgets/painted_look.h"

namespace {

const QColor kFill(0x19, 0x76, 0xD2);
const QColor kRing(0x21, 0x21, 0x21);

QImage drawn(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

class TestPaintedLook : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion"))); }

    void filledButtonColoursAndSize() {
        QWidget window;
        auto* button = new QPushButton(QStringLiteral("Simpan"), &window);
        PaintedLook::filled(button, kFill, 10, 16, QSize(16, 12), kRing);
        auto* other = new QPushButton(QStringLiteral("Lain"), &window);
        other->move(0, 100);
        window.resize(300, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // The label's own size and the padding on both sides, nothing from the style.
        const QSize text = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
        QCOMPARE(button->sizeHint(), text + QSize(32, 24));
        QCOMPARE(button->font().pixelSize(), 16);
        button->resize(button->sizeHint());

        const QPoint fill(4, button->height() / 2);   // inside the border, clear of the label
        const QPoint edge(button->width() / 2, 0);    // the border's outer row
        other->setFocus();
        QTest::mouseMove(window.windowHandle(), other->geometry().center());
        QTRY_VERIFY(!button->underMouse());
        QImage image = drawn(button);
        QCOMPARE(image.pixel(fill), kFill.rgb());
        QCOMPARE(image.pixel(edge), kFill.rgb());

        // The pointer over it lightens it, border and all.
        QTest::mouseMove(window.windowHandle(), QPoint(4, 4));
        QTRY_VERIFY(button->underMouse());
        image = drawn(button);
        QCOMPARE(image.pixel(fill), kFill.lighter(112).rgb());
        QCOMPARE(image.pixel(edge), kFill.lighter(112).rgb());
        QTest::mouseMove(window.windowHandle(), other->geometry().center());
        QTRY_VERIFY(!button->underMouse());

        button->setFocus();
        QTRY_VERIFY(button->hasFocus());
        image = drawn(button);
        QCOMPARE(image.pixel(fill), kFill.rgb());
        QCOMPARE(image.pixel(edge), kRing.rgb());

        button->setEnabled(false);
        image = drawn(button);
        QCOMPARE(image.pixel(fill), QColor(0xBD, 0xBD, 0xBD).rgb());
        QCOMPARE(image.pixel(edge), QColor(0xBD, 0xBD, 0xBD).rgb());

        // Only the buttons given the look change: the other is the style's own.
        QVERIFY(other->style() != button->style());
    }

    void thinScrollBar_data() {
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("pageStep");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("handleTop");
        QTest::addColumn<int>("handleLength");
        // 300 pixels long, a handle of at least 30.
        QTest::newRow("a page of two, at the top") << 100 << 100 << 0 << 0 << 150;
        QTest::newRow("a page of two, at the end") << 100 << 100 << 100 << 150 << 150;
        QTest::newRow("a long list keeps the least length") << 100000 << 10 << 0 << 0 << 30;
        QTest::newRow("a long list at its end") << 100000 << 10 << 100000 << 270 << 30;
        QTest::newRow("half way") << 200 << 100 << 100 << 100 << 100;
    }

    void thinScrollBar() {
        QFETCH(int, maximum);
        QFETCH(int, pageStep);
        QFETCH(int, value);
        QFETCH(int, handleTop);
        QFETCH(int, handleLength);
        QScrollBar bar(Qt::Vertical);
        PaintedLook::thin(&bar, 6, QColor(255, 255, 255, 120), 30);
        bar.setRange(0, maximum);
        bar.setPageStep(pageStep);
        bar.setValue(value);
        QCOMPARE(bar.sizeHint().width(), 6);
        bar.resize(6, 300);

        QStyleOptionSlider option;
        option.initFrom(&bar);
        option.orientation = Qt::Vertical;
        option.minimum = bar.minimum();
        option.maximum = bar.maximum();
        option.sliderPosition = bar.sliderPosition();
        option.sliderValue = bar.value();
        option.pageStep = bar.pageStep();
        option.singleStep = bar.singleStep();
        option.rect = bar.rect();
        const QRect handle =
            bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider,
                                        &bar);
        QCOMPARE(handle, QRect(0, handleTop, 6, handleLength));
        // No arrow buttons take room.
        QVERIFY(bar.style()
                    ->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddLine, &bar)
                    .isEmpty());
    }

    void thinScrollBarDragsAndPages() {
        QScrollBar bar(Qt::Vertical);
        PaintedLook::thin(&bar, 6, QColor(255, 255, 255, 120), 30);
        bar.setRange(0, 200);
        bar.setPageStep(100);
        bar.resize(6, 300);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        // The handle is the top 100 pixels: dragging it 100 down moves half the range.
        QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(3, 50));
        QMouseEvent move(QEvent::MouseMove, QPointF(3, 150), bar.mapToGlobal(QPointF(3, 150)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&bar, &move);
        QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(3, 150));
        QCOMPARE(bar.value(), 100);
        // A click below the handle pages down.
        QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(3, 280));
        QCOMPARE(bar.value(), 200);
    }
};

QTEST_MAIN(TestPaintedLook)
#include "tst_painted_look.moc"
