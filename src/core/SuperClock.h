#pragma once
#include <cstdint>

// A millisecond clock that never runs backwards.
class SuperClock {
  public:
    SuperClock();
    virtual ~SuperClock() = default;

    std::uint64_t getElapsed();
    // The reading for a new pass of the game. A pass that comes more than
    // maxStepMs after the one before (the machine stalled, woke from sleep, or
    // sat in a debugger) reads as maxStepMs later, and the clock runs on from
    // there: a long frame delays the game but never moves it further than a
    // short one could.
    std::uint64_t stepElapsed(std::uint64_t maxStepMs);
    // The time source; tests replace it to set the clock back.
    static std::uint64_t (*reading)();

    std::uint64_t start;
    std::uint64_t last = 0;
    // The reading of the last pass; none before the first.
    std::uint64_t stepMark = 0;
    bool stepMarked = false;
};

extern SuperClock gameClock;
extern SuperClock effectClock;
