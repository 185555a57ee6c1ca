#pragma once
// Servers a request never reaches: one whose listener never takes a connection
// up (its queue is full, so the connection's first packet is dropped and its
// connect never completes) and a port nothing listens on (the connection is
// refused at once). A client pointed at either has sent nothing.

#include <memory>

namespace localbackend {

class UnansweredPort {
public:
    UnansweredPort();  // listening on 127.0.0.1 with its one queued connection taken
    ~UnansweredPort();
    UnansweredPort(const UnansweredPort&) = delete;
    UnansweredPort& operator=(const UnansweredPort&) = delete;
    // -1 where such a listener cannot be made (only Linux drops a full queue's
    // new connections; elsewhere they are refused).
    int port() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// A port on 127.0.0.1 that nothing listened on when asked (one just closed).
int refusedPort();

}  // namespace localbackend
