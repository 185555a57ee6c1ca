#pragma once

// A window's frame is on the screen once the display server has taken it, not
// when the program has handed it over: on a busy machine the server may draw it
// a good while later. What counts from the frame seen (the splash's 3 seconds)
// starts after this.
namespace DisplaySync {
// Returns once the display server has taken every frame flushed so far (on
// X11, once it has answered a request sent after them). Elsewhere, and on a
// platform drawing into memory, it returns at once.
void waitUntilShown();
}  // namespace DisplaySync
