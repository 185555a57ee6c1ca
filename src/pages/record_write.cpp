#include "pages/record_write.h"

#include "pages/repeat_confirmation.h"
#include "widgets/alert_dialog.h"
#include "widgets/navigator.h"
#include "widgets/page_registry.h"
#include "widgets/snackbar.h"
#include "widgets/theme.h"

namespace RecordWrite {

Outcome judge(const WriteResult& result, const Texts& texts, const Options&) {
    return {result.ok(), texts.failure, WriteOutcome::of(result) == Stored::Unknown};
}

Outcome judge(const Result<ResponseData>& result, const Texts& texts, const Options& options) {
    if (!result.ok()) {
        return {false, texts.failure, WriteOutcome::of(result) == Stored::Unknown};
    }
    if (result->isSukses()) {
        return {true, {}};
    }
    if (!options.serverMessage || result->message.isEmpty()) {
        return {false, texts.failure};
    }
    return {false, result->message};
}

Outcome judge(const MessageWriteResult& result, const Texts&, const Options&) {
    switch (result.kind) {
        case MessageWriteResult::Kind::Sukses:
            return {true, {}};
        case MessageWriteResult::Kind::Refused:
            // As the import shows its refusals: in the order received, "null" when absent.
            return {false, result.message.textForm()};
        case MessageWriteResult::Kind::Error:
            break;
    }
    return {false, result.errorText, WriteOutcome::of(result) == Stored::Unknown};
}

AlertDialog* confirmDelete(const QWidget* context, std::function<void()> onConfirmed) {
    return AlertDialog::show(
        context, AlertDialog::Kind::Error, QStringLiteral("Hapus Data Ini"),
        QStringLiteral("Anda Akan Menghapus Data Ini"),
        {AlertDialog::Button::closing(QStringLiteral("Batal"), Theme::grey()),
         AlertDialog::Button::closing(QStringLiteral("Hapus"), Theme::primary(),
                                      std::move(onConfirmed))},
        AlertDialog::Default::First);
}

void pushFreshList(const QWidget* context, const QString& listScreen, const QVariantMap& args) {
    Navigator* nav = Navigator::of(context);
    if (!nav) {
        return;
    }
    QWidget* screen = Pages::create(listScreen, args);
    if (!screen) {
        return;
    }
    // The lower of the stale list and the writing screen goes with everything
    // over it, so a till open all day keeps one instance of each list.
    const QList<QWidget*> entries = nav->entries();
    int from = entries.indexOf(nav->lastNamed(listScreen));
    const int own = entries.indexOf(nav->entryOf(context));
    if (from < 0 || (own >= 0 && own < from)) {
        from = own;
    }
    if (from < 0) {
        nav->push(screen);
    } else {
        nav->replaceFrom(entries[from], screen);
    }
}

void showOutcome(QWidget* context, const Outcome& outcome, const Texts& texts) {
    if (outcome.sukses) {
        Snackbar::success(context, texts.success);
    } else if (outcome.unknown) {
        Snackbar::failure(context, texts.unknown);
    } else if (texts.failureAlert) {
        AlertDialog::show(context, AlertDialog::Kind::Error, texts.failure, outcome.failureText,
                          {AlertDialog::Button::closing(QStringLiteral("OK"), Theme::primary())});
    } else {
        Snackbar::failure(context, outcome.failureText);
    }
}

void askRepeat(const QWidget* context, const Create& create, std::function<void()> again) {
    RepeatConfirmation::ask(context, create.record, create.where, std::move(again));
}

namespace {

void showMade(QWidget* context, const Texts& texts, const QString& listScreen,
              const QVariantMap& args) {
    Snackbar::success(context, texts.success);
    pushFreshList(context, listScreen, args);
}

// The record may have been saved, and what would tell cannot be read or does
// not tell.
void showUnsettled(const QWidget* context, const Create& create) {
    AlertDialog::show(context, AlertDialog::Kind::Warning,
                      QStringLiteral("Status Penyimpanan Belum Diketahui"),
                      RepeatConfirmation::unknownText(create.record, create.where),
                      {AlertDialog::Button::closing(QStringLiteral("OK"), Theme::primary())});
}

}  // namespace

QCoro::Task<SettledWrite::Ready> prepareCreate(QPointer<QWidget> context, Options options,
                                                Texts texts, QString listScreen,
                                                QVariantMap args) {
    using Step = SettledWrite::Ready::Step;
    auto preparing = SettledWrite::prepare(options.create->road, options.repeatConfirmed);
    SettledWrite::Ready ready = co_await std::move(preparing);
    if (!context || !Navigator::isStacked(context)) {
        // Left meanwhile: nothing more is posted from it.
        co_return SettledWrite::Ready{ready.step == Step::Stored ? Step::Stored : Step::Unsent,
                                      {}, {}};
    }
    if (ready.step == Step::Stored) {
        // An earlier post of this record was stored: it ends as a success does.
        showMade(context, texts, listScreen, args);
    } else if (ready.step == Step::Unsent) {
        // The server cannot be reached: the save fails at once, nothing posted.
        Snackbar::failure(context, texts.failure);
    }
    co_return ready;
}

QCoro::Task<bool> settleCreate(QPointer<QWidget> context, Options options,
                               ListLookup::Known before, Stored answer, Outcome outcome,
                               Texts texts, QString listScreen, QVariantMap args) {
    auto settling = SettledWrite::settle(options.create->road, before, answer);
    const ListLookup::Verdict verdict = co_await std::move(settling);
    if (!context) {
        co_return verdict.stored == Stored::Yes;
    }
    if (answer != Stored::Unknown) {
        // The answer told: as any write says it.
        showOutcome(context, outcome, texts);
        if (outcome.sukses) {
            pushFreshList(context, listScreen, args);
        }
        co_return outcome.sukses;
    }
    switch (verdict.stored) {
        case Stored::Yes:
            if (Navigator::isStacked(context)) {
                showMade(context, texts, listScreen, args);
            }
            break;
        case Stored::No:
            // Not there: it was not made, said as any failure of the form is,
            // and "Simpan" may post it.
            showOutcome(context, Outcome{false, outcome.failureText, false}, texts);
            break;
        case Stored::Unknown:
            if (Navigator::isStacked(context)) {
                showUnsettled(context, *options.create);
            }
            break;
    }
    co_return verdict.stored == Stored::Yes;
}

}  // namespace RecordWrite
