#pragma once

// Memory the program has freed, handed back to the system.
//
// A long list (100,000 rows hold about 100 MB) leaves its freed blocks in the
// heap when it closes; most of them lie below blocks still in use, which the C
// library never gives back by itself, so a till that once opened a long list
// would keep that memory all day. The C library's own limits are left as they
// come: after a window's first resize it keeps the picture's blocks by itself,
// and fixed higher limits cost memory at the dashboard and pages appended to a
// list (a growing array could no longer be moved by remapping its pages).
namespace FreedMemory {
// The heap's free pages, in every arena, back to the system. Where the C library
// has no such call it does nothing (the allocator gives back by itself or not).
void giveBack();
// How often the heap's free pages have been given back so far.
int givenBack();
// The same, for memory freed in parts over the loop's turns: after each part,
// so that the pages go back a part at a time (one trim after 100,000 rows
// freed held the GUI thread 100-250 ms) and the last giveBack() has little
// left to do. Counted apart from giveBack().
void giveBackPart();
int givenBackParts();
}  // namespace FreedMemory
