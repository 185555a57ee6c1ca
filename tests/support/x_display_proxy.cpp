#include "x_display_proxy.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QtGlobal>
#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace XDisplayProxy {
namespace {

using Clock = std::chrono::steady_clock;

QByteArray g_real;
std::atomic<qint64> g_holdUntil{0};  // Clock's milliseconds
std::string g_lock;
// Every thread of the proxy ends, and is joined, before the process exits: a
// thread ending while the leak checker stops the world at exit crashes it.
std::atomic<bool> g_stop{false};
std::thread g_acceptor;
std::mutex g_pumpsMutex;
std::vector<std::thread> g_pumps;

qint64 nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch())
        .count();
}

// The display number of ":N" or ":N.S"; -1 when it is not a local display.
int numberOf(const QByteArray& display) {
    if (!display.startsWith(':')) {
        return -1;
    }
    bool ok = false;
    const int n = display.mid(1).split('.').value(0).toInt(&ok);
    return ok ? n : -1;
}

// An abstract socket, as the X server listens on first.
int abstractSocket(int number, bool listen) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return -1;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string name = "/tmp/.X11-unix/X" + std::to_string(number);
    std::memcpy(address.sun_path + 1, name.data(), name.size());
    const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    const int done = listen ? ::bind(fd, reinterpret_cast<sockaddr*>(&address), length)
                            : ::connect(fd, reinterpret_cast<sockaddr*>(&address), length);
    if (done != 0 || (listen && ::listen(fd, 8) != 0)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool forward(int from, int to) {
    char buffer[16384];
    const ssize_t n = ::read(from, buffer, sizeof buffer);
    if (n <= 0) {
        return false;
    }
    for (ssize_t sent = 0; sent < n;) {
        const ssize_t m = ::write(to, buffer + sent, size_t(n - sent));
        if (m <= 0) {
            return false;
        }
        sent += m;
    }
    return true;
}

void pump(int client, int server) {
    while (!g_stop.load()) {
        const qint64 left = g_holdUntil.load() - nowMs();
        const bool holding = left > 0;
        pollfd fds[2] = {{client, POLLIN, 0}, {server, short(holding ? 0 : POLLIN), 0}};
        const int ready = ::poll(fds, 2, holding ? int(std::min<qint64>(left, 50)) : 50);
        if (ready < 0) {
            break;
        }
        if ((fds[0].revents & (POLLIN | POLLHUP)) && !forward(client, server)) {
            break;
        }
        // A hold asked meanwhile counts from now on.
        if (g_holdUntil.load() > nowMs()) {
            continue;
        }
        if ((fds[1].revents & (POLLIN | POLLHUP)) && !forward(server, client)) {
            break;
        }
    }
    ::close(client);
    ::close(server);
}

}  // namespace

bool start() {
    g_real = qgetenv("DISPLAY");
    const int real = numberOf(g_real);
    if (real < 0) {
        return false;
    }
    for (int number = 400 + int(::getpid() % 400); number < 1200; ++number) {
        // Claimed as X servers claim a number, so none starts on it meanwhile.
        const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
        const int lockFd = ::open(lock.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0444);
        if (lockFd < 0) {
            continue;
        }
        const std::string pid = std::to_string(::getpid()) + "\n";
        (void)!::write(lockFd, pid.data(), pid.size());
        ::close(lockFd);
        const int listener = abstractSocket(number, true);
        if (listener < 0) {
            ::unlink(lock.c_str());
            continue;
        }
        g_lock = lock;
        g_acceptor = std::thread([listener, real] {
            while (!g_stop.load()) {
                pollfd fd{listener, POLLIN, 0};
                if (::poll(&fd, 1, 50) <= 0) {
                    continue;
                }
                const int client = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
                if (client < 0) {
                    continue;
                }
                const int server = abstractSocket(real, false);
                if (server < 0) {
                    ::close(client);
                    continue;
                }
                const std::lock_guard<std::mutex> lock(g_pumpsMutex);
                g_pumps.emplace_back(pump, client, server);
            }
            ::close(listener);
        });
        // After main, before the leak checker's own turn (it was registered earlier).
        std::atexit([] {
            g_stop = true;
            g_acceptor.join();
            const std::lock_guard<std::mutex> lock(g_pumpsMutex);
            for (std::thread& pump : g_pumps) {
                pump.join();
            }
            ::unlink(g_lock.c_str());
        });
        qputenv("DISPLAY", QByteArray(":") + QByteArray::number(number));
        // The bytes pass; file descriptors (a shared-memory image's) do not.
        qputenv("QT_XCB_NO_MITSHM", "1");
        return true;
    }
    return false;
}

QByteArray realDisplay() {
    return g_real;
}

void holdServer(int ms) {
    g_holdUntil = nowMs() + ms;
}

}  // namespace XDisplayProxy
