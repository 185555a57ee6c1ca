// The rows' own layout: row tops kept as running sums of the heights, rows of a
// next page added under the others without moving them, and the view's
// geometry (rectangles, hit tests, scroll range, keys) read from those sums.

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFontMetricsF>
#include <QJsonArray>
#include <QJsonObject>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QTest>

#include "json_of.h"
#include "models/notifikasi_model.h"
#include "platform/delay.h"
#include "support/list_driver.h"
#include "widgets/paged_list.h"
#include "widgets/row_card_delegate.h"
#include "widgets/row_card_view.h"
#include "widgets/row_number.h"

namespace {

using Changes = QList<QPair<int, int>>;  // row, new height

constexpr int kPageRows = 150;
constexpr int kPages = 3;

// Bodies that wrap to one line or several, so that rows differ in height.
QCoro::Task<Result<NotifikasiModel>> page(int number) {
    QJsonArray rows;
    for (int i = 0; i < kPageRows; ++i) {
        const int n = (number - 1) * kPageRows + i;
        rows.append(QJsonObject{
            {"id", n + 1},
            {"id_toko", 7},
            {"nama", QStringLiteral("Notifikasi %1").arg(n + 1)},
            {"deskripsi",
             QStringLiteral("Saldo PPOB masuk ke akun toko Anda. ").repeated(1 + n % 5)},
            {"order_id_manual", "0"},
            {"status", 1},
            {"created_at", "2024-05-01T10:00:00.000000Z"}});
    }
    const QJsonObject data{{"data", rows}, {"current_page", number}, {"last_page", kPages}};
    std::optional<NotifikasiModel> record = NotifikasiModel::fromJson(JsonOf(data));
    co_return Result<NotifikasiModel>::value(std::move(*record));
}

// Shown after every title: state a card reads from outside its row, as a
// screen's store id.
QString g_mark;

RowCard card(const ResultNotifikasiModel& row) {
    RowCard c;
    c.lines = {{row.nama.value_or(QString()) + g_mark, RowCard::Style::Title},
               {row.deskripsi.value_or(QString())}};
    return c;
}

// The largest difference of one colour channel between two pictures.
int difference(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) {
        return 256;
    }
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    int most = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            most = std::max({most, std::abs(qRed(p[col]) - qRed(q[col])),
                             std::abs(qGreen(p[col]) - qGreen(q[col])),
                             std::abs(qBlue(p[col]) - qBlue(q[col])),
                             std::abs(qAlpha(p[col]) - qAlpha(q[col]))});
        }
    }
    return most;
}

}  // namespace

class TestRowLayout : public QObject {
    Q_OBJECT
    PagedListView* list = nullptr;

    QListView* view() const { return list->listView(); }
    QModelIndex index(int row) const { return list->model()->index(row, 0); }

    // Every row stands right under the one before it, at the height the
    // delegate gives it, and is found where it stands; the scroll range ends
    // at the last row's bottom and the room under it.
    void verifyRowsInPlace() const {
        const QAbstractItemModel* model = list->model();
        const int top = view()->visualRect(index(0)).top();
        int y = top;
        for (int r = 0; r < model->rowCount(); ++r) {
            const QRect rect = view()->visualRect(index(r));
            QCOMPARE(rect.top(), y);
            QCOMPARE(rect.height(), list->delegate()->rowHeight(r));
            QCOMPARE(rect.width(), list->delegate()->layoutWidth());
            QCOMPARE(view()->indexAt(QPoint(rect.center().x(), rect.top())).row(), r);
            QCOMPARE(view()->indexAt(QPoint(rect.center().x(), rect.bottom())).row(), r);
            y = rect.bottom() + 1;
        }
        QVERIFY(!view()->indexAt(QPoint(view()->viewport()->width() / 2, y)).isValid());
        QCOMPARE(view()->verticalScrollBar()->maximum(),
                 std::max(0, y + list->delegate()->bottomPadding() - top -
                                 view()->viewport()->height()));
    }

private slots:
    void initTestCase() { Delay::setScale(0); }

