// The display server's side of a frame, on a real X server: what the program
// asked of the server before the wait has been handled once it returns, as a
// second client of the same server sees it.

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QTest>
#include <cstdlib>
#include <memory>

#include "platform/display_sync.h"

namespace {

struct Disconnect {
    void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
};

// A property's text on `window`, read through `c` (a round trip of its own).
QByteArray propertyText(xcb_connection_t* c, xcb_window_t window, xcb_atom_t atom) {
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(c, xcb_get_property(c, false, window, atom, XCB_ATOM_STRING, 0, 64),
                               nullptr),
        &std::free);
    if (!reply) {
        return {};
    }
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

}  // namespace

class TestDisplaySync : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb")); }

    // A request the program's connection holds unsent (as a frame's image
    // would be) has reached the server and been handled when the wait returns.
    void requestsBeforeItAreHandled() {
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        QVERIFY(x11 && x11->connection());
        xcb_connection_t* own = x11->connection();
        std::unique_ptr<xcb_connection_t, Disconnect> other(xcb_connect(nullptr, nullptr));
        QVERIFY(!xcb_connection_has_error(other.get()));
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(own)).data->root;
        const char name[] = "SORVINA_DISPLAY_SYNC_MARK";
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
            xcb_intern_atom_reply(
                other.get(), xcb_intern_atom(other.get(), false, sizeof name - 1, name), nullptr),
            &std::free);
        QVERIFY(atom);
        for (const QByteArray& value : {QByteArray("first"), QByteArray("second")}) {
            xcb_change_property(own, XCB_PROP_MODE_REPLACE, root, atom->atom, XCB_ATOM_STRING, 8,
                                uint32_t(value.size()), value.constData());
            DisplaySync::waitUntilShown();
            QCOMPARE(propertyText(other.get(), root, atom->atom), value);
        }
    }
};

QTEST_MAIN(TestDisplaySync)
#include "tst_display_sync.moc"
