/*
 * Shows a scrolling list of row cards that is fetched one page at a time, with search, categories,
 * pull-to-refresh and loading more rows at the end. PagedListController runs the fetch coroutines.
 * Each request takes a number, and a reply whose number is no longer the latest is dropped, so
 * only the newest page 1 and the newest next page are applied. PagedListView builds the search
 * field, a stacked area (rows, empty text, first-page spinner), the loading strip and the floating
 * spinner and "+" button. Its event filter turns wheel, drag, key and click input into scrolling,
 * taps, refreshes and scrolledToEnd calls. The search text goes to onSearch and getFirst; the
 * fetched rows reach the model, and updateEmpty chooses what the area shows.
 */
#include "widgets/paged_list.h"

#include "models/page_record.h"

#include <qcoro/qcorotimer.h>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <chrono>

#include "platform/delay.h"
#include "widgets/cell_grid.h"
#include "widgets/icons.h"
#include "widgets/navigator.h"
#include "widgets/painted_look.h"
#include "widgets/row_card_view.h"
#include "widgets/row_keys.h"
#include "widgets/snackbar.h"
#include "widgets/spinner.h"
#include "widgets/theme.h"

using namespace std::chrono_literals;

namespace {

constexpr int kStripHeight = 50;
// How far a drag must pull down at the top, and how far the wheel must turn up
// there (two notches), before the list refreshes.
constexpr int kDragPull = 80;
// A standard wheel notch reports an angle delta of 120, so 240 is two notches; devices that report
// pixel deltas need 120 pixels instead.
constexpr int kWheelPull = 240;
constexpr int kPixelWheelPull = 120;

const QColor kBackground(0xF2, 0xF2, 0xF5);
const QString kUnnamedList = QStringLiteral("Daftar");

// A list not named otherwise is what its screen shows: "Daftar Pelanggan", not
// its search hint.
void nameAfterScreen(QListView* list) {
    // Only a list still carrying the placeholder name is renamed, so a name given by its screen
    // survives and later Show events change nothing.
    if (list->accessibleName() != kUnnamedList) {
        return;
    }
    // Walks up to the nearest ancestor with a usable title: "Pelanggan" becomes "Daftar
    // Pelanggan", while a title already starting with "Daftar" is taken whole.
    for (const QWidget* w = list->parentWidget(); w; w = w->parentWidget()) {
        const QString title = w->windowTitle();
        if (title.isEmpty() || title == QLatin1String("Sorvina")) {
            continue;
        }
        list->setAccessibleName(
            title.startsWith(kUnnamedList) ? title : kUnnamedList + QLatin1Char(' ') + title);
        return;
    }
}

}  // namespace

// ---- PagedListModel ----

QVariant PagedListModel::data(const QModelIndex& index, int role) const {
    // Only valid top-level rows and these four roles get an answer; every other role gets an
    // invalid QVariant.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) ||
        (role != Qt::DisplayRole && role != Qt::AccessibleTextRole &&
         role != Qt::AccessibleDescriptionRole && role != Qt::CheckStateRole)) {
        return {};
    }
    const RowCard c = card(index.row());
    if (role == Qt::CheckStateRole) {
        // A row with a radio reports Checked or Unchecked; a row without one has no check state,
        // so no check box is drawn for it.
        return c.radio ? QVariant(c.radio->checked ? Qt::Checked : Qt::Unchecked) : QVariant();
    }
    // For a radio row the accessible text is just the radio's name, and the joined lines below
    // become its description.
    if (role == Qt::AccessibleTextRole && c.radio) {
        return c.radio->name;
    }
    // A row without a radio has no description, because its accessible text already holds every
    // line.
    if (role == Qt::AccessibleDescriptionRole && !c.radio) {
        return {};
    }
    // Joins each line's text and then the badges, one per line: lines "A" and "B" with badge "X"
    // give "A\nB\nX".
    QStringList texts;
    for (const RowCard::Line& line : c.lines) {
        texts << line.text;
    }
    texts << c.badges;
    return texts.join(QLatin1Char('\n'));
}