    void init() {
        PagedList<NotifikasiModel> config;
        config.list = [](int number) { return page(number); };
        config.card = card;
        config.onAdd = [] {};  // room under the last row, which moves with each page
        list = config.build();
        new QAbstractItemModelTester(list->model(),
                                     QAbstractItemModelTester::FailureReportingMode::QtTest, list);
        list->resize(700, 500);
        list->show();
        QVERIFY(QTest::qWaitForWindowExposed(list));
        QTRY_COMPARE(list->model()->rowCount(), kPageRows);
    }
    void cleanup() {
        delete list;
        list = nullptr;
        g_mark.clear();
    }

    // Rows kept as pictures look as rows painted directly (the card's corners
    // copied from one small card included, within rounding), and a row whose
    // card changed, with nothing said by the model, shows its new card.
    void keptRowsShowTheirCardsAsTheyAre() {
        auto* rows = qobject_cast<RowCardView*>(view());
        QVERIFY(rows);
        view()->verticalScrollBar()->setValue(view()->verticalScrollBar()->maximum() / 3);
        const QImage kept = list->grab().toImage();
        QCOMPARE(list->grab().toImage(), kept);  // painted again from the pictures

        list->delegate()->setBackground(QColor());
        rows->setRowDelegate(list->delegate());
        const QImage direct = list->grab().toImage();
        QVERIFY2(difference(kept, direct) <= 1,
                 qPrintable(QString::number(difference(kept, direct))));

        list->delegate()->setBackground(QColor(0xF2, 0xF2, 0xF5));
        rows->setRowDelegate(list->delegate());
        QVERIFY(difference(list->grab().toImage(), direct) <= 1);
        g_mark = QStringLiteral(" (dibaca)");
        const QImage marked = list->grab().toImage();
        QVERIFY(difference(marked, kept) > 1);
        list->delegate()->setBackground(QColor());
        rows->setRowDelegate(list->delegate());
        QVERIFY(difference(marked, list->grab().toImage()) <= 1);
    }

    // Rows coming in by small scroll steps are painted strip by strip, each
    // strip with only the lines it shows: what the window shows after a run of
    // steps, either way, is what a whole paint of the list shows.
    void rowsScrolledInByStripsShowWhole_data() {
        QTest::addColumn<int>("step");
        QTest::newRow("down, 7 px at a time") << 7;
        QTest::newRow("down, 40 px (a wheel step)") << 40;
        QTest::newRow("up, 5 px at a time") << -5;
    }
    void rowsScrolledInByStripsShowWhole() {
        QFETCH(int, step);
        // Nothing over the rows (no add button): a scroll moves the pixels
        // already painted and paints the strip it uncovers.
        PagedList<NotifikasiModel> config;
        config.list = [](int number) { return page(number); };
        config.card = card;
        std::unique_ptr<PagedListView> plain(config.build());
        plain->resize(700, 500);
        plain->show();
        QVERIFY(QTest::qWaitForWindowExposed(plain.get()));
        QTRY_COMPARE(plain->model()->rowCount(), kPageRows);
        QScrollBar* bar = plain->listView()->verticalScrollBar();
        bar->setValue(bar->maximum() / 3);
        QCoreApplication::processEvents();
        for (int i = 0; i < 60; ++i) {
            bar->setValue(bar->value() + step);
            QCoreApplication::processEvents();
        }
        const QImage shown = plain->screen()->grabWindow(plain->winId()).toImage();
        const QImage whole = plain->grab().toImage();
        // A round edge antialiased a strip at a time differs by a few levels.
        QVERIFY2(difference(shown, whole) <= 3,
                 qPrintable(QString::number(difference(shown, whole))));
    }

