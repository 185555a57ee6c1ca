#pragma once
// The one question before a write whose last posting may have been made is
// posted again: what became of it could not be told (its answer was lost and
// what would tell cannot be read, or does not tell). It names the record and
// the risk; its default, Enter's and Escape's, is "Batal", and only an
// explicit "Simpan Lagi" posts. Every road that can leave a posting unknown
// asks it on the next press, after it has looked again.

#include <QString>
#include <functional>

class AlertDialog;
class QWidget;

namespace RepeatConfirmation {

inline const QString kTitle = QStringLiteral("Simpan Lagi?");
inline const QString kAgain = QStringLiteral("Simpan Lagi");

// `record` names what may be stored ("Hutang Budi Rp 2.500.000,00", "Kasbon
// Budi Rp 12.345,00"), `where` the list to look at first ("Daftar Hutang").
// `again` runs only on "Simpan Lagi".
AlertDialog* ask(const QWidget* context, const QString& record, const QString& where,
                 std::function<void()> again);

// The question's text.
QString text(const QString& record, const QString& where);
// What the flow says first, when a look cannot tell: the record may be stored
// and where to look. In the question's own letter case: one flow, one case.
QString unknownText(const QString& record, const QString& where);

}  // namespace RepeatConfirmation
