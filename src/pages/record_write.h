#pragma once
// Deleting and saving a record from a list or a form, the same on every screen:
//
//   // a row's delete button
//   RecordWrite::confirmDelete(this, [this, id = row.id] { deleteAkunkasir(id); });
//   // and the delete itself
//   RecordWrite::run(this, [repository = m_repository, id] () mutable {
//       return repository.deletedAkunkasir(id);
//   }, RecordWrite::kDelete, QStringLiteral("AkunkasirPage"));
//
// run() shows the loading dialog, waits for the write, closes the dialog and
// then shows the green success text and a fresh instance of the owning list
// screen, which takes the place of the stale list and of the form (and of all
// that stands over them), or shows the red failure text and leaves everything as
// it is. The stack never holds two instances of one list. Only a success counts:
// "gagal" and an error text are failures. A save whose refusal carries a
// message to read (`kSaveWithAlert`) shows the failure in an error alert instead.
//
// A write whose answer never came (the connection closed, a timeout) may have
// been done all the same: it is not called failed. An update or a delete may
// be repeated, so it says only that it is not known. A create repeated blind
// would make a second record, so a create form passes `Options::create` and
// `Options::find`: the records holding what the form sends are looked up on
// every page of a search by its texts before the post and again after a lost
// answer; one that was not there before is the record posted, and the fresh
// list opens as after a success. Not there: "Gagal", and "Simpan" may post
// again. Either only when both reads were whole and consistent
// (ListLookup::Seen::certain). Not to be told (the search is too long to read
// whole, a list that changed its order, another change hides it, the list
// cannot be read): an alert says the record may have been saved and where to
// look; the next press looks again, and where it still cannot tell it asks
// (RepeatConfirmation) and posts only on "Simpan Lagi". A list that cannot be
// read before a post does not stop it: its loss then cannot be told.

#include <qcoro/qcorotask.h>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "apiservice/list_lookup.h"
#include "apiservice/repository.h"
#include "apiservice/result.h"
#include "apiservice/server_message.h"
#include "models/response_data.h"
#include "widgets/loading_page.h"
#include "widgets/navigator.h"

class AlertDialog;

