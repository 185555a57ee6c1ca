#pragma once

#include <any>
#include <vector>

// What a closed long list held, freed a part per turn of the event loop, then
// the heap's free pages handed back to the system (FreedMemory::giveBack):
// freed in one go, 100,000 rows held the window longer than a frame.
namespace ReleasedInTurns {
// Takes the parts (each a page of rows, say); frees them one per turn once the
// loop runs again. With no application, at once.
void release(std::vector<std::any> parts);
}  // namespace ReleasedInTurns
