#pragma once
// The X server's own clock, read from a connection of the caller's: changes
// of a property of a window of the caller's own (never shown) come back as
// notices carrying the server's time, and the server handles a client's
// requests in order, so a stamp asked before and after a request brackets
// when the server handled it, however late its answers come.

#include <xcb/xcb.h>

#include <QtGlobal>
#include <cstdlib>

namespace Bench::ServerClock {

// The window whose property changes are the stamps.
inline xcb_window_t stampWindow(xcb_connection_t* connection, xcb_window_t root) {
    const xcb_window_t window = xcb_generate_id(connection);
    const quint32 events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &events);
    return window;
}

inline void stamp(xcb_connection_t* connection, xcb_window_t window) {
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME,
                        XCB_ATOM_STRING, 8, 0, nullptr);
}

// The server's time of the next stamp, in order; -1 when the connection failed.
inline qint64 nextStamp(xcb_connection_t* connection) {
    for (;;) {
        xcb_generic_event_t* event = xcb_wait_for_event(connection);
        if (!event) {
            return -1;
        }
        const bool isStamp = (event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY;
        const qint64 time =
            isStamp ? reinterpret_cast<xcb_property_notify_event_t*>(event)->time : -1;
        std::free(event);
        if (isStamp) {
            return time;
        }
    }
}

}  // namespace Bench::ServerClock
