/*
 * Multiplies waits by one process-wide factor, clamping negative factors to zero and rounding each
 * result to the nearest millisecond.
 */
#include "platform/delay.h"

#include <cmath>

namespace Delay {
namespace {
double g_scale = 1.0;
}

void setScale(double factor) {
    g_scale = factor < 0 ? 0 : factor;
}

std::chrono::milliseconds scaled(std::chrono::milliseconds wait) {
    return std::chrono::milliseconds(std::llround(double(wait.count()) * g_scale));
}

}  // namespace Delay
