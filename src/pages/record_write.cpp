#include "pages/record_write.h"

#include "widgets/page_registry.h"
#include "widgets/alert_dialog.h"
#include "widgets/navigator.h"
#include "widgets/snackbar.h"
#include "widgets/theme.h"

namespace RecordWrite {

Outcome judge(const WriteResult& result, const Texts& texts, const Options&) {
    return {result.ok(), texts.failure};
}

Outcome judge(const Result<ResponseData>& result, const Texts& texts, const Options& options) {
    if (!result.ok()) {
        return {false, texts.failure};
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
    return {false, result.errorText};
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
    } else if (texts.failureAlert) {
        AlertDialog::show(context, AlertDialog::Kind::Error, texts.failure, outcome.failureText,
                          {AlertDialog::Button::closing(QStringLiteral("OK"), Theme::primary())});
    } else {
        Snackbar::failure(context, outcome.failureText);
    }
}

}  // namespace RecordWrite
