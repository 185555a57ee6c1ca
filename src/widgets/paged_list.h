#pragma once
// The paged list: the one mechanism behind every list screen of the program.
//
// WHAT EVERY LIST DOES
//  - Opening loads page 1 of the plain list. While a page 1 is on its way and
//    no rows show, a spinner stands in their place; a page 1 that fails leaves
//    "Gagal Menampilkan Data" there; a page 1 without rows, the empty text.
//  - Every change of the search text (each keystroke, paste or deletion; no delay)
//    loads page 1 at once: of the plain list when the text is "", else of the
//    search with the whole text as keyword. Enter in the field waits for the
//    rows of that text, then moves the focus to the first row.
//  - From the keyboard, Enter or Space taps the focused row and the Menu key
//    lists the row's actions by name (RowKeys, row_keys.h). The current row is
//    never left under the floating "+": the list scrolls it up into the room
//    the button keeps under the last row.
//  - A scroll by the user that ends exactly at the end of the list (wheel, drag,
//    scroll bar, keys; also on a list too short to scroll), or the last row made
//    current by the keys (Down, PageDown, End), loads the next page
//    when no next page is loading and `page` is below `maxpage`: a strip with a
//    spinner shows, the load waits 2 seconds, then asks for `page` + 1 of the
//    list shown (after a pull, of the search the field still holds) and
//    appends its rows. `page` then takes the reply's page;
//    `maxpage` comes only from page-1 replies.
//  - A list with categories (the cashier's grid) has a third mode: a chosen
//    category (showCategory; nullopt goes back to the plain list) empties the
//    search field and loads page 1 of that category. While it stays chosen, an
//    emptied search field shows the category again, not the plain list.
//  - Pulling down at the top (a drag, or the wheel turned further up at the
//    top) or F5 waits 1 second with a spinner, reloads page 1 of the chosen
//    category or the plain list whatever the search field holds (its text and
//    the keyword stay, so the next pages still come from the search) and at
//    once shows the green "Halaman Disegarkan".
//  - A load that fails shows the red "Gagal Menampilkan Data"; the rows stay.
//    A failed next page also ends the loading, so the list can page again. A
//    next page whose `current_page` is not the page asked for (a backend that
//    repeats page 1) is a failed one: its rows would repeat rows shown.
//  - Replies may overlap (fast typing, a refresh while a next page loads): only
//    the reply to the newest page-1 request is applied, and a next page is
//    appended only to the rows it was asked to continue: a page 1 that
//    replaces them drops a next page still on its way and ends its loading.
//  - Rows are painted (RowCardDelegate), never built as widgets: a list of
//    100,000 rows scrolls as smoothly as one of ten.
//  - Each page's rows, their texts and the view's measures of them are held in
//    blocks of their own (PageRows, BlockArray, PageMemory): rows let go (the
//    list closed, page 1 replacing them) go back as whole blocks on the
//    releasing thread, so a long list closes as a short one does.
// The waits go through Delay, so tests shorten them.
//
// A LIST SCREEN names its endpoints, its row look and its actions:
//
//   AkunkasirPage::AkunkasirPage() : Scaffold("Akun Kasir", Scaffold::Menu::DrawerAndPanel) {
//       PagedList<AkunkasirModel> list;
//       list.list = [this](int page) { return m_repository.getlistAkunkasir(page); };
//       list.search = [this](int page, QString keyword) {
//           return m_repository.getlistAkunkasirsearch(page, keyword);
//       };
//       list.searchHint = "Cari Kasir";
//       list.emptyText = "Akun Kasir Kosong";
//       list.card = [](const ResultAkunkasirModel& row) {
//           RowCard card;
//           card.lines = {{row.nama.value_or(""), RowCard::Style::Title}, ...};
//           card.actions = {RowAction::edit(), RowAction::remove()};
//           return card;
//       };
//       list.onAction = [this](const ResultAkunkasirModel& row, const QString& action) {...};
//       list.onAdd = [this] { Navigator::of(this)->push(Pages::create("AkunkasiraddPage")); };
//       setContent(list.build());  // page 1 is on its way
//   }
//
// The page record (PageRecord in models/page_record.h) gives the rows, `page`
// and `maxpage`; the Repository operations yield Result<PageRecord>. Without
// `search` the list has no search field. A list with something above its rows
// (a chosen discount) adds it with PagedListView::insertAboveList; a list that
// refreshes more than its rows listens to PagedListController::refreshed.
// A look beyond RowCard (a photo in the circle) is a change of RowCardDelegate;
// another layout (a grid of cells) is a view of its own with its own delegate
// (PagedList::view), never a widget per row. Widgets above the search field
// (a heading) come with PagedListView::insertAboveSearch.

