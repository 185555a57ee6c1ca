// The date reader against arbitrary text: a date it reads is a real moment in the
// shop's zone, shows as a date, and its wall-clock time there reads back as itself;
// a due date it reads, sent back and echoed with the server's zone mark, reads as
// the same wall clock.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QTimeZone>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "models/date_text.h"

namespace {

[[noreturn]] void fail(const char* why, const QString& text) {
    std::fprintf(stderr, "fuzz_date: %s: %s\n", why, qPrintable(text));
    std::abort();
}

// With and without daylight saving, a half-hour one, one whose clock skipped
// midnight, and far from UTC both ways.
const QList<QTimeZone>& zones() {
    static const QList<QTimeZone> all = {
        QTimeZone(QByteArray("UTC")),
        QTimeZone(QByteArray("Asia/Jakarta")),
        QTimeZone(QByteArray("Europe/Berlin")),
        QTimeZone(QByteArray("Australia/Lord_Howe")),
        QTimeZone(QByteArray("America/Sao_Paulo")),
        QTimeZone(QByteArray("Pacific/Kiritimati")),
        QTimeZone(QByteArray("America/Adak")),
    };
    return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 256) {
        return 0;  // dates are short; longer texts only slow the search
    }
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    if (const std::optional<QDateTime> due = DateText::parseDueDate(text)) {
        const QString sent = DateText::sendText(*due);
        for (const QString& echoed : {sent, sent + QLatin1String("Z")}) {
            const std::optional<QDateTime> again = DateText::parseDueDate(echoed);
            if (!again || DateText::sendText(*again) != sent) {
                fail("a due date sent back does not read as itself", text + " -> " + echoed);
            }
        }
    } else if (DateText::parse(text, QTimeZone(QByteArray("UTC")))) {
        fail("a date that is no due date", text);
    }
    for (const QTimeZone& zone : zones()) {
        if (!zone.isValid()) {
            fail("zone data missing", QString::fromUtf8(zone.id()));
        }
        const std::optional<QDateTime> read = DateText::parse(text, zone);
        if (!read) {
            if (DateText::format(text, QStringLiteral("dd/MM/yyyy"), zone)) {
                fail("format reads what parse does not", text);
            }
            continue;
        }
        if (!read->isValid() || read->timeZone() != zone) {
            fail("an invalid date-time, or one outside the shop's zone", text);
        }
        const std::optional<QString> shown =
            DateText::format(text, QStringLiteral("dd/MM/yyyy"), zone);
        if (!shown || shown->size() != 10) {
            fail("a date that does not show", text);
        }
        const QString written = read->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
        const std::optional<QDateTime> again = DateText::parse(written, zone);
        if (!again || again->date() != read->date() || again->time() != read->time()) {
            fail("its wall-clock time does not read back", text + QLatin1String(" -> ") + written);
        }
    }
    return 0;
}
