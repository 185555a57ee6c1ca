/*
 * Sets up a list screen's title bar: an export button always, and a calendar with a due-count
 * badge only when a Count function is given. setList installs the paged list and asks once for the
 * due count. confirmDelete asks first and stores the confirmed id. deleteRecord then runs the
 * write through RecordWrite, which reopens this screen by its registered name on success.
 */
#include "pages/record_list_page.h"

#include <QPointer>
#include <QToolButton>

#include "apiservice/session_store.h"
#include "pages/list_export.h"
#include "pages/record_write.h"
#include "widgets/app_bar.h"
#include "widgets/count_badge.h"
#include "widgets/navigator.h"
#include "widgets/page_registry.h"
#include "widgets/paged_list.h"

RecordListPage::RecordListPage(const QString& title, QString kind, Count count, QString dueScreen,
                               QWidget* parent)
    : Scaffold(title, Menu::DrawerAndPanel, parent),
      m_kind(std::move(kind)),
      m_idToko(SessionStore::instance().cachedValue(Keys::idToko).value_or(QString())),
      m_count(std::move(count)) {
    if (m_count) {
        m_due = AppBar::badgedIconButton(Icons::Icon::Calendar, QStringLiteral("Jatuh Tempo"),
                                         &m_dueBadge);
        appBar()->addAction(m_due);
        connect(m_due, &QToolButton::clicked, this,
                [this, dueScreen] { Navigator::of(this)->push(Pages::create(dueScreen)); });
    }
    m_export = ListExport::button();
    appBar()->addAction(m_export);
    connect(m_export, &QToolButton::clicked, this,
            [this] { ListExport::start(this, m_kind, m_idToko); });
}

void RecordListPage::setList(PagedListView* list) {
    m_list = list;
    setContent(list);
    if (m_count) {
        getDueCount();
    }
}

QCoro::Task<void> RecordListPage::getDueCount() {
    QPointer<RecordListPage> self(this);
    auto counting = m_count(m_repository);
    const Result<QString> count = co_await std::move(counting);
    // The page may have closed while the count was awaited, and the badge would then be a dead
    // widget.
    if (!self) {
        co_return;
    }
    // A refusal or an error text is no count: the circle stays empty.
    self->m_dueBadge->setCount(count.ok() ? *count : QString());
}

void RecordListPage::confirmDelete(const QString& id, Delete write) {
    RecordWrite::confirmDelete(
        this, [self = QPointer<RecordListPage>(this), id, write = std::move(write)] {
            if (self) {
                // Stored on the page so that deleteRecord's lambda captures the confirmed id by
                // value before the write starts.
                self->m_idDelete = id;
                self->deleteRecord(write);
            }
        });
}

void RecordListPage::deleteRecord(Delete write) {
    RecordWrite::run<WriteResult>(
        this,
        [repository = m_repository, id = m_idDelete, write = std::move(write)]() mutable {
            return write(repository, id);
        },
        RecordWrite::kDelete, Pages::nameOf(this));
}
