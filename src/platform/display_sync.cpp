#include "platform/display_sync.h"

#include <QGuiApplication>

#if defined(SORVINA_HAS_XCB)
#include <xcb/xcb.h>

#include <cstdlib>
#endif

namespace DisplaySync {

void waitUntilShown() {
#if defined(SORVINA_HAS_XCB) && QT_CONFIG(xcb)
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) {
        return;
    }
    // The server answers requests in order: its answer to this one means the
    // images put before it are in its frame buffer.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
#endif
}

}  // namespace DisplaySync
