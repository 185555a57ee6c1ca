#pragma once

#include <QList>

#include "models/pelanggan_model_select.h"
#include "widgets/form.h"

namespace PelangganChoices {

// The customers as drop-down entries, in the order the server sent them: each
// shows its name and stands for its id.
inline QList<DropdownField::Choice> of(const QList<PelangganModelSelect>& customers) {
    QList<DropdownField::Choice> choices;
    choices.reserve(customers.size());
    for (const PelangganModelSelect& p : customers) {
        choices.append({p.nama.value_or(QString()), p.id});
    }
    return choices;
}

}  // namespace PelangganChoices