    void runningSums_data() {
        QTest::addColumn<QList<int>>("assigned");
        QTest::addColumn<QList<int>>("appended");
        QTest::addColumn<Changes>("changes");

        const QList<int> seventeen{30, 7, 52, 1, 90, 44, 8, 8, 120, 3, 61, 15, 2, 77, 9, 40, 5};
        QTest::newRow("appended one by one, past several powers of two")
            << QList<int>() << seventeen << Changes();
        QTest::newRow("assigned, then appended")
            << seventeen.mid(0, 5) << seventeen.mid(5) << Changes();
        QTest::newRow("heights changed after appends")
            << seventeen.mid(0, 6) << seventeen.mid(6)
            << Changes{{0, 100}, {16, 1}, {7, 300}, {12, 12}, {15, 0}};
        QTest::newRow("rows of no height are never found")
            << QList<int>{0, 20, 0, 0, 35} << QList<int>{0, 10, 0} << Changes{{1, 0}, {3, 4}};
        QTest::newRow("a single row") << QList<int>{25} << QList<int>() << Changes();
        // Entries are kept in blocks of 4096: rows assigned up to a block's end,
        // appended across two more, changed on either side of each edge.
        QList<int> many;
        for (int r = 0; r < 9000; ++r) {
            many << (r * 37) % 23;
        }
        QTest::newRow("thousands of rows, across the blocks they are kept in")
            << many.mid(0, 4095) << many.mid(4095)
            << Changes{{4095, 60}, {4096, 0}, {8191, 33}, {8192, 1}, {8999, 70}, {0, 5}};
    }
    void runningSums() {
        QFETCH(QList<int>, assigned);
        QFETCH(QList<int>, appended);
        QFETCH(Changes, changes);

        RowOffsets offsets;
        offsets.assign(std::vector<int>(assigned.cbegin(), assigned.cend()));
        std::vector<int> heights(assigned.cbegin(), assigned.cend());
        for (const int h : appended) {
            offsets.append(h);
            heights.push_back(h);
        }
        for (const auto& [row, h] : changes) {
            offsets.setHeight(row, h);
            heights[size_t(row)] = h;
        }

        QCOMPARE(offsets.count(), int(heights.size()));
        int top = 0;
        for (size_t r = 0; r < heights.size(); ++r) {
            QCOMPARE(offsets.top(int(r)), top);
            QCOMPARE(offsets.height(int(r)), heights[r]);
            for (int y = top; y < top + heights[r]; ++y) {
                QCOMPARE(offsets.rowAt(y), int(r));
            }
            top += heights[r];
        }
        QCOMPARE(offsets.total(), top);

        // The same changes at once (many of them: the sums built again).
        RowOffsets batched;
        batched.assign(std::vector<int>(assigned.cbegin(), assigned.cend()));
        for (const int h : appended) {
            batched.append(h);
        }
        batched.setHeights(std::vector<std::pair<int, int>>(changes.cbegin(), changes.cend()));
        for (int r = 0; r <= offsets.count(); ++r) {
            QCOMPARE(batched.top(r), offsets.top(r));
        }
    }

    // Each next page goes under the rows there are: the rows in view do not
    // move, and every row, old and new, stands where its height puts it.
    void pagesAppendUnderTheRows() {
        verifyRowsInPlace();
        for (int pages = 2; pages <= kPages; ++pages) {
            ListDriver::scrollBarToEnd(list);
            const int rows = list->model()->rowCount();
            const QModelIndex top = view()->indexAt(QPoint(view()->viewport()->width() / 2, 0));
            QVERIFY(top.isValid());
            const int topBefore = view()->visualRect(top).top();
            QTRY_COMPARE(list->model()->rowCount(), pages * kPageRows);
            QCOMPARE(view()->visualRect(top).top(), topBefore);
            QCOMPARE(view()->visualRect(index(rows - 1)).height(),
                     list->delegate()->rowHeight(rows - 1));  // its room under it is gone
            verifyRowsInPlace();
        }
    }

    // A radio button stands at the row's start, inside the card, before the
    // number circle and the texts; texts wrap in the room that is left, never
    // under the button or the actions.
    void radioStandsBeforeTheTexts_data() {
        QTest::addColumn<bool>("numbered");
        QTest::newRow("radio alone") << false;
        QTest::newRow("radio and number") << true;
    }
    void radioStandsBeforeTheTexts() {
        QFETCH(bool, numbered);
        RowCard c;
        c.numbered = numbered;
        c.radio = RowCard::Radio{true, QStringLiteral("Promo Gajian")};
        c.lines = {{QStringLiteral("Promo Gajian ").repeated(12), RowCard::Style::Title},
                   {QStringLiteral("10")}};
        c.actions = {RowAction::edit(), RowAction::remove()};
        for (const int width : {360, 700, 1200}) {
            const RowCardGeometry g = list->delegate()->geometry(c, width);
            QVERIFY(g.card.contains(g.radio));
            const int textsLeft = numbered ? g.circle.left() : g.lines[0].left();
            QVERIFY(g.radio.right() < textsLeft);
            if (numbered) {
                QVERIFY(g.circle.right() < g.lines[0].left());
            }
            for (const QRect& line : g.lines) {
                QVERIFY(line.right() < g.actions[0].left());
            }
            QVERIFY(g.card.contains(g.actions.last()));
        }
    }