Qt::ItemFlags PagedListModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractListModel::flags(index);
    // Views ask for the flags of no row too.
    if (index.isValid() && !index.parent().isValid() && index.row() < rowCount() &&
        card(index.row()).radio) {
        // The bounds check above keeps card() from being called for a row past the end.
        f |= Qt::ItemIsUserCheckable;
    }
    return f;
}

void PagedListModel::choiceChanged() {
    const int rows = rowCount();
    if (rows > 0) {
        // Only the check-state role changes, across all rows, so views can repaint the radios
        // without laying the texts out again; with no rows, index(rows - 1) would be invalid.
        Q_EMIT dataChanged(index(0, 0), index(rows - 1, 0), {Qt::CheckStateRole});
    }
}

bool PagedListModel::onlyChoiceChanged(const QList<int>& roles) {
    // True only for a non-empty list made wholly of CheckStateRole; an empty roles list means
    // every role changed, so it returns false.
    return !roles.isEmpty() && std::all_of(roles.cbegin(), roles.cend(),
                                           [](int role) { return role == Qt::CheckStateRole; });
}

// ---- PagedListController ----

PagedListController::PagedListController(Fetch fetch, QWidget* context, QObject* parent)
    : QObject(parent), m_fetch(std::move(fetch)), m_context(context) {}

void PagedListController::open() {
    // Starts from page 1 with a default ListQuery, which carries no keyword.
    m_page = 1;
    getFirst(ListQuery());
}

void PagedListController::onSearch(const QString& text) {
    // Stored before getFirst, so current(), which is read next, sees the new text.
    m_keyword = text;
    // An emptied field goes back to the chosen category, when there is one.
    getFirst(current());
}

void PagedListController::showCategory(std::optional<QString> category) {
    m_category = std::move(category);
    // Choosing a category drops the keyword; the view empties its field while textChanged is
    // ignored, so only this one fetch starts.
    m_keyword.clear();
    getFirst(current());
}

void PagedListController::refresh() {
    // While a refresh is waiting, further requests (F5, wheel, drag) do nothing.
    if (!m_refreshing) {
        waitThenRefresh();
    }
}

bool PagedListController::hasNextPage() const {
    // With no known last page, the list goes on until a page is empty or short. Otherwise it stops
    // at maxpage: page 3 of maxpage 3 has no next.
    if (m_maxpage == PageRecord::kNoLastPage) {
        return !m_ended;
    }
    return m_page < m_maxpage;
}

void PagedListController::scrolledToEnd() {
    if (m_loading || !hasNextPage()) {
        return;
    }
    // The strip is shown before the fetch's pause starts, and the m_loading check above keeps a
    // second call from starting another fetch.
    setLoading(true);
    loadNext();
}

QCoro::Task<void> PagedListController::getFirst(ListQuery query) {
    // One query serves both as the list shown and as the base for the pages that follow.
    return getFirst(query, query);
}

QCoro::Task<void> PagedListController::getFirst(ListQuery query, ListQuery nextFrom) {
    QPointer<PagedListController> self(this);
    // Each call takes a new number and only the reply with the latest number is applied: typing
    // "ab" quickly drops the reply for "a".
    const quint64 request = ++m_firstRequest;
    // Emitted before waiting, so the view can show the first-page spinner while the reply is
    // pending.
    Q_EMIT firstPageChanged();
    QCoro::Task<std::optional<FetchedPage>> task = m_fetch(1, query);
    std::optional<FetchedPage> fetched = co_await std::move(task);
    // The controller may be deleted while suspended; the QPointer then reads null instead of
    // leaving a dangling this.
    if (!self) {
        co_return;
    }
    // Counted once this reply's work is done, whichever way it ends.
    const auto handled = qScopeGuard([self] {
        if (self) {
            self->noteReply();
        }
    });
    if (request != m_firstRequest) {
        co_return;  // a newer page 1 was asked for; only its reply counts
    }
    m_firstAnswered = request;
    // A failure keeps the old rows and page numbers; only the flag and the snackbar change.
    m_firstFailed = !fetched;
    if (!fetched) {
        Q_EMIT firstPageChanged();
        showFailure();
        co_return;
    }
    // A next page asked for the rows shown until now would not belong here.
    ++m_nextRequest;
    m_page = fetched->page;
    m_maxpage = fetched->maxpage;
    // The size of page 1 is kept to judge later pages: a page shorter than it is taken as the
    // last.
    m_firstRows = fetched->rows;
    m_ended = fetched->rows == 0;
    m_shown = query;
    // m_shown is what the rows now answer, and settleEnter reads its keyword; m_nextFrom is what
    // later pages use, which after a refresh differs from the query just fetched.
    m_nextFrom = nextFrom;
    fetched->put(false);
    // A loadNext dropped by the bumped counter returns before its own setLoading(false), so the
    // strip is cleared here.
    setLoading(false);
    Q_EMIT firstPageChanged();
    Q_EMIT pageApplied();
    Q_EMIT firstPageApplied(query);
}