#include <qcoro/qcorotask.h>
#include <QAbstractListModel>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "apiservice/result.h"
#include "platform/page_memory.h"
#include "widgets/page_rows.h"
#include "widgets/row_card_delegate.h"
#include "widgets/spinner.h"

class QLabel;
class QLineEdit;
class QListView;
class QTimer;
class QToolButton;
class QVBoxLayout;

// ---- The rows ----

// The rows of a list for Qt's views. Rows are only ever replaced as a whole
// (page 1) or appended (a next page).
class PagedListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    // The look of a row.
    virtual RowCard card(int row) const = 0;
    // The row's outline for an estimated height, when the list gives one.
    virtual bool outline(int row, RowCardOutline& outline) const {
        Q_UNUSED(row);
        Q_UNUSED(outline);
        return false;
    }

    // Qt::DisplayRole and Qt::AccessibleTextRole: the row's texts, one per line.
    // A row with a radio button (RowCard::radio) is checkable: Qt::CheckStateRole
    // tells whether it is the chosen one, Qt::AccessibleTextRole gives the
    // button's name and Qt::AccessibleDescriptionRole the texts.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The chosen row changed: every row's radio is painted anew, nothing is
    // laid out again.
    void choiceChanged();
    // Changes of these roles alone leave every row's height as it was.
    static bool onlyChoiceChanged(const QList<int>& roles);
};

template <typename Row>
class PagedRowsModel final : public PagedListModel {
public:
    using Card = std::function<RowCard(const Row&)>;
    using Outline = std::function<void(const Row&, RowCardOutline&)>;

    explicit PagedRowsModel(Card card, Outline outline = {}, QObject* parent = nullptr)
        : PagedListModel(parent), m_card(std::move(card)), m_outline(std::move(outline)) {}
    // The rows go with their blocks on the releasing thread (PageMemory).
    ~PagedRowsModel() override { PageMemory::release(std::move(m_pages)); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : m_count;
    }
    RowCard card(int row) const override { return m_card(at(row)); }
    bool outline(int row, RowCardOutline& outline) const override {
        if (!m_outline) {
            return false;
        }
        m_outline(at(row), outline);
        return true;
    }

    const Row& at(int row) const {
        const size_t page = m_pages.size() == 1 ? 0 : pageOf(row);
        return m_pages[page][row - m_starts[page]];
    }
    // Every row in order, in one list.
    QList<Row> rows() const {
        QList<Row> all;
        all.reserve(m_count);
        for (const PageRows<Row>& page : m_pages) {
            for (const Row& row : page) {
                all.append(row);
            }
        }
        return all;
    }

    void replace(QList<Row> rows) {
        beginResetModel();
        PageMemory::release(std::exchange(m_pages, {}));
        m_starts.clear();
        m_count = 0;
        add(std::move(rows));
        endResetModel();
    }
    // Rows held nowhere else are moved in, not copied.
    void append(QList<Row> rows) {
        if (rows.isEmpty()) {
            return;
        }
        beginInsertRows(QModelIndex(), m_count, m_count + int(rows.size()) - 1);
        add(std::move(rows));
        endInsertRows();
    }

private:
    // Each page's rows stay in the block they came into: a page appended moves
    // no row already shown, a long list never grows one block of memory (copying
    // every row, touching fresh pages) as a next page comes, and a closed list
    // hands back whole blocks.
    void add(QList<Row> rows) {
        if (rows.isEmpty()) {
            return;
        }
        m_starts.push_back(m_count);
        m_count += int(rows.size());
        m_pages.emplace_back(std::move(rows));
    }
    size_t pageOf(int row) const {
        return size_t(std::upper_bound(m_starts.begin(), m_starts.end(), row) - m_starts.begin()) -
               1;
    }

