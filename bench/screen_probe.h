#pragma once
// The splash as the X server shows it: a thread of its own, on a connection of
// its own, watches for the first top-level window that was not there when it
// started, then reads a few lines of pixels across the middle of that window,
// where the splash paints its logo, again and again, until the logo has come
// and gone. Each reading is stamped with the X server's own clock before and
// after it: it goes between two changes of a property of the probe's own
// window, whose notices carry the server's time, and the server handles a
// client's requests in order. So each reading took place between its two
// stamps, and what the probe saw brackets what the screen showed, on the
// server's clock, however late its answers come: the logo stood at least from
// the end of the first reading that held it to the start of the last, at most
// from the start of the reading before the first to the end of the first one
// after the last. Two readings are kept on their way at once, so that the
// server always has the next to handle.

#include <xcb/xcb.h>

#include <QImage>
#include <QSet>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <thread>
#include <vector>

#include "server_clock.h"

namespace Bench {

class SplashProbe {
public:
    struct Seen {
        bool found = false;  // a new window showed the logo and then something else
        double leastMs = -1;
        double mostMs = -1;
    };

    // `logo`: the window's middle as the splash paints it (its side kLogoSide).
    explicit SplashProbe(QImage logo) : m_logo(std::move(logo)) {}
    ~SplashProbe() { stop(); }

    bool start() {
        m_connection = xcb_connect(nullptr, nullptr);
        if (!m_connection || xcb_connection_has_error(m_connection)) {
            return false;
        }
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        m_before = topLevels();
        // A window of its own, never shown, whose property changes stamp the readings.
        m_stamp = ServerClock::stampWindow(m_connection, m_root);
        xcb_flush(m_connection);
        m_stop = false;
        m_thread = std::thread([this] { watch(); });
        return true;
    }

    Seen stop() {
        m_stop = true;
        if (m_thread.joinable()) {
            m_thread.join();
        }
        if (m_connection) {
            xcb_disconnect(m_connection);
            m_connection = nullptr;
        }
        return m_seen;
    }

private:
    static constexpr int kLines = 5;

    QSet<xcb_window_t> topLevels() const {
        QSet<xcb_window_t> windows;
        xcb_query_tree_reply_t* tree =
            xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, m_root), nullptr);
        if (tree) {
            const xcb_window_t* children = xcb_query_tree_children(tree);
            for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
                windows.insert(children[i]);
            }
            std::free(tree);
        }
        return windows;
    }

    // A new window shown, with its place on the screen; false while there is none.
    bool findWindow(QRect* place) const {
        for (const xcb_window_t window : topLevels()) {
            if (m_before.contains(window)) {
                continue;
            }
            xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
                m_connection, xcb_get_window_attributes(m_connection, window), nullptr);
            const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
            std::free(attributes);
            xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(
                m_connection, xcb_get_geometry(m_connection, window), nullptr);
            if (viewable && geometry && geometry->width >= m_logo.width() &&
                geometry->height >= m_logo.height()) {
                *place = QRect(geometry->x, geometry->y, geometry->width, geometry->height);
                std::free(geometry);
                return true;
            }
            std::free(geometry);
        }
        return false;
    }

    // Whether the lines read hold the logo's: nearly every pixel within a few
    // levels (the server's pixels are 32-bit, blue first).
    bool holdsLogo(const std::vector<std::vector<quint32>>& lines) const {
        int same = 0;
        int all = 0;
        for (int i = 0; i < kLines; ++i) {
            const int y = lineY(i);
            for (int x = 0; x < m_logo.width() && x < int(lines[size_t(i)].size()); ++x) {
                const QRgb want = m_logo.pixel(x, y);
                const quint32 got = lines[size_t(i)][size_t(x)];
                const int dr = qAbs(int((got >> 16) & 0xFF) - qRed(want));
                const int dg = qAbs(int((got >> 8) & 0xFF) - qGreen(want));
                const int db = qAbs(int(got & 0xFF) - qBlue(want));
                same += std::max({dr, dg, db}) <= 24 ? 1 : 0;
                ++all;
            }
        }
        return all > 0 && same * 10 >= all * 9;
    }

    int lineY(int i) const { return m_logo.height() * (2 + 3 * i) / (3 * kLines + 1); }

    // One reading on its way: its lines of pixels asked for.
    struct Reading {
        xcb_get_image_cookie_t lines[kLines];
    };

    void stamp() { ServerClock::stamp(m_connection, m_stamp); }

    Reading ask(const QPoint& corner) {
        stamp();  // before: the notice of this change
        Reading reading;
        for (int i = 0; i < kLines; ++i) {
            reading.lines[i] =
                xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root, qint16(corner.x()),
                              qint16(corner.y() + lineY(i)), quint16(m_logo.width()), 1, ~0u);
        }
        stamp();  // and after
        xcb_flush(m_connection);
        return reading;
    }

    qint64 nextStamp() { return ServerClock::nextStamp(m_connection); }

    void watch() {
        QRect window;
        while (!m_stop && !findWindow(&window)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        const QPoint corner = window.center() - QPoint(m_logo.width() / 2, m_logo.height() / 2);
        // On the server's clock: the start of the reading before this one, the
        // end of the first reading that held the logo and the start of the
        // reading before it, the start of the last that held it.
        qint64 before = -1;
        qint64 firstEnd = -1;
        qint64 beforeFirst = -1;
        qint64 lastHeld = -1;
        std::vector<std::vector<quint32>> lines(kLines);
        std::deque<Reading> onTheWay;
        while (!m_stop) {
            while (onTheWay.size() < 2) {
                onTheWay.push_back(ask(corner));
            }
            const Reading reading = onTheWay.front();
            onTheWay.pop_front();
            bool read = true;
            for (int i = 0; i < kLines; ++i) {
                xcb_get_image_reply_t* image =
                    xcb_get_image_reply(m_connection, reading.lines[i], nullptr);
                if (!image || image->depth < 24) {
                    read = false;
                } else {
                    const auto* pixels =
                        reinterpret_cast<const quint32*>(xcb_get_image_data(image));
                    lines[size_t(i)].assign(pixels, pixels + xcb_get_image_data_length(image) / 4);
                }
                std::free(image);
            }
            // Its stamps, before and after its lines: the notices are in order.
            const qint64 at = read ? nextStamp() : -1;
            const qint64 end = at >= 0 ? nextStamp() : -1;
            if (end < 0) {
                return;
            }
            const bool held = holdsLogo(lines);
            if (held && firstEnd < 0) {
                firstEnd = end;
                beforeFirst = before;
            }
            if (held) {
                lastHeld = at;
            } else if (firstEnd >= 0) {
                m_seen.found = true;
                m_seen.leastMs = double(lastHeld - firstEnd);
                m_seen.mostMs = beforeFirst >= 0 ? double(end - beforeFirst) : -1;
                return;
            }
            before = at;
        }
    }

    QImage m_logo;
    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = 0;
    xcb_window_t m_stamp = 0;
    QSet<xcb_window_t> m_before;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    Seen m_seen;
};

}  // namespace Bench
