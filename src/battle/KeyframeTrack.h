#pragma once
#include <cstdint>
#include <vector>

// One pose of a scripted path: where, how big, how opaque and how tilted,
// ms after the track's start.
struct Keyframe {
    float x = 0.0f, y = 0.0f;
    float scale = 1.0f;
    float alpha = 1.0f;
    float rotation = 0.0f;
    std::uint64_t time = 0;
};

// Moves a picture through a few timed poses against game time. It draws
// nothing: the owner reads the current values and draws with them.
class KeyframeTrack {
  public:
    KeyframeTrack() = default;
    ~KeyframeTrack() = default;

    void addKey(float x, float y, float scale, float alpha, float rotation, std::uint64_t time);
    void clear();
    void start();
    // Samples the path at the current game time; once per frame while shown.
    void update();

    std::vector<Keyframe> keys;
    float x = 0.0f, y = 0.0f, scale = 1.0f, alpha = 1.0f, rotation = 0.0f;
    std::uint64_t startTime = 0;
    std::int64_t elapsed = 0;
    std::int64_t previousElapsed = 0;
    bool playing = false;
    bool smootherstep = true;

  private:
    void show(const Keyframe& k);
};
