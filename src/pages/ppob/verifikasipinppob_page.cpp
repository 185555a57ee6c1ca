/*
 * Builds the PPOB PIN check with the same heading as registration, a `PinRow`, "VERIFIKASI" and a
 * forgot-PIN link. `verifikasi` posts whatever the boxes hold. An accepted PIN clears the boxes,
 * marks the section verified in `PpobGate` and opens it. A refused one leaves the digits and moves
 * focus back to the first box.
 */
#include "pages/ppob/verifikasipinppob_page.h"

#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "pages/ppob/pin_row.h"
#include "pages/ppob/ppob_gate.h"
#include "pages/ppob/registrasipinppob_page.h"
#include "widgets/buttons.h"
#include "widgets/form_layout.h"
#include "widgets/loading_page.h"
#include "widgets/navigator.h"
#include "widgets/page_registry.h"
#include "widgets/snackbar.h"

VerifikasipinppobPage::VerifikasipinppobPage(QWidget* parent)
    : Scaffold(QStringLiteral("PPOB"), Menu::DrawerAndPanel, parent) {
    setObjectName(QStringLiteral("VerifikasipinppobPage"));
    const FormLayout::Parts form = FormLayout::build(24);
    QVBoxLayout* column = form.column;
    column->setSpacing(0);
    column->addStretch();
    addPinHeading(column, QStringLiteral("VERIFIKASI PIN PPOB"));
    m_pin = new PinRow;
    column->addWidget(m_pin);
    column->addSpacing(24);
    m_verifikasi = FormLayout::mainButton(QStringLiteral("VERIFIKASI"));
    // Sent as typed, filled or not: the server judges the PIN.
    connect(m_verifikasi, &QPushButton::clicked, this, [this] { verifikasi(); });
    column->addWidget(m_verifikasi);
    column->addSpacing(8);
    m_lupa = Buttons::link(QStringLiteral("Lupa Pin PPOB ?"));
    connect(m_lupa, &QPushButton::clicked, this, [this] {
        Navigator::of(this)->push(Pages::create(QStringLiteral("LupapinppobPage")));
    });
    column->addWidget(m_lupa, 0, Qt::AlignHCenter);
    column->addStretch();
    m_pin->setNext(m_verifikasi);
    // Unlike registration, the boxes are not validated, so a partly filled PIN is still posted.
    m_pin->addUncheckedTo(m_keys);
    m_keys.setSubmit(m_verifikasi);
    setContent(form.scroll);
    // Focusing the page lands in the first PIN box.
    setFocusProxy(m_pin->box(0)->input());
}

QCoro::Task<void> VerifikasipinppobPage::verifikasi() {
    QPointer<VerifikasipinppobPage> self(this);
    LoadingHandle loading = Loading().loading(this);
    auto sending = m_repository.verifikasipinPpob(m_pin->pin());
    const WriteResult result = co_await std::move(sending);
    // Closed before the `self` check: the handle is local, so it closes even if the page has gone.
    loading.close();
    if (!self) {
        co_return;
    }
    if (result.ok()) {
        // An accepted PIN is not kept beneath the section it opened; a refused
        // one stays in its boxes (as dots) to be mended.
        m_pin->clear();
        // The gate is marked verified before it is opened, so the open call finds the section
        // already unlocked.
        PpobGate::setVerified(true);
        Snackbar::success(this, QStringLiteral("Verifikasi Sukses"));
        if (Navigator::isStacked(this)) {
            PpobGate::open(this, QStringLiteral("0"));
        }
    } else if (result.isGagal()) {
        Snackbar::failure(this, QStringLiteral("Verifikasi Gagal, PIN Salah"));
    } else {
        Snackbar::failure(this, result.message());
    }
    // Focus returns for another try only after a refusal and only while the page is still stacked.
    if (Navigator::isStacked(this) && !result.ok()) {
        m_pin->box(0)->input()->setFocus(Qt::OtherFocusReason);
    }
}
