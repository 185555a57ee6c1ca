#pragma once
// The writes whose outcome is not known yet, kept in one place that outlives
// the screen that posted them and a restart of the program. A road about to
// post a record that matches one (its kind and the fields it sends, as a
// server may keep them) looks again first, and where it still cannot tell,
// asks before it posts (SettledWrite). An entry holds only what that look
// needs: the kind, the fields the look compares (never a password or a PIN),
// when it was posted, and what the narrow list held before the post. It goes
// once the write is settled (stored or not) or after a day, whichever comes
// first; each is kept for the account (store and cashier) that posted it, in
// the program's preference file.

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>

struct UnsettledWrite {
    using Fields = QList<QPair<QString, QString>>;
    QString kind;   // what was written: "Kategori", "Transaksi", "Kasbon"
    Fields fields;  // what was sent, as the look compares it
    QDateTime at;   // when it was posted (UTC)
    QStringList before;  // what the narrow list held before the post
    bool beforeCertain = false;
};

namespace UnsettledWrites {

// How long an entry is kept: a write not settled by then is left to the person.
inline constexpr std::chrono::hours kKeptFor{24};

// The preference key the entries are kept under.
inline const QString kKey = QStringLiteral("unsettled_writes");

// Whether two writes are of one record: the same kind, and each field the same
// as a server may keep a text (blanks at the ends, a run of blanks, case).
bool sameRecord(const UnsettledWrite& write, const QString& kind, const UnsettledWrite::Fields& fields);

// The signed-in account's unsettled write of this record, if one younger than
// a day is kept.
std::optional<UnsettledWrite> find(const QString& kind, const UnsettledWrite::Fields& fields);
// Kept (in place of one of the same record) for the signed-in account.
void keep(const UnsettledWrite& write);
// Settled: forgotten.
void drop(const QString& kind, const UnsettledWrite::Fields& fields);
// The signed-in account's entries, younger than a day.
QList<UnsettledWrite> all();
// Every entry of every account goes (a fresh install).
void clear();

}  // namespace UnsettledWrites