QCoro::Task<void> PagedListController::loadNext() {
    QPointer<PagedListController> self(this);
    const quint64 request = ++m_nextRequest;
    // The fetch waits out the pause first. A page 1 that arrives meanwhile bumps m_nextRequest,
    // and this request stops before fetching.
    auto pause = QCoro::sleepFor(Delay::scaled(2000ms));
    co_await std::move(pause);
    if (!self || request != m_nextRequest) {
        co_return;
    }
    // The list the rows shown page on in, whatever the field holds meanwhile.
    const ListQuery query = m_nextFrom;
    // Asks for the page after the last one applied, always with m_nextFrom, so the new page
    // continues the rows already on screen.
    QCoro::Task<std::optional<FetchedPage>> task = m_fetch(m_page + 1, query);
    std::optional<FetchedPage> fetched = co_await std::move(task);
    if (!self) {
        co_return;
    }
    const auto handled = qScopeGuard([self] {
        if (self) {
            self->noteReply();
        }
    });
    if (request != m_nextRequest) {
        co_return;  // other rows were shown meanwhile
    }
    // Cleared for every current reply, failed or not, so the strip does not stay up.
    setLoading(false);
    // A reply numbered as any other page counts as a failure: with page 2 shown, a second reply
    // numbered 2 is not appended.
    if (!fetched || fetched->page != m_page + 1) {
        showFailure();
        co_return;
    }
    m_page = fetched->page;
    // With 20 rows on page 1, a page of 12 ends the list, and so does an empty page.
    m_ended = fetched->rows == 0 || fetched->rows < m_firstRows;
    fetched->put(true);
    Q_EMIT pageApplied();
}

QCoro::Task<void> PagedListController::waitThenRefresh() {
    QPointer<PagedListController> self(this);
    // The flag shows the pull spinner during the pause and makes refresh() ignore further
    // requests.
    setRefreshing(true);
    auto pause = QCoro::sleepFor(Delay::scaled(1000ms));
    co_await std::move(pause);
    if (!self) {
        co_return;
    }
    setRefreshing(false);
    // `page` stays that of the rows shown until page 1 arrives: a next page
    // asked for meanwhile continues them rather than repeating their page 2.
    // The list without the search, whatever the field holds: the chosen
    // category or the plain list. The text and the keyword stay.
    getFirst(ListQuery{QString(), m_category}, current());
    // QCoro tasks start at once and return at their first suspension, so the snackbar and
    // refreshed() follow the request, not its reply.
    if (m_context) {
        Snackbar::success(m_context, QStringLiteral("Halaman Disegarkan"));
    }
    Q_EMIT refreshed();
}

void PagedListController::noteReply() {
    // The counter only grows; it counts every reply handled, including dropped ones.
    ++m_repliesHandled;
    Q_EMIT replyHandled();
}

void PagedListController::setLoading(bool loading) {
    // Emits only on a real change, so the strip's visibility is not set again for nothing.
    if (m_loading != loading) {
        m_loading = loading;
        Q_EMIT loadingChanged(loading);
    }
}

void PagedListController::setRefreshing(bool refreshing) {
    if (m_refreshing != refreshing) {
        m_refreshing = refreshing;
        Q_EMIT refreshingChanged(refreshing);
    }
}

void PagedListController::showFailure() {
    // Without a context widget nothing is shown here; a failed page 1 still shows through
    // firstFailed.
    if (m_context) {
        Snackbar::failure(m_context, QStringLiteral("Gagal Menampilkan Data"));
    }
}

