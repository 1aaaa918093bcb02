#pragma once
#include "core/Chaser.h"
#include "core/Ani.h"

// The battle scene's view offset: every scene draw subtracts x and y from
// world positions. Follows a point with a dead zone, drifts a little at
// rest, and shakes on heavy hits.
class Camera {
  public:
    virtual ~Camera() = default;

    void follow(float px, float py);
    void shake(float strength, float durationMs, float dirX, float dirY);
    // The battle calls this each frame after clamping the offset to the arena.
    void applyShake();

    float x = 0.0f, y = 0.0f;
    Chaser chaseX, chaseY;
    float driftX = 0.0f, driftY = 0.0f;
    unsigned nextDrift = 0;
    float shakeDirX = 0.0f, shakeDirY = 0.0f;
    Ani shakeTween;
    float shakeValue = 0.0f;
    float shakeAmplitude = 0.0f;
};

extern Camera camera;
