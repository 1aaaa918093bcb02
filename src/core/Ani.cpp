/*
 * Moves a value from one number to another over a set time. A start call fixes the end time on the
 * chosen clock, and each update works out the value from that clock and copies it to the bound
 * target. A finished run either stops or begins again.
 */
#include "core/Ani.h"

#include "core/SuperClock.h"

std::uint32_t Ani::clockNow() const {
    return static_cast<std::uint32_t>(useEffectClock ? effectClock.getElapsed() : gameClock.getElapsed());
}

void Ani::start(float f, float t, std::uint32_t duration, bool lp) {
    from = f;
    to = t;
    value = f;
    std::uint32_t now = clockNow();
    startMs = nowMs = now;
    durationMs = duration;
    elapsedMs = 0;
    endMs = now + duration;
    running = true;
    loop = lp;
    done = false;
}

void Ani::startWithTarget(float* target, float f, float t, std::uint32_t duration, bool lp) {
    targetKind = 1;
    floatTarget = target;
    intTarget = nullptr;
    if (target) *target = f;
    pingPong = false;
    start(f, t, duration, lp);
}

void Ani::update() {
    if (!running) return;
    nowMs = clockNow();
    // Time since the start, worked back from the end: end 1500, length 400 and now 1200 give 100.
    std::uint32_t elapsed = nowMs - endMs + durationMs;
    elapsedMs = static_cast<std::int32_t>(elapsed);
    bool ended;
    if (durationMs == 0) {
        // A zero-length run would divide by zero: it ends at once.
        value = to;
        ended = true;
    } else {
        float t = static_cast<float>(elapsed) / static_cast<float>(durationMs);
        if (to > from)
            value = t * (to - from) + from;
        else
            value = from - t * (from - to);
        // The time test also ends a run whose two ends are equal.
        ended = (to > from && value > to) || (from > to && value < to) || nowMs > endMs;
    }
    if (ended) {
        if (loop) {
            if (pingPong) {
                float tmp = from;
                from = to;
                to = tmp;
            }
            // A loop restarts from now, so any overrun is dropped.
            startMs = nowMs = clockNow();
            endMs = startMs + durationMs;
            elapsedMs = 0;
            value = from;
        } else {
            value = to;
            running = false;
            done = true;
        }
    }
    if (targetKind == 0 && intTarget)
        *intTarget = static_cast<std::int32_t>(value);
    else if (targetKind == 1 && floatTarget)
        *floatTarget = value;
}
