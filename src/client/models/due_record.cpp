#include "models/due_record.h"

namespace DueRecord {

const QString& dateFormat() {
    // Made once, read by every record after.
    static const QString pattern = QStringLiteral("dd/MM/yyyy");
    return pattern;
}

}  // namespace DueRecord