// ---- PagedListView ----

PagedListView::PagedListView(PagedListModel* model, PagedListController::Fetch fetch,
                             Options options, QWidget* parent)
    : QWidget(parent), m_model(model), m_options(std::move(options)) {
    setObjectName(QStringLiteral("pagedList"));
    // The view becomes the model's parent, so the model is deleted with it.
    m_model->setParent(this);
    // This view is both the controller's snackbar context and its QObject parent.
    m_controller = new PagedListController(std::move(fetch), this, this);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kBackground);
    setPalette(pal);

    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);

    if (m_options.searchable) {
        m_search = new QLineEdit;
        m_search->setObjectName(QStringLiteral("searchField"));
        m_search->setPlaceholderText(m_options.searchHint);
        m_search->setAccessibleName(m_options.searchHint);
        m_search->setClearButtonEnabled(true);
        m_search->setFixedHeight(40);
        QAction* searchIcon =
            m_search->addAction(Icons::icon(Icons::Icon::Search, QColor(0x75, 0x75, 0x75), 20),
                                QLineEdit::LeadingPosition);
        // The icon and the clear button read out what they are.
        searchIcon->setText(QStringLiteral("Cari"));
        // Looked up by object name; if no such action is found, the clear button keeps its default
        // text.
        if (auto* clear =
                m_search->findChild<QAction*>(QStringLiteral("_q_qlineeditclearaction"))) {
            clear->setText(QStringLiteral("Hapus Pencarian"));
            clear->setToolTip(QStringLiteral("Hapus Pencarian"));
        }
        PaintedLook::FieldLook look;
        look.border = QColor(0xE3, 0xE3, 0xE8);
        look.focus = Theme::primary();
        look.focusWidth = 1;
        look.radius = 20;
        look.padding = 12;
        look.textPixelSize = 14;
        PaintedLook::field(m_search, look);
        auto* row = new QHBoxLayout;
        row->setContentsMargins(20, 12, 20, 2);
        row->addWidget(m_search);
        m_column->addLayout(row);
        connect(m_search, &QLineEdit::textChanged, m_controller, [this](const QString& text) {
            m_enterFor.reset();  // typed on after Enter: that Enter is for another text
            // While showCategory empties the field, this change must not start a search of its
            // own.
            if (!m_emptyingSearch) {
                m_controller->onSearch(text);
            }
        });
        connect(m_search, &QLineEdit::returnPressed, this,
                [this] { moveToRowsOf(m_search->text()); });
    }

    m_area = new QWidget;
    m_area->setObjectName(QStringLiteral("listArea"));
    auto* stack = new QStackedLayout(m_area);
    stack->setContentsMargins(0, 0, 0, 0);

    RowCardView* rows = nullptr;
    if (m_options.view) {
        // A custom view from the options takes the place of RowCardView. No RowCardDelegate is
        // then made, so action hit tests, hover cursors and actionRect are off.
        m_list = m_options.view(m_model);
    } else {
        rows = new RowCardView;
        m_list = rows;
    }
    m_list->setObjectName(QStringLiteral("rows"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setUniformItemSizes(false);
    m_list->setWordWrap(true);  // lays the rows out again when the width changes
    m_list->setMouseTracking(true);
    // Named as its screen once it shows in one, unless named otherwise.
    m_list->setAccessibleName(kUnnamedList);
    // The viewport paints no fill of its own, so this widget's background shows through.
    m_list->viewport()->setAutoFillBackground(false);
    PaintedLook::clear(m_list);
    PaintedLook::thin(m_list->verticalScrollBar(), 10, QColor(0, 0, 0, 70), 32,
                      QMargins(0, 2, 2, 2));
    // The selection model used below only exists once setModel has run.
    m_list->setModel(m_model);
    if (rows) {
        m_delegate = new RowCardDelegate(m_list, m_model);
        m_delegate->setBackground(kBackground);  // the rows stand on this widget's background
        rows->setRowDelegate(m_delegate);
    } else if (auto* grid = qobject_cast<CellGridView*>(m_list)) {
        grid->setBackground(kBackground);  // and so do the cells
    }
    m_list->verticalScrollBar()->setSingleStep(24);
    stack->addWidget(m_list);

    // The stack holds the rows, the empty text and the first-page spinner; updateEmpty picks which
    // one shows.
    m_empty = new QLabel(m_options.emptyText);
    m_empty->setObjectName(QStringLiteral("emptyText"));
    m_empty->setTextFormat(Qt::PlainText);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    PaintedLook::text(m_empty, Qt::black, 16);
    stack->addWidget(m_empty);

    m_firstSpinner = new QWidget;
    m_firstSpinner->setObjectName(QStringLiteral("firstPageSpinner"));
    auto* spinnerRow = new QHBoxLayout(m_firstSpinner);
    spinnerRow->addWidget(new Spinner(36, 4), 0, Qt::AlignCenter);
    stack->addWidget(m_firstSpinner);
    m_column->addWidget(m_area, 1);

    m_strip = new QWidget;
    m_strip->setObjectName(QStringLiteral("loadingStrip"));
    m_strip->setFixedHeight(kStripHeight);
    auto* stripRow = new QHBoxLayout(m_strip);
    stripRow->setContentsMargins(0, 0, 0, 0);
    stripRow->addWidget(new Spinner(32, 4), 0, Qt::AlignCenter);
    m_strip->hide();
    m_column->addWidget(m_strip);

    // The pull spinner and the "+" button are children of m_area outside its stacked layout, so
    // they float over any page and placeOverlays places them by hand.
    m_pull = new Spinner(32, 4, m_area);
    m_pull->setObjectName(QStringLiteral("pullSpinner"));
    m_pull->hide();

    if (m_options.onAdd) {
        m_add = new QToolButton(m_area);
        m_add->setObjectName(QStringLiteral("addButton"));
        const QString name =
            m_options.addName.isEmpty() ? QStringLiteral("Tambah") : m_options.addName;
        const QColor color = m_options.addColor.isValid() ? m_options.addColor : Theme::primary();
        m_add->setAccessibleName(name);
        m_add->setToolTip(name);
        m_add->setCursor(Qt::PointingHandCursor);
        m_add->setIcon(Icons::icon(m_options.addIcon.value_or(Icons::Icon::Plus), Qt::white, 28));
        m_add->setIconSize(QSize(28, 28));
        m_add->setFixedSize(56, 56);
        PaintedLook::filled(m_add, color, 28, 0, QSize(), color.darker(150));
        connect(m_add, &QToolButton::clicked, this, [this] { m_options.onAdd(); });
        Snackbar::keepClear(m_add);
        // The last row can scroll clear of the button.
        if (m_delegate) {
            // The button's height plus its 16-pixel margin: 56 + 16 = 72 pixels of room under the
            // last row.
            m_delegate->setBottomPadding(m_add->height() + 16);
        }
    }

    // Each wheel or drag pull restarts this 400 ms timer, and a pause that long resets the tally,
    // so scattered small nudges never add up to a refresh.
    m_pullReset = new QTimer(this);
    m_pullReset->setSingleShot(true);
    m_pullReset->setInterval(400);
    connect(m_pullReset, &QTimer::timeout, this, [this] { m_pulled = 0; });

    connect(m_controller, &PagedListController::loadingChanged, m_strip, &QWidget::setVisible);
    connect(m_controller, &PagedListController::refreshingChanged, this, [this](bool on) {
        m_pull->setVisible(on);
        placeOverlays();
    });
    // Both slots run on every first-page change, in connection order: the stack is updated before
    // a pending Enter is settled.
    connect(m_controller, &PagedListController::firstPageChanged, this,
            &PagedListView::updateEmpty);
    connect(m_controller, &PagedListController::firstPageChanged, this,
            &PagedListView::settleEnter);
    connect(m_model, &QAbstractItemModel::modelReset, this, &PagedListView::updateEmpty);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &PagedListView::updateEmpty);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &PagedListView::updateEmpty);
    // Sets the starting page of the stack before any reply arrives.
    updateEmpty();

    // Scrolls by the user, in every form, end in checkEnd once they have moved the list.
    connect(m_list->verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this] { QTimer::singleShot(0, this, &PagedListView::checkEnd); });
    // A row made current (by the keys, by Enter in the search) stands clear of
    // the "+" floating over the rows' right end, where its actions are.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { keepClearOfAdd(current); });
    // Four widgets are watched: the list for Show and keys, the viewport and the empty text for
    // the pointer, and the area for Show and Resize.
    m_list->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);
    m_empty->installEventFilter(this);
    m_area->installEventFilter(this);

    // The keyboard's taps: Enter or Space on the focused row, its actions by name.
    RowKeys::Tap tap;
    // When the options give no handler, the std::function stays empty.
    if (m_options.onTap) {
        tap = [this](int row) { m_options.onTap(row); };
    }
    RowKeys::Act act;
    if (m_options.onAction) {
        act = [this](int row, const QString& action) { m_options.onAction(row, action); };
    }
    RowKeys::attach(
        m_list, std::move(tap),
        [this](int row) {
            // The choose action comes first for a radio row, then the card's actions in order; a
            // row out of range has none.
            QStringList names;
            if (row < 0 || row >= m_model->rowCount()) {
                return names;
            }
            const RowCard card = m_model->card(row);
            if (card.radio) {
                names << RowAction::kChoose;
            }
            for (const RowAction& action : card.actions) {
                names << action.name;
            }
            return names;
        },
        std::move(act));

    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(f5, &QShortcut::activated, this, [this] {
        // Each view binds F5, but only the visible top entry refreshes, so lists under an overlay
        // or in hidden screens ignore it.
        if (isTopEntry()) {
            m_controller->refresh();
        }
    });
}

