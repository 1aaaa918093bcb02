#include "core/Chaser.h"

#include <cstdint>

#include "core/GameTime.h"

void Chaser::begin(float from, float to, float durationMs) {
    value = from;
    target = to;
    // A zero length would give an infinite rate and, on a step of no time, NaN.
    if (!(durationMs >= 1.0f)) durationMs = 1.0f;
    ratePerMs = (to - from) / durationMs;
    lastTime = currentGameTime();
    done = false;
}

void Chaser::start(float* output, float from, float to, float durationMs) {
    kind = 1;
    floatOut = output;
    intOut = nullptr;
    begin(from, to, durationMs);
}

void Chaser::start(int* output, float from, float to, float durationMs) {
    kind = 0;
    intOut = output;
    floatOut = nullptr;
    begin(from, to, durationMs);
}

void Chaser::update() {
    if (done) return;
    std::uint32_t now = currentGameTime();
    value += static_cast<float>(static_cast<std::int32_t>(now - lastTime)) * ratePerMs;
    if ((ratePerMs > 0.0f && value >= target) || (ratePerMs <= 0.0f && value <= target)) {
        // The output keeps the last step written before the target.
        done = true;
        return;
    }
    if (kind == 0 && intOut)
        *intOut = static_cast<int>(value);
    else if (kind == 1 && floatOut)
        *floatOut = value;
    lastTime = now;
}
