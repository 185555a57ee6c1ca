/*
 * Makes two loopback endpoints that a client can connect to without any request arriving.
 * UnansweredPort holds a listener with a backlog of 0 and a filler connection that takes its queue
 * slot. Impl keeps both descriptors open for the object's lifetime, because closing the filler
 * would free that slot. refusedPort binds an ephemeral port, reads the port number back and closes
 * the socket again. If any step fails, the port stays -1, and on non-Linux builds the constructor
 * does nothing.
 */
#include "dead_ends.h"

#ifndef _WIN32
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace localbackend {

struct UnansweredPort::Impl {
    int listener = -1;
    int filler = -1;
    int port = -1;
};

UnansweredPort::UnansweredPort() : d(std::make_unique<Impl>()) {
#ifdef __linux__
    d->listener = socket(AF_INET, SOCK_STREAM, 0);
    // Port 0 in the zeroed address lets bind pick a free port, which getsockname then writes back
    // into address, so the filler's connect and port() both use it.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    // A queue of one, never accepted from: the filler's connection fills it.
    if (d->listener < 0 || bind(d->listener, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        listen(d->listener, 0) != 0 ||
        getsockname(d->listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        return;
    }
    d->filler = socket(AF_INET, SOCK_STREAM, 0);
    if (d->filler < 0 || connect(d->filler, reinterpret_cast<sockaddr*>(&address), size) != 0) {
        return;
    }
    d->port = ntohs(address.sin_port);
#endif
}

UnansweredPort::~UnansweredPort() {
#ifdef __linux__
    if (d->filler >= 0) {
        close(d->filler);
    }
    if (d->listener >= 0) {
        close(d->listener);
    }
#endif
}

int UnansweredPort::port() const {
    return d->port;
}

int refusedPort() {
#ifdef _WIN32
    return -1;
#else
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    int port = -1;
    if (s >= 0 && bind(s, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
        getsockname(s, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
        port = ntohs(address.sin_port);
    }
    if (s >= 0) {
        close(s);
    }
    return port;
#endif
}

}  // namespace localbackend
