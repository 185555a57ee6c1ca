/*
 * Builds the PPOB PIN registration screen and sends the PIN the user types. The screen is a
 * centred column with the heading, a `PinRow` and "BUAT". A press that passes `m_form` validation
 * runs `registrasiPin`. That coroutine prepares a settled write, posts the PIN through
 * `m_repository`, then rereads the store record to learn whether a PIN now exists. The answer
 * picks the snackbar and, on success, the move to `VerifikasipinppobPage`. When an earlier
 * attempt's outcome was left unknown, the person is asked before anything is sent again.
 */
#include "pages/ppob/registrasipinppob_page.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "pages/ppob/pin_row.h"
#include "apiservice/settled_write.h"
#include "models/toko_model.h"
#include "pages/repeat_confirmation.h"
#include "widgets/form_layout.h"
#include "widgets/icons.h"
#include "widgets/loading_page.h"
#include "widgets/navigator.h"
#include "widgets/page_registry.h"
#include "widgets/painted_look.h"
#include "widgets/snackbar.h"
#include "widgets/theme.h"

// The caller sets the column spacing to 0, so the gaps added here (10 under the 50-pixel icon, 24
// under the 30-point title) are the only space between the parts.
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
    // Zero spacing plus a stretch above and below the block keeps the whole form vertically
    // centred in the scroll area.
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
    // Enter in the last box moves to "BUAT"; the boxes join `m_form` so that `validate` checks
    // them, and Enter on "BUAT" submits.
    m_pin->setNext(m_buat);
    m_pin->addTo(m_form);
    m_form.setSubmit(m_buat);
    m_form.focusFirstOnShow(this);
    setContent(form.scroll);
}

void RegistrasipinppobPage::submit() {
    // An invalid form sends nothing and starts no loading overlay.
    if (!m_form.validate()) {
        return;
    }
    registrasiPin();
}

namespace {

// How a PIN is found: the store record says whether it has one.
QCoro::Task<SettledWrite::Look> pinState() {
    Repository repository;
    auto reading = repository.getToko();
    const Result<TokoModel> toko = co_await std::move(reading);
    // A failed read gives no sighting, and passes on whether the read never went out, so the
    // settled write can tell that case apart.
    if (!toko.ok()) {
        co_return SettledWrite::Look{std::nullopt, toko.isUnsent()};
    }
    ListLookup::Seen seen;
    // The whole record becomes one id: "1" when it has a PIN, "0" when not.
    seen.ids = {toko->hasPinPpob() ? QStringLiteral("1") : QStringLiteral("0")};
    co_return SettledWrite::Look{seen, false};
}

// None before and one now is the PIN stored; none still is not; a store that
// had one already cannot tell.
ListLookup::Verdict pinStored(const ListLookup::Known& before, const ListLookup::Seen& now) {
    // Only a store seen for certain as {"0"} before the write can be judged. For example, before
    // {"0"} and now {"1"} gives Yes, while now {"0"} gives No; any other `before` returns a
    // default verdict.
    if (!before.certain || before.ids != QSet<QString>{QStringLiteral("0")}) {
        return {};
    }
    return {now.ids.contains(QStringLiteral("1")) ? Stored::Yes : Stored::No, {}};
}

const QString kPin = QStringLiteral("PIN PPOB");
const QString kWhere = QStringLiteral("Menu PPOB");

}  // namespace

QCoro::Task<void> RegistrasipinppobPage::registrasiPin(bool confirmed) {
    // Each `co_await` may outlive the page, so `self` is checked after it before any member is
    // touched.
    QPointer<RegistrasipinppobPage> self(this);
    LoadingHandle loading = Loading().loading(this);
    using Step = SettledWrite::Ready::Step;
    // What is sent is kept nowhere: the PIN lives in the boxes alone.
    const SettledWrite::Road road{kPin, {}, [](QSet<QString>) { return pinState(); }, pinStored,
                                  std::nullopt};
    auto preparing = SettledWrite::prepare(road, confirmed);
    const SettledWrite::Ready ready = co_await std::move(preparing);
    // The page is gone, so only the loading overlay it opened is closed.
    if (!self) {
        loading.close();
        co_return;
    }
    // Starts as No, so an `Unsent` step ends in the failure snackbar without posting.
    Stored stored = Stored::No;
    switch (ready.step) {
        case Step::Ask:
            loading.close();
            // The retry runs with `confirmed` true, and only if the page still exists and is still
            // on the navigator's stack.
            RepeatConfirmation::ask(this, kPin, kWhere, [self] {
                if (self && Navigator::isStacked(self)) {
                    self->registrasiPin(true);
                }
            });
            co_return;
        case Step::Stored:
            // Looking before the write already found the PIN stored, so nothing is posted again.
            stored = Stored::Yes;
            break;
        case Step::Unsent:
            break;
        case Step::Post: {
            // The PIN is read from the boxes at this moment; `settle` compares the reread store
            // with `ready.before` to turn the write's outcome into the verdict.
            auto sending = m_repository.updatepinPpob(m_pin->pin());
            const WriteResult result = co_await std::move(sending);
            auto settling = SettledWrite::settle(road, ready.before, WriteOutcome::of(result));
            const ListLookup::Verdict verdict = co_await std::move(settling);
            stored = verdict.stored;
            break;
        }
    }
    loading.close();
    if (!self) {
        co_return;
    }
    // Unknown is tested before No so that it gets its own repeat-confirmation text, not "Gagal".
    if (stored == Stored::Unknown) {
        // Not called failed: the PIN may be stored. The digits stay for another
        // press, which looks again first.
        Snackbar::failure(this, RepeatConfirmation::unknownText(kPin, kWhere));
        co_return;
    }
    if (stored == Stored::No) {
        Snackbar::failure(this, QStringLiteral("Gagal Menyimpan Data"));
        co_return;
    }
    // Only a stored PIN clears the boxes.
    m_pin->clear();
    Snackbar::success(this, QStringLiteral("Berhasil Menyimpan Data"));
    // The verification page is pushed only while this page is still stacked, never from a page
    // already popped.
    if (Navigator::isStacked(this)) {
        Navigator::of(this)->push(Pages::create(QStringLiteral("VerifikasipinppobPage")));
    }
}
