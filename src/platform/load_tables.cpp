#include "platform/load_tables.h"

#include <cstddef>  // the C library's own header: __GLIBC__ is known after it

#if defined(__linux__) && defined(__GLIBC__)

#include <elf.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

struct Range {
    std::uintptr_t begin = 0;
    std::uintptr_t end = 0;
};

struct Found {
    std::vector<Range> tables;    // the relocations the loader has applied
    std::vector<Range> readOnly;  // the program's segments nobody writes
};

// The first object listed is the program itself; returning non-zero ends the
// listing there.
int visitProgram(dl_phdr_info* info, size_t, void* data) {
    auto* found = static_cast<Found*>(data);
    const std::uintptr_t base = info->dlpi_addr;
    const ElfW(Dyn)* dynamic = nullptr;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& header = info->dlpi_phdr[i];
        if (header.p_type == PT_DYNAMIC) {
            dynamic = reinterpret_cast<const ElfW(Dyn)*>(base + header.p_vaddr);
        } else if (header.p_type == PT_LOAD && !(header.p_flags & PF_W)) {
            found->readOnly.push_back({base + header.p_vaddr,
                                       base + header.p_vaddr + header.p_memsz});
        }
    }
    if (!dynamic) {
        return 1;
    }
    std::uintptr_t rela = 0, relaSize = 0, rel = 0, relSize = 0, relr = 0, relrSize = 0;
    std::uintptr_t plt = 0, pltSize = 0;
    bool bindNow = false;
    for (const ElfW(Dyn)* d = dynamic; d->d_tag != DT_NULL; ++d) {
        switch (d->d_tag) {
        case DT_RELA: rela = d->d_un.d_ptr; break;
        case DT_RELASZ: relaSize = d->d_un.d_val; break;
        case DT_REL: rel = d->d_un.d_ptr; break;
        case DT_RELSZ: relSize = d->d_un.d_val; break;
#ifdef DT_RELR
        case DT_RELR: relr = d->d_un.d_ptr; break;
        case DT_RELRSZ: relrSize = d->d_un.d_val; break;
#endif
        case DT_JMPREL: plt = d->d_un.d_ptr; break;
        case DT_PLTRELSZ: pltSize = d->d_un.d_val; break;
        case DT_FLAGS: bindNow = bindNow || (d->d_un.d_val & DF_BIND_NOW); break;
        case DT_FLAGS_1: bindNow = bindNow || (d->d_un.d_val & DF_1_NOW); break;
        default: break;
        }
    }
    // The loader rewrites these entries to addresses in most builds; an entry
    // still below the load address is an offset from it.
    const auto add = [&](std::uintptr_t at, std::uintptr_t size) {
        if (at && size) {
            const std::uintptr_t begin = at < base ? base + at : at;
            found->tables.push_back({begin, begin + size});
        }
    };
    add(rela, relaSize);
    add(rel, relSize);
    add(relr, relrSize);
    // Without binding at load, the calls' table is read at each function's
    // first call.
    if (bindNow) {
        add(plt, pltSize);
    }
    return 1;
}

}  // namespace

namespace LoadTables {

long releaseLoadTables() {
    Found found;
    dl_iterate_phdr(visitProgram, &found);
    if (found.tables.empty()) {
        return 0;
    }
    // Neighbouring tables as one stretch, and of it the whole pages only: a
    // page shared with anything else stays.
    std::sort(found.tables.begin(), found.tables.end(),
              [](const Range& a, const Range& b) { return a.begin < b.begin; });
    std::vector<Range> merged;
    for (const Range& r : found.tables) {
        if (!merged.empty() && r.begin <= merged.back().end + 16) {
            merged.back().end = std::max(merged.back().end, r.end);
        } else {
            merged.push_back(r);
        }
    }
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    long released = 0;
    for (const Range& r : merged) {
        const std::uintptr_t begin = (r.begin + page - 1) & ~(page - 1);
        const std::uintptr_t end = r.end & ~(page - 1);
        // Only inside a segment that is never written: pages given back there
        // come again from the file as they were.
        const bool readOnly =
            std::any_of(found.readOnly.begin(), found.readOnly.end(), [&](const Range& s) {
                return s.begin <= r.begin && r.end <= s.end;
            });
        if (!readOnly || end <= begin) {
            continue;
        }
        if (::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED) == 0) {
            released += long(end - begin);
        }
    }
    return released;
}

}  // namespace LoadTables

#else

namespace LoadTables {

long releaseLoadTables() {
    return 0;
}

}  // namespace LoadTables

#endif
