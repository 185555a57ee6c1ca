#pragma once
// What became of a write, and how its answer tells it. A write is stored, not
// stored, or not known to be either: the one three-way verdict of every road
// that posts (records, sales, store credit, top-ups, bills, the cart, the PIN),
// whether it is read from the answer or, when the answer leaves it open, from
// what the server lists afterwards (UnsettledWrites, SettledWrite).
//
// The answer alone says "not stored" only when the server refused the write
// itself (a whole reply whose envelope says it failed, or a 4xx) or when the
// request never reached the server (refused, no such host, no connection made:
// Result::isUnsent). Anything else that follows a request the server may have
// read leaves it open: no answer, a transfer cut or ended in error, a 5xx with
// any body (a gateway's own page included, which may stand in front of a
// server that stored the write), a 200 whose body cannot be read.

#include "apiservice/result.h"
#include "apiservice/server_message.h"
#include "models/response_data.h"

enum class Stored { Yes, No, Unknown };

namespace WriteOutcome {

// A 4xx is the server's own refusal; a 5xx, or a reply that could not be read,
// is not.
inline bool refusedByStatus(int status) {
    return status >= 400 && status <= 499;
}

template <typename T>
Stored of(const Result<T>& answer) {
    if (answer.ok() || answer.isGagal()) {
        return answer.ok() ? Stored::Yes : Stored::No;
    }
    return answer.isUnsent() || refusedByStatus(answer.status()) ? Stored::No : Stored::Unknown;
}

// A write that yields a ResponseData: only "sukses" is stored.
inline Stored of(const Result<ResponseData>& answer) {
    if (answer.ok()) {
        return answer->isSukses() ? Stored::Yes : Stored::No;
    }
    return answer.isUnsent() || refusedByStatus(answer.status()) ? Stored::No : Stored::Unknown;
}

inline Stored of(const MessageWriteResult& answer) {
    switch (answer.kind) {
        case MessageWriteResult::Kind::Sukses:
            return Stored::Yes;
        case MessageWriteResult::Kind::Refused:
            return Stored::No;
        case MessageWriteResult::Kind::Error:
            break;
    }
    return answer.unsent || refusedByStatus(answer.status) ? Stored::No : Stored::Unknown;
}

// A plain failure that may be tried again without a look: nothing of the
// request reached the server.
template <typename T>
bool unsent(const Result<T>& answer) {
    return !answer.ok() && answer.isUnsent();
}
inline bool unsent(const MessageWriteResult& answer) {
    return answer.kind == MessageWriteResult::Kind::Error && answer.unsent;
}

}  // namespace WriteOutcome
