// How the screens look on a desktop: readable colours (the contrast of every
// text/background pair of the theme, and the grey buttons as drawn), the shared
// form layout at 1400 pixels, one-line sign-in titles, the title bar beside the
// side panel, the terms list, the snackbar's place and the window title.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QToolButton>
#include <cmath>

#include "app/my_app.h"
#include "app_test.h"
#include "pages/daftar/store_fields.h"
#include "test_support.h"
#include "widgets/alert_dialog.h"
#include "widgets/app_bar.h"
#include "widgets/form.h"
#include "widgets/form_layout.h"
#include "widgets/menu.h"
#include "widgets/menu_entry.h"
#include "widgets/navigator.h"
#include "widgets/page_registry.h"
#include "widgets/paged_list.h"
#include "widgets/papannomor.h"
#include "widgets/responsive.h"
#include "widgets/snackbar.h"
#include "widgets/theme.h"

using namespace TestSupport;
using localbackend::LocalBackend;

namespace {

// Relative luminance and contrast ratio as the accessibility guidelines define them.
double luminance(const QColor& c) {
    const auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

QPushButton* pushButtonIn(QWidget* parent, const QString& text) {
    for (auto* b : parent->findChildren<QPushButton*>()) {
        if (b->text() == text) {
            return b;
        }
    }
    return nullptr;
}

QWidget* snackbarOf(Navigator* nav) {
    for (auto* w : nav->findChildren<QLabel*>("snackbar", Qt::FindDirectChildrenOnly)) {
        if (!w->isHidden()) {
            return w;
        }
    }
    return nullptr;
}

void waitForSlideIn(AlertDialog* alert) {
    QTRY_VERIFY(alert->findChild<QPropertyAnimation*>() &&
                alert->findChild<QPropertyAnimation*>()->state() == QAbstractAnimation::Stopped);
}

}  // namespace

class TestLook : public AppTest {
    Q_OBJECT

    QWidget* open(const QString& screen, const Pages::Args& args = {}) {
        QWidget* page = Pages::create(screen, args);
        nav->pushAndRemoveAll(page);
        return page;
    }

private slots:
    void initTestCase() {
        setUpSignedIn(Role::Owner);
        openApp(1400, 900);
        app->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(app.get()));
    }
    void init() { app->resize(1400, 900); }
    void cleanup() { nav->pushAndRemoveAll(new QWidget); }
    void cleanupTestCase() { closeApp(); }

    // Every colour that carries text reaches 4.5 : 1 against it; the brand pink
    // is kept as it is and only held where it stands.
    void themeContrast_data() {
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<double>("minimum");
        const QColor white(Qt::white);
        QTest::newRow("cancelling buttons") << white << Theme::grey() << 4.5;
        QTest::newRow("status line, inactive account") << white << Theme::orange() << 4.5;
        QTest::newRow("status line, store kind") << white << Theme::blueGrey() << 4.5;
        QTest::newRow("blue buttons and tiles") << white << Theme::blue() << 4.5;
        QTest::newRow("green tile") << white << Theme::green() << 4.5;
        QTest::newRow("success snackbar") << white << Theme::success() << 4.5;
        QTest::newRow("failure snackbar") << white << Theme::failure() << 4.5;
        QTest::newRow("plain snackbar") << white << Theme::plainSnackbar() << 4.5;
        QTest::newRow("chat, own bubble") << white << Theme::chatOwnBubble() << 4.5;
        QTest::newRow("chat, support bubble") << white << Theme::chatSupportBubble() << 4.5;
        QTest::newRow("validation message") << Theme::failure() << white << 4.5;
        QTest::newRow("focus ring on a white card") << Theme::focusRing() << white << 4.5;
        QTest::newRow("brand pink, kept") << white << Theme::primary() << 4.3;
        QTest::newRow("focus ring on the pink title bar")
            << Theme::focusRing() << Theme::primary() << 3.0;
    }
    void themeContrast() {
        QFETCH(QColor, text);
        QFETCH(QColor, background);
        QFETCH(double, minimum);
        const double ratio = contrast(text, background);
        QVERIFY2(ratio >= minimum, qPrintable(QStringLiteral("%1 on %2: %3 : 1")
                                                  .arg(text.name(), background.name())
                                                  .arg(ratio, 0, 'f', 2)));
    }