    // A row's number reads whole: on its circle up to three digits, from four
    // on a pill grown from it (set smaller as it must), clear of the card's
    // edge, of the radio before it and of the texts after it.
    void rowNumberReadsWhole_data() {
        QTest::addColumn<int>("number");
        for (const int n : {7, 999, 1000, 99999, 100000, 1234567}) {
            QTest::addRow("%d", n) << n;
        }
    }
    void rowNumberReadsWhole() {
        QFETCH(int, number);
        const QString text = QString::number(number);
        const QFont font = list->delegate()->numberFont();
        QImage picture(QSize(700, 2 * 92), QImage::Format_ARGB32);
        picture.fill(QColor(0xEE, 0xEE, 0xEE));
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        for (const bool radio : {false, true}) {
            RowCard c;
            c.numbered = true;
            if (radio) {
                c.radio = RowCard::Radio{false, QStringLiteral("Transaksi")};
            }
            c.lines = {{QStringLiteral("Transaksi %1").arg(number), RowCard::Style::Title},
                       {QStringLiteral("Rp 12.500,00")}};
            for (const int width : {360, 700}) {
                const RowCardGeometry g = list->delegate()->geometry(c, width);
                const RowNumber::Look look = RowNumber::look(g.circle, number, font);
                QVERIFY2(QFontMetricsF(look.font).horizontalAdvance(text) <= look.shape.width() - 8,
                         qPrintable(text));
                QVERIFY(look.font.pixelSize() >= 9);
                QCOMPARE(look.shape.height(), qreal(g.circle.height()));
                QVERIFY(look.shape.left() >= g.card.left() + 4);
                QVERIFY(look.shape.right() <= g.lines[0].left() - 4);
                if (radio) {
                    QVERIFY(look.shape.left() >= g.radio.center().x() + 12);
                }
                if (number < 1000) {
                    QCOMPARE(look.shape, QRectF(g.circle));
                    QCOMPARE(look.font, font);
                }
                if (width == 700) {
                    painter.save();
                    painter.translate(0, radio ? 92 : 0);
                    painter.setPen(Qt::NoPen);
                    painter.setBrush(Qt::white);
                    painter.drawRoundedRect(g.card, 13, 13);
                    RowNumber::paint(&painter, g.circle, number, font);
                    painter.setPen(Qt::black);
                    painter.setFont(font);
                    painter.drawText(g.lines[0], Qt::AlignLeft | Qt::AlignTop, c.lines[0].text);
                    painter.restore();
                }
            }
        }
        painter.end();
        const QString dir = QDir::tempPath() + QStringLiteral("/sorvina-screenshots");
        QDir().mkpath(dir);
        picture.save(dir + QStringLiteral("/row_number_%1.png").arg(number));
    }

    // Keys move the current row and bring it wholly into view.
    void keysBringTheCurrentRowIntoView_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to");  // -1: a row further down than `from`

        QTest::newRow("down") << 10 << int(Qt::Key_Down) << 11;
        QTest::newRow("up") << 10 << int(Qt::Key_Up) << 9;
        QTest::newRow("up at the first row") << 0 << int(Qt::Key_Up) << 0;
        QTest::newRow("home") << 100 << int(Qt::Key_Home) << 0;
        QTest::newRow("page down") << 3 << int(Qt::Key_PageDown) << -1;
        QTest::newRow("end") << 0 << int(Qt::Key_End) << kPageRows - 1;
    }
    void keysBringTheCurrentRowIntoView() {
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, to);
        view()->setFocus();
        view()->setCurrentIndex(index(from));
        QTest::keyClick(view(), Qt::Key(key));
        const int current = view()->currentIndex().row();
        if (to >= 0) {
            QCOMPARE(current, to);
        } else {
            QVERIFY(current > from + 1);
        }
        QTRY_VERIFY(view()->viewport()->rect().contains(view()->visualRect(index(current))));
    }
};

QTEST_MAIN(TestRowLayout)
#include "tst_row_layout.moc"
