/*
 * Registers a StandInScreen factory under each given page name. Each screen made through the page
 * registry carries that name as its object name and window title, and keeps the arguments it was
 * handed.
 */
#include "stand_in_screen.h"

#include "widgets/page_registry.h"

namespace TestSupport {

StandInScreen::StandInScreen(const QString& name, QVariantMap args) : m_args(std::move(args)) {
    setObjectName(name);
    setWindowTitle(name);
}

void StandInScreen::standInFor(const QStringList& names) {
    for (const QString& name : names) {
        Pages::registerPage(
            name, [name](const Pages::Args& args) { return new StandInScreen(name, args); });
    }
}

}  // namespace TestSupport
