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

#include <qcoro/qcorotask.h>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QWidget>
#include <functional>

#include "apiservice/result.h"
#include "apiservice/server_message.h"
#include "models/response_data.h"
#include "widgets/loading_page.h"

class AlertDialog;

namespace RecordWrite {

struct Texts {
    QString success;
    QString failure;
    // The failure as an error alert titled `failure`, holding the failure text
    // and "OK", rather than as the red text alone.
    bool failureAlert = false;
};
inline const Texts kSave{QStringLiteral("Berhasil Menyimpan Data"),
                         QStringLiteral("Gagal Menyimpan Data")};
inline const Texts kSaveWithAlert{QStringLiteral("Berhasil Menyimpan Data"),
                                  QStringLiteral("Gagal Menyimpan Data"), true};
inline const Texts kDelete{QStringLiteral("Berhasil Menghapus Data"),
                           QStringLiteral("Gagal Menghapus Data")};

// How a write runs and reports.
struct Options {
    // The loading dialog while the write is on its way (a tapped radio button
    // that makes an entry active goes without one).
    bool loading = true;
    // A refused ResponseData reports the server's message; without it, the
    // failure text (a form whose refusal reads as its own).
    bool serverMessage = true;
};

// How a screen reads a write's result.
struct Outcome {
    bool sukses = false;
    QString failureText;  // shown in red when not sukses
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

template <typename R>
QCoro::Task<bool> run(QWidget* context, std::function<QCoro::Task<R>()> write, Texts texts,
                      QString listScreen, QVariantMap args, Options options) {
    QPointer<QWidget> self(context);
    LoadingHandle loading;
    if (options.loading) {
        loading = Loading().loading(context);
    }
    auto writing = write();
    const R result = co_await std::move(writing);
    loading.close();
    const Outcome outcome = judge(result, texts, options);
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
