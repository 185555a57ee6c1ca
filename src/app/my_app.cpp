#include "app/my_app.h"

#include <QApplication>
#include <QLocale>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QThreadPool>
#include <QTranslator>
#include <QVBoxLayout>

#include "apiservice/session_store.h"
#include "app/splash_screen.h"
#include "platform/load_tables.h"
#include "platform/page_memory.h"
#include "widgets/modal_cover.h"
#include "widgets/navigator.h"
#include "widgets/navigator_accessible.h"
#include "widgets/page_registry.h"
#include "widgets/scroll_area_accessible.h"
#include "widgets/snackbar.h"
#include "widgets/theme.h"

namespace {
constexpr int kPoolThreads = 2;
}  // namespace

// The images are compiled into the static library; the linker keeps them only
// when something refers to them.
static void initAssets() {
    Q_INIT_RESOURCE(assets);
}

void MyApp::prepareToolkit() {
    // A widget takes its locale as it is made: one made before this keeps the
    // system's (and so would a calendar built inside it, a day off).
    Q_ASSERT_X(QApplication::allWidgets().isEmpty(), "MyApp::prepareToolkit",
               "a widget was made before the program's locale");
    initAssets();
    PageMemory::keepLargeBlocksApart();
    LoadTables::releaseLoadTables();
    // The paint engine splits a large gradient fill (the style's scroll bars)
    // over the shared thread pool: at the dashboard's first paint that started
    // a thread per core, each keeping its stack and a heap arena of its own for
    // the session, for fills of a few hundred lines. Two threads are enough
    // for them and for the program's own work there (the splash's logo).
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->setMaxThreadCount(qMin(pool->maxThreadCount(), kPoolThreads));
    QCoreApplication::setOrganizationName(QStringLiteral("Sorvina"));
    QCoreApplication::setApplicationName(QStringLiteral("Sorvina"));
    // The toolkit's own widgets speak Indonesian: the date picker's day and month
    // names, numbers and dates they format (Rupiah amounts are formatted by hand,
    // record dates with fixed patterns), and, through the project's translation,
    // the file dialog and the menus of text fields.
    QLocale::setDefault(QLocale(QLocale::Indonesian, QLocale::Indonesia));
    if (QCoreApplication* core = QCoreApplication::instance();
        core && !core->findChild<QTranslator*>(QStringLiteral("toolkitIndonesian"))) {
        auto* translator = new QTranslator(core);
        translator->setObjectName(QStringLiteral("toolkitIndonesian"));
        if (translator->load(QStringLiteral(":/i18n/sorvina_id.qm"))) {
            QCoreApplication::installTranslator(translator);
        } else {
            delete translator;
        }
    }
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        app->setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QPalette palette = app->style()->standardPalette();
        palette.setColor(QPalette::Window, Qt::white);
        palette.setColor(QPalette::Base, Qt::white);
        palette.setColor(QPalette::Highlight, Theme::primary());
        palette.setColor(QPalette::Button, Theme::primary());
        palette.setColor(QPalette::ButtonText, Qt::white);
        palette.setColor(QPalette::Link, Theme::primary());
        app->setPalette(palette);
        // After the toolkit's own factory (made with the application object):
        // the one installed last is asked first.
        ScrollAreaAccessible::install();
        NavigatorAccessible::install();
        // Last, so asked first: a window under a modal dialog answers a reader
        // with nothing to act on, whatever the other factories would make.
        ModalCover::install();
    }
    Pages::registerAll();
}

MyApp::MyApp() {
    setObjectName(QStringLiteral("MyApp"));
    setWindowTitle(QStringLiteral("Sorvina"));
    resize(1200, 800);
    setMinimumSize(360, 560);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_navigator = new Navigator(this);
    layout->addWidget(m_navigator);
    // The window names the screen on top: "Akun Kasir — Sorvina".
    connect(m_navigator, &Navigator::stackChanged, this, &MyApp::followTopScreen);
    m_navigator->push(new SplashScreen);
    // The backend ended the sign-in (the state is already gone): end as the
    // sign-out does, and say why.
    connect(&SessionStore::instance(), &SessionStore::sessionEnded, this, [this] {
        QWidget* chooser = Pages::create(QStringLiteral("MenuutamaPage"));
        m_navigator->pushAndRemoveAll(chooser);
        Snackbar::failure(chooser, QStringLiteral("Sesi berakhir, silakan login kembali"));
    });
}

QString MyApp::titleFor(const QString& screenTitle) {
    const QString program = QStringLiteral("Sorvina");
    // A screen titled with the program's name (the dashboard, the cashier's home)
    // adds nothing to it.
    return screenTitle.isEmpty() || screenTitle == program
               ? program
               : screenTitle + QStringLiteral(" \u2014 ") + program;
}

void MyApp::followTopScreen() {
    QWidget* screen = m_navigator->topScreen();
    if (screen != m_titledScreen) {
        if (m_titledScreen) {
            disconnect(m_titledScreen, &QWidget::windowTitleChanged, this, nullptr);
        }
        m_titledScreen = screen;
        if (screen) {
            connect(screen, &QWidget::windowTitleChanged, this,
                    [this](const QString& title) { setWindowTitle(titleFor(title)); });
        }
    }
    setWindowTitle(titleFor(screen ? screen->windowTitle() : QString()));
}

Navigator* MyApp::navigatorKey() {
    return Navigator::global();
}