    // The two sides of the chat still tell apart.
    void chatBubblesDiffer() {
        QVERIFY(Theme::chatOwnBubble() != Theme::chatSupportBubble());
        QVERIFY(contrast(Theme::chatOwnBubble(), Theme::chatSupportBubble()) > 1.1);
    }

    // A grey cancelling button as drawn, focused or not: its fill under the
    // white label is dark enough.
    void greyButtonsAsDrawn_data() {
        QTest::addColumn<bool>("focused");
        QTest::newRow("not focused") << false;
        QTest::newRow("focused") << true;
    }
    void greyButtonsAsDrawn() {
        QFETCH(bool, focused);
        QWidget* page = open("AkunkasiraddPage");
        auto* alert = AlertDialog::show(page, AlertDialog::Kind::Info, "Versi Baru",
                                        "Update Aplikasi Sekarang ?",
                                        {AlertDialog::Button::closing("NANTI", Theme::grey()),
                                         AlertDialog::Button::closing("UPDATE", Theme::primary())});
        waitForSlideIn(alert);
        QPushButton* nanti = pushButtonIn(alert, "NANTI");
        if (focused) {
            nanti->setFocus(Qt::TabFocusReason);
        } else {
            pushButtonIn(alert, "UPDATE")->setFocus(Qt::TabFocusReason);
        }
        QTRY_COMPARE(nanti->hasFocus(), focused);
        screenshot(app.get(), focused ? "look-alert-grey-focused" : "look-alert-grey");
        const QImage image = nanti->grab().toImage();
        const qreal dpr = image.devicePixelRatio();
        // Beside the label, inside the edge.
        const QColor fill = image.pixelColor(int(8 * dpr), image.height() / 2);
        QVERIFY2(contrast(Qt::white, fill) >= 4.5, qPrintable(fill.name()));
    }

    // "Edit Akun" at 1400 pixels: the shared form column, centred, at most 640
    // wide, with the one main-button shape across it.
    void editAkunUsesTheFormColumn() {
        QWidget* page = open("AkunPage");
        auto* simpan = pushButtonIn(page, "Simpan");
        QTRY_VERIFY(simpan && simpan->isVisible());
        auto* column = page->findChild<QWidget*>("formColumn");
        QVERIFY(column);
        QCOMPARE(column->width(), FormLayout::kMaxWidth);
        const QWidget* content = column->parentWidget();
        const int left = column->x();
        const int right = content->width() - column->geometry().right() - 1;
        QVERIFY2(qAbs(left - right) <= 1,
                 qPrintable(QStringLiteral("%1 / %2").arg(left).arg(right)));
        for (auto* field : page->findChildren<TextField*>()) {
            QVERIFY(field->width() <= FormLayout::kMaxWidth);
        }
        QCOMPARE(simpan->width(), column->width());
        // One shape: the same as the main button of the other forms.
        QPushButton* reference = FormLayout::mainButton("Simpan");
        QCOMPARE(simpan->height(), reference->minimumHeight());
        // Drawn alike: the same fill and label across the middle, clear of the corners.
        reference->resize(simpan->size());
        simpan->clearFocus();
        const QImage drawn = simpan->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage expected = reference->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(drawn.size(), expected.size());
        const int middle = drawn.height() / 2;
        for (int x = drawn.height() / 2; x < drawn.width() - drawn.height() / 2; ++x) {
            QCOMPARE(drawn.pixel(x, middle), expected.pixel(x, middle));
        }
        delete reference;
        screenshot(app.get(), "look-edit-akun-1400");
    }

    // The forms share the column: the cashier form and the branch form too.
    void formsShareTheColumn_data() {
        QTest::addColumn<QString>("screen");
        QTest::newRow("Tambah Akun Kasir") << "AkunkasiraddPage";
        QTest::newRow("Daftar Toko, branch") << "DaftarcabangPage";
        QTest::newRow("Login Toko") << "LogintokoPage";
    }
    void formsShareTheColumn() {
        QFETCH(QString, screen);
        QWidget* page = open(screen);
        auto* column = page->findChild<QWidget*>("formColumn");
        QVERIFY(column);
        QTRY_COMPARE(column->width(), FormLayout::kMaxWidth);
    }

