#include "apiservice/store_changes.h"

#include "apiservice/write_outcome.h"

StoreChanges& StoreChanges::instance() {
    static StoreChanges* changes = new StoreChanges;  // lives for the process
    return *changes;
}

void StoreChanges::notify(What what) {
    Q_EMIT changed(what);
}

QCoro::Task<WriteResult> StoreChanges::noted(QCoro::Task<WriteResult> write, What what) {
    const WriteResult result = co_await std::move(write);
    // An open answer may have been a change made: reading again costs a request.
    if (WriteOutcome::of(result) != Stored::No) {
        instance().notify(what);
    }
    co_return result;
}