    std::vector<PageRows<Row>> m_pages;
    std::vector<int> m_starts;  // the first row of each page
    int m_count = 0;
    Card m_card;
    Outline m_outline;
};

// ---- The rules ----

// A page as the rules see it: its numbers, and how to put its rows into the
// model (replacing them, or appended).
struct FetchedPage {
    int page = 0;
    int maxpage = 0;  // PageRecord::kNoLastPage: the server did not count its pages
    int rows = 0;     // how many rows the page holds
    std::function<void(bool append)> put;
};

// Which list rows come from: the search when `keyword` is not empty, else the
// category when one is chosen, else the plain list.
struct ListQuery {
    QString keyword;
    std::optional<QString> category;

    bool isPlain() const { return keyword.isEmpty() && !category; }
    friend bool operator==(const ListQuery&, const ListQuery&) = default;
};

// Page, maxpage, the loading flag, the search text and the waits of one list.
class PagedListController : public QObject {
    Q_OBJECT
public:
    // Page `page` of the list the query names; nullopt when the result is not a
    // page ("gagal", an error text, unreadable rows).
    using Fetch = std::function<QCoro::Task<std::optional<FetchedPage>>(int page, ListQuery query)>;

    // Snackbars show in the window of `context`.
    PagedListController(Fetch fetch, QWidget* context, QObject* parent = nullptr);

    int page() const { return m_page; }
    int maxpage() const { return m_maxpage; }
    // Whether scrolling to the end reads another page: below `maxpage`, or,
    // where the server gave none, until a page came back short or empty.
    bool hasNextPage() const;
    bool isLoading() const { return m_loading; }        // a next page is on its way
    bool isRefreshing() const { return m_refreshing; }  // the 1-second pull wait
    // A page-1 request is on its way, and whether the newest one that answered failed.
    bool isFirstPending() const { return m_firstRequest != m_firstAnswered; }
    bool firstFailed() const { return m_firstFailed; }
    QString keyword() const { return m_keyword; }                   // the search text
    std::optional<QString> category() const { return m_category; }  // the chosen one
    QString shownKeyword() const { return m_shown.keyword; }        // "" unless a search shows
    ListQuery shown() const { return m_shown; }                     // the list whose rows show
    // Replies taken so far, applied or dropped (stale, failed): after it grows, a
    // late reply has had its chance to change the list.
    int repliesHandled() const { return m_repliesHandled; }

    void open();                         // page 1 of the plain list
    void onSearch(const QString& text);  // the search text changed
    // A category chosen (nullopt: all rows again): the search text is dropped
    // (the view empties its field) and page 1 of that list loads.
    void showCategory(std::optional<QString> category);
    void refresh();        // pulled down, or F5
    void scrolledToEnd();  // a user scroll ended at the end

Q_SIGNALS:
    void loadingChanged(bool loading);
    void refreshingChanged(bool refreshing);
    void firstPageChanged();  // isFirstPending() or firstFailed() changed
    void pageApplied();       // page 1 replaced the rows, or a next page was appended
    void firstPageApplied(const ListQuery& query);  // page 1 of this list replaced the rows
    void refreshed();                               // the refresh's page 1 has been asked for
    void replyHandled();                            // repliesHandled() grew

private:
    QCoro::Task<void> getFirst(ListQuery query);
    // Page 1 of `query`; once it shows, the next pages come from `nextFrom`.
    QCoro::Task<void> getFirst(ListQuery query, ListQuery nextFrom);
    ListQuery current() const { return {m_keyword, m_category}; }
    QCoro::Task<void> loadNext();
    QCoro::Task<void> waitThenRefresh();
    void setLoading(bool loading);
    void setRefreshing(bool refreshing);
    void showFailure();
    void noteReply();

