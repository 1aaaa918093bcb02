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
