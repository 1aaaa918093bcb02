/*
 * Works out how strong a timed effect is from the clock alone, so skipped or repeated calls do not
 * distort the curve.
 */
#include "combat/Envelope.h"

#include "core/SuperClock.h"

namespace {
// The first test keeps a zero-length or reversed span from dividing by zero or wrapping the
// unsigned subtraction.
float fraction(std::uint32_t t, std::uint32_t from, std::uint32_t to) {
    if (to <= from || t <= from) return 0.0f;
    if (t >= to) return 1.0f;
    return static_cast<float>(t - from) / static_cast<float>(to - from);
}
} // namespace

// With now 1000 and times 100, 300 and 500, stepAt gives half the peak at 1050, all at 1200, half
// at 1400.
void Envelope::start(float peakValue, std::uint32_t now, std::uint32_t riseMs, std::uint32_t holdMs,
                     std::uint32_t fallMs) {
    peak = peakValue;
    startMs = now;
    riseEndMs = now + riseMs;
    holdEndMs = now + holdMs;
    fallEndMs = now + fallMs;
    active = true;
}

float Envelope::step() {
    if (!active) return 0.0f;
    return stepAt(static_cast<std::uint32_t>(effectClock.getElapsed()));
}

float Envelope::stepAt(std::uint32_t t) {
    if (!active) return 0.0f;
    // Open intervals: a boundary millisecond belongs to no phase and reads 0.
    float s = 0.0f;
    if (startMs < t && t < riseEndMs)
        s = fraction(t, startMs, riseEndMs);
    else if (riseEndMs < t && t < holdEndMs)
        s = 1.0f;
    else if (holdEndMs < t && t < fallEndMs)
        s = 1.0f - fraction(t, holdEndMs, fallEndMs);
    else if (t > fallEndMs)
        active = false;
    value = peak * s;
    return value;
}
