#pragma once
// The owner's list screens of the window benchmarks, filled as a user scrolling
// to the end fills them.

#include <QString>
#include <QWidget>

#include "long_lists.h"
#include "pages/notifikasi/notifikasi_page.h"
#include "pages/transaksikasir/transaksikasirtoko_page.h"
#include "screen_session.h"

namespace Bench {

// The screen of `name` ("transaksi": the owner's sales, "notifikasi") opened in
// the program's window in place of all else, its list filled to its last page
// through the screen's own requests (the backend answers the pages in order);
// the list, or none.
inline PagedListView* openFilled(const ScreenSession& session, const QString& name, int pages) {
    const bool sales = name == QLatin1String("transaksi");
    const QString path = sales ? QStringLiteral("app/v1/transaksikasirtoko/list")
                               : QStringLiteral("app/v1/notifikasi/list");
    for (int p = 1; p <= pages; ++p) {
        session.backend->failNext(
            path, localbackend::Fault::body(
                      200, sales ? salesPage(p, pages) : notificationPage(p, pages)));
    }
    QWidget* screen = sales ? static_cast<QWidget*>(new TransaksikasirtokoPage)
                            : static_cast<QWidget*>(new NotifikasiPage);
    session.nav->pushAndRemoveAll(screen);
    PagedListView* view = screen->findChild<PagedListView*>(
        sales ? QStringLiteral("tokoList") : QString(), Qt::FindChildrenRecursively);
    if (!view) {
        return nullptr;
    }
    scrollToPage(view, pages);
    return view;
}

}  // namespace Bench
