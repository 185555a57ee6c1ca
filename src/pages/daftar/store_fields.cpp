/*
 * Builds the store sign-up fields in one column: seven filled text fields, each added to the
 * shared Form as required under its own label, then a row with the terms link and the agreement
 * box. The terms text is fetched on its own through getSyaratketentuan and kept in
 * m_syaratketentuan. showTerms reads it on each click, so a click before the reply shows an empty
 * alert. Whoever sends the form reads the password check and the agreement when it needs them.
 */
#include "pages/daftar/store_fields.h"
#include "models/syaratketentuan_model.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "pages/login/sign_in_road.h"
#include "widgets/alert_dialog.h"
#include "widgets/buttons.h"
#include "widgets/painted_look.h"
#include "widgets/theme.h"

StoreFields::StoreFields(Options options, QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    // Creates one field, names it for lookup, and adds it both to the column, in call order, and
    // to m_form with a required rule built from its label. The call order below is therefore the
    // order on screen.
    const auto field = [&](const QString& label, Icons::Icon icon, const char* name) {
        auto* f = new TextField(label, icon);
        f->setObjectName(QLatin1String(name));
        f->setLook(TextField::Look::Filled);
        m_form.add(f, Form::required(label));
        column->addWidget(f);
        return f;
    };
    m_nama = field(QStringLiteral("Nama Toko"), Icons::Icon::Shop, "nama");
    m_alamat = field(QStringLiteral("Alamat"), Icons::Icon::Home, "alamat");
    m_phone = field(QStringLiteral("Phone"), Icons::Icon::Phone, "phone");
    m_phone->edit()->setInputMethodHints(Qt::ImhDigitsOnly);  // a hint only, no format check
    m_email = field(QStringLiteral("Email"), Icons::Icon::Email, "email");
    // Read-only when the caller passes emailReadOnly in Options; the field is still required like
    // the others.
    m_email->setReadOnly(options.emailReadOnly);
    m_slogan = field(QStringLiteral("Slogan"), options.sloganIcon, "slogan");
    m_password = field(QStringLiteral("Password"), Icons::Icon::Lock, "password");
    m_password->setObscured(true);
    m_konfirmasi = field(QStringLiteral("Konfirmasi Password"), Icons::Icon::Lock, "konfirmasi");
    m_konfirmasi->setObscured(true);

    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    m_terms = Buttons::link(QStringLiteral("Syarat Ketentuan"));
    connect(m_terms, &QPushButton::clicked, this, &StoreFields::showTerms);
    row->addWidget(m_terms);
    m_agreement = new QCheckBox;
    m_agreement->setObjectName(QStringLiteral("agreement"));
    m_agreement->setAccessibleName(QStringLiteral("Setuju Syarat Ketentuan"));
    m_agreement->setCursor(Qt::PointingHandCursor);
    PaintedLook::checkBox(m_agreement, 20);
    row->addWidget(m_agreement);
    row->addStretch();
    column->addLayout(row);
}

void StoreFields::getSyaratketentuan(Repository& repository) {
    // QCoro::connect runs the callback only while this widget is alive. Any reply, failed or not,
    // marks the terms answered. Only a success replaces the text, and a successful reply without
    // the field gives an empty string.
    QCoro::connect(repository.getSyaratketentuan(), this,
                   [this](const Result<SyaratketentuanModel>& result) {
                       m_termsAnswered = true;
                       if (result.ok()) {
                           m_syaratketentuan = result->syaratketentuan.value_or(QString());
                       }
                   });
}

bool StoreFields::passwordsMatch() const {
    // Two empty fields count as matching; emptiness is left to the required rules.
    return m_password->text() == m_konfirmasi->text();
}

bool StoreFields::agreed() const {
    return m_agreement->isChecked();
}

void StoreFields::showTerms() {
    AlertDialog* terms = AlertDialog::show(
        this, AlertDialog::Kind::Info, QStringLiteral("Syarat dan Ketentuan"), m_syaratketentuan,
        {AlertDialog::Button::closing(QStringLiteral("TUTUP"), Theme::grey())});
    // A numbered list: its numbers line up on the left.
    terms->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
}

namespace StoreForm {

QWidget* header() {
    return SignInRoad::header(QStringLiteral("Daftar Toko"), QStringLiteral("Isi Semua Kolom"), 32);
}

}  // namespace StoreForm
