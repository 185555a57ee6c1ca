/*
 * Saves a file from a URL into the Documents folder and opens it. download asks for storage
 * permission and cuts the given name down to a bare file name. It adds the bearer token only when
 * the URL has the API's own origin. It then streams the reply into a QSaveFile, which replaces the
 * target only after a complete 200 reply. The Outcome carries the status, the saved path or an
 * error text. If the platform cannot open a saved file, a snackbar reports it instead.
 */
#include "pages/download.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

#include "apiservice/api.h"
#include "apiservice/api_request.h"
#include "apiservice/error_text.h"
#include "apiservice/http_client.h"
#include "platform/opener.h"
#include "platform/permissions.h"
#include "platform/picker_folders.h"
#include "widgets/snackbar.h"
#include "widgets/theme.h"

namespace {

bool sameOrigin(const QUrl& a, const QUrl& b) {
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           a.port(a.scheme() == QLatin1String("https") ? 443 : 80) ==
               b.port(b.scheme() == QLatin1String("https") ? 443 : 80);
}

// How long the message naming a saved file that did not open stays: long
// enough to read a folder's path.
constexpr int kNotOpenedMs = 5000;

QString notOpenedText(const QString& path) {
    const QFileInfo file(path);
    return QStringLiteral("File tidak dapat dibuka: %1 tersimpan di %2")
        .arg(file.fileName(), QDir::toNativeSeparators(file.absolutePath()));
}

}  // namespace

QString MobileDownloadService::safeFileName(const QString& fileName) {
    QString name = fileName;
    // Backslashes become slashes first, so both separators split the name, and only the last part
    // is kept. For example, "a\\b/../c.png" gives "c.png", while "dir/" gives an empty name.
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    name = name.section(QLatin1Char('/'), -1);
    name.remove(QChar(0));
    // An empty name, "." or ".." would point at the folder itself, so an empty result tells the
    // caller to refuse the name.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) {
        return {};
    }
    return name;
}

QString MobileDownloadService::mimeTypeFor(const QString& fileName) {
    // Any name that contains "png" anywhere gets the image type; every other name gets the
    // spreadsheet type.
    return fileName.contains(QLatin1String("png"))
               ? QStringLiteral("image/x-png")
               : QStringLiteral(
                     "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
}

QString MobileDownloadService::datedFileName(const QString& stem, const QDate& day) {
    static constexpr QLatin1StringView kAlphabet(
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    // Ten characters are drawn from the 62 letters and digits with the system generator, giving
    // names shaped like "stem-XXXXXXXXXX-dd-MM-yyyy.xlsx".
    QString random;
    for (int i = 0; i < 10; ++i) {
        random += kAlphabet.at(QRandomGenerator::system()->bounded(int(kAlphabet.size())));
    }
    return stem + QLatin1Char('-') + random + QLatin1Char('-') +
           day.toString(QStringLiteral("dd-MM-yyyy")) + QStringLiteral(".xlsx");
}

QCoro::Task<MobileDownloadService::Outcome> MobileDownloadService::download(QString fileName,
                                                                            QString url) {
    Outcome outcome;
    Permissions& permissions = Permissions::instance();
    // Asked twice, as phones want it; the second answer counts.
    auto first = permissions.requestStorage();
    co_await std::move(first);
    auto second = permissions.requestStorage();
    const bool granted = co_await std::move(second);
    if (!granted) {
        outcome.status = Outcome::Status::PermissionRefused;
        co_return outcome;
    }
    const QString name = safeFileName(fileName);
    if (name.isEmpty()) {
        outcome.error = QStringLiteral("Invalid file name");
        co_return outcome;
    }
    // mkpath creates the folder and any missing parents; a folder that already exists is left as
    // it is.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(name);

    const QUrl address(url);
    HeaderList headers{{QByteArrayLiteral("content-Type"), QByteArrayLiteral("application/json")}};
    // The token goes only to the API's own origin; any other host gets the request without it.
    if (sameOrigin(address, QUrl(Api::baseurl()))) {
        auto reading = ApiClient::usableAccessToken();
        const std::optional<QString> token = co_await std::move(reading);
        if (!token) {
            // Signed out: what the API host would refuse is not sent.
            outcome.error = ErrorText::sessionEnded();
            co_return outcome;
        }
        headers.append({QByteArrayLiteral("Authorization"), "Bearer " + token->toUtf8()});
    }
    // Written as it arrives, into a file of its own until it is whole: a file
    // of the same name stays as it was unless a whole 200 reply came.
    const QString unsaved = QStringLiteral("Cannot save file: %1").arg(name);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        outcome.error = unsaved;
        co_return outcome;
    }
    // A redirect elsewhere is an error status: neither the bearer nor the
    // saved file may come from another server.
    auto fetching = Http::save(address, headers, &file);
    const HttpReply reply = co_await std::move(fetching);
    // A failed write to the file is reported first, then a server status, then the transport error
    // when no reply came at all. Returning here without a commit leaves the target untouched,
    // because QSaveFile discards its temporary file.
    if (reply.status != 200) {
        outcome.error = file.error() != QFileDevice::NoError ? unsaved
                        : reply.hasReply()                   ? ErrorText::httpStatus(reply.status)
                                                             : reply.errorText;
        co_return outcome;
    }
    // commit moves the finished file over the target; if the commit fails, the old file remains.
    if (!file.commit()) {
        outcome.error = unsaved;
        co_return outcome;
    }
    outcome.status = Outcome::Status::Saved;
    outcome.path = path;
    // Remembers the folder for pickers of this file's kind, which is found from its suffix.
    PickerFolders::remember(PickerFolders::kindOf({QFileInfo(name).suffix()}), folder);
    if (!Opener::instance().openFile(path, mimeTypeFor(name))) {
        Snackbar::show(m_context, notOpenedText(path), Theme::failure(), kNotOpenedMs);
    }
    co_return outcome;
}
