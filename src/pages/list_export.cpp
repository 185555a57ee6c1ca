/*
 * Builds the export button, the dated file name and the export address, and starts the download in
 * a coroutine that the caller does not wait for.
 */
#include "pages/list_export.h"

#include <qcoro/qcorotask.h>
#include <QToolButton>
#include <QUrl>

#include "apiservice/api.h"
#include "pages/download.h"
#include "widgets/app_bar.h"

namespace ListExport {
namespace {

// The arguments are taken by value and the context as a QPointer, so the coroutine holds its own
// copies after start has returned.
QCoro::Task<void> download(QPointer<const QWidget> context, QString fileName, QString url) {
    // The service lives in this frame, not in the screen that started it.
    MobileDownloadService service(context);
    auto downloading = service.download(std::move(fileName), std::move(url));
    co_await std::move(downloading);
}

}  // namespace

QToolButton* button() {
    return AppBar::iconButton(Icons::Icon::Download, QStringLiteral("Export Excel"));
}

QString fileName(const QString& kind, const QDate& day) {
    return MobileDownloadService::datedFileName(QStringLiteral("sorvina-export") + kind, day);
}

// The store id is percent-encoded, so characters such as & or spaces cannot break the query
// string.
QString address(const QString& kind, const QString& idToko) {
    return Api::baseurl() + kind + QStringLiteral("/export/") + Api::downloadtoken() +
           QStringLiteral("?id_toko=") + QString::fromLatin1(QUrl::toPercentEncoding(idToko));
}

void start(const QWidget* context, const QString& kind, const QString& idToko) {
    download(context, fileName(kind, QDate::currentDate()), address(kind, idToko));
}

}  // namespace ListExport
