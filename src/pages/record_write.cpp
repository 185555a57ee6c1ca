#include "pages/record_write.h"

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

namespace {

// A record found that was not there before the post: the one it made.
bool madeSince(const QStringList& before, const QStringList& now) {
    for (const QString& id : now) {
        if (!before.contains(id)) {
            return true;
        }
    }
    return false;
}

void showMade(QWidget* context, const Texts& texts, const QString& listScreen,
              const QVariantMap& args) {
    Snackbar::success(context, texts.success);
    pushFreshList(context, listScreen, args);
}

// The record may have been saved, and the list that would tell cannot be read.
void showUnsettled(const QWidget* context, const Create& create) {
    AlertDialog::show(
        context, AlertDialog::Kind::Warning, QStringLiteral("Status Penyimpanan Belum Diketahui"),
        QStringLiteral("%1 Mungkin Sudah Tersimpan, Periksa Daftar %2 Sebelum Menyimpan Lagi")
            .arg(create.what, create.list),
        {AlertDialog::Button::closing(QStringLiteral("OK"), Theme::primary())});
}

}  // namespace

QCoro::Task<Looked> lookBeforePost(QPointer<QWidget> context, Options options, Texts texts,
                                   QString listScreen, QVariantMap args) {
    const std::shared_ptr<Create> create = options.create;
    if (create->unsettled) {
        // The last post's answer never came: its record is looked for first.
        const Create::Unsettled unsettled = *create->unsettled;
        auto finding = unsettled.find();
        const std::optional<QStringList> now = co_await std::move(finding);
        if (!context || !Navigator::isStacked(context)) {
            co_return Looked{Step::Left, {}};
        }
        if (!now) {
            showUnsettled(context, *create);
            co_return Looked{Step::Stop, {}};
        }
        create->unsettled.reset();
        if (madeSince(unsettled.before, *now)) {
            showMade(context, texts, listScreen, args);
            co_return Looked{Step::Made, {}};
        }
    }
    auto finding = options.find();
    const std::optional<QStringList> before = co_await std::move(finding);
    if (!context || !Navigator::isStacked(context)) {
        co_return Looked{Step::Left, {}};
    }
    if (!before) {
        // Without it a lost answer could not be told from a record made earlier.
        Snackbar::failure(context, texts.failure);
        co_return Looked{Step::Stop, {}};
    }
    co_return Looked{Step::Post, *before};
}

QCoro::Task<bool> settleLost(QPointer<QWidget> context, Options options, QStringList before,
                             Texts texts, QString listScreen, QVariantMap args) {
    const std::shared_ptr<Create> create = options.create;
    create->unsettled = Create::Unsettled{options.find, before};
    auto finding = options.find();
    const std::optional<QStringList> now = co_await std::move(finding);
    if (!context || !Navigator::isStacked(context)) {
        co_return false;
    }
    if (!now) {
        showUnsettled(context, *create);
        co_return false;
    }
    create->unsettled.reset();
    if (madeSince(before, *now)) {
        showMade(context, texts, listScreen, args);
        co_return true;
    }
    // Not there: it was not made, and "Simpan" may post it.
    Snackbar::failure(context, texts.failure);
    co_return false;
}

}  // namespace RecordWrite