void PagedListView::insertAboveList(QWidget* widget) {
    // Goes directly above the list area, below the search row and anything inserted above it.
    m_column->insertWidget(m_column->indexOf(m_area), widget);
}

void PagedListView::insertAboveSearch(QWidget* widget) {
    // Each widget inserted here goes below the one inserted before it, and all stay above the
    // search row.
    m_column->insertWidget(m_aboveSearch++, widget);
}

void PagedListView::showCategory(std::optional<QString> category) {
    if (m_search) {
        m_emptyingSearch = true;
        m_search->clear();
        m_emptyingSearch = false;
    }
    m_controller->showCategory(std::move(category));
}

QRect PagedListView::actionRect(int row, const QString& action) const {
    // Without a RowCardDelegate there are no action rectangles, so an empty QRect is returned.
    return m_delegate ? m_delegate->actionRect(m_model->index(row, 0), action) : QRect();
}

void PagedListView::updateEmpty() {
    auto* stack = static_cast<QStackedLayout*>(m_area->layout());
    // Rows win over everything, so a failed page 1 leaves the older rows shown; the failure text
    // only replaces an empty list.
    if (m_model->rowCount() > 0) {
        stack->setCurrentWidget(m_list);
    } else if (m_controller->isFirstPending()) {
        stack->setCurrentWidget(m_firstSpinner);
    } else {
        m_empty->setText(m_controller->firstFailed() ? QStringLiteral("Gagal Menampilkan Data")
                                                     : m_options.emptyText);
        stack->setCurrentWidget(m_empty);
    }
    // The stack may now show another page, so the overlays are moved and raised above it again.
    placeOverlays();
}

