/*
 * Produces transport-level faults for a cpp-httplib server: redirects, replies trickled a byte at
 * a time, connections cut before the reply, and request bodies read with pauses. Pause is the
 * shared hook: each waiting step calls it and gives up as soon as it returns false.
 * closeBeforeReply finds the handler's own socket by scanning the process's descriptors and
 * comparing both ports.
 */
#include "transport_faults.h"

#include <memory>

#ifndef _WIN32
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace localbackend {

namespace {

// The number of body bytes readSlowly takes between pauses.
constexpr size_t kSlowReadStep = 64 * 1024;

// Ports are returned in host order. Other address families give -1, which matches no port.
int portOf(const sockaddr_storage& address) {
    if (address.ss_family == AF_INET) {
        return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    }
    if (address.ss_family == AF_INET6) {
        return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    }
    return -1;
}

// Whether `socket` is the server's end of the connection between these ports.
bool carries(socket_t socket, int localPort, int remotePort) {
    sockaddr_storage local{};
    sockaddr_storage remote{};
    socklen_t localSize = sizeof local;
    socklen_t remoteSize = sizeof remote;
    // The socket's own address and its peer's address must both be readable, so descriptors that
    // are not connected sockets drop out.
    return getsockname(socket, reinterpret_cast<sockaddr*>(&local), &localSize) == 0 &&
           getpeername(socket, reinterpret_cast<sockaddr*>(&remote), &remoteSize) == 0 &&
           portOf(local) == localPort && portOf(remote) == remotePort;
}

}  // namespace

void sendRedirect(httplib::Response& res, int status, const QByteArray& location) {
    res.status = status;
    res.set_header("Location", location.toStdString());
    // Connection: close ends the connection after this reply, so following the redirect needs a
    // new connection.
    res.set_header("Connection", "close");
    res.set_content("", "text/plain");
}

void sendTrickled(httplib::Response& res, const Reply& reply, int intervalMs, Pause pause) {
    res.status = reply.status;
    res.set_header("Connection", "close");
    // The shared pointer captured by the provider keeps the body alive while the library pulls it
    // after this call returns.
    auto body = std::make_shared<QByteArray>(reply.body);
    res.set_content_provider(size_t(body->size()), reply.contentType.toStdString(),
                             [body, intervalMs, pause = std::move(pause)](size_t offset, size_t,
                                                                          httplib::DataSink& sink) {
                                 // The library calls the provider for each next offset. Each call
                                 // pauses once and writes one byte, so a 100-byte body takes 100
                                 // pauses. A false from pause aborts the send.
                                 if (!pause(intervalMs)) {
                                     return false;
                                 }
                                 return sink.write(body->constData() + offset, 1);
                             });
}

// The library hands a handler no socket: the connection is found among the
// process's sockets by its two ports (the client's end, in this process too,
// has them the other way round).
bool closeBeforeReply(const httplib::Request& req) {
#ifdef _WIN32
    // Socket handles are kernel handles, multiples of 4.
    for (uintptr_t handle = 4; handle < (1u << 20); handle += 4) {
        // On Windows, the scan tries handle values below 2^20.
        const auto socket = socket_t(handle);
        if (carries(socket, req.local_port, req.remote_port)) {
            return shutdown(socket, SD_BOTH) == 0;
        }
    }
#else
    const long open = sysconf(_SC_OPEN_MAX);
    // The descriptor limit caps the scan, with 65536 used when sysconf gives no usable value or a
    // larger one.
    const int limit = open > 0 && open < 65536 ? int(open) : 65536;
    for (int socket = 0; socket < limit; ++socket) {
        // The first socket whose local port is the request's local port and whose peer port is its
        // remote port is shut down both ways. The descriptor itself stays open.
        if (carries(socket, req.local_port, req.remote_port)) {
            return shutdown(socket, SHUT_RDWR) == 0;
        }
    }
#endif
    return false;
}

std::string readAll(const httplib::ContentReader& reader) {
    std::string body;
    // Returning true for each chunk keeps the reader going until the body ends.
    reader([&body](const char* data, size_t length) {
        body.append(data, length);
        return true;
    });
    return body;
}

std::string readSlowly(const httplib::ContentReader& reader, int intervalMs, const Pause& pause) {
    std::string body;
    size_t sincePause = 0;
    reader([&](const char* data, size_t length) {
        body.append(data, length);
        sincePause += length;
        // Counts bytes since the last pause. A chunk that reaches 64 KiB triggers one pause, and a
        // false from it stops the reader, leaving the body partial.
        if (sincePause >= kSlowReadStep) {
            sincePause = 0;
            return pause(intervalMs);
        }
        return true;
    });
    return body;
}

}  // namespace localbackend
