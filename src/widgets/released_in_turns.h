#pragma once

#include <any>
#include <vector>

// What a closed long list held, freed a part per turn of the event loop, the
// heap's free pages handed back to the system after each part
// (FreedMemory::giveBackPart) and once more after the last
// (FreedMemory::giveBack). Freed in one go, 100,000 rows held the window longer
// than a frame; handed back in one go, so did their pages: each stretch of
// freed memory handed back costs the system a round of every processor that
// runs the program (0.2 ms, more under load), and the view's per-row arrays and
// row pictures, freed with the view, were 130 such stretches.
namespace ReleasedInTurns {
// Takes the parts (each a page of rows, say); frees them one per turn once the
// loop runs again, after any parts taken before. With no application, at once.
void release(std::vector<std::any> parts);
}  // namespace ReleasedInTurns
