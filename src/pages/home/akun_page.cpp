#include "pages/home/akun_page.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "apiservice/session_store.h"
#include "pages/page_registry.h"
#include "widgets/loading_page.h"
#include "widgets/navigator.h"
#include "widgets/record_write.h"
#include "widgets/snackbar.h"
#include "widgets/theme.h"

AkunPage::AkunPage(QWidget* parent)
    : Scaffold(QStringLiteral("Edit Akun"), Menu::DrawerOnly, parent) {
    setObjectName(QStringLiteral("AkunPage"));
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(16, 20, 16, 20);
    column->setSpacing(35);

    const auto make = [&](const QString& label) {
        auto* f = new TextField(QString());
        f->setObjectName(label);
        f->setLabel(label);
        f->setReadOnly(true);  // until the role and the record are known
        column->addWidget(f);
        m_form.add(f, Form::required(label));
        return f;
    };
    m_nama = make(QStringLiteral("Nama"));
    m_phone = make(QStringLiteral("Phone"));
    m_phone->edit()->setInputMethodHints(Qt::ImhDigitsOnly);
    m_email = make(QStringLiteral("Email"));
    m_alamat = make(QStringLiteral("Alamat"));
    m_slogan = make(QStringLiteral("Slogan"));

    m_save = new QPushButton(QStringLiteral("Simpan"));
    m_save->setCursor(Qt::PointingHandCursor);
    m_save->setMinimumHeight(48);
    m_save->setStyleSheet(
        QStringLiteral("QPushButton { color: white; font-weight: 500; font-size: 16px;"
                       " background: %1; border: none; border-radius: 10px; }"
                       "QPushButton:focus { border: 2px solid #880e4f; }")
            .arg(Theme::primary().name()));
    m_save->hide();
    connect(m_save, &QPushButton::clicked, this, &AkunPage::updateToko);
    column->addWidget(m_save);
    column->addStretch();
    scroll->setWidget(inner);
    setContent(scroll);

    // getakunKasir
    m_idKasir = SessionStore::instance().cachedValue(Keys::idKasir).value_or(QString());
    getToko();
}

TextField* AkunPage::field(const QString& label) const {
    for (TextField* f : {m_nama, m_phone, m_email, m_alamat, m_slogan}) {
        if (f->objectName() == label) {
            return f;
        }
    }
    return nullptr;
}

void AkunPage::getToko() {
    QCoro::connect(m_repository.getToko(), this, [this](const Result<TokoModel>& r) {
        if (!r.ok()) {
            return;  // the fields stay empty and read-only
        }
        m_nama->setText(r->nama.value_or(QString()));
        m_alamat->setText(r->alamat.value_or(QString()));
        m_phone->setText(r->phone.value_or(QString()));
        m_email->setText(r->email.value_or(QString()));
        m_slogan->setText(r->slogan.value_or(QString()));
        m_recordApplied = true;
        applyAccess();
    });
}

void AkunPage::applyAccess() {
    const bool owner = m_recordApplied && m_idKasir == QLatin1String("0");
    for (TextField* f : {m_nama, m_phone, m_alamat, m_slogan}) {
        f->setReadOnly(!owner);
    }
    m_email->setReadOnly(true);
    m_save->setVisible(owner);
}

void AkunPage::updateToko() {
    if (m_form.validate()) {
        // Sent as typed, without trimming.
        save(m_nama->text(), m_alamat->text(), m_phone->text(), m_slogan->text());
    }
}

void AkunPage::save(const QString& nama, const QString& alamat, const QString& phone,
                    const QString& slogan) {
    RecordWrite::run<WriteResult>(
        this, [=] { return Repository().updateToko(nama, alamat, phone, slogan); },
        RecordWrite::kSave, QStringLiteral("AkunPage"));
}
