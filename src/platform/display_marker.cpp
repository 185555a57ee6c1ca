#include "platform/display_marker.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>

#if defined(SORVINA_HAS_XCB)
#include <xcb/xcb.h>

#include <cstdlib>
#endif

#if defined(SORVINA_HAS_XCB) && QT_CONFIG(xcb)

// A window of our own, never shown, whose property the server is asked to
// change: the server answers with a PropertyNotify on the program's own
// connection, behind the keys it made before it.
struct DisplayMarker::X : QAbstractNativeEventFilter {
    DisplayMarker* owner = nullptr;
    xcb_connection_t* connection = nullptr;
    xcb_window_t window = 0;
    xcb_atom_t atom = XCB_ATOM_NONE;
    quint64 sent = 0;
    quint64 back = 0;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") {
            return false;
        }
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & ~0x80) != XCB_PROPERTY_NOTIFY) {
            return false;
        }
        const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (notify->window != window || notify->atom != atom) {
            return false;
        }
        // The server answers in order: an earlier marker, given up on, may
        // come back late; only the last one's answer says all was read.
        if (++back != sent) {
            return true;
        }
        // The events before it have been handled by the toolkit here, but
        // are still queued for the windows: they are delivered first.
        const quint64 time = notify->time;
        QMetaObject::invokeMethod(
            owner,
            [owner = owner, time] {
                QCoreApplication::processEvents();
                emit owner->returned(time);
            },
            Qt::QueuedConnection);
        return true;
    }
};

DisplayMarker::DisplayMarker(QObject* parent) : QObject(parent) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) {
        return;
    }
    static constexpr char kName[] = "_SORVINA_INPUT_MARKER";
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, sizeof kName - 1, kName);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (!screen || !reply) {
        std::free(reply);
        return;
    }
    m_x = std::make_unique<X>();
    m_x->owner = this;
    m_x->connection = connection;
    m_x->atom = reply->atom;
    std::free(reply);
    m_x->window = xcb_generate_id(connection);
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, m_x->window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &events);
    xcb_flush(connection);
    qApp->installNativeEventFilter(m_x.get());
}

DisplayMarker::~DisplayMarker() {
    if (m_x && qApp) {
        qApp->removeNativeEventFilter(m_x.get());
        xcb_destroy_window(m_x->connection, m_x->window);
        xcb_flush(m_x->connection);
    }
}

bool DisplayMarker::send() {
    if (!m_x) {
        return false;
    }
    ++m_x->sent;
    const uint8_t nothing = 0;
    xcb_change_property(m_x->connection, XCB_PROP_MODE_REPLACE, m_x->window, m_x->atom,
                        XCB_ATOM_CARDINAL, 8, 0, &nothing);
    xcb_flush(m_x->connection);
    return true;
}

#else

struct DisplayMarker::X {};

DisplayMarker::DisplayMarker(QObject* parent) : QObject(parent) {}

DisplayMarker::~DisplayMarker() = default;

bool DisplayMarker::send() {
    return false;
}

#endif
