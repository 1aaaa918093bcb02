/*
 * Steers the view offset by aiming two chasers at it, quickly once the followed point leaves the
 * dead zone and slowly toward a random spot near it otherwise. follow() only sets the chasers up;
 * x and y move when their update() runs. That step writes absolute values, so the shake that
 * applyShake() adds to x and y would be overwritten if it came before.
 */
#include "core/Camera.h"

#include <cmath>
#include <cstdint>

#include "core/GameTime.h"
#include "platform/Random.h"

Camera camera;

namespace {
// Half of the 640 x 360 render size.
constexpr float CENTRE_X = 320.0f;
constexpr float CENTRE_Y = 180.0f;
constexpr float DEAD_ZONE = 7.0f;
} // namespace

void Camera::follow(float px, float py) {
    float tx = px - CENTRE_X;
    float ty = py - CENTRE_Y;
    if (std::fabs(tx - x) > DEAD_ZONE || std::fabs(ty - y) > DEAD_ZONE) {
        chaseX.start(&x, x, tx, 250.0f);
        chaseY.start(&y, y, ty, 250.0f);
        return;
    }
    unsigned now = currentGameTime();
    if (nextDrift >= now) return;
    driftX = px + (static_cast<float>(gameRand()) / 32767.0f * 14.0f - 7.0f);
    driftY = py + (static_cast<float>(gameRand()) / 32767.0f * 14.0f - 7.0f);
    chaseX.start(&x, x, driftX - CENTRE_X, 2000.0f);
    chaseY.start(&y, y, driftY - CENTRE_Y, 2000.0f);
    // A new drift may start after 1000 ms, halfway through the 2000 ms chase, so the view turns
    // before it arrives.
    nextDrift = now + 1000;
}

void Camera::shake(float strength, float durationMs, float dirX, float dirY) {
    float len = std::sqrt(dirX * dirX + dirY * dirY);
    if (len != 0.0f) {
        dirX /= len;
        dirY /= len;
    }
    shakeDirX = dirX;
    shakeDirY = dirY;
    shakeValue = 1.0f;
    shakeTween.useEffectClock = false;
    std::uint32_t ms = durationMs > 0.0f ? static_cast<std::uint32_t>(durationMs) : 0u;
    shakeTween.startWithTarget(&shakeValue, 1.0f, 0.0f, ms, false);
    shakeAmplitude = strength / 100.0f;
}

void Camera::applyShake() {
    if (!shakeTween.running) return;
    shakeTween.update();
    float off =
        shakeAmplitude * shakeValue * static_cast<float>(std::sin(static_cast<double>(currentGameTime())));
    x += shakeDirX * off;
    y += shakeDirY * off * 0.5f;
}
