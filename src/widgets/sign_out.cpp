/*
 * Awaits the removal of every stored session, then replaces the whole stack with the page
 * registered as MenuutamaPage.
 */
#include "widgets/sign_out.h"

#include <QPointer>

#include "apiservice/session_store.h"
#include "widgets/navigator.h"
#include "widgets/page_registry.h"

namespace SignOut {

QCoro::Task<void> run(QWidget* from) {
    // Guarded, because the navigator may be destroyed while removal is awaited.
    QPointer<Navigator> nav(Navigator::of(from));
    auto removing = SessionStore::instance().removeAll();
    co_await std::move(removing);
    if (nav) {
        nav->pushAndRemoveAll(Pages::create(QStringLiteral("MenuutamaPage")));
    }
}

}  // namespace SignOut
