/*
 * Builds the PPOB PIN reset form, fills its read-only e-mail field from the store record and, on
 * submit, asks the server to reset the PIN for that address. The constructor starts the store read
 * at once. Submit runs the form check first, so an e-mail field left empty by an unread or failed
 * record stops the request. The request runs as a coroutine: it shows a loading indicator, reports
 * a failed call or a non-success reply in a snackbar, and shows the server's message in a dialog.
 */
#include "pages/ppob/lupapinppob_page.h"
#include "models/toko_model.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "widgets/alert_dialog.h"
#include "widgets/buttons.h"
#include "widgets/form_layout.h"
#include "widgets/loading_page.h"
#include "widgets/navigator.h"
#include "widgets/painted_look.h"
#include "widgets/snackbar.h"
#include "widgets/theme.h"

LupapinppobPage::LupapinppobPage(QWidget* parent)
    : Scaffold(QStringLiteral("PPOB"), Menu::DrawerAndPanel, parent) {
    setObjectName(QStringLiteral("LupapinppobPage"));
    const FormLayout::Parts form = FormLayout::build(24);
    QVBoxLayout* column = form.column;
    column->setSpacing(0);
    column->addStretch();
    auto* title = new QLabel(QStringLiteral("Lupa Pin PPOB"));
    title->setAlignment(Qt::AlignCenter);
    PaintedLook::text(title, Theme::primary(), 40, QFont::Bold);
    column->addWidget(title);
    auto* hint = new QLabel(QStringLiteral("Masukkan Email"));
    hint->setAlignment(Qt::AlignCenter);
    PaintedLook::text(hint, Qt::black, 16);
    column->addWidget(hint);
    column->addStretch();
    m_email = new TextField(QStringLiteral("Email"), Icons::Icon::Email);
    m_email->setLook(TextField::Look::Filled);
    m_email->setReadOnly(true);
    m_form.add(m_email, Form::required(QStringLiteral("Email")));
    column->addWidget(m_email);
    column->addStretch();
    m_reset = FormLayout::mainButton(QStringLiteral("Reset Pin PPOB"));
    connect(m_reset, &QPushButton::clicked, this, &LupapinppobPage::submit);
    m_form.setSubmit(m_reset);
    column->addWidget(m_reset);
    column->addStretch();
    setContent(form.scroll);
    setFocusProxy(m_reset);

    getToko();
}

void LupapinppobPage::getToko() {
    // Unread, the field stays empty and the reset asks for the address.
    QCoro::connect(m_repository.getToko(), this, [this](const Result<TokoModel>& result) {
        // Set before the ok check, so a failed read also counts as answered and a caller can tell
        // a finished read from a pending one.
        m_answered = true;
        if (result.ok()) {
            // A record without an email leaves the field empty, which the required rule then
            // rejects on submit.
            m_email->setText(result->email.value_or(QString()));
        }
    });
}

void LupapinppobPage::submit() {
    if (!m_form.validate()) {
        return;
    }
    resetpinppob(m_email->text());
}

QCoro::Task<void> LupapinppobPage::resetpinppob(QString email) {
    // Tells whether the page was deleted while the request was out; after that, `this` must not be
    // touched.
    QPointer<LupapinppobPage> self(this);
    LoadingHandle loading = Loading().loading(this);
    auto sending = m_repository.resetpinppobToko(std::move(email));
    const Result<ResponseData> result = co_await std::move(sending);
    // Closed before the check on self, so the indicator goes even when the page is gone.
    loading.close();
    if (!self) {
        co_return;
    }
    if (!result.ok()) {
        Snackbar::failure(this, result.message());
        co_return;
    }
    if (!result->isSukses()) {
        Snackbar::failure(this, result->message);
        co_return;
    }
    // The dialog opens only while the page is still on the navigator's stack, not over a page that
    // has already left it.
    if (!Navigator::isStacked(this)) {
        co_return;
    }
    AlertDialog::show(this, AlertDialog::Kind::Info, QStringLiteral("Reset Pin PPOB"),
                      result->message,
                      {AlertDialog::Button::closing(QStringLiteral("OK"), Theme::primary())});
}