    // The sign-in road's big titles stay on one line on a wide window.
    void roadTitlesFitOneLine_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QVariantMap>("args");
        QTest::newRow("Lupa Password Toko") << "LupapasswordtokoPage" << QVariantMap();
        QTest::newRow("Lupa Password Kasir") << "LupapasswordkasirPage" << QVariantMap();
        QTest::newRow("Login Kasir") << "LoginkasirPage" << QVariantMap();
        QTest::newRow("Verifikasi Email") << "VerifikasiemailaddPage" << QVariantMap();
        QTest::newRow("Daftar Toko")
            << "DaftartokoPage" << QVariantMap{{"email", "judul@warung.id"}};
    }
    void roadTitlesFitOneLine() {
        QFETCH(QString, screen);
        QFETCH(QVariantMap, args);
        QWidget* page = open(screen, args);
        auto* title = page->findChild<QLabel*>("roadTitle");
        QVERIFY(title);
        QTRY_VERIFY(title->isVisible() && title->width() > 0);
        const QFontMetrics metrics(title->font());
        QVERIFY2(metrics.horizontalAdvance(title->text()) <= title->width(),
                 qPrintable(QStringLiteral("%1 wide in %2")
                                .arg(metrics.horizontalAdvance(title->text()))
                                .arg(title->width())));
        QVERIFY(title->height() < 2 * metrics.lineSpacing());
        if (screen == "LupapasswordtokoPage") {
            screenshot(app.get(), "look-lupa-password-1400");
        }
    }

    // Beside the side panel the title bar has no menu button (it would open a
    // second copy of the menu); on a narrow window it has, in the same place.
    void menuButtonOnlyWithoutThePanel() {
        QWidget* page = open("AkunkasirPage");
        auto* menuButton = page->findChild<QToolButton*>("menuButton");
        QVERIFY(menuButton);
        QTRY_VERIFY(page->findChild<QWidget*>("desktopMenuPanel"));
        QTRY_VERIFY(!menuButton->isVisible());
        // Laid out: the panel takes its fifth of the width.
        QTRY_VERIFY(page->findChild<QWidget*>("desktopMenuPanel")->width() < app->width() / 3);
        auto* title = page->findChild<QLabel*>("appBarTitle");
        const int centredAt =
            title->geometry().center().x() * 1000 / title->parentWidget()->width();
        screenshot(app.get(), "look-title-bar-1400");
        app->resize(900, 900);
        QTRY_VERIFY(menuButton->isVisible());
        QTRY_VERIFY(!page->findChild<QWidget*>("desktopMenuPanel")->isVisible());
        QTRY_VERIFY(qAbs(title->geometry().center().x() * 1000 / title->parentWidget()->width() -
                         centredAt) <= 3);
        app->resize(1400, 900);
        QTRY_VERIFY(!menuButton->isVisible());
    }

    // The title bar's controls show their focus with a mark that stands out
    // from the pink at least 3 : 1 (the cart, the back arrow, the menu button).
    void titleBarFocusMarks_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("width");
        QTest::newRow("the cart on the grid") << "KasirhomePage"
                                              << "cartBadge" << 1400;
        QTest::newRow("the menu button") << "KasirhomePage"
                                         << "menuButton" << 900;
        QTest::newRow("the back arrow") << "PelangganaddPage"
                                        << "" << 1400;
    }
    void titleBarFocusMarks() {
        QFETCH(QString, screen);
        QFETCH(QString, control);
        QFETCH(int, width);
        app->resize(width, 900);
        QWidget* beneath = new QWidget;
        nav->pushAndRemoveAll(beneath);
        QWidget* page = Pages::create(screen);
        nav->push(page);
        settle(app.get());
        QToolButton* button = control.isEmpty() ? page->findChild<AppBar*>()->backButton()
                                                : page->findChild<QToolButton*>(control);
        QVERIFY(button && button->isVisible());
        QWidget* other = page->findChild<QLineEdit*>();
        QVERIFY(other);
        other->setFocus(Qt::TabFocusReason);
        const QImage plain = button->grab().toImage();
        button->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), button);
        const QImage focused = button->grab().toImage();
        double best = 1;
        for (int y = 0; y < focused.height(); ++y) {
            for (int x = 0; x < focused.width(); ++x) {
                if (focused.pixel(x, y) != plain.pixel(x, y)) {
                    best = qMax(best, contrast(focused.pixelColor(x, y), Theme::primary()));
                }
            }
        }
        QVERIFY2(best >= 3.0, qPrintable(QString::number(best)));
        screenshot(page->findChild<AppBar*>(),
                   QStringLiteral("look_title_bar_focus_") +
                       (control.isEmpty() ? QStringLiteral("back") : control));
    }

    // The side menu's entries read whole: the current one, bold, too (the
    // longest set a little smaller in a narrow panel); a hovered one reads dark
    // pink on its light ground.
    void menuEntriesReadWhole_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("1100") << 1100;
        QTest::newRow("1200") << 1200;
        QTest::newRow("1400") << 1400;
    }
    void menuEntriesReadWhole() {
        QFETCH(int, width);
        app->resize(width, 900);
        QWidget* page = open("AkunkasirPage");
        QTRY_VERIFY(page->findChild<MenuPage*>());
        auto* menu = page->findChild<MenuPage*>();
        QTRY_VERIFY(menu->entryButton(15)->isVisible());
        settle(app.get());
        auto* ppob = static_cast<MenuEntry*>(menu->entryButton(15));
        for (const bool current : {false, true}) {
            ppob->setCurrent(current);
            settle(app.get());
            QCOMPARE(ppob->text(), QStringLiteral("Pulsa, Kuota && PPOB"));
        }
        QTest::mouseMove(ppob, ppob->rect().center());
        QTRY_VERIFY(ppob->underMouse());
        screenshot(menu, QStringLiteral("look_menu_ppob_current_hovered_%1").arg(width));
        ppob->setCurrent(false);
    }

    // A side-menu entry under the pointer reads on its light ground, as the
    // window shows it: its text at least 4.5 : 1, its icon (with a count's
    // circle or without) at least 3 : 1.
    void hoveredMenuEntryReads_data() {
        QTest::addColumn<int>("entry");
        QTest::newRow("Pulsa, Kuota & PPOB") << 15;
        QTest::newRow("Pesan, with its count") << 17;
    }
    void hoveredMenuEntryReads() {
        QFETCH(int, entry);
        QWidget* page = open("AkunkasirPage");
        QTRY_VERIFY(page->findChild<MenuPage*>());
        auto* menu = page->findChild<MenuPage*>();
        QTRY_VERIFY(menu->entryButton(entry) && menu->entryButton(entry)->isVisible());
        settle(app.get());
        QPushButton* button = menu->entryButton(entry);
        auto* scroll = menu->findChild<QScrollArea*>();
        QVERIFY(scroll);
        scroll->ensureWidgetVisible(button, 0, 0);
        settle(app.get());
        QTest::mouseMove(page, page->rect().bottomRight() - QPoint(5, 5));
        QTRY_VERIFY(!button->underMouse());
        QTest::mouseMove(button, button->rect().center());
        QTRY_VERIFY(button->underMouse());
        settle(app.get());
        const QImage shown =
            app->grab(QRect(button->mapTo(app.get(), QPoint(0, 0)), button->size())).toImage();
        screenshot(menu, QStringLiteral("look_menu_hovered_%1").arg(entry));
        // The ground at the entry's right end, past its text; the icon in the
        // box at its left; the text between.
        const QColor ground = shown.pixelColor(shown.width() - 3, shown.height() / 2);
        const auto most = [&](const QRect& area) {
            double best = 1;
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left(); x <= area.right(); ++x) {
                    best = qMax(best, contrast(shown.pixelColor(x, y), ground));
                }
            }
            return best;
        };
        // The icon: the entry's one child, at its left.
        const QList<QWidget*> children = button->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        QCOMPARE(children.size(), 1);
        const QWidget* icon = children.first();
        QVERIFY(icon->isVisible() && icon->geometry().right() < button->width() / 4);
        const QRect iconBox(icon->geometry().topLeft() * shown.devicePixelRatio(),
                            icon->size() * shown.devicePixelRatio());
        const double iconRatio = most(iconBox);
        QVERIFY2(iconRatio >= 3.0, qPrintable(QString::number(iconRatio, 'f', 2)));
        const QRect textBox(iconBox.right() + 4, 0, shown.width() / 2 - iconBox.right(),
                            shown.height());
        const double textRatio = most(textBox);
        QVERIFY2(textRatio >= 4.5, qPrintable(QString::number(textRatio, 'f', 2)));
        QTest::mouseMove(page, page->rect().bottomRight() - QPoint(5, 5));
    }

    // A list's thin scroll handle darkens under the pointer, so it shows it
    // can be taken.
    void scrollHandleDarkensUnderThePointer() {
        QWidget* page = open("BarangPage");
        auto* list = page->findChild<PagedListView*>();
        QVERIFY(list);
        QTRY_VERIFY(list->model()->rowCount() > 0);
        QScrollBar* bar = list->listView()->verticalScrollBar();
        QTRY_VERIFY(bar->isVisible() && bar->maximum() > 0);
        settle(app.get());
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = bar->orientation();
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = bar->sliderPosition();
        option.sliderValue = bar->value();
        option.singleStep = bar->singleStep();
        option.pageStep = bar->pageStep();
        const QRect handle = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                          QStyle::SC_ScrollBarSlider, bar);
        QVERIFY(handle.isValid());
        QTest::mouseMove(page, page->rect().topLeft() + QPoint(5, 5));
        const QColor plain = bar->grab().toImage().pixelColor(handle.center());
        QTest::mouseMove(bar, handle.center());
        QTRY_VERIFY(bar->grab().toImage().pixelColor(handle.center()).lightness() <
                    plain.lightness() - 20);
        screenshot(list, "look_scroll_handle_hovered");
        QTest::mouseMove(page, page->rect().topLeft() + QPoint(5, 5));
    }

    // A focused number key keeps its rim and its digit where they stand; the
    // ring comes inside the rim.
    void numberKeyFocused() {
        auto* screen = new QWidget;
        auto* field = new QLineEdit(screen);
        auto* pad = new NumPad(
            72, Theme::primary(), Qt::white, field, [] {}, [] {}, screen);
        pad->move(0, 40);
        nav->pushAndRemoveAll(screen);
        settle(app.get());
        NumberButton* key = pad->digitKey(5);
        field->setFocus(Qt::TabFocusReason);
        const QImage plain = key->grab().toImage();
        key->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), key);
        const QImage focused = key->grab().toImage();
        // The rim at the lower edge, unchanged.
        const QPoint rim(plain.width() / 2, plain.height() - 2);
        QCOMPARE(focused.pixel(rim), plain.pixel(rim));
        QVERIFY(plain.pixel(rim) != plain.pixel(plain.width() / 2, plain.height() / 4));
        // The digit's white pixels stand where they stood.
        const auto digitBox = [](const QImage& image) {
            QRect box;
            for (int y = image.height() / 4; y < image.height() * 3 / 4; ++y) {
                for (int x = image.width() / 4; x < image.width() * 3 / 4; ++x) {
                    if (qGray(image.pixel(x, y)) > 240) {
                        box |= QRect(x, y, 1, 1);
                    }
                }
            }
            return box;
        };
        QVERIFY(!digitBox(plain).isEmpty());
        QCOMPARE(digitBox(focused), digitBox(plain));
        QVERIFY(focused != plain);
        screenshot(pad, "look_number_key_focused");
    }

    // The terms are a numbered list: its lines start at the left.
    void termsListIsLeftAligned() {
        QWidget* page = open("DaftarcabangPage");
        auto* fields = page->findChild<StoreFields*>();
        QTRY_VERIFY(!fields->syaratketentuan().isEmpty());
        QTest::mouseClick(fields->termsButton(), Qt::LeftButton);
        auto* alert = qobject_cast<AlertDialog*>(nav->top());
        QVERIFY(alert);
        waitForSlideIn(alert);
        auto* text = alert->findChild<QLabel*>("alertText");
        QVERIFY(text->alignment() & Qt::AlignLeft);
        QVERIFY(alert->findChild<QLabel*>("alertTitle")->alignment() & Qt::AlignHCenter);
        screenshot(app.get(), "look-terms-alert");
        // Other alerts keep their centred text.
        alert->close();
        auto* other = AlertDialog::show(page, AlertDialog::Kind::Info, "INFO", "Satu baris",
                                        {AlertDialog::Button::closing("OK", Theme::primary())});
        QVERIFY(other->findChild<QLabel*>("alertText")->alignment() & Qt::AlignHCenter);
    }

    // The snackbar stands above the chat's input bar and a list's "+" button,
    // at any window size, and at the bottom of a screen with neither.
    void snackbarKeepsControlsClear_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("control");
        QTest::newRow("chat input bar") << "PesanPage"
                                        << "pesanInputBar";
        QTest::newRow("list add button") << "AkunkasirPage"
                                         << "addButton";
        QTest::newRow("branch add button") << "CabanghomePage"
                                           << "addCabang";
        QTest::newRow("form, nothing to keep clear") << "AkunkasiraddPage" << QString();
    }
    void snackbarKeepsControlsClear() {
        QFETCH(QString, screen);
        QFETCH(QString, control);
        QWidget* page = open(screen);
        QWidget* kept = control.isEmpty() ? nullptr : page->findChild<QWidget*>(control);
        QVERIFY(control.isEmpty() || kept);
        if (kept) {
            QTRY_VERIFY(kept->isVisible());
        }
        // Long enough to outlast the checks; the length is not what is tested here.
        Snackbar::show(page, "Gagal Mengirim Pesan", Theme::failure(), 600000);
        for (const QSize& size : {QSize(1400, 900), QSize(700, 820)}) {
            app->resize(size);
            QTRY_COMPARE(nav->size(), app->size());
            QWidget* bar = snackbarOf(nav);
            QVERIFY(bar);
            if (kept) {
                QTRY_VERIFY2(bar->geometry().bottom() < kept->mapTo(nav, QPoint(0, 0)).y(),
                             qPrintable(QStringLiteral("snackbar to %1, control from %2")
                                            .arg(bar->geometry().bottom())
                                            .arg(kept->mapTo(nav, QPoint(0, 0)).y())));
            } else {
                QTRY_COMPARE(bar->geometry().bottom(), nav->height() - 1);
            }
            QCOMPARE(bar->width(), nav->width());
        }
        if (screen == "PesanPage") {
            screenshot(app.get(), "look-snackbar-chat");
        }
        // Gone with its screen's controls: on the next screen it is at the bottom again.
        nav->push(Pages::create("AkunkasiraddPage"));
        QTRY_COMPARE(snackbarOf(nav)->geometry().bottom(), nav->height() - 1);
        snackbarOf(nav)->deleteLater();
    }

    // The window names the screen on top, and follows back.
    void windowTitleNamesTheScreen_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("title");
        QTest::newRow("list") << "AkunkasirPage" << QStringLiteral("Akun Kasir \u2014 Sorvina");
        QTest::newRow("form") << "AkunPage" << QStringLiteral("Edit Akun \u2014 Sorvina");
        QTest::newRow("sign-in road")
            << "LupapasswordkasirPage" << QStringLiteral("Lupa Password Kasir \u2014 Sorvina");
        QTest::newRow("chooser without a title") << "MenuutamaPage" << QStringLiteral("Sorvina");
        // Not "Sorvina \u2014 Sorvina".
        QTest::newRow("titled with the program's name")
            << "KasirhomePage" << QStringLiteral("Sorvina");
    }
    void windowTitleNamesTheScreen() {
        QFETCH(QString, screen);
        QFETCH(QString, title);
        open("AkunkasiraddPage");
        QCOMPARE(app->windowTitle(), QStringLiteral("Tambah Akun Kasir \u2014 Sorvina"));
        nav->push(Pages::create(screen));
        QCOMPARE(app->windowTitle(), title);
        // An alert over it leaves the name as it is.
        AlertDialog::show(nav->topScreen(), AlertDialog::Kind::Info, "INFO", "Teks",
                          {AlertDialog::Button::closing("OK", Theme::primary())});
        QCOMPARE(app->windowTitle(), title);
        nav->pop();
        nav->pop();
        QCOMPARE(app->windowTitle(), QStringLiteral("Tambah Akun Kasir \u2014 Sorvina"));
    }
};

QTEST_MAIN(TestLook)
#include "tst_look.moc"
