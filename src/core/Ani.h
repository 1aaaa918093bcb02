/*
 * Holds the state of one tween; update() must be called regularly for it to advance.
 */
#pragma once
#include <cstdint>

// A time-driven tween of one float, read from gameClock or effectClock.
class Ani {
  public:
    Ani() = default;

    void start(float from, float to, std::uint32_t durationMs, bool loop);
    void startWithTarget(float* target, float from, float to, std::uint32_t durationMs, bool loop);
    void update();

    // Swaps the two ends at each loop restart; startWithTarget() clears it.
    bool pingPong = false;
    float value = 0.0f;
    bool done = false;
    bool useEffectClock = false;
    bool running = false;
    // 0 writes intTarget, 1 writes floatTarget; the pointed-to variable must outlive the run.
    std::int32_t targetKind = -1;
    float* floatTarget = nullptr;
    std::int32_t* intTarget = nullptr;
    std::uint32_t startMs = 0;
    std::uint32_t endMs = 0;
    std::uint32_t nowMs = 0;
    std::uint32_t durationMs = 0;
    std::int32_t elapsedMs = 0;
    float from = 0.0f, to = 0.0f;
    bool loop = false;

  private:
    std::uint32_t clockNow() const;
};
