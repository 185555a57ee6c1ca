#include "pages/ppob/registrasipinppob_page.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "pages/ppob/pin_row.h"
#include "pages/record_write.h"
#include "widgets/form_layout.h"
#include "widgets/icons.h"
#include "widgets/loading_page.h"
#include "widgets/navigator.h"
#include "widgets/page_registry.h"
#include "widgets/painted_look.h"
#include "widgets/snackbar.h"
#include "widgets/theme.h"

void addPinHeading(QVBoxLayout* column, const QString& heading) {
    auto* icon = new QLabel;
    icon->setPixmap(Icons::pixmap(Icons::Icon::Calculator, Theme::primary(), 50));
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    column->addSpacing(10);
    auto* title = new QLabel(heading);
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    PaintedLook::text(title, Qt::black, 30);
    column->addWidget(title);
    column->addSpacing(24);
}

RegistrasipinppobPage::RegistrasipinppobPage(QWidget* parent)
    : Scaffold(QStringLiteral("PPOB"), Menu::DrawerAndPanel, parent) {
    setObjectName(QStringLiteral("RegistrasipinppobPage"));
    const FormLayout::Parts form = FormLayout::build(24);
    QVBoxLayout* column = form.column;
    column->setSpacing(0);
    column->addStretch();
    addPinHeading(column, QStringLiteral("REGISTRASI PIN PPOB"));
    m_pin = new PinRow;
    column->addWidget(m_pin);
    column->addSpacing(24);
    m_buat = FormLayout::mainButton(QStringLiteral("BUAT"));
    connect(m_buat, &QPushButton::clicked, this, &RegistrasipinppobPage::submit);
    column->addWidget(m_buat);
    column->addStretch();
    m_pin->setNext(m_buat);
    m_pin->addTo(m_form);
    m_form.setSubmit(m_buat);
    m_form.focusFirstOnShow(this);
    setContent(form.scroll);
}

void RegistrasipinppobPage::submit() {
    if (!m_form.validate()) {
        return;
    }
    registrasiPin();
}

QCoro::Task<void> RegistrasipinppobPage::registrasiPin() {
    QPointer<RegistrasipinppobPage> self(this);
    LoadingHandle loading = Loading().loading(this);
    auto sending = m_repository.updatepinPpob(m_pin->pin());
    const WriteResult result = co_await std::move(sending);
    loading.close();
    if (!self) {
        co_return;
    }
    const RecordWrite::Outcome outcome = RecordWrite::judge(result, RecordWrite::kSave);
    if (!outcome.sukses) {
        // An answer that never came is not called failed: the PIN may be stored.
        // The digits stay for another press, which stores the same PIN.
        RecordWrite::showOutcome(this, outcome, RecordWrite::kSave);
        co_return;
    }
    m_pin->clear();
    Snackbar::success(this, QStringLiteral("Berhasil Menyimpan Data"));
    if (Navigator::isStacked(this)) {
        Navigator::of(this)->push(Pages::create(QStringLiteral("VerifikasipinppobPage")));
    }
}
