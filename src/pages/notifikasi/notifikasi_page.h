#pragma once

#include <qcoro/qcorotask.h>

#include "apiservice/repository.h"
#include "models/notifikasi_model.h"
#include "widgets/row_card.h"
#include "widgets/scaffold.h"

class PagedListView;

// The notifications the backend keeps for the store, searchable and paged.
// Opening it tells the backend the store has read them.
class NotifikasiPage : public Scaffold {
    Q_OBJECT
public:
    explicit NotifikasiPage(QWidget* parent = nullptr);

    PagedListView* list() const { return m_list; }
    bool noticeAnswered() const { return m_noticeAnswered; }  // the read notice's reply is in

    static inline const QString kCopyOrderId = QStringLiteral("Copy Order ID");
    // A notification's row: date, title, text, its order id and transfer
    // reference as badges, and the copy of the order id.
    static RowCard card(const ResultNotifikasiModel& row);

private:
    QCoro::Task<void> updateNotifikasi();
    void copyOrderId(const QString& orderId);

    Repository m_repository;
    PagedListView* m_list = nullptr;
    bool m_noticeAnswered = false;
};
