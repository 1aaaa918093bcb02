/*
 * Plays timed poses against the game clock: start shows the first key and notes the time, and each
 * update blends the two keys around the elapsed time into the current values. Keys must be added
 * in rising time order, because update stops at the first one that lies ahead.
 */
#include "battle/KeyframeTrack.h"

#include <algorithm>

#include "shell/GameFlow.h"

void KeyframeTrack::addKey(float kx, float ky, float kscale, float kalpha, float krotation,
                           std::uint64_t time) {
    keys.push_back(Keyframe{kx, ky, kscale, kalpha, krotation, time});
}

void KeyframeTrack::clear() {
    playing = false;
    keys.clear();
    x = y = rotation = 0.0f;
    scale = alpha = 1.0f;
    startTime = 0;
    elapsed = previousElapsed = 0;
}

void KeyframeTrack::start() {
    playing = false;
    if (keys.empty()) return;
    startTime = gameFlow.gameTime;
    elapsed = previousElapsed = 0;
    show(keys.front());
    playing = true;
}

void KeyframeTrack::show(const Keyframe& k) {
    x = k.x;
    y = k.y;
    scale = k.scale;
    alpha = k.alpha;
    rotation = k.rotation;
}

void KeyframeTrack::update() {
    if (!playing || keys.empty()) return;
    previousElapsed = elapsed;
    elapsed = static_cast<std::int64_t>(static_cast<std::uint64_t>(gameFlow.gameTime) - startTime);
    // A lone key has nothing to blend toward; it is held and playing stays true.
    if (keys.size() == 1) {
        show(keys.front());
        return;
    }
    // A game clock behind our start reads as "not yet": the first key holds.
    const std::uint64_t now = static_cast<std::uint64_t>(elapsed);
    // With keys at 0, 500 and 1000 and 600 ms elapsed, prev is 1, next is 2 and t below is 100 /
    // 500 = 0.2.
    std::size_t prev = 0, next = 0;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (now < keys[i].time) {
            next = i;
            break;
        }
        prev = i;
    }
    if (next == 0) {
        // Past the last key, or still before the first: hold and stop.
        show(keys[prev]);
        playing = false;
        return;
    }
    const Keyframe& a = keys[prev];
    const Keyframe& b = keys[next];
    const float e = static_cast<float>(elapsed);
    const float ta = static_cast<float>(a.time), tb = static_cast<float>(b.time);
    float t;
    if (ta >= e)
        t = 0.0f;
    else if (e >= tb)
        t = 1.0f;
    else
        t = (e - ta) / (tb - ta);
    if (smootherstep) {
        t = std::clamp(t, 0.0f, 1.0f);
        // Eases in and out with no jerk at either key: 0.2 becomes about 0.058, while 0, 0.5 and 1
        // stay as they are.
        t = t * t * t * (t * (6.0f * t - 15.0f) + 10.0f);
    }
    t = std::clamp(t, 0.0f, 1.0f);
    const double w = t;
    auto mix = [w](float p, float q) { return static_cast<float>((1.0 - w) * p + w * q); };
    x = mix(a.x, b.x);
    y = mix(a.y, b.y);
    scale = mix(a.scale, b.scale);
    alpha = mix(a.alpha, b.alpha);
    rotation = mix(a.rotation, b.rotation);
}
