#pragma once

#include <qcoro/qcorotask.h>

#include "apiservice/repository.h"
#include "pages/diskon/diskonpajak_side.h"
#include "widgets/scaffold.h"

class PagedListView;
class QLabel;

// The discounts or the taxes of the store: search and paging, the active one
// named in the header line, a radio button at the start of each row that makes
// its row the active one, an edit and a delete button, and "+" for a new one.
// No radio shows as chosen on opening, whichever is active: the header names it.
class DiskonPajakList : public Scaffold {
    Q_OBJECT
public:
    explicit DiskonPajakList(const DiskonPajak::Side& side, QWidget* parent = nullptr);

    const DiskonPajak::Side& side() const { return m_side; }
    PagedListView* list() const { return m_list; }
    QLabel* header() const { return m_header; }
    // The radio group's value: the row made active or being deleted.
    QString chosenId() const { return m_chosenId; }
    QString activeName() const { return m_activeName; }

private:
    QCoro::Task<void> getAktif();
    void activate(const QString& id);
    void choose(const QString& id);
    void remove();
    void showHeader();

    const DiskonPajak::Side& m_side;
    Repository m_repository;
    PagedListView* m_list = nullptr;
    QLabel* m_header = nullptr;
    QString m_chosenId;
    QString m_activeName = QStringLiteral("-");
};
