/*
 * Turns the marker points of one animation frame into blood, dust and dirt particles around the
 * gladiator, and records where its chain is mounted. An emitter's first point is the origin and
 * the second sets the direction, or for dust the size, so emitters with fewer points are skipped.
 */
#include <cmath>

#include "core/Utility.h"
#include "combat/Gladiator.h"
#include "gfx/Particle.h"
#include "gfx/ParticleManager.h"
#include "platform/Random.h"

void Gladiator::emitBodyEmitters(const PolyFrame& blood, const PolyFrame& dust, const PolyFrame& dirt,
                                 const PolyFrame& chainMount) {
    auto unitRand = [] { return static_cast<float>(gameRand()) / GAME_RAND_MAX; };
    if (blood.count >= 2) {
        const float* p0 = blood.points[0];
        const float* p1 = blood.points[1];
        // Points count downward but particle height counts upward, hence the negated y and the
        // swapped difference. Points 4 apart sideways give a sideways speed near 20.
        for (int i = 0; i < 5; i++)
            particleManager.spawnBlood(x + p0[0] + util.randomRange(-3, 4), y, -p0[1],
                                       (p1[0] - p0[0] + util.randomRange(-3, 4)) * 5.0f,
                                       static_cast<float>(util.randomRange(-6, 7)),
                                       (p0[1] - p1[1] + util.randomRange(-3, 4)) * 5.0f);
    }
    if (dust.count >= 2) {
        const float* p0 = dust.points[0];
        const float* p1 = dust.points[1];
        // Points 12 across and 8 down give size 1.
        const float size = (std::fabs(p0[0] - p1[0]) + std::fabs(p0[1] - p1[1])) / 20.0f;
        particleManager.spawnDust(x + p0[0] + util.randomRange(-4, 4), y - 2.1f + unitRand() * 2.0f, 0.0f,
                                  windX, 0.0f, unitRand() * 5.0f + dustEmitterOffset, size);
    }
    if (dirt.count >= 2) {
        const float* p0 = dirt.points[0];
        const float* p1 = dirt.points[1];
        for (int i = 0; i < 3; i++)
            particleManager.spawnDirt(x + p0[0], y, 1.0f - p0[1], (p1[0] - p0[0]) * 5.0f,
                                      static_cast<float>(util.randomRange(-25, 16)),
                                      p0[1] - p1[1] + util.randomRange(0, 11));
    }
    // A frame without a mount keeps the last offsets.
    if (chainMount.count >= 1) {
        chainMountX = chainMount.points[0][0];
        chainMountZ = chainMount.points[0][1];
    }
}
