#pragma once
// A window resized as a window manager resizes it, and timed until its pixels
// have settled as the X server shows them. A thread of its own, on a
// connection of its own, asks the server to give the window its new size,
// then reads lines of the window's pixels across its whole width again and
// again until they have not changed for a while. Each reading goes between two
// changes of a property of the probe's own window, whose notices carry the
// server's clock, and the server handles a client's requests in order: the
// resize's time runs from the stamp before the request to the stamp after the
// first reading that showed the final pixels, however late the answers come.
// The window's program keeps its event loop turning meanwhile (the caller's
// thread turns it while it waits).

#include <xcb/xcb.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QSize>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "server_clock.h"

namespace Bench {

class ResizeProbe {
public:
    struct Settled {
        bool found = false;  // the pixels stood still for the quiet time, within the limit
        double ms = -1;      // the request to the end of the first reading of the final pixels
        int changes = 0;     // how often the pixels read changed on the way
    };

    ~ResizeProbe() { stop(); }

    bool start() {
        m_connection = xcb_connect(nullptr, nullptr);
        if (!m_connection || xcb_connection_has_error(m_connection)) {
            return false;
        }
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        m_stamp = ServerClock::stampWindow(m_connection, root);
        xcb_flush(m_connection);
        m_thread = std::thread([this] { serve(); });
        return true;
    }

    // Resizes `window` to `size` from the server's side and waits, turning the
    // calling thread's event loop, until its pixels have settled.
    Settled resize(quint32 window, QSize size) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_job = Job{window, size};
            m_hasJob = true;
            m_done = false;
            m_waiting = QAbstractEventDispatcher::instance();
        }
        m_wake.notify_one();
        // Waits for events, never spins: the thread's processor time meanwhile
        // is the program's own (the probe wakes it when done).
        while (!m_done.load()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        }
        return m_result;
    }

    void stop() {
        if (m_thread.joinable()) {
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_quit = true;
            }
            m_wake.notify_one();
            m_thread.join();
        }
        if (m_connection) {
            xcb_disconnect(m_connection);
            m_connection = nullptr;
        }
    }

private:
    // An odd count: the middle line is among them. The floor's one line of
    // text stands in the window's middle; with an even count the lines read
    // passed above and below it, so the floor's resize read as done once the
    // server had cut the window, before its new picture came (1-2 ms).
    static constexpr int kLines = 17;
    // The pixels read the same for this long (server time): settled. Longer
    // than a view's delayed layout (100 ms) after a resize.
    static constexpr qint64 kQuietMs = 250;
    static constexpr qint64 kLimitMs = 3000;

    struct Job {
        xcb_window_t window = 0;
        QSize size;
    };
    struct Reading {
        xcb_get_image_cookie_t lines[kLines];
    };

    void stamp() { ServerClock::stamp(m_connection, m_stamp); }

    qint64 nextStamp() { return ServerClock::nextStamp(m_connection); }

    Reading ask(const Job& job) {
        stamp();
        Reading reading;
        for (int i = 0; i < kLines; ++i) {
            const int y = job.size.height() * (2 * i + 1) / (2 * kLines);
            reading.lines[i] = xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, job.window, 0,
                                             qint16(y), quint16(job.size.width()), 1, ~0u);
        }
        stamp();
        xcb_flush(m_connection);
        return reading;
    }

    Settled watch(const Job& job) {
        Settled settled;
        stamp();
        const quint32 values[] = {quint32(job.size.width()), quint32(job.size.height())};
        xcb_configure_window(m_connection, job.window,
                             XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
        xcb_flush(m_connection);
        const qint64 asked = nextStamp();
        if (asked < 0) {
            return settled;
        }
        QByteArray last;
        qint64 finalSince = -1;  // the end of the first reading of the pixels read last
        std::deque<Reading> onTheWay;
        for (;;) {
            while (onTheWay.size() < 2) {
                onTheWay.push_back(ask(job));
            }
            const Reading reading = onTheWay.front();
            onTheWay.pop_front();
            QByteArray pixels;
            bool read = true;
            for (int i = 0; i < kLines; ++i) {
                xcb_get_image_reply_t* image =
                    xcb_get_image_reply(m_connection, reading.lines[i], nullptr);
                if (image) {
                    pixels.append(reinterpret_cast<const char*>(xcb_get_image_data(image)),
                                  xcb_get_image_data_length(image));
                } else {
                    read = false;
                }
                std::free(image);
            }
            const qint64 begin = nextStamp();
            const qint64 end = begin >= 0 ? nextStamp() : -1;
            if (end < 0 || !read) {
                return settled;
            }
            if (finalSince < 0 || pixels != last) {
                settled.changes += finalSince < 0 ? 0 : 1;
                last = pixels;
                finalSince = end;
            } else if (begin - finalSince >= kQuietMs) {
                settled.found = true;
                settled.ms = double(finalSince - asked);
                break;
            }
            if (end - asked > kLimitMs) {
                break;
            }
            // A short pause between readings: the server also draws the windows.
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        // What is still on its way is taken, so that the next job starts clean.
        for (const Reading& reading : onTheWay) {
            for (int i = 0; i < kLines; ++i) {
                std::free(xcb_get_image_reply(m_connection, reading.lines[i], nullptr));
            }
            nextStamp();
            nextStamp();
        }
        return settled;
    }

    void serve() {
        for (;;) {
            Job job;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_wake.wait(lock, [this] { return m_quit || m_hasJob; });
                if (m_quit) {
                    return;
                }
                job = m_job;
                m_hasJob = false;
            }
            m_result = watch(job);
            m_done = true;
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_waiting) {
                m_waiting->wakeUp();
            }
        }
    }

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_stamp = 0;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    Job m_job;
    bool m_hasJob = false;
    bool m_quit = false;
    std::atomic<bool> m_done{true};
    QAbstractEventDispatcher* m_waiting = nullptr;  // the waiting thread's
    Settled m_result;
};

}  // namespace Bench
