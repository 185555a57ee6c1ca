/*
 * Builds a form of text fields from a field list and wires "Simpan" to submit, which validates and
 * then starts the save coroutine. The save gathers the texts in field order and hands them to the
 * caller's Save function through RecordWrite::run, which shows the loading dialog, reports the
 * outcome and opens the fresh list. setLookup turns the write into a create that RecordWrite
 * settles before any post is repeated.
 */
#include "pages/record_form_page.h"

#include <QPointer>
#include <QPushButton>

#include "pages/record_write.h"
#include "widgets/form.h"

RecordFormPage::RecordFormPage(const QString& title, Menu menu, const QList<Field>& fields,
                               Save save, QString listScreen, QWidget* parent)
    : Scaffold(title, menu, parent), m_save(std::move(save)), m_listScreen(std::move(listScreen)) {
    QWidget* body = m_body.build(this);
    for (const Field& f : fields) {
        m_fields << m_body.buildTextField(f.label, f.keyboard);
    }
    m_simpan = m_body.addSaveButton();
    connect(m_simpan, &QPushButton::clicked, this, &RecordFormPage::submit);
    setContent(body);
}

TextField* RecordFormPage::field(const QString& label) const {
    for (TextField* f : m_fields) {
        if (f->label() == label) {
            return f;
        }
    }
    return nullptr;
}

void RecordFormPage::fill(const QList<std::optional<QString>>& texts) {
    for (int i = 0; i < m_fields.size() && i < texts.size(); ++i) {
        m_fields[i]->setText(texts[i].value_or(QString()));
    }
}

void RecordFormPage::setLookup(const QString& what, const QStringList& keys, Lookup lookup) {
    m_lookup = std::move(lookup);
    m_what = what;
    m_keys = keys;
}

void RecordFormPage::submit() {
    // m_saving blocks a second press from posting again while the first write is still being
    // awaited.
    if (m_saving || !m_body.validate()) {
        return;
    }
    save();
}

QCoro::Task<void> RecordFormPage::save() {
    // The page may close during the await; the QPointer tells whether m_saving can still be reset
    // afterwards.
    QPointer<RecordFormPage> self(this);
    m_saving = true;
    QStringList texts;
    for (TextField* f : m_fields) {
        texts << f->text();
    }
    RecordWrite::Options options;
    if (m_lookup) {
        UnsettledWrite::Fields sent;
        // Pairs keys with texts by position and stops at the shorter list: with two keys and three
        // fields, the third text is not part of the lookup record.
        for (qsizetype i = 0; i < m_keys.size() && i < texts.size(); ++i) {
            sent.append({m_keys[i], texts[i]});
        }
        // The record is named by its kind and the first text with its whitespace collapsed, e.g.
        // "Pelanggan" and "  Budi  Santoso " give "Pelanggan Budi Santoso".
        options.create = RecordWrite::Create{{m_what, sent, m_lookup(texts)},
                                             m_what + QLatin1Char(' ') + texts.value(0).simplified(),
                                             QStringLiteral("Daftar ") + m_what};
    }
    // Built before the await: no temporaries inside a co_await expression.
    QCoro::Task<bool> saving = RecordWrite::run<WriteResult>(
        this,
        [repository = m_repository, write = m_save, texts]() mutable {
            return write(repository, texts);
        },
        RecordWrite::kSave, m_listScreen, {}, options);
    co_await std::move(saving);
    if (self) {
        self->m_saving = false;
    }
}
