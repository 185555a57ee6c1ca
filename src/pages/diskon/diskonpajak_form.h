#pragma once

#include <memory>

#include <qcoro/qcorotask.h>

#include "apiservice/repository.h"
#include "pages/diskon/diskonpajak_side.h"
#include "widgets/form.h"
#include "widgets/scaffold.h"

class QPushButton;

// Adds a discount or a tax, or edits one: the name, the amount (sent exactly as
// typed) and the kind, "persen" or "nominal". The add form starts on "persen";
// the edit form shows empty fields and no kinds until its record arrives, so a
// save before then stops at the kind's message.
class DiskonPajakForm : public Scaffold {
    Q_OBJECT
public:
    enum class Mode { Add, Edit };
    // `id`: the entry the edit form loads and saves over.
    DiskonPajakForm(const DiskonPajak::Side& side, Mode mode, QString id = QString(),
                    QWidget* parent = nullptr);

    const DiskonPajak::Side& side() const { return m_side; }
    QString id() const { return m_id; }
    bool isEdit() const { return m_mode == Mode::Edit; }
    TextField* nama() const { return m_nama; }
    TextField* amount() const { return m_amount; }
    DropdownField* kind() const { return m_kind; }
    QPushButton* simpan() const { return m_simpan; }

private:
    QCoro::Task<void> load();
    void submit();
    QCoro::Task<void> save();

    const DiskonPajak::Side& m_side;
    Mode m_mode;
    QString m_id;
    Repository m_repository;
    Form m_form;
    TextField* m_nama = nullptr;
    TextField* m_amount = nullptr;
    DropdownField* m_kind = nullptr;
    QPushButton* m_simpan = nullptr;
    bool m_saving = false;
};
