/*
 * Builds a read-only record screen: one text field per label from the shared form body, then
 * "Kembali". Subclasses fill the fields through showRecord, which pairs texts with fields by
 * position.
 */
#include "pages/record_detail_page.h"

#include <QPushButton>

#include "widgets/form.h"
#include "widgets/navigator.h"

RecordDetailPage::RecordDetailPage(const QString& title, const QStringList& labels, QWidget* parent)
    : Scaffold(title, Menu::None, parent) {
    QWidget* body = m_body.build(this);
    for (const QString& label : labels) {
        m_fields << m_body.buildTextField(label, RecordFormBody::Keyboard::Text, false, true);
    }
    m_kembali = m_body.addButton(QStringLiteral("Kembali"));
    connect(m_kembali, &QPushButton::clicked, this, [this] {
        // Pops only while this page is on top, so a late click cannot pop some other screen that
        // now stands over it.
        if (Navigator* nav = Navigator::of(this); nav && nav->top() == this) {
            nav->back();
        }
    });
    setContent(body);
}

TextField* RecordDetailPage::field(const QString& label) const {
    for (TextField* f : m_fields) {
        if (f->label() == label) {
            return f;
        }
    }
    return nullptr;
}

void RecordDetailPage::showRecord(const QList<std::optional<QString>>& texts) {
    // The shorter list wins: with labels A, B, C and two texts, C keeps whatever it held.
    for (int i = 0; i < m_fields.size() && i < texts.size(); ++i) {
        m_fields[i]->setText(texts[i].value_or(QString()));
    }
}
