// Runs the local backend for manual use: point a debug build of the client at it.

#include "local_backend.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>
#include <utility>

#include <QList>
#include <QString>
#include <QStringList>

namespace {

// Written only by requestStop, which runs as a signal handler, and read by the wait loop in main;
// volatile std::sig_atomic_t is the type a handler may set without a race.
volatile std::sig_atomic_t g_stopRequested = 0;

// Sets the flag and does nothing else, since little is allowed inside a signal handler; main calls
// stop() once it sees the flag.
void requestStop(int) {
    g_stopRequested = 1;
}

// Prints the help to out and returns the exit code, so a caller can write return usage(...).
int usage(std::FILE* out, const char* program) {
    std::fprintf(out,
                 "Usage: %s [--port N] [--page-size N] [--order ORDER] [--no-page-counts]\n"
                 "          [--search contains|ignore|prefix] [--texts trim,collapse,upper]\n"
                 "          [--fault PATH=KIND[,after][,times=N]]...\n"
                 "  ORDER: served, oldest, newest, name, amount, due, shuffled\n"
                 "  KIND: gateway502, gateway504 (a gateway's HTML page), error500 (the\n"
                 "        envelope), cut (a 200 cut mid-body), notjson (a 200 not JSON);\n"
                 "        after: the server stores the write first; N requests to PATH\n"
                 "        (e.g. app/v1/kategori/store) get it, 1 unless set, -1 every one\n",
                 program);
    // Help that was asked for (--help or -h, printed to stdout) exits 0; a bad or unknown option
    // (printed to stderr) exits 2.
    return out == stdout ? 0 : 2;
}

using localbackend::LocalBackend;

// Maps an --order word to its ListOrder by exact, case-sensitive match against the seven words in
// the table; any other word gives nullopt, and main then shows the usage.
std::optional<LocalBackend::ListOrder> orderNamed(const char* name) {
    using Order = LocalBackend::ListOrder;
    const std::pair<const char*, Order> orders[] = {
        {"served", Order::AsServed},    {"oldest", Order::OldestFirst},
        {"newest", Order::NewestFirst}, {"name", Order::ByName},
        {"amount", Order::ByAmount},    {"due", Order::ByDueDate},
        {"shuffled", Order::Shuffled}};
    for (const auto& [word, order] : orders) {
        if (std::strcmp(name, word) == 0) {
            return order;
        }
    }
    return std::nullopt;
}

// Same as orderNamed for --search; "ignore" selects Search::IgnoresKeyword.
std::optional<LocalBackend::Search> searchNamed(const char* name) {
    if (std::strcmp(name, "contains") == 0) {
        return LocalBackend::Search::Contains;
    }
    if (std::strcmp(name, "ignore") == 0) {
        return LocalBackend::Search::IgnoresKeyword;
    }
    if (std::strcmp(name, "prefix") == 0) {
        return LocalBackend::Search::Prefix;
    }
    return std::nullopt;
}

// Starts from KeptAsSent and ORs in one flag per comma-separated word, so "trim,upper" gives
// Trimmed | UpperCased and a repeated word changes nothing. Any other word refuses the whole list,
// including the empty word that a doubled or trailing comma leaves.
std::optional<int> textRulesNamed(const char* names) {
    int rules = LocalBackend::KeptAsSent;
    for (const QString& word : QString::fromUtf8(names).split(QLatin1Char(','))) {
        if (word == QLatin1String("trim")) {
            rules |= LocalBackend::Trimmed;
        } else if (word == QLatin1String("collapse")) {
            rules |= LocalBackend::Collapsed;
        } else if (word == QLatin1String("upper")) {
            rules |= LocalBackend::UpperCased;
        } else {
            return std::nullopt;
        }
    }
    return rules;
}

// "app/v1/kategori/store=gateway504,after,times=2"
struct NamedFault {
    QString path;
    localbackend::Fault fault;
    int times = 1;
};
// Splits at the first '=': the path is left of it and the words right of it. The first word is the
// kind; the rest are "after" or "times=N". For example,
// "app/v1/kategori/store=gateway504,after,times=2" gives the path "app/v1/kategori/store", the
// kind gateway504 with after set, and times 2.
std::optional<NamedFault> faultOf(const char* text) {
    const QString spec = QString::fromUtf8(text);
    const qsizetype equals = spec.indexOf(QLatin1Char('='));
    // -1 (no '=') and 0 (an empty path) are both refused.
    if (equals <= 0) {
        return std::nullopt;
    }
    const QStringList words = spec.mid(equals + 1).split(QLatin1Char(','));
    bool after = false;
    int times = 1;
    // Options are read before the kind is checked, and a later "times=" overrides an earlier one.
    for (const QString& word : words.mid(1)) {
        if (word == QLatin1String("after")) {
            after = true;
        } else if (word.startsWith(QLatin1String("times="))) {
            bool read = false;
            // mid(6) skips the six characters of "times=".
            times = word.mid(6).toInt(&read);
            // N must be a number that is 1 or more, or exactly -1, which the usage text describes
            // as every request.
            if (!read || times == 0 || times < -1) {
                return std::nullopt;
            }
        } else {
            return std::nullopt;
        }
    }
    const std::optional<localbackend::Fault> fault = localbackend::faultNamed(words.first(), after);
    if (!fault) {
        return std::nullopt;
    }
    // The default times = 1 is kept unless a "times=" word set it.
    return NamedFault{spec.left(equals), *fault, times};
}

}  // namespace

