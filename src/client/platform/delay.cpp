/*
 * Keeps one process-wide scale and an optional log of the waits asked for. scaled() records each
 * wait as asked, then multiplies it and rounds: for example, 300 ms at scale 0.5 gives 150 ms.
 */
#include "platform/delay.h"

#include <cmath>

namespace Delay {
namespace {
double g_scale = 1.0;
bool g_recording = false;
QList<std::chrono::milliseconds> g_recorded;
}  // namespace

void setScale(double factor) {
    // A negative factor counts as 0, turning every wait into 0 ms.
    g_scale = factor < 0 ? 0 : factor;
}

std::chrono::milliseconds scaled(std::chrono::milliseconds wait) {
    if (g_recording) {
        g_recorded.append(wait);
    }
    return std::chrono::milliseconds(std::llround(double(wait.count()) * g_scale));
}

void startRecording() {
    g_recorded.clear();
    g_recording = true;
}

void stopRecording() {
    g_recording = false;
    g_recorded.clear();
}

QList<std::chrono::milliseconds> recorded() {
    return g_recorded;
}

}  // namespace Delay
