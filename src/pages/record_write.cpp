#include "pages/record_write.h"

#include "pages/repeat_confirmation.h"
#include "widgets/alert_dialog.h"
#include "widgets/navigator.h"
#include "widgets/page_registry.h"
#include "widgets/snackbar.h"
#include "widgets/theme.h"

namespace RecordWrite {

Outcome judge(const WriteResult& result, const Texts& texts, const Options&) {
    return {result.ok(), texts.failure, result.isUnanswered()};
}

Outcome judge(const Result<ResponseData>& result, const Texts& texts, const Options& options) {
    if (!result.ok()) {
        return {false, texts.failure, result.isUnanswered()};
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
    return {false, result.errorText, result.unanswered};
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

Made newRecord(const ListLookup::Seen& before, const ListLookup::Seen& now) {
    return ListLookup::newRow(before, now);
}

void askRepeat(const QWidget* context, const Create& create, std::function<void()> again) {
    RepeatConfirmation::ask(context, create.what, QStringLiteral("Daftar ") + create.list,
                            std::move(again));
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
    AlertDialog::show(
        context, AlertDialog::Kind::Warning, QStringLiteral("Status Penyimpanan Belum Diketahui"),
        QStringLiteral("%1 Mungkin Sudah Tersimpan, Periksa Daftar %2 Sebelum Menyimpan Lagi")
            .arg(create.what, create.list),
        {AlertDialog::Button::closing(QStringLiteral("OK"), Theme::primary())});
}

// Looks for a lost post's record: Made ends as a success does, No lets the form
// post. What cannot be told (Unknown, or a list that cannot be read: none) is
// kept, to be looked at again on the next press. Yields what was found.
QCoro::Task<std::optional<Made>> look(QPointer<QWidget> context, Create::Unsettled unsettled,
                                      std::shared_ptr<Create> create, Texts texts,
                                      QString listScreen, QVariantMap args) {
    auto finding = unsettled.find();
    const std::optional<ListLookup::Seen> now = co_await std::move(finding);
    if (!context || !Navigator::isStacked(context)) {
        co_return std::nullopt;
    }
    if (!now) {
        create->unsettled = unsettled;
        co_return std::nullopt;
    }
    const Made made = unsettled.judge ? unsettled.judge(unsettled.before, *now)
                                      : newRecord(unsettled.before, *now);
    if (made == Made::Unknown) {
        create->unsettled = unsettled;
    } else {
        create->unsettled.reset();
    }
    if (made == Made::Yes) {
        showMade(context, texts, listScreen, args);
    }
    co_return made;
}

}  // namespace

QCoro::Task<Looked> lookBeforePost(QPointer<QWidget> context, Options options, Texts texts,
                                   QString listScreen, QVariantMap args) {
    const std::shared_ptr<Create> create = options.create;
    if (options.repeatConfirmed) {
        create->unsettled.reset();
    } else if (create->unsettled) {
        // The last post's outcome could not be told: it is looked for again first.
        auto looking = look(context, *create->unsettled, create, texts, listScreen, args);
        const std::optional<Made> made = co_await std::move(looking);
        if (!context || !Navigator::isStacked(context)) {
            co_return Looked{Step::Left, {}};
        }
        if (made == Made::Yes) {
            co_return Looked{Step::Made, {}};
        }
        if (made != Made::No) {
            co_return Looked{Step::Ask, {}};
        }
    }
    auto finding = options.find();
    std::optional<ListLookup::Seen> before = co_await std::move(finding);
    if (!context || !Navigator::isStacked(context)) {
        co_return Looked{Step::Left, {}};
    }
    if (!before) {
        // Posted all the same: a lost answer then cannot be told from a record
        // made earlier, and is said so.
        before = ListLookup::Seen{{}, false, false};
    }
    co_return Looked{Step::Post, *before};
}

QCoro::Task<bool> settleLost(QPointer<QWidget> context, Options options, ListLookup::Seen before,
                             Texts texts, QString listScreen, QVariantMap args) {
    const std::shared_ptr<Create> create = options.create;
    const Create::Unsettled unsettled{options.find, options.judge, before};
    auto looking = look(context, unsettled, create, texts, listScreen, args);
    const std::optional<Made> made = co_await std::move(looking);
    if (!context) {
        co_return made == Made::Yes;
    }
    if (made == Made::No) {
        // Not there: it was not made, and "Simpan" may post it.
        Snackbar::failure(context, texts.failure);
    } else if (made != Made::Yes && Navigator::isStacked(context)) {
        showUnsettled(context, *create);
    }
    co_return made == Made::Yes;
}

}  // namespace RecordWrite
