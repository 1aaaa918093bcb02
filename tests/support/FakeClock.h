#pragma once
#include <algorithm>
#include <cstdint>

#include "core/SuperClock.h"
#include "platform/Clock.h"

// Drives gameClock and effectClock by hand while alive. It starts at the
// later of the two clocks' current readings, so after the first read both
// advance exactly by what advance() adds. The clocks' state is put back on
// destruction, so later code doesn't find them frozen ahead of real time.
class FakeClock {
  public:
    FakeClock() : saved{gameClock.start, gameClock.last, effectClock.start, effectClock.last} {
        now() = std::max(gameClock.start + gameClock.last, effectClock.start + effectClock.last);
        SuperClock::reading = &read;
        gameClock.getElapsed();
        effectClock.getElapsed();
    }
    ~FakeClock() {
        SuperClock::reading = &monotonicMs;
        gameClock.start = saved[0];
        gameClock.last = saved[1];
        effectClock.start = saved[2];
        effectClock.last = saved[3];
    }
    void advance(std::uint64_t ms) { now() += ms; }
    void set(std::uint64_t value) { now() = value; }
    std::uint64_t value() const { return now(); }

  private:
    std::uint64_t saved[4];
    static std::uint64_t& now() {
        static std::uint64_t v = 0;
        return v;
    }
    static std::uint64_t read() { return now(); }
};
