/*
 * Keeps the unsettled writes as one JSON array under the preference key kKey, with each entry
 * tagged by the account "idToko/idKasir" that posted it. Each call reloads the whole array from
 * SessionStore's cached preference and filters it. When the array changes, the whole array is
 * written back through setPreference, which persists it before returning. Loading leaves out
 * entries that are not fresh, so stale ones leave the file on the next save.
 */
#include "apiservice/unsettled_writes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "apiservice/session_store.h"

namespace UnsettledWrites {

namespace {

struct Entry {
    QString account;
    UnsettledWrite write;
};

// Missing ids become empty strings. Example: store "5" and cashier "2" give "5/2", and with both
// unknown the result is "/".
QString account() {
    const SessionStore& store = SessionStore::instance();
    return store.cachedValue(Keys::idToko).value_or(QString()) + QLatin1Char('/') +
           store.cachedValue(Keys::idKasir).value_or(QString());
}

// Rejects an invalid time, a time more than 60 seconds ahead of now, and anything 24 hours or
// older. Example: posted exactly 86400 s ago gives secsTo 86400, which is not below 86400, so the
// entry is left out.
bool fresh(const UnsettledWrite& write, const QDateTime& now) {
    return write.at.isValid() && write.at <= now.addSecs(60) &&
           write.at.secsTo(now) < std::chrono::seconds(kKeptFor).count();
}

// Every entry kept, those older than a day left out.
QList<Entry> load() {
    const std::optional<QString> text = SessionStore::instance().cachedValue(kKey);
    QList<Entry> entries;
    if (!text) {
        return entries;
    }
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Text that is not a JSON array gives an empty array, and so no entries.
    for (const QJsonValue item : QJsonDocument::fromJson(text->toUtf8()).array()) {
        const QJsonObject o = item.toObject();
        Entry entry;
        entry.account = o.value(QLatin1String("account")).toString();
        entry.write.kind = o.value(QLatin1String("kind")).toString();
        for (const QJsonValue field : o.value(QLatin1String("fields")).toArray()) {
            const QJsonArray pair = field.toArray();
            // A pair with missing elements gives empty strings for them.
            entry.write.fields.append({pair.at(0).toString(), pair.at(1).toString()});
        }
        entry.write.at =
            QDateTime::fromString(o.value(QLatin1String("at")).toString(), Qt::ISODateWithMs);
        for (const QJsonValue id : o.value(QLatin1String("before")).toArray()) {
            entry.write.before.append(id.toString());
        }
        entry.write.beforeCertain = o.value(QLatin1String("certain")).toBool();
        if (fresh(entry.write, now)) {
            entries.append(entry);
        }
    }
    return entries;
}

void save(const QList<Entry>& entries) {
    QJsonArray array;
    for (const Entry& entry : entries) {
        QJsonArray fields;
        for (const auto& [name, value] : entry.write.fields) {
            fields.append(QJsonArray{name, value});
        }
        array.append(QJsonObject{
            {QStringLiteral("account"), entry.account},
            {QStringLiteral("kind"), entry.write.kind},
            {QStringLiteral("fields"), fields},
            {QStringLiteral("at"), entry.write.at.toUTC().toString(Qt::ISODateWithMs)},
            {QStringLiteral("before"), QJsonArray::fromStringList(entry.write.before)},
            {QStringLiteral("certain"), entry.write.beforeCertain}});
    }
    // An empty array stores an empty string, which setPreference treats as removing the key.
    SessionStore::instance().setPreference(
        kKey, array.isEmpty() ? QString()
                              : QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact)));
}

bool sameValue(const QString& a, const QString& b) {
    // simplified() trims the ends and collapses inner runs of whitespace. Example: "  Kopi   Susu
    // " matches "kopi susu".
    return a.simplified().compare(b.simplified(), Qt::CaseInsensitive) == 0;
}

}  // namespace

bool sameRecord(const UnsettledWrite& write, const QString& kind,
                const UnsettledWrite::Fields& fields) {
    // Fields are compared by position, so the same fields in another order are another record.
    if (write.kind != kind || write.fields.size() != fields.size()) {
        return false;
    }
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (write.fields[i].first != fields[i].first ||
            !sameValue(write.fields[i].second, fields[i].second)) {
            return false;
        }
    }
    return true;
}

std::optional<UnsettledWrite> find(const QString& kind, const UnsettledWrite::Fields& fields) {
    const QString own = account();
    for (const Entry& entry : load()) {
        // keep replaces any entry of the same record, so at most one matches per account.
        if (entry.account == own && sameRecord(entry.write, kind, fields)) {
            return entry.write;
        }
    }
    return std::nullopt;
}

void keep(const UnsettledWrite& write) {
    const QString own = account();
    QList<Entry> entries = load();
    // A new entry replaces the old one of the same record, which also refreshes its time.
    entries.removeIf([&](const Entry& e) {
        return e.account == own && sameRecord(e.write, write.kind, write.fields);
    });
    entries.append({own, write});
    save(entries);
}

void drop(const QString& kind, const UnsettledWrite::Fields& fields) {
    const QString own = account();
    QList<Entry> entries = load();
    const qsizetype removed = entries.removeIf(
        [&](const Entry& e) { return e.account == own && sameRecord(e.write, kind, fields); });
    // Saves when a match was removed, or when the key exists, so entries that load() left out as
    // stale are written away too. With no key and nothing removed, the file is not touched.
    if (removed > 0 || SessionStore::instance().cachedValue(kKey)) {
        save(entries);
    }
}

QList<UnsettledWrite> all() {
    const QString own = account();
    QList<UnsettledWrite> writes;
    for (const Entry& entry : load()) {
        if (entry.account == own) {
            writes.append(entry.write);
        }
    }
    return writes;
}

void clear() {
    // Removes the key itself, so the entries of every account go.
    SessionStore::instance().setPreference(kKey, QString());
}

}  // namespace UnsettledWrites