    Fetch m_fetch;
    QPointer<QWidget> m_context;
    int m_page = 1;
    int m_maxpage = 0;
    // Without a last page: the rows of page 1, and whether a page came back
    // shorter than it or empty (the list's end).
    int m_firstRows = 0;
    bool m_ended = false;
    bool m_loading = false;
    bool m_refreshing = false;
    QString m_keyword;
    std::optional<QString> m_category;
    ListQuery m_shown;
    ListQuery m_nextFrom;         // m_shown, but the held search after a pull
    quint64 m_firstRequest = 0;   // the newest page-1 request
    quint64 m_firstAnswered = 0;  // the newest page-1 request that answered
    bool m_firstFailed = false;
    quint64 m_nextRequest = 0;  // the next-page load that may still apply
    int m_repliesHandled = 0;
};

// ---- The screen part ----

// The search field, the rows (or the empty text), the loading strip, the pull
// spinner and the floating add button of a list.
class PagedListView : public QWidget {
    Q_OBJECT
public:
    struct Options {
        bool searchable = true;
        QString searchHint;
        QString emptyText;
        std::function<void(int row, const QString& action)> onAction;
        std::function<void(int row)> onTap;
        std::function<void()> onAdd;  // the floating button, when set
        // Its look: the "+" on pink unless another icon, colour or name is given
        // (a list whose button starts something other than adding a record).
        std::optional<Icons::Icon> addIcon;
        QColor addColor;
        QString addName;
        // The rows in another view than the column of row cards, made for the
        // model, with its own delegate; none: the row cards.
        std::function<QListView*(PagedListModel* model)> view;
    };

    // Takes `model`; starts nothing until open().
    PagedListView(PagedListModel* model, PagedListController::Fetch fetch, Options options,
                  QWidget* parent = nullptr);

    PagedListModel* model() const { return m_model; }
    PagedListController* controller() const { return m_controller; }
    QLineEdit* searchField() const { return m_search; }  // null without search
    QListView* listView() const { return m_list; }
    QLabel* emptyLabel() const { return m_empty; }  // the empty text, or the failure
    QWidget* firstPageSpinner() const { return m_firstSpinner; }
    QWidget* loadingStrip() const { return m_strip; }
    QWidget* pullSpinner() const { return m_pull; }
    QToolButton* addButton() const { return m_add; }          // null without onAdd
    RowCardDelegate* delegate() const { return m_delegate; }  // null with a view of its own

    // A widget between the search field and the rows.
    void insertAboveList(QWidget* widget);
    // A widget above the search field (under those inserted before it).
    void insertAboveSearch(QWidget* widget);
    // A category chosen (nullopt: the plain list): the search field empties and
    // the category's page 1 loads (PagedListController::showCategory).
    void showCategory(std::optional<QString> category);
    // Where an action of a row stands, in the list's viewport; empty if nowhere.
    QRect actionRect(int row, const QString& action) const;
    // What Enter in the search field does: once the rows of `text` show, the
    // focus goes to the first of them; typing meanwhile cancels it.
    void moveToRowsOf(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateEmpty();
    // Acts on an Enter in the search field once its text's rows are shown.
    void settleEnter();
    void placeOverlays();
    void checkEnd();
    // After a key that moves toward the end (Down, PageDown, End).
    void movedByKeys();
    // Scrolls `row` up from under the floating "+", when it stands there.
    void keepClearOfAdd(const QModelIndex& row);
    void pull(int amount, int threshold);
    void click(const QPoint& viewportPos);
    bool isTopEntry() const;

    PagedListModel* m_model;
    PagedListController* m_controller;
    Options m_options;
    QVBoxLayout* m_column = nullptr;
    int m_aboveSearch = 0;
    bool m_emptyingSearch = false;      // the field emptied for a category: no search of its own
    std::optional<QString> m_enterFor;  // the search text Enter was pressed on, until acted on
    QLineEdit* m_search = nullptr;
    QWidget* m_area = nullptr;
    QListView* m_list = nullptr;
    QLabel* m_empty = nullptr;
    QWidget* m_firstSpinner = nullptr;
    QWidget* m_strip = nullptr;
    Spinner* m_pull = nullptr;
    QToolButton* m_add = nullptr;
    RowCardDelegate* m_delegate = nullptr;
    QTimer* m_pullReset = nullptr;

    // A drag in progress on the rows or the empty text.
    QPoint m_pressPos;
    int m_pressValue = 0;
    bool m_pressed = false;
    bool m_dragging = false;
    int m_pulled = 0;
};

// ---- The configuration of one list ----

namespace PagedListDetail {

template <typename PageRecord>
QCoro::Task<std::optional<FetchedPage>> fetched(
    QCoro::Task<Result<PageRecord>> task,
    QPointer<PagedRowsModel<typename PageRecord::Row>> model) {
    const Result<PageRecord> result = co_await std::move(task);
    if (!result.ok()) {
        co_return std::nullopt;
    }
    FetchedPage page;
    page.page = result->page;
    page.maxpage = result->maxpage;
    page.rows = int(result->rows().size());
    // Once this coroutine is done, the lambda holds the only reference to the
    // rows: they are moved into the model (a page is put once).
    page.put = [rows = result->rows(), model](bool append) mutable {
        if (!model) {
            return;
        }
        if (append) {
            model->append(std::move(rows));
        } else {
            model->replace(std::move(rows));
        }
    };
    co_return page;
}

}  // namespace PagedListDetail

template <typename PageRecord>
struct PagedList {
    using Row = typename PageRecord::Row;
    using Page = QCoro::Task<Result<PageRecord>>;

