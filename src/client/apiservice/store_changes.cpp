#include "apiservice/store_changes.h"

StoreChanges& StoreChanges::instance() {
    static StoreChanges* changes = new StoreChanges;  // lives for the process
    return *changes;
}

void StoreChanges::notify(What what) {
    Q_EMIT changed(what);
}

QCoro::Task<WriteResult> StoreChanges::noted(QCoro::Task<WriteResult> write, What what) {
    const WriteResult result = co_await std::move(write);
    // A lost answer may have been a change made: reading again costs a request.
    if (result.ok() || result.isUnanswered()) {
        instance().notify(what);
    }
    co_return result;
}
