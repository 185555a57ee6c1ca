#include "transport_faults.h"

#include <memory>

namespace localbackend {

namespace {

constexpr size_t kSlowReadStep = 64 * 1024;

}  // namespace

void sendRedirect(httplib::Response& res, int status, const QByteArray& location) {
    res.status = status;
    res.set_header("Location", location.toStdString());
    res.set_header("Connection", "close");
    res.set_content("", "text/plain");
}

void sendTrickled(httplib::Response& res, const Reply& reply, int intervalMs, Pause pause) {
    res.status = reply.status;
    res.set_header("Connection", "close");
    auto body = std::make_shared<QByteArray>(reply.body);
    res.set_content_provider(size_t(body->size()), reply.contentType.toStdString(),
                             [body, intervalMs, pause = std::move(pause)](size_t offset, size_t,
                                                                          httplib::DataSink& sink) {
                                 if (!pause(intervalMs)) {
                                     return false;
                                 }
                                 return sink.write(body->constData() + offset, 1);
                             });
}

std::string readAll(const httplib::ContentReader& reader) {
    std::string body;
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
        if (sincePause >= kSlowReadStep) {
            sincePause = 0;
            return pause(intervalMs);
        }
        return true;
    });
    return body;
}

}  // namespace localbackend
