#pragma once

#include <qcoro/qcorotask.h>
#include <QString>
#include <functional>

#include "apiservice/repository.h"
#include "widgets/scaffold.h"

class BadgedIcon;
class PagedListView;
class QToolButton;

// What the lists of customers, suppliers, payables and store credit share
// around their paged list: the title bar's export button and, on the lists of
// dated records, the calendar whose badge counts the records due and which
// opens their due list; and the delete of a row, which ends on a fresh list.
class RecordListPage : public Scaffold {
    Q_OBJECT
public:
    PagedListView* list() const { return m_list; }
    QToolButton* exportButton() const { return m_export; }
    QToolButton* dueButton() const { return m_due; }  // null without due records
    BadgedIcon* dueBadge() const { return m_dueBadge; }
    QString idDelete() const { return m_idDelete; }

protected:
    using Count = std::function<QCoro::Task<Result<QString>>(Repository&)>;
    using Delete = std::function<QCoro::Task<WriteResult>(Repository&, QString id)>;

    // `kind` names the export ("pelanggan"); `count` and `dueScreen`, when
    // given, the due count and the screen the calendar opens.
    RecordListPage(const QString& title, QString kind, Count count = {}, QString dueScreen = {},
                   QWidget* parent = nullptr);

    // The list, with page 1 asked for; then the due count is asked for once.
    void setList(PagedListView* list);
    // Asks first, then deletes the record `id` and shows this list afresh.
    void confirmDelete(const QString& id, Delete write);

    Repository m_repository;

private:
    QCoro::Task<void> getDueCount();
    void deleteRecord(Delete write);

    QString m_kind;
    QString m_idToko;  // for the export address only
    Count m_count;
    PagedListView* m_list = nullptr;
    QToolButton* m_export = nullptr;
    QToolButton* m_due = nullptr;
    BadgedIcon* m_dueBadge = nullptr;
    QString m_idDelete;  // the record whose delete was confirmed
};
