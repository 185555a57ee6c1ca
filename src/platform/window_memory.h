#pragma once

// Keeps the memory of a window's picture in the process when the window is
// resized. Every new window size gets a new picture (several MB for a large
// window); where the C library hands such blocks back to the system on free,
// each size change costs a fresh page fault for every 4 KiB of the next picture,
// which on a loaded machine (or a virtual one) is most of a resize. The price:
// blocks freed during start-up stay in the process too (about 2 MB at the
// dashboard). Called once, first thing in main().
namespace WindowMemory {
// False where the allocator takes no such setting (it may keep them anyway).
bool keepFreedBuffers();
}
