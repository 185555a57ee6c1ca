/*
 * Builds the category form's page: a white page with a column at most 640 pixels wide, holding the
 * name field and the Simpan button. Both are registered with the Form, which checks and submits
 * them.
 */
#include "pages/kategori/kategori_form.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/buttons.h"
#include "widgets/painted_look.h"

KategoriForm::KategoriForm(const QString& emptyMessage) : m_emptyMessage(emptyMessage) {}

QWidget* KategoriForm::build(QWidget* screen) {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("kategoriForm"));
    PaintedLook::background(page, Qt::white);
    auto* centre = new QHBoxLayout(page);
    centre->setContentsMargins(20, 20, 20, 20);
    auto* host = new QWidget;
    host->setMaximumWidth(640);
    centre->addWidget(host);
    auto* column = new QVBoxLayout(host);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);

    m_nama = new TextField(QString());
    m_nama->setObjectName(QStringLiteral("Nama Kategori"));
    m_nama->setLabel(QStringLiteral("Nama Kategori"));
    // Any text of one character or more passes, spaces too.
    m_form.add(m_nama, [message = m_emptyMessage](const QString& text) {
        // An empty returned string means the name is valid. The message is captured by value, so
        // the check keeps its own copy of the constructor's text.
        return text.isEmpty() ? message : QString();
    });
    column->addWidget(m_nama);
    column->addSpacing(8);
    m_simpan = Buttons::pill(QStringLiteral("Simpan"), 18, 12);
    m_simpan->setObjectName(QStringLiteral("simpan"));
    column->addWidget(m_simpan);
    column->addStretch();
    m_form.setSubmit(m_simpan);
    m_form.focusFirstOnShow(screen);
    return page;
}