    std::function<Page(int page)> list;                        // required
    std::function<Page(int page, QString keyword)> search;     // none: no search field
    std::function<Page(int page, QString category)> category;  // for showCategory
    QString searchHint;
    QString emptyText;
    std::function<RowCard(const Row& row)> card;  // required
    // Optional: the card's outline (RowCardOutline), for the estimated heights
    // of rows not yet near the view; without it they build their card.
    std::function<void(const Row& row, RowCardOutline& outline)> outline;
    std::function<void(const Row& row, const QString& action)> onAction;
    std::function<void(const Row& row)> onTap;  // none: a tap on a row does nothing
    std::function<void()> onAdd;                // none: no add button
    std::optional<Icons::Icon> addIcon;         // the add button's look (Options)
    QColor addColor;
    QString addName;
    // Another look than the column of row cards: a view of the rows with a
    // delegate of its own (a grid). The card still gives the rows' texts to
    // accessibility.
    std::function<QListView*(PagedRowsModel<Row>* rows)> view;

    // The list, with page 1 of the plain list already asked for.
    PagedListView* build(QWidget* parent = nullptr) const {
        auto* model = new PagedRowsModel<Row>(card, outline);
        const QPointer<PagedRowsModel<Row>> rows(model);
        PagedListController::Fetch fetch = [list = list, search = search, category = category,
                                            rows](int page, ListQuery query) {
            if (!query.keyword.isEmpty() && search) {
                return PagedListDetail::fetched<PageRecord>(search(page, query.keyword), rows);
            }
            if (query.category && category) {
                return PagedListDetail::fetched<PageRecord>(category(page, *query.category), rows);
            }
            return PagedListDetail::fetched<PageRecord>(list(page), rows);
        };
        PagedListView::Options options;
        options.searchable = bool(search);
        options.searchHint = searchHint;
        options.emptyText = emptyText;
        if (onAction) {
            options.onAction = [rows, onAction = onAction](int row, const QString& action) {
                if (rows && row >= 0 && row < rows->rowCount()) {
                    const Row copy = rows->at(row);  // the handler may replace the rows
                    onAction(copy, action);
                }
            };
        }
        if (onTap) {
            options.onTap = [rows, onTap = onTap](int row) {
                if (rows && row >= 0 && row < rows->rowCount()) {
                    const Row copy = rows->at(row);
                    onTap(copy);
                }
            };
        }
        options.onAdd = onAdd;
        options.addIcon = addIcon;
        options.addColor = addColor;
        options.addName = addName;
        if (view) {
            options.view = [make = view, model](PagedListModel*) { return make(model); };
        }
        auto* shown = new PagedListView(model, std::move(fetch), std::move(options), parent);
        shown->controller()->open();
        return shown;
    }
};