namespace RecordWrite {

struct Texts {
    QString success;
    QString failure;
    // The failure as an error alert titled `failure`, holding the failure text
    // and "OK", rather than as the red text alone.
    bool failureAlert = false;
    // A write whose answer never came.
    QString unknown;
};
inline const Texts kSave{QStringLiteral("Berhasil Menyimpan Data"),
                         QStringLiteral("Gagal Menyimpan Data"), false,
                         QStringLiteral("Data Belum Pasti Tersimpan, Periksa Koneksi Internet")};
inline const Texts kSaveWithAlert{
    QStringLiteral("Berhasil Menyimpan Data"), QStringLiteral("Gagal Menyimpan Data"), true,
    QStringLiteral("Data Belum Pasti Tersimpan, Periksa Koneksi Internet")};
inline const Texts kDelete{QStringLiteral("Berhasil Menghapus Data"),
                           QStringLiteral("Gagal Menghapus Data"), false,
                           QStringLiteral("Data Belum Pasti Terhapus, Periksa Koneksi Internet")};

// The ids of the records of a create's list that hold what the form sends,
// and whether its search was read whole; none when it cannot be read.
using Find = std::function<QCoro::Task<std::optional<ListLookup::Seen>>()>;

// What a look after a lost answer tells of the record.
using Made = ListLookup::Found;
// How a create tells its record from what was noted before the post. The
// default, ListLookup::newRow: one record not noted is the one made, none
// means it was not made, and a read that cannot be trusted cannot tell.
using Judge = std::function<Made(const ListLookup::Seen& before, const ListLookup::Seen& now)>;
Made newRecord(const ListLookup::Seen& before, const ListLookup::Seen& now);

// The ids of the rows that `holds` (a row type with `id`) on every page of the
// search `read` (each page of it by number), for a Find.
template <typename Page, typename Holds>
QCoro::Task<std::optional<ListLookup::Seen>> idsOf(
    std::function<QCoro::Task<Result<Page>>(Repository&, int page)> read, Holds holds,
    bool findsAll) {
    ListLookup::PageRead<Page> pageOf = [read](int page) {
        Repository repository;
        return read(repository, page);
    };
    using Row = typename Page::Row;
    auto reading = ListLookup::read<Page>(pageOf, ListLookup::kSearchPages, &Row::id);
    const auto rows = co_await std::move(reading);
    if (!rows) {
        co_return std::nullopt;
    }
    ListLookup::Seen found;
    found.whole = rows->whole;
    found.consistent = rows->consistent;
    found.findsAll = findsAll;
    for (const auto& row : rows->all()) {
        if (holds(row)) {
            found.ids.insert(row.id);
        }
    }
    co_return found;
}
// `searched`: the text a search `read` looks for (ListLookup::searchText of
// it), none when `read` lists without a search.
template <typename Page, typename Holds>
Find findRows(std::function<QCoro::Task<Result<Page>>(Repository&, int page)> read, Holds holds,
              const std::optional<QString>& searched = std::nullopt) {
    const bool findsAll = !searched || ListLookup::searchFinds(*searched);
    return [read, holds, findsAll] { return idsOf<Page, Holds>(read, holds, findsAll); };
}

// What a create form keeps between presses of its save (make one per form).
struct Create {
    explicit Create(QString record, QString listName = {})
        : what(std::move(record)), list(listName.isEmpty() ? what : std::move(listName)) {}
    // Names the record in the messages, "Kategori", and the list to look at.
    QString what;
    QString list;
    // A post whose answer never came and whose outcome could not be told: how
    // to look for it, and what was there before it.
    struct Unsettled {
        Find find;
        Judge judge;
        ListLookup::Seen before;
    };
    std::optional<Unsettled> unsettled;
};

// How a write runs and reports.
struct Options {
    // The loading dialog while the write is on its way (a tapped radio button
    // that makes an entry active goes without one).
    bool loading = true;
    // A refused ResponseData reports the server's message; without it, the
    // failure text (a form whose refusal reads as its own).
    bool serverMessage = true;
    // A create: the form's own state and how to find what it sends now (see
    // above). Without them a lost answer is only said to be unknown.
    std::shared_ptr<Create> create;
    Find find;
    Judge judge;  // newRecord when empty
    // The person answered "Simpan Lagi": an unsettled post is not looked for.
    bool repeatConfirmed = false;
};

// How a screen reads a write's result.
struct Outcome {
    bool sukses = false;
    QString failureText;   // shown in red when not sukses
    bool unknown = false;  // no answer came: neither success nor failure
};
// A plain write: only "sukses" succeeds.
Outcome judge(const WriteResult& result, const Texts& texts, const Options& options = {});
// A ResponseData: only status "sukses" succeeds; "gagal" shows the server's
// message (the failure text when it sent none, or with `serverMessage` off); a
// transport error shows the failure text.
Outcome judge(const Result<ResponseData>& result, const Texts& texts, const Options& options = {});
// A write that reports the server's message: a refusal shows that message's text
// form (in the order received; "null" when the reply had none), a transport
// failure its error text.
Outcome judge(const MessageWriteResult& result, const Texts& texts, const Options& options = {});

// "Hapus Data Ini" / "Anda Akan Menghapus Data Ini" with "Batal" (closes it)
// and "Hapus" (closes it, then runs `onConfirmed`). The alert has no close
// control and a tap beside it does nothing.
AlertDialog* confirmDelete(const QWidget* context, std::function<void()> onConfirmed);

// Pushes a fresh `listScreen` in place of the topmost stale one or the screen of
// `context`, whichever stands lower, and of everything over it.
void pushFreshList(const QWidget* context, const QString& listScreen, const QVariantMap& args = {});

// See above. Yields whether the write succeeded. The caller must check its own
// QPointer before touching itself afterwards.
template <typename R>
QCoro::Task<bool> run(QWidget* context, std::function<QCoro::Task<R>()> write, Texts texts,
                      QString listScreen, QVariantMap args = {}, Options options = {});

void showOutcome(QWidget* context, const Outcome& outcome, const Texts& texts);

// The question before a create whose last post cannot be told is posted again.
void askRepeat(const QWidget* context, const Create& create, std::function<void()> again);

// How a create goes on: what its look-up decided.
enum class Step { Post, Made, Stop, Ask, Left };
struct Looked {
    Step step = Step::Stop;
    ListLookup::Seen before;  // Post: what is there before the post
};
// Before a create's post: settles an earlier lost one first (Made: the record
// is there, said and listed; Ask: still not to be told), then notes what is
// there now (a list that cannot be read: noted as not to be trusted).
QCoro::Task<Looked> lookBeforePost(QPointer<QWidget> context, Options options, Texts texts,
                                   QString listScreen, QVariantMap args);
// After a create's answer was lost: looks for the record and ends as after a
// success, or says it failed, or that it is not known. Yields whether it was made.
QCoro::Task<bool> settleLost(QPointer<QWidget> context, Options options, ListLookup::Seen before,
                             Texts texts, QString listScreen, QVariantMap args);

template <typename R>
QCoro::Task<bool> run(QWidget* context, std::function<QCoro::Task<R>()> write, Texts texts,
                      QString listScreen, QVariantMap args, Options options) {
    QPointer<QWidget> self(context);
    LoadingHandle loading;
    if (options.loading) {
        loading = Loading().loading(context);
    }
    const bool creating = options.create && options.find;
    ListLookup::Seen before;
    if (creating) {
        auto looking = lookBeforePost(self, options, texts, listScreen, args);
        const Looked looked = co_await std::move(looking);
        if (looked.step == Step::Ask && self) {
            loading.close();
            // Posted again only on the person's word, looked at anew then.
            const std::shared_ptr<Create> create = options.create;
            askRepeat(self, *create, [self, write, texts, listScreen, args, options] {
                if (!self || !Navigator::isStacked(self)) {
                    return;
                }
                Options confirmed = options;
                confirmed.repeatConfirmed = true;
                run<R>(self, write, texts, listScreen, args, confirmed);
            });
            co_return false;
        }
        if (looked.step != Step::Post) {
            loading.close();
            co_return looked.step == Step::Made;
        }
        before = looked.before;
    }
    auto writing = write();
    const R result = co_await std::move(writing);
    const Outcome outcome = judge(result, texts, options);
    if (creating && outcome.unknown) {
        auto settling = settleLost(self, options, before, texts, listScreen, args);
        const bool made = co_await std::move(settling);
        loading.close();
        co_return made;
    }
    loading.close();
    if (!self) {
        co_return outcome.sukses;
    }
    showOutcome(self, outcome, texts);
    if (outcome.sukses) {
        pushFreshList(self, listScreen, args);
    }
    co_return outcome.sukses;
}

}  // namespace RecordWrite