// Exit codes are 0 after help or a signal, 2 for bad arguments, and 1 when the port cannot be
// opened.
int main(int argc, char** argv) {
    int port = 8787;
    int pageSize = 0;
    std::optional<LocalBackend::ListOrder> order;
    std::optional<LocalBackend::Search> search;
    std::optional<int> textRules;
    bool noPageCounts = false;
    QList<NamedFault> faults;
    // An option that needs a value but is last on the line fails its i + 1 < argc test and falls
    // to the final else, which shows the usage. A repeated option keeps its last value, except
    // --fault, which adds one more fault each time.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--port") == 0 && i + 1 < argc) {
            char* end = nullptr;
            const long value = std::strtol(argv[++i], &end, 10);
            // end == argv[i] catches an empty value, and *end != '\0' catches trailing text such
            // as "80x"; the range is 0 to 65535.
            if (*end != '\0' || end == argv[i] || value < 0 || value > 65535) {
                std::fprintf(stderr, "Not a port: %s\n", argv[i]);
                return 2;
            }
            port = int(value);
        } else if (std::strcmp(argv[i], "--page-size") == 0 && i + 1 < argc) {
            pageSize = std::atoi(argv[++i]);
            if (pageSize < 1) {
                return usage(stderr, argv[0]);
            }
        } else if (std::strcmp(argv[i], "--order") == 0 && i + 1 < argc) {
            // The assignment stores the parsed value and also tests it, so a bad word exits before
            // any backend exists.
            if (!(order = orderNamed(argv[++i]))) {
                return usage(stderr, argv[0]);
            }
        } else if (std::strcmp(argv[i], "--search") == 0 && i + 1 < argc) {
            if (!(search = searchNamed(argv[++i]))) {
                return usage(stderr, argv[0]);
            }
        } else if (std::strcmp(argv[i], "--texts") == 0 && i + 1 < argc) {
            if (!(textRules = textRulesNamed(argv[++i]))) {
                return usage(stderr, argv[0]);
            }
        } else if (std::strcmp(argv[i], "--fault") == 0 && i + 1 < argc) {
            const std::optional<NamedFault> fault = faultOf(argv[++i]);
            if (!fault) {
                return usage(stderr, argv[0]);
            }
            faults.append(*fault);
        } else if (std::strcmp(argv[i], "--no-page-counts") == 0) {
            noPageCounts = true;
        } else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            return usage(stdout, argv[0]);
        } else {
            return usage(stderr, argv[0]);
        }
    }

    // Each setter runs only if its option was given, so the backend keeps its own defaults
    // otherwise. setOmitsPageCounts always runs, and all faults are registered before start().
    LocalBackend backend;
    if (pageSize > 0) {
        backend.setPageSize(pageSize);
    }
    if (order) {
        backend.setListOrder(*order);
    }
    if (search) {
        backend.setSearch(*search);
    }
    if (textRules) {
        backend.setTextRule(*textRules);
    }
    backend.setOmitsPageCounts(noPageCounts);
    for (const NamedFault& f : faults) {
        backend.failNext(f.path, f.fault, f.times);
    }
    // No mail server here: what would be mailed (a verification PIN, a PPOB PIN
    // reset) is printed.
    backend.setMailHandler([](const QString& to, const QString& text) {
        std::printf("  mail to %s: %s\n", to.toUtf8().constData(), text.toUtf8().constData());
        // The flush makes each mail line appear at once even when stdout is a pipe or file and so
        // fully buffered.
        std::fflush(stdout);
    });
    if (backend.start(port) < 0) {
        std::fprintf(stderr, "Cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    // The address and the demo sign-ins are printed only after start() succeeded.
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

    // The handlers are installed after the server is up. The main thread then just sleeps in 100
    // ms steps until SIGINT or SIGTERM sets the flag, so a stop takes at most about 100 ms to be
    // noticed.
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    while (!g_stopRequested) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    backend.stop();
    return 0;
}
