#pragma once
#include <cstdint>

// A rise, hold and fall curve of a peak value on the effect clock: how hard
// a blood spray or a dirt burst is going at this moment.
class Envelope {
  public:
    Envelope() = default;
    virtual ~Envelope() = default;

    // Arms the curve from `now`: rising for riseMs, held until holdMs, falling until fallMs
    // (all three counted from now).
    void start(float peakValue, std::uint32_t now, std::uint32_t riseMs, std::uint32_t holdMs,
               std::uint32_t fallMs);
    // The curve's value now; 0 when idle. The curve goes idle once it has fallen.
    float step();
    // The same at a given effect-clock time.
    float stepAt(std::uint32_t t);

    float value = 0.0f;
    bool active = false;
    float peak = 0.0f;
    std::uint32_t startMs = 0, riseEndMs = 0, holdEndMs = 0, fallEndMs = 0;
};
