#pragma once

#include <QList>
#include <chrono>

// Every wait of the program (the splash, list paging, polls, snackbars) goes
// through here, so tests can shorten them all without changing behaviour.
namespace Delay {

void setScale(double factor);  // 1.0 in the program
std::chrono::milliseconds scaled(std::chrono::milliseconds wait);
inline int scaledMs(int ms) {
    return int(scaled(std::chrono::milliseconds(ms)).count());
}

// Tests pin each wait to its value: while recording, every wait asked for is
// kept as asked, before scaling.
void startRecording();  // forgets what was recorded before
void stopRecording();
QList<std::chrono::milliseconds> recorded();

}  // namespace Delay
