#include "platform/freed_memory.h"

#include <cstdlib>  // names the C library (__GLIBC__)

#include <atomic>
#include <mutex>
#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace FreedMemory {

namespace {
std::atomic<int> g_givenBack{0};
std::mutex g_giving;  // one giving back at a time
}  // namespace

void giveBack() {
    // On a thread of its own: after a list of 100,000 rows the C library takes
    // some 90 ms to hand its pages back, five frames of a window stalled.
    std::thread([] {
        const std::lock_guard lock(g_giving);
#if defined(__GLIBC__)
        // Also the free pages between blocks in use, not only those at the heap's top.
        malloc_trim(0);
#endif
        ++g_givenBack;
    }).detach();
}

int givenBack() {
    return g_givenBack.load();
}

}  // namespace FreedMemory
