/*
 * Builds the branch area: a tab shell whose only tab holds the branch list, the list page itself,
 * and the form for a new branch. The shell creates its page once and keeps it, with the bottom tab
 * bar marking the current tab. The list page asks the repository for branches when constructed and
 * switches a stacked widget between an empty label and a card list; its floating add button pushes
 * the registration page by name. The registration page checks its fields locally, then sends them
 * and shows the backend's answer in a snackbar.
 */
#include "pages/cabang/cabang_page.h"

#include <QGridLayout>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "apiservice/api.h"
#include "models/cabang_model.h"
#include "pages/cabang/cabang_list_model.h"
#include "pages/daftar/store_fields.h"
#include "widgets/buttons.h"
#include "widgets/form_layout.h"
#include "widgets/icons.h"
#include "widgets/navigator.h"
#include "widgets/page_registry.h"
#include "widgets/painted_look.h"
#include "widgets/snackbar.h"
#include "widgets/theme.h"

// ---- CabangPage ----

CabangPage::CabangPage(QString index, QWidget* parent)
    : QWidget(parent), m_index(std::move(index)) {
    setObjectName(QStringLiteral("CabangPage"));
    setAutoFillBackground(true);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);

    QList<BottomTabBar::Tab> items;
    // One bar item per entry of m_tabs, in the same order, so a bar index maps straight to m_tabs.
    for (TabItem tab : m_tabs) {
        items << bottomNavigationBarItem(tab);
    }
    m_bar = new BottomTabBar(items);
    connect(m_bar, &BottomTabBar::tabPressed, this, &CabangPage::onSelectTab);
    // The bar goes in first; redraw later inserts the page at position 0 with stretch 1, so the
    // page sits above the bar and takes the spare height.
    m_column->addWidget(m_bar);
    indexPage();
}

void CabangPage::indexPage() {
    // The shell has Home alone, so every index opens on it.
    m_current = TabItem::home;
    redraw();
}

void CabangPage::onSelectTab(int i) {
    // Indices outside m_tabs are ignored.
    if (i < 0 || i >= m_tabs.size() || (m_page && m_tabs[i] == m_current)) {
        return;  // the shown tab keeps its screen
    }
    m_current = m_tabs[i];
    redraw();
}

QWidget* CabangPage::buildPage() const {
    switch (m_current) {
        case TabItem::home:
            return new CabanghomePage;
    }
    return nullptr;
}

BottomTabBar::Tab CabangPage::bottomNavigationBarItem(TabItem tab) {
    switch (tab) {
        case TabItem::home:
            return {QStringLiteral("Home"), Icons::Icon::Home};
    }
    return {};
}

void CabangPage::redraw() {
    // The page is built only once. Later calls only move the bar's highlight, so with the single
    // tab the list page lives as long as the shell.
    if (!m_page) {
        m_page = buildPage();
        m_column->insertWidget(0, m_page, 1);
    }
    // indexOf gives the bar's index because the bar items were built from m_tabs in order.
    m_bar->setCurrent(int(m_tabs.indexOf(m_current)));
}

// ---- CabanghomePage ----

CabanghomePage::CabanghomePage(QWidget* parent)
    : Scaffold(QStringLiteral("Cabang"), Menu::DrawerAndPanel, parent) {
    setObjectName(QStringLiteral("CabanghomePage"));
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("cabangContent"));
    PaintedLook::background(content, QColor(0xFA, 0xFA, 0xFA));
    auto* grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);

    // The empty label is the stack's first page, so it shows until a non-empty list arrives.
    m_stack = new QStackedWidget;
    m_empty = new QLabel(QStringLiteral("Cabang Kosong"));
    m_empty->setAlignment(Qt::AlignCenter);
    PaintedLook::text(m_empty, Qt::black, 16);
    m_stack->addWidget(m_empty);

    m_model = new CabangListModel(this);
    m_list = new QListView;
    m_list->setObjectName(QStringLiteral("cabangList"));
    m_list->setModel(m_model);
    // The delegate is parented to the list and so is deleted with it.
    m_list->setItemDelegate(new CabangCardDelegate(m_list));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Adjust lays the items out again on resize, and the delegate's width-based hints then rewrap
    // the cards.
    m_list->setResizeMode(QListView::Adjust);
    PaintedLook::clear(m_list);  // the content's grey shows
    m_stack->addWidget(m_list);
    grid->addWidget(m_stack, 0, 0);

    m_add = new QPushButton;
    m_add->setObjectName(QStringLiteral("addCabang"));
    m_add->setAccessibleName(QStringLiteral("Tambah Cabang"));
    m_add->setToolTip(QStringLiteral("Tambah Cabang"));
    m_add->setIcon(Icons::icon(Icons::Icon::Plus, Qt::white, 24));
    m_add->setIconSize(QSize(24, 24));
    m_add->setFixedSize(56, 56);
    m_add->setCursor(Qt::PointingHandCursor);
    PaintedLook::FlatLook addLook;
    addLook.kind = PaintedLook::Flat::Icon;
    addLook.fill = Theme::primary();
    addLook.ring = Theme::primary().darker(150);
    addLook.radius = 28;
    PaintedLook::flat(m_add, addLook);
    // The button floats over the list, 16 pixels from the lower right corner.
    auto* fab = new QWidget;
    auto* fabMargin = new QVBoxLayout(fab);
    fabMargin->setContentsMargins(0, 0, 16, 16);
    fabMargin->addWidget(m_add);
    // The stack and the button's holder share cell 0,0. The holder is added last, so it sits above
    // the list, and its alignment keeps it in the corner instead of covering the whole cell.
    grid->addWidget(fab, 0, 0, Qt::AlignRight | Qt::AlignBottom);
    Snackbar::keepClear(m_add);
    connect(m_add, &QPushButton::clicked, this, [this] {
        // The registration page is made from its registered name and pushed on the navigator that
        // holds this page.
        Navigator::of(this)->push(Pages::create(QStringLiteral("DaftarcabangPage")));
    });
    setContent(content);

    getCabang();
}

