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
// A write whose outcome the answer leaves open (no answer, a cut transfer, a
// 5xx, a reply that cannot be read: WriteOutcome) may have been done all the
// same: it is not called failed. An update or a delete may be repeated, so it
// says only that it is not known. A create repeated blind would make a second
// record, so a create form passes `Options::create`: what it sends and how
// its record is found (a SettledWrite::Road), and how the messages name it.
// The write is then settled as every road's is (SettledWrite): an unsettled
// post of the same record, from this form or an earlier one, even before a
// restart, is looked for first; the narrow list is noted before the post and
// read again after an open answer; the record found is a success (the fresh
// list opens), not there is "Gagal" and "Simpan" may post again, and what
// cannot be told says where to look ("Status Penyimpanan Belum Diketahui");
// the next press looks again, and where it still cannot tell it asks
// (RepeatConfirmation) and posts only on "Simpan Lagi". A list that cannot be
// reached before the post fails the save at once.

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
#include "apiservice/settled_write.h"
#include "apiservice/write_outcome.h"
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
    // A write whose answer left it open (WriteOutcome).
    QString unknown = QStringLiteral("Data Belum Pasti Tersimpan, Periksa Koneksi Internet");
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

// Finds the rows of a create's list, every page of the search `read` (each
// page by number), that `holds` every field sent (a row type with `id`).
// `searched`: the text the search looks for (ListLookup::searchText of it),
// none when `read` lists without a search.
template <typename Page, typename Holds>
SettledWrite::Find findRows(std::function<QCoro::Task<Result<Page>>(Repository&, int page)> read,
                            Holds holds, const std::optional<QString>& searched = std::nullopt) {
    const bool findsAll = !searched || ListLookup::searchFinds(*searched);
    ListLookup::PageRead<Page> pageOf = [read](int page) {
        Repository repository;
        return read(repository, page);
    };
    return SettledWrite::inList<Page>(pageOf, holds, findsAll);
}

// A create: what it sends and how it is found, and how it is named.
struct Create {
    SettledWrite::Road road;
    QString record;  // names it in the messages: "Kategori Minuman"
    QString where;   // the list to look at: "Daftar Kategori"
};

// How a write runs and reports.
struct Options {
    // The loading dialog while the write is on its way (a tapped radio button
    // that makes an entry active goes without one).
    bool loading = true;
    // A refused ResponseData reports the server's message; without it, the
    // failure text (a form whose refusal reads as its own).
    bool serverMessage = true;
    // A create (see above). Without it an open answer is only said to be unknown.
    std::optional<Create> create;
    // The person answered "Simpan Lagi": an unsettled post is not looked for.
    bool repeatConfirmed = false;
};

// How a screen reads a write's result.
struct Outcome {
    bool sukses = false;
    QString failureText;   // shown in red when not sukses
    bool unknown = false;  // the answer left it open: neither success nor failure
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

// Before a create's post: an earlier post of the record settled or asked
// about first. Yields the step and what the list holds before the post.
QCoro::Task<SettledWrite::Ready> prepareCreate(QPointer<QWidget> context, Options options,
                                                Texts texts, QString listScreen,
                                                QVariantMap args);
// After a create's answer: settled, and said. Yields whether it was stored.
QCoro::Task<bool> settleCreate(QPointer<QWidget> context, Options options,
                               ListLookup::Known before, Stored answer, Outcome outcome,
                               Texts texts, QString listScreen, QVariantMap args);

template <typename R>
QCoro::Task<bool> run(QWidget* context, std::function<QCoro::Task<R>()> write, Texts texts,
                      QString listScreen, QVariantMap args, Options options) {
    QPointer<QWidget> self(context);
    LoadingHandle loading;
    if (options.loading) {
        loading = Loading().loading(context);
    }
    ListLookup::Known before;
    if (options.create) {
        auto preparing = prepareCreate(self, options, texts, listScreen, args);
        const SettledWrite::Ready ready = co_await std::move(preparing);
        if (ready.step == SettledWrite::Ready::Step::Ask && self &&
            Navigator::isStacked(self)) {
            loading.close();
            // Posted again only on the person's word, looked at anew then.
            askRepeat(self, *options.create, [self, write, texts, listScreen, args, options] {
                if (!self || !Navigator::isStacked(self)) {
                    return;
                }
                Options confirmed = options;
                confirmed.repeatConfirmed = true;
                run<R>(self, write, texts, listScreen, args, confirmed);
            });
            co_return false;
        }
        if (ready.step != SettledWrite::Ready::Step::Post) {
            loading.close();
            co_return ready.step == SettledWrite::Ready::Step::Stored;
        }
        before = ready.before;
    }
    auto writing = write();
    const R result = co_await std::move(writing);
    const Outcome outcome = judge(result, texts, options);
    if (options.create) {
        auto settling = settleCreate(self, options, before, WriteOutcome::of(result), outcome,
                                     texts, listScreen, args);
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