void PagedListView::moveToRowsOf(const QString& text) {
    // The Enter is settled now if page 1 for this text is already in, or later through
    // firstPageChanged.
    m_enterFor = text;
    settleEnter();
}

void PagedListView::settleEnter() {
    if (!m_enterFor || !m_search || m_controller->isFirstPending()) {
        return;  // no Enter, or the newest reply is still on its way
    }
    // The Enter is used up whatever the outcome, so one Enter moves focus at most once.
    const QString text = *std::exchange(m_enterFor, std::nullopt);
    // Only rows of that very text count: a failed reply leaves older rows shown.
    if (text != m_search->text() || m_controller->firstFailed() ||
        m_controller->shownKeyword() != text) {
        return;
    }
    if (m_model->rowCount() > 0) {
        // Makes the first row current and focuses the list, so the arrow keys go on from there.
        m_list->setCurrentIndex(m_model->index(0, 0));
        m_list->setFocus(Qt::TabFocusReason);
    }
}

void PagedListView::placeOverlays() {
    // Centred horizontally, 16 pixels below the area's top.
    m_pull->move((m_area->width() - m_pull->width()) / 2, 16);
    m_pull->raise();
    if (m_add) {
        // Bottom-right corner, 16 pixels in from each edge.
        m_add->move(m_area->width() - m_add->width() - 16, m_area->height() - m_add->height() - 16);
        m_add->raise();
    }
}

