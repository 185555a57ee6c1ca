/*
 * Drives the alerts that hold a store-credit entry whose sale could not be matched. All alerts of
 * one entry share one Held, so retries and follow-up alerts post the same entry against the same
 * sale id. A "Catat Kasbon" press disables both buttons and starts post. Post settles the sale id
 * once, prepares the write through SettledWrite, posts when told to and settles the answer. The
 * outcome either closes the alert with success, enables it again with a failure, or replaces it
 * with an unknown-status alert sharing the same Held.
 */
#include "pages/kasir/kasbon_entry_alert.h"

#include <QPointer>
#include <QPushButton>
#include <memory>

#include "apiservice/repository.h"
#include "pages/repeat_confirmation.h"
#include "widgets/alert_dialog.h"
#include "widgets/navigator.h"
#include "widgets/snackbar.h"
#include "widgets/theme.h"

namespace KasbonEntryAlert {

namespace {

const QString kCatat = QStringLiteral("Catat Kasbon");
const QString kTutup = QStringLiteral("Tutup");

// What the alerts of one entry share: the entry, its sale, and the sale id the
// first look chose (the next press posts the same record).
struct Held {
    Entry entry;
    std::optional<SaleOutcome::Posted> sale;
    // Empty until the first press. It is 0 once a look found nothing, and that posts the entry
    // without a sale.
    std::optional<qint64> saleId;
};

void open(QWidget* context, const QString& title, const QString& text,
          std::shared_ptr<Held> held);

// Both buttons wait while the entry is on its way: "Tutup" pressed meanwhile
// would leave its outcome unsaid.
void setButtonsEnabled(AlertDialog* alert, bool enabled) {
    for (const QString& label : {kCatat, kTutup}) {
        if (QPushButton* button = alert->button(label)) {
            button->setEnabled(enabled);
        }
    }
}

QCoro::Task<void> post(QPointer<AlertDialog> alert, QPointer<QWidget> context,
                       std::shared_ptr<Held> held, bool confirmed) {
    using Step = SettledWrite::Ready::Step;
    // Looked up only on the first press. Later presses and the unknown-status alert reuse the
    // stored id, so a retry links the same sale.
    if (!held->saleId) {
        // The sale stands in the list beneath by now: looked up once more.
        std::optional<QString> found;
        if (held->sale) {
            auto finding = SaleOutcome::findSale(*held->sale);
            found = co_await std::move(finding);
        }
        // A lookup that found nothing, or no posted sale to look from, stores 0. toLongLong also
        // gives 0 for a found text that is not a number.
        held->saleId = found ? found->toLongLong() : 0;
    }
    const qint64 saleId = *held->saleId;
    const SettledWrite::Road road = KasbonEntry::road(held->entry, saleId);
    auto preparing = SettledWrite::prepare(road, confirmed);
    const SettledWrite::Ready ready = co_await std::move(preparing);
    Stored stored = Stored::Unknown;
    switch (ready.step) {
        case Step::Stored:
            stored = Stored::Yes;
            break;
        case Step::Unsent:
            stored = Stored::No;
            break;
        // An earlier posting of this entry still cannot be told. The buttons come back and the
        // cashier is asked, and confirming calls post again with confirmed set to true.
        case Step::Ask:
            if (alert) {
                setButtonsEnabled(alert, true);
                RepeatConfirmation::ask(alert, KasbonEntry::record(held->entry), KasbonEntry::kWhere,
                                        [alert, context, held] {
                                            if (alert) {
                                                setButtonsEnabled(alert, false);
                                                post(alert, context, held, true);
                                            }
                                        });
            }
            co_return;
        case Step::Post: {
            Repository repository;
            auto storing = repository.addKasbon(held->entry.nominal, held->entry.idPelanggan,
                                                saleId, held->entry.keterangan,
                                                held->entry.tanggal);
            const WriteResult answer = co_await std::move(storing);
            // Settled against the state that prepare read before the post, handed back as
            // ready.before, together with the server's answer.
            auto settling = SettledWrite::settle(road, ready.before, WriteOutcome::of(answer));
            const ListLookup::Verdict verdict = co_await std::move(settling);
            stored = verdict.stored;
            break;
        }
    }
    // Said where the cashier is, should the sales list have gone meanwhile.
    QWidget* where = context.data();
    if (stored == Stored::Yes) {
        if (alert) {
            alert->close();
        }
        Snackbar::success(where, QStringLiteral("Berhasil Menyimpan Data"));
        // Id 0 means the entry was stored with no sale. A separate info alert says so, with the
        // customer and amount.
        if (saleId == 0) {
            AlertDialog::show(where, AlertDialog::Kind::Info, QStringLiteral("Kasbon Tercatat"),
                              kWithoutSale + QLatin1Char('\n') + KasbonEntry::describe(held->entry),
                              {AlertDialog::Button::closing(QStringLiteral("OK"),
                                                            Theme::primary())});
        }
        co_return;
    }
    if (stored == Stored::No) {
        // Refused, never sent, or looked for and not there: it may be tried again.
        if (!alert) {
            open(where, QStringLiteral("Kasbon Belum Tercatat"),
                 QStringLiteral("Transaksi sudah tercatat, tetapi kasbonnya belum. Periksa Daftar "
                                "Transaksi, lalu catat kasbon ini.\n") +
                     KasbonEntry::describe(held->entry),
                 held);
            Navigator* nav = Navigator::of(where);
            alert = nav ? qobject_cast<AlertDialog*>(nav->top()) : nullptr;
        }
        if (alert) {
            setButtonsEnabled(alert, true);
        }
        Snackbar::failure(alert ? static_cast<const QWidget*>(alert.data()) : where,
                          QStringLiteral("Gagal Menyimpan Data"));
        co_return;
    }
    // Not to be told: the entry stays in an alert that looks again.
    if (alert) {
        alert->close();
    }
    open(where, QStringLiteral("Status Kasbon Belum Diketahui"),
         RepeatConfirmation::unknownText(KasbonEntry::record(held->entry), KasbonEntry::kWhere) +
             QLatin1Char('\n') + KasbonEntry::describe(held->entry),
         held);
}

void open(QWidget* context, const QString& title, const QString& text,
          std::shared_ptr<Held> held) {
    AlertDialog* alert = AlertDialog::show(
        context, AlertDialog::Kind::Warning, title, text,
        {AlertDialog::Button::closing(kTutup, Theme::grey()),
         {kCatat, Theme::primary(),
          [context = QPointer<QWidget>(context), held](AlertDialog* alert) {
              QPushButton* catat = alert->button(kCatat);
              // A press that arrives while the button is disabled does nothing, so only one
              // posting runs at a time.
              if (!catat || !catat->isEnabled()) {
                  return;
              }
              // Disabled from its press until the answer is known: one posting.
              setButtonsEnabled(alert, false);
              post(alert, context, held, false);
          }}},
        AlertDialog::Default::None);
    if (alert) {
        // The entry is written nowhere else: back never drops it.
        alert->setHoldsUnsaved(true);
    }
}

}  // namespace

QString describe(const Entry& entry) {
    return KasbonEntry::describe(entry);
}

QString record(const Entry& entry) {
    return KasbonEntry::record(entry);
}

void showUnknown(QWidget* context, const Entry& entry) {
    AlertDialog* alert = AlertDialog::show(
        context, AlertDialog::Kind::Warning, QStringLiteral("Status Kasbon Belum Diketahui"),
        RepeatConfirmation::unknownText(KasbonEntry::record(entry), KasbonEntry::kWhere) + QLatin1Char('\n') +
            KasbonEntry::describe(entry),
        {AlertDialog::Button::closing(QStringLiteral("OK"), Theme::primary())});
    if (alert) {
        alert->setHoldsUnsaved(true);
    }
}

void show(QWidget* context, const Entry& entry, const std::optional<SaleOutcome::Posted>& sale) {
    open(context, QStringLiteral("Kasbon Belum Tercatat"),
         QStringLiteral("Transaksi sudah tercatat, tetapi kasbonnya belum. Periksa Daftar "
                        "Transaksi, lalu catat kasbon ini.\n") +
             KasbonEntry::describe(entry),
         std::make_shared<Held>(Held{entry, sale, std::nullopt}));
}

}  // namespace KasbonEntryAlert
