#pragma once

#include <QDate>

#include <qcoro/qcorotask.h>
#include <QPointer>
#include <QString>
#include <QWidget>

// Fetches a file from the backend (exports, the import template), saves it in
// the documents folder and opens it with the default application. When nothing
// opens it (a desktop without a program for spreadsheets), a snackbar in the
// context's window names the file and its folder, so the user can find it; the
// next spreadsheet file dialog opens in that folder too.
class MobileDownloadService {
public:
    struct Outcome {
        enum class Status { Saved, PermissionRefused, Failed };
        Status status = Status::Failed;
        QString path;   // where it was saved
        QString error;  // why nothing was saved
        bool saved() const { return status == Status::Saved; }
    };

    // `context` is the screen that asked; once it is gone the message goes to
    // the main window.
    explicit MobileDownloadService(const QWidget* context = nullptr) : m_context(context) {}

    // `fileName` is reduced to its last component; a name that is empty, "." or
    // ".." saves nothing. Only a reply with status 200 is saved (replacing a file
    // of the same name); the bearer token goes only to the API host, and a
    // redirect to another origin is an error ("Http status error [302]").
    QCoro::Task<Outcome> download(QString fileName, QString url);

    // The name actually used, or empty when the name cannot be used.
    static QString safeFileName(const QString& fileName);
    static QString mimeTypeFor(const QString& fileName);
    // The name a downloaded spreadsheet is saved under: `stem`, "-", ten random
    // letters and digits drawn afresh, "-", today's date as "dd-MM-yyyy" and
    // ".xlsx" ("sorvina-importbarang-aB3dE5gH7j-05-03-2025.xlsx"). The date has no
    // slashes: only the name's last component is kept.
    static QString datedFileName(const QString& stem, const QDate& day = QDate::currentDate());

private:
    QPointer<const QWidget> m_context;
};
