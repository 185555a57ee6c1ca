/*
 * Joins a store id with time fields into a transfer reference, and serves the current time from
 * one function-local static clock that setClock replaces for every later call to now().
 */
#include "pages/isisaldoppob/berita_transfer.h"

namespace BeritaTransfer {

namespace {
std::function<QDateTime()>& clock() {
    static std::function<QDateTime()> c;
    return c;
}
}  // namespace

QString compose(const QString& idToko, const QDateTime& at) {
    return idToko + QString::number(at.time().second()) + QString::number(at.date().day()) +
           QString::number(at.date().month()) + QString::number(at.date().year());
}

QDateTime now() {
    return clock() ? clock()() : QDateTime::currentDateTime();
}

void setClock(std::function<QDateTime()> c) {
    clock() = std::move(c);
}

}  // namespace BeritaTransfer
