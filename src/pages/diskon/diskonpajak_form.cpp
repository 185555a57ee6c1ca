/*
 * Runs the shared add and edit form for either side. The constructor builds the name, amount and
 * kind fields, all required in m_form, and a Simpan button wired to submit. In edit mode it starts
 * load, which fills the fields from the side's load operation; in add mode it fills the kind
 * choices at once. submit validates and calls save, which hands the side's update or add operation
 * to RecordWrite::run. save clears m_saving when it ends, so only one save runs at a time.
 */
#include "pages/diskon/diskonpajak_form.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "pages/record_write.h"
#include "widgets/form_layout.h"

namespace {

// Turns kinds() into dropdown choices in the same order, using each kind's text for both parts of
// its choice.
QList<DropdownField::Choice> kindChoices() {
    QList<DropdownField::Choice> choices;
    for (const QString& kind : DiskonPajak::kinds()) {
        choices.append({kind, kind});
    }
    return choices;
}

}  // namespace

DiskonPajakForm::DiskonPajakForm(const DiskonPajak::Side& side, Mode mode, QString id,
                                 QWidget* parent)
    : Scaffold(mode == Mode::Add ? side.addTitle : side.editTitle,
               mode == Mode::Add ? Menu::None : Menu::DrawerOnly, parent),
      m_side(side),
      m_mode(mode),
      m_id(std::move(id)) {
    const FormLayout::Parts parts = FormLayout::build();
    parts.column->setSpacing(14);

    const auto textField = [&](const QString& label) {
        auto* field = new TextField(QString());
        field->setObjectName(label);
        field->setLabel(label);
        // Any text passes, spaces alone too; nothing is trimmed.
        m_form.add(field, Form::required(label));
        parts.column->addWidget(field);
        return field;
    };
    m_nama = textField(QStringLiteral("Nama"));
    // The amount field is labelled with the side's title, e.g. "Diskon" or "Pajak", and the same
    // title is its object name.
    m_amount = textField(m_side.title);
    // Asks for the number keyboard where there is one; filters nothing.
    m_amount->edit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);

    m_kind = new DropdownField(m_side.kindHint);
    m_kind->setObjectName(QStringLiteral("jenis"));
    m_form.add(m_kind, Form::required(m_side.kindHint));
    parts.column->addWidget(m_kind);

    m_simpan = FormLayout::mainButton(QStringLiteral("Simpan"));
    m_simpan->setObjectName(QStringLiteral("simpan"));
    m_form.setSubmit(m_simpan);
    parts.column->addSpacing(8);
    parts.column->addWidget(m_simpan);
    parts.column->addStretch();
    m_form.focusFirstOnShow(this);
    connect(m_simpan, &QPushButton::clicked, this, &DiskonPajakForm::submit);
    setContent(parts.scroll);

    if (isEdit()) {
        // load() is a coroutine started here and not awaited: the constructor returns while the
        // record is still being fetched.
        load();
    } else {
        m_kind->setChoices(kindChoices());
        // Preselects the first kind, "persen".
        m_kind->setValue(DiskonPajak::kinds().constFirst());
    }
}

QCoro::Task<void> DiskonPajakForm::load() {
    // The widget may be closed while the load is pending. The QPointer turns null then, so nothing
    // is written into a destroyed form.
    QPointer<DiskonPajakForm> self(this);
    auto loading = m_side.load(m_repository, m_id);
    const Result<DiskonPajak::Entry> entry = co_await std::move(loading);
    // A failed load leaves the fields empty and says nothing; a save then stops
    // at their messages.
    if (!self || !entry.ok()) {
        co_return;
    }
    self->m_nama->setText(entry->nama.value_or(QString()));
    // A record without an amount holds the text "null": the field stays empty.
    self->m_amount->setText(entry->amount == QLatin1String("null") ? QString() : entry->amount);
    self->m_kind->setValue(entry->kind.value_or(QString()));
    self->m_kind->setChoices(kindChoices());
}

void DiskonPajakForm::submit() {
    // m_saving drops taps that arrive while a save is in flight. When a field is invalid, its
    // message shows and nothing is sent.
    if (m_saving || !m_form.validate()) {
        return;
    }
    save();
}

QCoro::Task<void> DiskonPajakForm::save() {
    QPointer<DiskonPajakForm> self(this);
    m_saving = true;
    if (isEdit()) {
        // The values are copied when the save starts, so text typed during the request does not
        // change what is sent.
        QCoro::Task<bool> saving = RecordWrite::run<WriteResult>(
            this,
            [repository = m_repository, update = m_side.update, id = m_id, nama = m_nama->text(),
             amount = m_amount->text(), kind = m_kind->value()]() mutable {
                return update(repository, id, nama, amount, kind);
            },
            RecordWrite::kSave, m_side.listScreen);
        co_await std::move(saving);
    } else {
        // A refusal reads "Gagal Menyimpan Data" like any failed save, not the
        // server's message.
        RecordWrite::Options options;
        options.serverMessage = false;
        const QString nama = m_nama->text();
        const QString kind = m_kind->value();
        const QString amount = m_amount->text();
        // Describes the new record for RecordWrite. It gives the fields by label and a row finder
        // that searches with the name's search text and accepts a row whose name, kind and amount
        // match. It also gives a name made from the title and the name with its spaces collapsed,
        // e.g. "Diskon" with "  Promo   Akhir " gives "Diskon Promo Akhir", and the list's title,
        // "Daftar Diskon".
        options.create = RecordWrite::Create{
            {m_side.title,
             {{QStringLiteral("nama"), nama}, {m_side.title, amount}, {QStringLiteral("jenis"), kind}},
             RecordWrite::findRows<DiskonPajak::EntryPage>(
                 [search = m_side.search, keyword = ListLookup::searchText(nama)](
                     Repository& r, int page) { return search(r, page, keyword); },
                 [nama, kind, amount](const DiskonPajak::Entry& row) {
                     return ListLookup::sameText(nama, row.nama) &&
                            ListLookup::sameText(kind, row.kind) &&
                            ListLookup::sameNumber(amount, row.amount);
                 },
                 nama)},
            m_side.title + QLatin1Char(' ') + nama.simplified(),
            QStringLiteral("Daftar ") + m_side.title};
        QCoro::Task<bool> saving = RecordWrite::run<Result<ResponseData>>(
            this,
            [repository = m_repository, add = m_side.add, nama = m_nama->text(),
             amount = m_amount->text(),
             kind = m_kind->value()]() mutable { return add(repository, nama, amount, kind); },
            RecordWrite::kSave, m_side.listScreen, {}, options);
        co_await std::move(saving);
    }
    // The form may be gone after the await, so m_saving is only cleared on a live widget.
    if (self) {
        self->m_saving = false;
    }
}
