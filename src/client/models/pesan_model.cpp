/*
 * Reads a support-chat message from JSON and turns its created_at into a QDateTime; the time is
 * left invalid when it is missing or unreadable.
 */
#include "models/pesan_model.h"

#include <QRegularExpression>

#include "models/json_text.h"

QDateTime PesanModel::parseTime(const QString& text) {
    // Qt rounds fractions to milliseconds, so 23:59:59.9999 would become the next
    // day; the backend's microseconds are cut to milliseconds instead.
    static const QRegularExpression fraction(QStringLiteral("(\\.\\d{3})\\d+"));
    QString normalized = text.trimmed();
    // Keeps only the first three fraction digits, so "10:00:00.123456Z" becomes "10:00:00.123Z"; a
    // fraction of three digits or fewer does not match and is left unchanged.
    normalized.replace(fraction, QStringLiteral("\\1"));
    return QDateTime::fromString(normalized, Qt::ISODateWithMs);
}

PesanModel PesanModel::fromJson(const JsonText::Value& json) {
    using JsonText::asSent;
    using JsonText::toText;
    PesanModel m;
    m.id = toText(json, "id");
    m.id_toko = toText(json, "id_toko");
    m.email_pengirim = asSent(json, "email_pengirim");
    m.pesan = asSent(json, "pesan");
    m.status = toText(json, "status");
    m.status_admin = toText(json, "status_admin");
    // Without a text created_at, tanggal stays a default, invalid QDateTime.
    if (const std::optional<QString> created = JsonText::textValue(json, "created_at")) {
        m.tanggal = parseTime(*created);
    }
    return m;
}