bool PagedListView::isTopEntry() const {
    if (!isVisible()) {
        return false;
    }
    Navigator* nav = Navigator::of(this);
    // Counts as top when there is no navigator, when its entry is not on the stack, or when that
    // entry is the top.
    return !nav || !nav->contains(nav->entryOf(this)) || nav->top() == nav->entryOf(this);
}

void PagedListView::checkEnd() {
    const QScrollBar* bar = m_list->verticalScrollBar();
    // A list shorter than its viewport sits at value = maximum = 0, so a short first page also
    // asks for the next.
    if (m_model->rowCount() > 0 && bar->value() == bar->maximum()) {
        m_controller->scrolledToEnd();
    }
}

void PagedListView::movedByKeys() {
    // The last row current is the list's end, as a scroll there leaves it:
    // shown whole above the "+" (its room under the rows) and the next page asked for.
    const QModelIndex current = m_list->currentIndex();
    // Only the last row forces a scroll to the maximum; other rows are only checked.
    if (current.isValid() && current.row() == m_model->rowCount() - 1) {
        QScrollBar* bar = m_list->verticalScrollBar();
        bar->setValue(bar->maximum());
    }
    checkEnd();
}

void PagedListView::keepClearOfAdd(const QModelIndex& row) {
    if (!m_add || !m_add->isVisible() || !row.isValid()) {
        return;
    }
    const QRect rect = m_list->visualRect(row);
    // The button's top is mapped from m_area into viewport coordinates so it can be compared with
    // visualRect.
    const int buttonTop = m_list->viewport()->mapFrom(m_area, m_add->geometry().topLeft()).y();
    // Rows wholly above the button, or below the viewport, need no scroll.
    if (rect.isEmpty() || rect.bottom() < buttonTop || rect.top() >= m_list->viewport()->height()) {
        return;
    }
    // Up until its end is above the button, never past its own top.
    const int by = std::min(rect.bottom() + 1 - buttonTop, std::max(0, rect.top()));
    QScrollBar* bar = m_list->verticalScrollBar();
    bar->setValue(bar->value() + by);
}

void PagedListView::pull(int amount, int threshold) {
    m_pulled += amount;
    m_pullReset->start();
    // Reaching the threshold resets the tally, so one long pull refreshes only once.
    if (m_pulled >= threshold) {
        m_pulled = 0;
        m_controller->refresh();
    }
}

void PagedListView::click(const QPoint& viewportPos) {
    const QModelIndex index = m_list->indexAt(viewportPos);
    if (!index.isValid()) {
        return;
    }
    // An action under the pointer wins over the row tap; without an onAction handler, a click on
    // an action does nothing.
    const QString action = m_delegate ? m_delegate->actionAt(index, viewportPos) : QString();
    if (!action.isEmpty()) {
        if (m_options.onAction) {
            m_options.onAction(index.row(), action);
        }
    } else if (m_options.onTap) {
        m_options.onTap(index.row());
    }
}

