#pragma once

#include <qcoro/qcorotask.h>
#include <QObject>

#include "apiservice/result.h"

// What the server holds of the store changed through this client: its profile
// was saved, or its notifications or support messages were marked read. A
// screen made once and kept (the side panel beside a screen) shows the store's
// name and unread counts; it hears of a change here and reads that part again,
// rather than reading everything on each show.
class StoreChanges : public QObject {
    Q_OBJECT
public:
    enum class What { Profile, Notifications, Messages };
    Q_ENUM(What)

    static StoreChanges& instance();
    void notify(What what);
    // Awaits the write, then tells of the change unless the write surely
    // changed nothing (refused, or never reached the server).
    static QCoro::Task<WriteResult> noted(QCoro::Task<WriteResult> write, What what);

Q_SIGNALS:
    void changed(StoreChanges::What what);

private:
    StoreChanges() = default;
};
