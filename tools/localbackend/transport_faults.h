#pragma once
// Faults of the transport itself, kept apart from the endpoint plumbing: redirects, replies
// that trickle in, request bodies read slowly.

#include <httplib.h>

#include <QByteArray>

#include <functional>
#include <string>

#include "local_backend.h"

namespace localbackend {

// Waits `ms` unless the backend stops meanwhile; false when it stopped.
using Pause = std::function<bool(int ms)>;

// A redirect to `location` with an empty body.
void sendRedirect(httplib::Response& res, int status, const QByteArray& location);
// The reply's headers at once, then its body one byte per pause.
void sendTrickled(httplib::Response& res, const Reply& reply, int intervalMs, Pause pause);

// Closes the connection that carries `req` before any byte of its reply goes
// out: the library's later write of the reply fails and ends the connection.
// False when the connection cannot be found.
bool closeBeforeReply(const httplib::Request& req);

// The request body as it arrives.
std::string readAll(const httplib::ContentReader& reader);
// The request body, pausing after each 64 KiB: the sender meets a slow link.
std::string readSlowly(const httplib::ContentReader& reader, int intervalMs, const Pause& pause);

}  // namespace localbackend
