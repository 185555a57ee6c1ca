#include "platform/freed_memory.h"

#include <cstdlib>  // names the C library (__GLIBC__)

#include <atomic>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace FreedMemory {

namespace {
std::atomic<int> g_givenBack{0};
std::atomic<int> g_givenBackParts{0};
}  // namespace

// On the calling thread: glibc holds each arena's lock while it trims it, so
// on a thread of its own the trim stalls a GUI thread that allocates meanwhile
// just as long (bench_paged_list times both).
void giveBack() {
#if defined(__GLIBC__)
    // Also the free pages between blocks in use, not only those at the heap's top.
    malloc_trim(0);
#endif
    ++g_givenBack;
}

void giveBackPart() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
    ++g_givenBackParts;
}

int givenBackParts() {
    return g_givenBackParts.load();
}

int givenBack() {
    return g_givenBack.load();
}

}  // namespace FreedMemory
