#include "platform/freed_memory.h"

#include <cstdlib>  // names the C library (__GLIBC__)

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace FreedMemory {

void giveBack() {
#if defined(__GLIBC__)
    // Also the free pages between blocks in use, not only those at the heap's top.
    malloc_trim(0);
#endif
}

}  // namespace FreedMemory
