#pragma once
#include <cstdint>

// A millisecond clock that never runs backwards.
class SuperClock {
  public:
    SuperClock();
    virtual ~SuperClock() = default;

    std::uint64_t getElapsed();
    // The time source; tests replace it to set the clock back.
    static std::uint64_t (*reading)();

    std::uint64_t start;
    std::uint64_t last = 0;
};

extern SuperClock gameClock;
extern SuperClock effectClock;
