// The line icons: each kind draws its own picture, and each (icon, colour,
// size) is made once and shared, so screens built again and again do not leave
// renderings behind in Qt's pixmap cache.

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTest>

#include "widgets/icons.h"

using Icons::Icon;

namespace {

constexpr Icon kLast = Icon::Check;

QImage drawn(Icon icon) {
    return Icons::pixmap(icon, Qt::black, 24).toImage();
}

}  // namespace

class TestIcons : public QObject {
    Q_OBJECT
private slots:
    // A case that falls into the next one draws both pictures: no kind may be
    // blank, and none may hold (nearly) all the ink of the kind drawn after it.
    void everyKindDrawsItsOwnPicture() {
        QList<QImage> images;
        for (int i = 0; i <= int(kLast); ++i) {
            images << drawn(Icon(i));
        }
        const auto ink = [](const QImage& image, int x, int y) {
            return qAlpha(image.pixel(x, y)) > 128;
        };
        for (int i = 0; i < images.size(); ++i) {
            for (int j : {i, i + 1}) {
                if (j == images.size()) {
                    break;
                }
                int inkOfJ = 0;
                int shared = 0;
                for (int y = 0; y < images[j].height(); ++y) {
                    for (int x = 0; x < images[j].width(); ++x) {
                        inkOfJ += ink(images[j], x, y);
                        shared += ink(images[j], x, y) && ink(images[i], x, y);
                    }
                }
                QVERIFY2(inkOfJ > 20, qPrintable(QStringLiteral("icon %1 is blank").arg(j)));
                if (i != j) {
                    QVERIFY2(shared < inkOfJ * 0.9,
                             qPrintable(QStringLiteral("icon %1 holds icon %2").arg(i).arg(j)));
                }
            }
        }
    }

    void sharedPerIconColourAndSize_data() {
        QTest::addColumn<int>("icon");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("same");
        QTest::newRow("same three") << int(Icon::List) << QColor(Qt::white) << 22 << true;
        QTest::newRow("another icon") << int(Icon::Tag) << QColor(Qt::white) << 22 << false;
        QTest::newRow("another colour") << int(Icon::List) << QColor(Qt::red) << 22 << false;
        QTest::newRow("another size") << int(Icon::List) << QColor(Qt::white) << 24 << false;
    }
    void sharedPerIconColourAndSize() {
        QFETCH(int, icon);
        QFETCH(QColor, color);
        QFETCH(int, size);
        QFETCH(bool, same);
        const QIcon first = Icons::icon(Icon::List, Qt::white, 22);
        const QIcon again = Icons::icon(Icon(icon), color, size);
        QCOMPARE(again.cacheKey() == first.cacheKey(), same);
        const QPixmap a = first.pixmap(22, 22);
        const QPixmap b = again.pixmap(size, size);
        QCOMPARE(a.cacheKey() == b.cacheKey(), same);
        QCOMPARE(Icons::pixmap(Icon::List, Qt::white, 22).cacheKey() ==
                     Icons::pixmap(Icon(icon), color, size).cacheKey(),
                 same);
    }
};

QTEST_MAIN(TestIcons)
#include "tst_icons.moc"
