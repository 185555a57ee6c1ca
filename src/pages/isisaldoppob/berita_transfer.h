#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

// The transfer reference the owner writes in a bank transfer: the store id,
// then the second, day, month and year of the local time, each in plain digits
// without leading zeros ("127332022" for store 12 at 09:05:07 on 3 March
// 2022). Two moments can give one reference; the backend matches a top-up by
// its upload, not by this text.
namespace BeritaTransfer {

// `at` as its own wall clock shows it.
QString compose(const QString& idToko, const QDateTime& at);
// The local time, through the clock set for tests (the system's otherwise).
QDateTime now();
void setClock(std::function<QDateTime()> clock);  // empty: the system clock

}  // namespace BeritaTransfer