void CabanghomePage::getCabang() {
    // A list that cannot be read leaves the shown one ("Cabang Kosong" when fresh).
    QCoro::connect(m_repository.getlistCabang(), this,
                   [this](const Result<QList<CabangModel>>& result) {
                       // Set for every reply, failed or not, so listAnswered tells that the
                       // request ended, not that it succeeded.
                       m_answered = true;
                       if (!result.ok()) {
                           return;
                       }
                       // The stack then shows the list or the empty label by the new row count.
                       m_model->setRows(*result);
                       m_stack->setCurrentWidget(m_model->rowCount() ? static_cast<QWidget*>(m_list)
                                                                     : m_empty);
                   });
}

// ---- DaftarcabangPage ----

DaftarcabangPage::DaftarcabangPage(QWidget* parent)
    : Scaffold(QStringLiteral("Daftar Toko"), Menu::DrawerAndPanel, parent) {
    setObjectName(QStringLiteral("DaftarcabangPage"));
    const FormLayout::Parts form = FormLayout::build(24);
    QVBoxLayout* column = form.column;
    column->setSpacing(0);

    // _header
    column->addWidget(StoreForm::header());
    column->addSpacing(20);
    // _inputField
    m_fields = new StoreFields({Icons::Icon::Email, false});
    column->addWidget(m_fields);
    column->addSpacing(10);
    m_daftar = FormLayout::mainButton(QStringLiteral("Daftar"));
    connect(m_daftar, &QPushButton::clicked, this, &DaftarcabangPage::submit);
    m_fields->form().setSubmit(m_daftar);
    m_fields->form().focusFirstOnShow(this);
    column->addWidget(m_daftar);
    column->addStretch();
    setContent(form.scroll);

    m_fields->getSyaratketentuan(m_repository);
}

void DaftarcabangPage::submit() {
    // m_sending drops repeated clicks while a request is out, and the field validation runs before
    // the other checks.
    if (m_sending || !m_fields->validate()) {
        return;
    }
    // The checks stop at the first failure, so only one snackbar shows.
    if (!m_fields->passwordsMatch()) {
        Snackbar::failure(this, QStringLiteral("Password dan Konfirmasi Password Tidak Sama"));
        return;
    }
    if (!m_fields->agreed()) {
        Snackbar::failure(this, QStringLiteral("Syarat dan Ketentuan Belum Disetujui"));
        return;
    }
    // The confirmation stays here; the store id is not sent.
    addCabang(m_fields->nama()->text(), m_fields->alamat()->text(), m_fields->phone()->text(),
              m_fields->email()->text(), m_fields->slogan()->text(), m_fields->password()->text());
}

QCoro::Task<void> DaftarcabangPage::addCabang(QString nama, QString alamat, QString phone,
                                              QString email, QString slogan, QString password) {
    // The page may close while the request is out; the guarded pointer is null then, and nothing
    // after the await touches a member.
    QPointer<DaftarcabangPage> self(this);
    // No loading dialog here; the button waits for the answer instead.
    m_sending = true;
    m_daftar->setEnabled(false);
    auto sending =
        m_repository.addCabang(std::move(nama), std::move(alamat), std::move(phone),
                               std::move(email), std::move(slogan), std::exchange(password, {}));
    const Result<ResponseData> result = co_await std::move(sending);
    if (!self) {
        co_return;
    }
    // The button comes back before the result is read, so failure and success both leave the form
    // ready to send again.
    m_sending = false;
    m_daftar->setEnabled(true);
    // A failed request shows its own error message; a reply that came back without success shows
    // the backend's message.
    if (!result.ok() || !result->isSukses()) {
        Snackbar::failure(this, result.ok() ? result->message : result.message());
        co_return;
    }
    // The data is valid; the form stays as it is and nothing is created yet.
    Snackbar::success(this, result->message);
}
