// Runs the local backend for manual use: point a debug build of the client at it.

#include "local_backend.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

volatile std::sig_atomic_t g_stopRequested = 0;

void requestStop(int) {
    g_stopRequested = 1;
}

int usage(std::FILE* out, const char* program) {
    std::fprintf(out, "Usage: %s [--port N]\n", program);
    return out == stdout ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
    int port = 8787;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--port") == 0 && i + 1 < argc) {
            char* end = nullptr;
            const long value = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || end == argv[i] || value < 0 || value > 65535) {
                std::fprintf(stderr, "Not a port: %s\n", argv[i]);
                return 2;
            }
            port = int(value);
        } else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            return usage(stdout, argv[0]);
        } else {
            return usage(stderr, argv[0]);
        }
    }

    using localbackend::LocalBackend;
    LocalBackend backend;
    // No mail server here: what would be mailed (a verification PIN, a PPOB PIN
    // reset) is printed.
    backend.setMailHandler([](const QString& to, const QString& text) {
        std::printf("  mail to %s: %s\n", to.toUtf8().constData(), text.toUtf8().constData());
        std::fflush(stdout);
    });
    if (backend.start(port) < 0) {
        std::fprintf(stderr, "Cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    std::printf("Sorvina local backend: %s\n", backend.rootUrl().toUtf8().constData());
    std::printf("  owner, head office (store %d): %s / %s\n", LocalBackend::kHeadOfficeStoreId,
                LocalBackend::kOwnerEmail, LocalBackend::kOwnerPassword);
    std::printf("  cashier %d, head office:        %s / %s\n", LocalBackend::kCashierId,
                LocalBackend::kCashierEmail, LocalBackend::kCashierPassword);
    std::printf("  owner, branch (store %d):      %s / %s\n", LocalBackend::kBranchStoreId,
                LocalBackend::kBranchOwnerEmail, LocalBackend::kBranchOwnerPassword);
    std::printf("  owner, inactive (store %d):    %s / %s\n", LocalBackend::kInactiveStoreId,
                LocalBackend::kInactiveOwnerEmail, LocalBackend::kInactiveOwnerPassword);
    std::fflush(stdout);

    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    while (!g_stopRequested) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    backend.stop();
    return 0;
}
