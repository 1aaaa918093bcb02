#include "core/SuperClock.h"

#include "platform/Clock.h"

std::uint64_t (*SuperClock::reading)() = &monotonicMs;

SuperClock gameClock;
SuperClock effectClock;

SuperClock::SuperClock() : start(reading()) {}

std::uint64_t SuperClock::getElapsed() {
    std::uint64_t now = reading();
    // A reading before the start (the source set back) counts as no time.
    std::uint64_t e = now > start ? now - start : 0;
    if (e > last) last = e;
    return last;
}

std::uint64_t SuperClock::stepElapsed(std::uint64_t maxStepMs) {
    std::uint64_t e = getElapsed();
    if (stepMarked && e > stepMark && e - stepMark > maxStepMs) {
        // The time the stall took leaves the clock, as if it had been paused.
        const std::uint64_t lost = e - stepMark - maxStepMs;
        start += lost;
        last -= lost;
        e = last;
    }
    stepMark = e;
    stepMarked = true;
    return e;
}
