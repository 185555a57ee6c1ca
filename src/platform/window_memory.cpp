#include "platform/window_memory.h"

#include <cstdlib>  // names the C library (__GLIBC__)

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace WindowMemory {

bool keepFreedBuffers() {
#if defined(__GLIBC__)
    // Blocks up to 32 MiB (a maximised window on a large screen) come from the
    // heap instead of a mapping of their own, and up to 16 MiB freed at the top
    // of the heap stay there for the next picture. glibc's adaptive limits rise as
    // high once a large block has been freed, and fall back with the next
    // trim; fixed here, every resize finds its pages already there.
    const bool mapped = mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024) == 1;
    const bool trimmed = mallopt(M_TRIM_THRESHOLD, 16 * 1024 * 1024) == 1;
    return mapped && trimmed;
#else
    return false;
#endif
}

}  // namespace WindowMemory