bool PagedListView::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == m_area || watched == m_list) && event->type() == QEvent::Show) {
        nameAfterScreen(m_list);  // now in its screen
    }
    if (watched == m_area && event->type() == QEvent::Resize) {
        placeOverlays();
        // The loading strip or a smaller window took room from the rows.
        if (m_list->hasFocus()) {
            keepClearOfAdd(m_list->currentIndex());
        }
        return false;
    }
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        // Keys that move through the rows may reach the end; others (F5 refreshes)
        // must not ask for a next page of the rows about to be replaced.
        switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Down:
            case Qt::Key_Right:
            case Qt::Key_PageDown:
            case Qt::Key_End:
                // Deferred so the view first moves the current row; returning false lets the key
                // through.
                QTimer::singleShot(0, this, &PagedListView::movedByKeys);
                break;
            default:
                break;
        }
        return false;
    }
    // Only the viewport and the empty text are handled below; the empty text takes pulls too, so
    // an empty list can still be refreshed.
    const bool onRows = watched == m_list->viewport();
    if (!onRows && watched != m_empty) {
        return QWidget::eventFilter(watched, event);
    }
    QScrollBar* bar = m_list->verticalScrollBar();
    switch (event->type()) {
        case QEvent::Wheel: {
            const auto* wheel = static_cast<QWheelEvent*>(event);
            // A pixel delta is used when the device reports one, and an angle delta otherwise.
            const bool pixels = !wheel->pixelDelta().isNull();
            const int dy = pixels ? wheel->pixelDelta().y() : wheel->angleDelta().y();
            // The empty text has no scroll bar and always counts as at the top.
            const bool atTop = !onRows || bar->value() == bar->minimum();
            if (dy > 0 && atTop) {
                pull(dy, pixels ? kPixelWheelPull : kWheelPull);
            } else if (dy < 0 && onRows) {
                QTimer::singleShot(0, this, &PagedListView::checkEnd);
            }
            // Returns false so the wheel still scrolls the list itself.
            return false;
        }
        case QEvent::MouseButtonPress: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // Other buttons are swallowed and never reach the view.
            if (mouse->button() != Qt::LeftButton) {
                return true;
            }
            m_pressed = true;
            m_dragging = false;
            m_pressPos = mouse->position().toPoint();
            m_pressValue = bar->value();
            // Presses are consumed, so the view's own click, selection and drag handling never
            // run; taps come only from the release below.
            return true;
        }
        case QEvent::MouseMove: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint pos = mouse->position().toPoint();
            if (!m_pressed) {
                // Without a button held, the cursor shows a hand over actions and an arrow
                // elsewhere.
                if (onRows && m_delegate) {
                    const QString action = m_delegate->actionAt(m_list->indexAt(pos), pos);
                    m_list->viewport()->setCursor(action.isEmpty() ? Qt::ArrowCursor
                                                                   : Qt::PointingHandCursor);
                }
                return false;
            }
            const int dy = pos.y() - m_pressPos.y();
            // Movement shorter than the platform's drag distance keeps this a press, so a slightly
            // shaky tap stays a tap.
            if (!m_dragging &&
                (pos - m_pressPos).manhattanLength() < QApplication::startDragDistance()) {
                return true;
            }
            m_dragging = true;
            if (onRows) {
                // The rows follow the pointer, as under a finger.
                bar->setValue(m_pressValue - dy);
                // Dragging up to the bottom asks for the next page at once.
                if (dy < 0 && bar->value() == bar->maximum()) {
                    checkEnd();
                }
            }
            return true;
        }
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton || !m_pressed) {
                return true;
            }
            m_pressed = false;
            const QPoint pos = mouse->position().toPoint();
            if (!m_dragging) {
                if (onRows) {
                    click(pos);
                }
                return true;
            }
            m_dragging = false;
            // Pulled down past the top by enough: refresh.
            const int overPull = (pos.y() - m_pressPos.y()) - (onRows ? m_pressValue : 0);
            if (overPull >= kDragPull) {
                m_controller->refresh();
            }
            return true;
        }
        // The second press of a double click comes as this event, so no press is recorded and its
        // release is ignored: a double click taps once.
        case QEvent::MouseButtonDblClick:
            return true;
        case QEvent::ToolTip: {
            if (!onRows || !m_delegate) {
                return false;
            }
            const auto* help = static_cast<QHelpEvent*>(event);
            // The tooltip names the action under the pointer and is hidden elsewhere on the rows.
            const QString action = m_delegate->actionAt(m_list->indexAt(help->pos()), help->pos());
            if (action.isEmpty()) {
                QToolTip::hideText();
            } else {
                QToolTip::showText(help->globalPos(), action, m_list->viewport());
            }
            return true;
        }
        default:
            break;
    }
    // Every other event goes to the base filter, which lets it through.
    return QWidget::eventFilter(watched, event);
}
